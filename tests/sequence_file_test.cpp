/*
 * Tests for the sequence rectangle text format, covering reading, writing and reading back.
 * LoadSequenceText groups name lines and six-number data lines into actions of four angles.
 * FormatSequenceText writes a SequenceSet back with CRLF line ends, and the Save and Load file
 * functions wrap both with file names in their errors. On sheets 512 or more pixels wide, numbers
 * are doubled on read and halved on write, which is why KeptByFiles and FloorToKept exist. Local
 * helpers build sets directly (WithActions) or from text (Loaded) and compare them against a
 * Shape.
 */
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "sequence/rect_file.h"
#include "sequence/sequence_set.h"
#include "editing/menu_state.h"
#include "sequence/text_lines.h"
#include "support/temp_dir.h"
#include "support/error_text.h"

namespace zra {

// Lets gtest print a SequenceRect in failure messages; it sits in namespace zra so
// argument-dependent lookup finds it for zra::SequenceRect.
void PrintTo(const SequenceRect& r, std::ostream* os) {
    *os << "{flags " << r.flags << ", stand " << r.standX << " " << r.standY << ", " << r.left << " " << r.top
        << " " << r.right << " " << r.bottom << "}";
}

namespace {

using Row = std::array<std::int32_t, kAngles>;

// Below 512, so none of these tests run at half scale; the cases show 511 unscaled and 512
// doubled.
constexpr std::int32_t kNarrow = 100;

// Flags 0, the value a data line with Left not above Right reads back as.
SequenceRect Plain(std::int32_t sx, std::int32_t sy, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    return {0, sx, sy, l, t, r, b};
}

// The rect keeps Left below Right; the file writes them swapped, with Left above Right, and that
// is what marks rotation.
SequenceRect Rotated(std::int32_t sx, std::int32_t sy, std::int32_t l, std::int32_t t, std::int32_t r,
                     std::int32_t b) {
    return {kRotateFlag, sx, sy, l, t, r, b};
}

// Sequence k of the sample files: plain, every field different.
std::string DataLine(std::int32_t k) {
    // Left 10k is always below Right 10k+8, so the line reads back plain. Stand x is k, so no line
    // for k of 1 or more is the all-zero empty angle.
    return StrPrintf("%d %d %d %d %d %d", k, k + 1, 10 * k, 2 * k, 10 * k + 8, 2 * k + 9);
}
// Must match DataLine field for field; the expectations compare the two.
SequenceRect DataRect(std::int32_t k) { return Plain(k, k + 1, 10 * k, 2 * k, 10 * k + 8, 2 * k + 9); }

std::string DataLines(std::int32_t first, std::int32_t last) {
    std::string text;
    // Each line ends in LF only; other tests cover CR and CRLF.
    for (std::int32_t k = first; k <= last; ++k) text += DataLine(k) + "\n";
    return text;
}
std::vector<SequenceRect> DataRects(std::int32_t first, std::int32_t last) {
    std::vector<SequenceRect> rects;
    for (std::int32_t k = first; k <= last; ++k) rects.push_back(DataRect(k));
    return rects;
}

// What a set should hold: its names, the rows in use and the sequences in use.
struct Shape {
    // Expected actionNames in order; their count is also the expected actionCount.
    std::vector<std::string> names;
    // Expected rows, one per action, of 1-based slot numbers with 0 for an empty angle.
    std::vector<Row> table;
    // Expected contents of slots 0 .. count-1, in slot order.
    std::vector<SequenceRect> sequences;
};

void ExpectShape(const SequenceSet& set, const Shape& want) {
    EXPECT_EQ(set.actionCount, static_cast<std::int32_t>(want.names.size()));
    EXPECT_EQ(set.actionNames, want.names);
    // Walks every row of the table, not just the used ones, so rows past want.table must be all
    // zero.
    for (std::size_t i = 0; i < set.actionTable.size(); ++i) {
        const Row expected = i < want.table.size() ? want.table[i] : Row{};
        EXPECT_EQ(set.actionTable[i], expected) << "action row " << i;
    }
    // ASSERT, because a wrong count makes the slot-by-slot comparison below meaningless.
    ASSERT_EQ(set.sequenceCount, static_cast<std::int32_t>(want.sequences.size()));
    for (std::size_t i = 0; i < want.sequences.size(); ++i) EXPECT_EQ(set.sequences[i], want.sequences[i]) << "slot " << i;
}

// Starts from a default SequenceSet, so slots the text leaves alone hold their default values.
SequenceSet Loaded(const std::string& text, std::int32_t width = kNarrow) {
    SequenceSet set;
    LoadSequenceText(set, text, width);
    return set;
}

using testing::ErrorText;

TEST(SequenceFile, AutomaticActionNames) {
    const std::vector<std::string> expected{"walk", "run", "stand", "die", "fight", "charge", "Action 6", "Action 9"};
    std::vector<std::string> names;
    // Indexes 0 to 5 have their own names; from 6 on the name is "Action " plus the index, as 9
    // shows.
    for (std::int32_t i : {0, 1, 2, 3, 4, 5, 6, 9}) names.push_back(AutomaticActionName(i));
    EXPECT_EQ(names, expected);
}

TEST(SequenceFile, ReadingGroupsDataLinesIntoActions) {
    struct Case {
        const char* what;
        std::string text;
        Shape want;
    };
    // Each data line fills the next angle of the current action. With no current action, or one
    // already holding four angles, a new action opens under the automatic name for its index. For
    // example, "hero" plus six lines gives hero with slots 1 to 4, then "run" (index 1) with 5 and
    // 6. A name line always opens an action, even when it is empty. A six-zero line takes an angle
    // but stores no sequence.
    const std::vector<Case> cases{
        {"empty file", "", {}},
        {"five data lines and no name", DataLines(1, 5),
         {{"walk", "run"}, {{1, 2, 3, 4}, {5, 0, 0, 0}}, DataRects(1, 5)}},
        // A fifth data line after a name opens the next automatic name by count: "run".
        {"a name and six data lines", "hero\n" + DataLines(1, 6),
         {{"hero", "run"}, {{1, 2, 3, 4}, {5, 6, 0, 0}}, DataRects(1, 6)}},
        {"two names in a row", "idle\nhurt\n" + DataLines(1, 1),
         {{"idle", "hurt"}, {{0, 0, 0, 0}, {1, 0, 0, 0}}, DataRects(1, 1)}},
        {"seven automatic names", DataLines(1, 25),
         {{"walk", "run", "stand", "die", "fight", "charge", "Action 6"},
          {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24},
           {25, 0, 0, 0}},
          DataRects(1, 25)}},
        {"a name cuts an action short", "a\n" + DataLine(1) + "\nb\n" + DataLine(2) + "\n",
         {{"a", "b"}, {{1, 0, 0, 0}, {2, 0, 0, 0}}, DataRects(1, 2)}},
        {"an empty line is a name, a tab no space", "\n\tx\ta\t\n",
         {{"", "\tx\ta\t"}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, {}}},
        // "0 0 0 0 0 0" is what the writer puts for an empty angle.
        {"the example", "walk\r\n20 44 0 0 40 48\r\n20 44 40 0 80 48\r\n20 44 128 0 80 40\r\n0 0 0 0 0 0\r\n",
         {{"walk"},
          {{1, 2, 3, 0}},
          {Plain(20, 44, 0, 0, 40, 48), Plain(20, 44, 40, 0, 80, 48), Rotated(20, 44, 80, 0, 128, 40)}}},
        {"empty angles open actions as data lines do", "0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n" +
                                                            DataLine(1) + "\n",
         {{"walk", "run"}, {{0, 0, 0, 0}, {1, 0, 0, 0}}, DataRects(1, 1)}},
        // An angle is empty by value: six zeros however written, or a short line leaving all six 0.
        {"zeros written another way", "0 0 0 00 0 0\n-0 +0 000 0 0 0\n0 0 0 0 0\n" + DataLine(1) + "\n",
         {{"walk"}, {{0, 0, 0, 1}}, DataRects(1, 1)}},
        {"the example with 00 among its zeros",
         "walk\r\n20 44 0 0 40 48\r\n20 44 40 0 80 48\r\n20 44 128 0 80 40\r\n0 0 0 00 0 0",
         {{"walk"},
          {{1, 2, 3, 0}},
          {Plain(20, 44, 0, 0, 40, 48), Plain(20, 44, 40, 0, 80, 48), Rotated(20, 44, 80, 0, 128, 40)}}},
        {"signs", "+1 -2 -30 +4 -10 -1\n", {{"walk"}, {{1, 0, 0, 0}}, {Plain(1, -2, -30, 4, -10, -1)}}},
        {"L equal to R is plain", "1 2 30 0 30 9\n", {{"walk"}, {{1, 0, 0, 0}}, {Plain(1, 2, 30, 0, 30, 9)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parses at kNarrow, so none of these values are doubled.
        ExpectShape(Loaded(c.text), c.want);
    }
}

TEST(SequenceFile, EveryLineEndIsTaken) {
    // The trailing blank line in each text becomes an action named "" with no angles. The final
    // line end alone adds nothing.
    const Shape want{{"walk", ""}, {{1, 2, 0, 0}, {0, 0, 0, 0}}, DataRects(1, 2)};
    const std::string a = DataLine(1), b = DataLine(2);
    // Mixes CR, LF and CRLF within one text; all five must give the same shape.
    for (const std::string& text : {"walk\r\n" + a + "\r\n" + b + "\r\n\r\n", "walk\n" + a + "\n" + b + "\n\n",
                                    "walk\r" + a + "\r" + b + "\r\r", "walk\r" + a + "\n" + b + "\r\n\n",
                                    "walk\n" + a + "\r\n" + b + "\r\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        ExpectShape(Loaded(text), want);
    }
    // The last line needs no end; LF CR is two ends.
    ExpectShape(Loaded("walk\n" + a), {{"walk"}, {{1, 0, 0, 0}}, DataRects(1, 1)});
    // LF followed by CR is two ends, with an empty line between them, hence the middle name "".
    ExpectShape(Loaded("x\n\ry"), {{"x", "", "y"}, {{}, {}, {}}, {}});
}

TEST(SequenceFile, OneDataLine) {
    struct Case {
        const char* line;
        std::int32_t width;
        SequenceRect want;
    };
    // At width 512 and 600 every field is doubled, so 1073741823 becomes INT32_MAX - 1. The
    // rotation test still compares the file's Left and Right; the third case keeps both values in
    // place, and the fifth swaps them.
    const std::vector<Case> cases{
        {"20 44 128 0 80 40", kNarrow, Rotated(20, 44, 80, 0, 128, 40)},
        {"20 44 80 0 128 40", kNarrow, Plain(20, 44, 80, 0, 128, 40)},
        {"3 5 10 12 40 50", 512, Plain(6, 10, 20, 24, 80, 100)},
        {"3 5 10 12 40 50", 511, Plain(3, 5, 10, 12, 40, 50)},
        {"-3 5 40 12 10 50", 600, Rotated(-6, 10, 20, 24, 80, 100)},
        {"-2147483648 2147483647 0 0 0 0", kNarrow, Plain(INT32_MIN, INT32_MAX, 0, 0, 0, 0)},
        {"-1073741824 1073741823 0 0 0 0", 512, Plain(INT32_MIN, INT32_MAX - 1, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Prefilled with attachment flags and 9s to show that a full line replaces every field and
        // clears those flags.
        SequenceRect r{kWeaponFlag | kShieldFlag, 9, 9, 9, 9, 9, 9};
        ParseSequenceLine(c.line, r, c.width);
        EXPECT_EQ(r, c.want);
    }
}

TEST(SequenceFile, AShortDataLineKeepsTheOtherFields) {
    SequenceRect r{kShieldFlag, 1, 1, 5, 7, 50, 60};
    // Only stand x, stand y and Left are given. Top, Right and Bottom stay 7, 50 and 60, and the
    // flags are rebuilt from Left against the kept Right.
    ParseSequenceLine("2 3 4", r, kNarrow);
    EXPECT_EQ(r, Plain(2, 3, 4, 7, 50, 60));
    // Only the pieces read are doubled; the kept Right is then less than the new Left.
    ParseSequenceLine("9 9 30", r, 512);
    EXPECT_EQ(r, Rotated(18, 18, 50, 7, 60, 60));

    SequenceSet set;
    set.sequences[1] = Plain(1, 1, 1, 1, 70, 80);
    // Loading does not reset slots first: the short line "5 6" fills slot 1 over its earlier
    // Plain(1, 1, 1, 1, 70, 80).
    LoadSequenceText(set, DataLine(1) + "\n5 6\n", kNarrow);
    ExpectShape(set, {{"walk"}, {{1, 2, 0, 0}}, {DataRect(1), Plain(5, 6, 1, 1, 70, 80)}});
}

TEST(SequenceFile, BadLinesStopReadingAndKeepWhatWasRead) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t width;
        std::string message;
        Shape kept;
    };
    // Pieces are split on single spaces, so a doubled, leading or trailing space yields an empty
    // piece, and its message quotes ''. Reading stops at the first bad line. Earlier lines stay in
    // the set, including an action the bad line itself opened. A value that overflows after
    // doubling reports "Integer overflow" instead.
    const std::vector<Case> cases{
        {"two spaces in a row", "walk\n" + DataLine(1) + "\n1 2  3 4 5\n" + DataLine(3) + "\n", kNarrow,
         "'' is not a valid integer value", {{"walk"}, {{1, 0, 0, 0}}, DataRects(1, 1)}},
        {"a space at the end", "1 2 3 4 5 6 \n", kNarrow, "'' is not a valid integer value", {{"walk"}, {{}}, {}}},
        {"a space at the start", " 1 2 3 4 5\n", kNarrow, "'' is not a valid integer value", {{"walk"}, {{}}, {}}},
        {"a word", "1 2 3 x4 5 6\n", kNarrow, "'x4' is not a valid integer value", {{"walk"}, {{}}, {}}},
        {"a line of spaces", DataLines(1, 1) + "   \n", kNarrow, "'' is not a valid integer value",
         {{"walk"}, {{1, 0, 0, 0}}, DataRects(1, 1)}},
        // The failing line opened "run"; it stays, empty.
        {"the line that opens an action", DataLines(1, 4) + "1 2 3 4 5 six\n", kNarrow,
         "'six' is not a valid integer value", {{"walk", "run"}, {{1, 2, 3, 4}, {}}, DataRects(1, 4)}},
        {"out of the 32-bit range", "1 2 3 4 5 2147483648\n", kNarrow, "'2147483648' is not a valid integer value",
         {{"walk"}, {{}}, {}}},
        {"seven pieces", "walk\n" + DataLine(1) + "\n1 2 3 4 5 6 7\n", kNarrow,
         "The line '1 2 3 4 5 6 7' has more than six numbers", {{"walk"}, {{1, 0, 0, 0}}, DataRects(1, 1)}},
        {"doubling leaves 32 bits", "1 2 3 4 5 1073741824\n", 512, "Integer overflow", {{"walk"}, {{}}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceSet set;
        EXPECT_EQ(ErrorText([&] { LoadSequenceText(set, c.text, c.width); }), c.message);
        ExpectShape(set, c.kept);
    }
}

// The line an error stopped at, before its text.
template <typename F>
std::string LineErrorText(F&& f) {
    // Only TextLineError is caught, so any other exception leaves the test with that exception.
    try {
        f();
    } catch (const TextLineError& e) {
        return StrPrintf("line %d: %s", e.Line(), e.what());
    }
    return "(no line error)";
}

TEST(SequenceFile, TheTablesAreNeverOverrun) {
    std::string elevenNames;
    for (int i = 0; i < 11; ++i) elevenNames += "a" + std::to_string(i) + "\n";
    SequenceSet set;
    EXPECT_EQ(LineErrorText([&] { LoadSequenceText(set, elevenNames, kNarrow); }),
              "line 11: The rectangle file has more than 10 actions");
    EXPECT_EQ(set.actionCount, 10);
    EXPECT_EQ(set.actionNames.back(), "a9");

    // Ten actions hold 40 sequences, so the 41st of 61 data lines is the one with no action left.
    EXPECT_EQ(LineErrorText([&] { LoadSequenceText(set, DataLines(1, 61), kNarrow); }),
              "line 41: The rectangle file has more than 10 actions");
    EXPECT_EQ(set.actionCount, 10);
    EXPECT_EQ(set.sequenceCount, 40);
    EXPECT_EQ(set.actionTable[9], (Row{37, 38, 39, 40}));
    EXPECT_EQ(set.sequences[39], DataRect(40));
    EXPECT_EQ(set.actionNames[9], "Action 9");

    // Ten names, then four data lines for the last of them; the fifth would open an eleventh.
    EXPECT_EQ(LineErrorText([&] { LoadSequenceText(set, elevenNames.substr(0, 30) + DataLines(1, 5), kNarrow); }),
              "line 15: The rectangle file has more than 10 actions");
    EXPECT_EQ(set.sequenceCount, 4);
    EXPECT_EQ(set.actionTable[9], (Row{1, 2, 3, 4}));
}

TEST(SequenceFile, AFailedParseLeavesTheRecordAlone) {
    const SequenceRect before = Rotated(1, 2, 3, 4, 5, 6);
    // Covers a bad piece, seven pieces, a doubling overflow and an empty line. All throw
    // PlatformError, and each must leave r as it was, so all pieces are checked before any field
    // is stored.
    for (const char* line : {"7 8 9 x", "7 8 9 10 11 12 13", "7 8 1073741824", ""}) {
        SCOPED_TRACE(line);
        SequenceRect r = before;
        EXPECT_THROW(ParseSequenceLine(line, r, 512), PlatformError);
        EXPECT_EQ(r, before);
    }
}

// Builds a set without the reader. Rows fill the table from row 0, rects fill slots from 0, and
// sequenceCount becomes the rect count.
SequenceSet WithActions(std::vector<std::string> names, std::vector<Row> rows, std::vector<SequenceRect> rects) {
    SequenceSet set;
    set.actionNames = std::move(names);
    set.actionCount = static_cast<std::int32_t>(set.actionNames.size());
    for (std::size_t i = 0; i < rows.size(); ++i) set.actionTable[i] = rows[i];
    for (std::size_t i = 0; i < rects.size(); ++i) set.sequences[i] = rects[i];
    set.sequenceCount = static_cast<std::int32_t>(rects.size());
    return set;
}

// With no actions, the writer emits every counted slot as a bare data line, as the Writing cases
// show.
SequenceSet WithoutActions(std::vector<SequenceRect> rects) { return WithActions({}, {}, std::move(rects)); }

TEST(SequenceFile, Writing) {
    struct Case {
        const char* what;
        SequenceSet set;
        std::int32_t width;
        std::string text;
    };
    // Every line ends in CRLF. A Rotated rect is written with Left and Right swapped back, so 80 /
    // 128 becomes 128 / 80. Attachment flags are dropped. At half scale each value is halved
    // toward zero: 7 gives 3, -5 gives -2 and -1 gives 0. With actions, each name line is followed
    // by exactly four angle lines, and an angle that is 0 or outside 1 .. 60 is written as a zero
    // line.
    const std::vector<Case> cases{
        {"nothing", SequenceSet{}, kNarrow, ""},
        {"sequences without actions", WithoutActions({DataRect(1), DataRect(2)}), kNarrow,
         DataLine(1) + "\r\n" + DataLine(2) + "\r\n"},
        {"rotated", WithoutActions({Rotated(20, 44, 80, 0, 128, 40)}), kNarrow, "20 44 128 0 80 40\r\n"},
        {"rotated with Left equal to Right", WithoutActions({Rotated(1, 2, 30, 0, 30, 9)}), kNarrow,
         "1 2 30 0 30 9\r\n"},
        {"plain with Left above Right", WithoutActions({Plain(1, 2, 90, 0, 30, 9)}), kNarrow, "1 2 90 0 30 9\r\n"},
        {"the flags of attachments are not stored", WithoutActions({{kWeaponFlag | kShieldFlag, 1, 2, 3, 4, 5, 6}}),
         kNarrow, "1 2 3 4 5 6\r\n"},
        {"half scale", WithoutActions({Plain(6, 10, 20, 24, 80, 100), Plain(7, 9, -5, -4, 1, -1)}), 512,
         "3 5 10 12 40 50\r\n3 4 -2 -2 0 0\r\n"},
        {"no scale at 511", WithoutActions({Plain(7, 9, -5, -4, 1, -1)}), 511, "7 9 -5 -4 1 -1\r\n"},
        {"the 32-bit ends", WithoutActions({Plain(INT32_MIN, INT32_MAX, 0, 0, 0, 0)}), 512,
         "-1073741824 1073741823 0 0 0 0\r\n"},
        // Empty angles as zero lines; sequence 3 stands twice and sequence 4 in no angle.
        {"actions", WithActions({"walk", "run"}, {{1, 0, 3, 0}, {0, 3, 0, 2}}, DataRects(1, 4)), kNarrow,
         "walk\r\n" + DataLine(1) + "\r\n0 0 0 0 0 0\r\n" + DataLine(3) + "\r\n0 0 0 0 0 0\r\nrun\r\n"
             "0 0 0 0 0 0\r\n" + DataLine(3) + "\r\n0 0 0 0 0 0\r\n" + DataLine(2) + "\r\n"},
        {"an action with no sequences", WithActions({""}, {{}}, {}), kNarrow,
         "\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n"},
        // After "Clear Anime Rect" the table still names slots; they keep their values.
        {"slots beyond the count", [] { auto s = WithActions({"a"}, {{2, 0, 0, 0}}, DataRects(1, 2));
                                        // Only the count is dropped; row {2, 0, 0, 0} still names
                                        // slot 2, whose value is written.
                                        s.sequenceCount = 0;
                                        return s; }(),
         kNarrow, "a\r\n" + DataLine(2) + "\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n"},
        {"slot numbers outside the 60 slots", WithActions({"a"}, {{61, -1, INT32_MIN, INT32_MAX}}, {}), kNarrow,
         "a\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatSequenceText(c.set, c.width), c.text);
    }
    const SequenceSet set = WithoutActions({DataRect(1)});
    // The index is 0-based here, unlike the table's slot numbers; -1 and 60 fall outside and give
    // a zero line.
    EXPECT_EQ(FormatSequenceLine(set, -1, kNarrow), "0 0 0 0 0 0");
    EXPECT_EQ(FormatSequenceLine(set, 60, kNarrow), "0 0 0 0 0 0");
    EXPECT_EQ(FormatSequenceLine(set, 0, kNarrow), DataLine(1));
}

TEST(SequenceFile, ASequenceTheFileWouldWriteAsAnEmptyAngleIsRefused) {
    // Six zeros read back as an empty angle, and the sequences after it would move up a place.
    struct Case {
        const char* what;
        SequenceSet set;
        std::int32_t width;
        std::string error;
    };
    // A rect that would be written as six zeros is refused, because reading it back would make an
    // empty angle and shift later slots.
    const std::string zero = " is 0 0 0 0 0 0 in a rectangle file, which reads back as an empty angle; give it a size "
                             "or a standing point first";
    const std::vector<Case> cases{
        {"all zero", WithoutActions({DataRect(1), Plain(0, 0, 0, 0, 0, 0)}), kNarrow, "Sequence 2" + zero},
        {"halving to zero", WithoutActions({Plain(1, -1, 1, 0, 1, -1)}), 512, "Sequence 1" + zero},
        {"in an angle", WithActions({"a"}, {{0, 1, 0, 0}}, {Plain(0, 0, 0, 0, 0, 0)}), kNarrow, "Sequence 1" + zero},
        // One in no angle is not written, so nothing is lost.
        {"in no angle", WithActions({"a"}, {{2, 0, 0, 0}}, {Plain(0, 0, 0, 0, 0, 0), DataRect(2)}), kNarrow, ""},
        {"odd values on a narrow sheet", WithoutActions({Plain(1, -1, 1, 0, 1, -1)}), kNarrow, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.error.empty()) {
            EXPECT_NO_THROW(FormatSequenceText(c.set, c.width));
        } else {
            EXPECT_EQ(testing::ErrorText([&] { FormatSequenceText(c.set, c.width); }), c.error);
        }
    }
}

TEST(SequenceFile, WrittenThenReadBack) {
    struct Case {
        const char* what;
        SequenceSet set;
        std::int32_t width;
        Shape back;
    };
    // A rotated rect with Left equal to Right is written unswapped, so it returns plain. A plain
    // rect with Left above Right returns rotated. At 512 the odd bits are lost: 7 returns 6, and
    // -5 returns -4.
    const std::vector<Case> cases{
        {"rotated", WithoutActions({Rotated(20, 44, 80, 0, 128, 40)}), kNarrow,
         {{"walk"}, {{1, 0, 0, 0}}, {Rotated(20, 44, 80, 0, 128, 40)}}},
        {"rotated with Left equal to Right comes back plain", WithoutActions({Rotated(1, 2, 30, 0, 30, 9)}), kNarrow,
         {{"walk"}, {{1, 0, 0, 0}}, {Plain(1, 2, 30, 0, 30, 9)}}},
        {"plain with Left above Right comes back rotated", WithoutActions({Plain(1, 2, 90, 0, 30, 9)}), kNarrow,
         {{"walk"}, {{1, 0, 0, 0}}, {Rotated(1, 2, 30, 0, 90, 9)}}},
        {"half scale loses the odd bit", WithoutActions({Plain(7, -5, -3, 24, 81, 100)}), 512,
         {{"walk"}, {{1, 0, 0, 0}}, {Plain(6, -4, -2, 24, 80, 100)}}},
        {"no scale at 511", WithoutActions({Plain(7, -5, -3, 24, 81, 100)}), 511,
         {{"walk"}, {{1, 0, 0, 0}}, {Plain(7, -5, -3, 24, 81, 100)}}},
        // Empty angles come back empty; the sequences are numbered in file order.
        {"empty angles", WithActions({"walk", "run"}, {{0, 2, 0, 0}, {1, 0, 0, 0}}, DataRects(1, 2)), kNarrow,
         {{"walk", "run"}, {{0, 1, 0, 0}, {2, 0, 0, 0}}, {DataRect(2), DataRect(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectShape(Loaded(FormatSequenceText(c.set, c.width), c.width), c.back);
    }
}

// The editor holds only values the files keep: what KeptByFiles says survives a save and a
// load, and FloorToKept gives the nearest such value below.
TEST(SequenceFile, KeptValuesSurviveTheFileAndFloorToKeptFindsThem) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t width : {kNarrow, 511, 512, 4096}) {
        for (const std::int32_t v : {-59, -58, -1, 0, 1, 13, 1000, kMin, kMin + 1, kMax - 1, kMax}) {
            SCOPED_TRACE(StrPrintf("width %d, value %d", width, v));
            // Writes x as the stand x of a one-slot set, parses the line back into a fresh rect
            // and returns what survived.
            const auto roundTrip = [&](std::int32_t x) {
                SequenceRect back;
                ParseSequenceLine(FormatSequenceLine(WithoutActions({Plain(x, x, 0, 0, 0, 0)}), 0, width), back, width);
                return back.standX;
            };
            EXPECT_EQ(KeptByFiles(v, width), roundTrip(v) == v);
            const std::int32_t kept = FloorToKept(v, width);
            EXPECT_TRUE(KeptByFiles(kept, width));
            EXPECT_EQ(roundTrip(kept), kept);
            EXPECT_LE(kept, v);
            // In 64 bits so that kMin - 1 does not overflow. On half-scale sheets the kept value
            // may sit one below v, elsewhere it must equal v.
            EXPECT_GE(std::int64_t{kept}, std::int64_t{v} - (IsHalfScale(width) ? 1 : 0));
            // A valid value yields no error; an odd value on a half-scale sheet is reported with
            // the caller's label in front.
            EXPECT_EQ(testing::ErrorText([&] { CheckKeptByFiles(v, width, "a1 x"); }),
                      KeptByFiles(v, width) ? "(no error)"
                                            : StrPrintf("a1 x: %d is odd. A sheet 512 or more pixels wide keeps its "
                                                        "points at half scale, so only even numbers come back from "
                                                        "its files", v));
        }
    }
}

TEST(SequenceFile, NamesWithSpacesSurviveAndPlainFilesStayAsTheyAre) {
    const std::vector<std::string> names{"Action 6", "action 7", " two  spaces ", "plain", "", "\t"};
    const std::vector<Row> rows(names.size(), Row{1, 0, 0, 0});
    const SequenceSet set = WithActions(names, rows, DataRects(1, 1));
    const std::string text = FormatSequenceText(set, kNarrow);
    // The literal is split after \xA0 because a hex escape would otherwise swallow the following
    // 6. Spaces in names are written as 0xA0 bytes.
    EXPECT_EQ(text.substr(0, 10), "Action\xA0" "6\r\n");
    // Every space becomes 0xA0, including leading, trailing and doubled ones, so the name line
    // stays a single line.
    EXPECT_NE(text.find("\r\n\xA0two\xA0\xA0spaces\xA0\r\n"), std::string::npos);

    SequenceSet back = Loaded(text);
    EXPECT_EQ(back.actionNames, names);
    EXPECT_EQ(back.actionCount, static_cast<std::int32_t>(names.size()));
    // Writing what was read gives the same bytes again, so names containing spaces and tabs
    // round-trip.
    EXPECT_EQ(FormatSequenceText(back, kNarrow), text);

    // A line break typed into a name cannot split the file.
    SequenceSet broken = WithActions({"a\r\nb", "c\nd"}, {{}, {}}, {});
    // In each name, every CR and every LF comes back as a space: "a\r\nb" gives "a  b".
    EXPECT_EQ(Loaded(FormatSequenceText(broken, kNarrow)).actionNames, (std::vector<std::string>{"a  b", "c d"}));

    // Files without spaced names come back byte for byte, 0xA0 in a file name line included.
    const std::string plainFile = "walk\r\n20 44 0 0 40 48\r\n20 44 40 0 80 48\r\n20 44 128 0 80 40\r\n"
                                  "0 0 0 0 0 0\r\nnamed\xA0" "it\r\n" + DataLine(1) + "\r\n" + DataLine(2) + "\r\n" +
                                  DataLine(3) + "\r\n" + DataLine(4) + "\r\n";
    // A 0xA0 already in a file reads as a space and is written as 0xA0 again, so this file is
    // reproduced exactly.
    EXPECT_EQ(FormatSequenceText(Loaded(plainFile), kNarrow), plainFile);
    EXPECT_EQ(Loaded(plainFile).actionNames[1], "named it");
}

// TempDirTest supplies Path, which names files in a per-test directory.
class SequenceFileOnDisk : public testing::TempDirTest {};

TEST_F(SequenceFileOnDisk, SaveAndLoad) {
    const SequenceSet set = WithActions({"Action 6"}, {{1, 0, 2, 0}}, {DataRect(1), Rotated(20, 44, 80, 0, 128, 40)});
    // At 600 the numbers are halved on disk, and the file holds exactly FormatSequenceText's
    // bytes.
    SaveSequenceFile(set, Path("walk.txt"), 600);
    const Bytes bytes = ReadWholeFile(Path("walk.txt"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), FormatSequenceText(set, 600));

    SequenceSet back;
    back.sequences[3] = Plain(1, 1, 1, 1, 1, 1);
    LoadSequenceFile(back, Path("walk.txt"), 600);
    // DataRect(1) is Plain(1, 2, 10, 2, 18, 11). Halved to 0 1 5 1 9 5 and doubled back, it
    // becomes Plain(0, 2, 10, 2, 18, 10). Slot 3 lies past the count and is not checked.
    ExpectShape(back, {{"Action 6"}, {{1, 0, 2, 0}}, {Plain(0, 2, 10, 2, 18, 10), Rotated(20, 44, 80, 0, 128, 40)}});

    // Nothing and nobody: an empty file.
    SaveSequenceFile(SequenceSet{}, Path("empty.txt"), kNarrow);
    EXPECT_TRUE(ReadWholeFile(Path("empty.txt")).empty());
    LoadSequenceFile(back, Path("empty.txt"), kNarrow);
    ExpectShape(back, {});
}

TEST_F(SequenceFileOnDisk, FileErrorsChangeNothing) {
    SequenceSet set = Loaded("hero\n" + DataLines(1, 2));
    // A bad line names the file and the line; what came before it stays read.
    const std::string bad = "walk\r\n" + DataLines(1, 2) + "1 2 3 x4 5 6\r\n";
    WriteWholeFile(Path("bad.txt"), std::span(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()));
    EXPECT_EQ(ErrorText([&] { LoadSequenceFile(set, Path("bad.txt"), kNarrow); }),
              "bad.txt, line 4: 'x4' is not a valid integer value");
    // The error names the file and line, and the set now holds what was read before the bad line:
    // walk replaces hero.
    ExpectShape(set, {{"walk"}, {{1, 2, 0, 0}}, DataRects(1, 2)});
    set = Loaded("hero\n" + DataLines(1, 2));

    // A file that cannot be opened leaves the set unchanged.
    EXPECT_EQ(ErrorText([&] { LoadSequenceFile(set, Path("missing.txt"), kNarrow); }),
              "Cannot open file " + Path("missing.txt") + ": No such file or directory");
    ExpectShape(set, {{"hero"}, {{1, 2, 0, 0}}, DataRects(1, 2)});

    std::filesystem::create_directory(Path("folder"));
    // A save to a directory fails and leaves the directory in place.
    EXPECT_EQ(ErrorText([&] { SaveSequenceFile(set, Path("folder"), kNarrow); }), "Cannot create file " + Path("folder") + ": Is a directory");
    EXPECT_EQ(ErrorText([&] { SaveSequenceFile(set, Path("no/such/dir.txt"), kNarrow); }),
              "Cannot create file " + Path("no/such/dir.txt") + ": No such file or directory");
    EXPECT_TRUE(std::filesystem::is_directory(Path("folder")));

    // A set the file cannot hold is refused naming the file, and nothing is written.
    set.sequences[0] = SequenceRect{};
    EXPECT_EQ(ErrorText([&] { SaveSequenceFile(set, Path("zero.txt"), kNarrow); }),
              "zero.txt: Sequence 1 is 0 0 0 0 0 0 in a rectangle file, which reads back as an empty angle; give it a "
              "size or a standing point first");
    // The refusal comes before the file is created.
    EXPECT_FALSE(std::filesystem::exists(Path("zero.txt")));
}

TEST(SequenceFile, SpecialMenuOffersLoadClearAndSave) {
    struct Case {
        std::int32_t sequences;
        std::int32_t frames;
        bool preview;
        SpecialMenuState want;
    };
    // Each case reads (load, clear, save). In this table, load needs frames and no sequences, save
    // needs both, and clear also needs preview off.
    const std::vector<Case> cases{
        {0, 0, false, {false, false, false}},  {0, 3, false, {true, false, false}},
        {0, 3, true, {true, false, false}},    {5, 3, false, {false, true, true}},
        {5, 3, true, {false, false, true}},    {5, 0, false, {false, false, false}},
        {60, 1, false, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sequences << " sequences, " << c.frames << " frames, preview "
                                        << c.preview);
        EXPECT_EQ(SpecialMenuEnabled(c.sequences, c.frames, c.preview), c.want);
    }

    // "Clear Anime Rect" only drops the count: the menu offers loading again, actions stay.
    SequenceSet set = Loaded(DataLines(1, 5));
    // Dropping the count alone leaves actionCount at 2 while the menu offers loading again.
    set.sequenceCount = 0;
    EXPECT_EQ(SpecialMenuEnabled(set.sequenceCount, 3, false), (SpecialMenuState{true, false, false}));
    EXPECT_EQ(set.actionCount, 2);

    // ClearSequenceSet empties names, table and counts, but slot contents are left as they were.
    ClearSequenceSet(set);
    ExpectShape(set, {});
    EXPECT_EQ(set.sequences[4], DataRect(5));  // slots keep their old values
}

}  // namespace
}  // namespace zra
