/*
 * Tests the weapon and shield attachment points of sequences: parsing one text line into a record,
 * writing a sequence's block of lines, finding the sequence slots an action's angles lead to, and
 * the text and files that join them. Saving writes, for each angle with a sequence and in angle
 * order, one line per frame ended by "\r\n". Loading walks the same slots, sets the kind's flag on
 * each sequence it reaches and stops at the first bad number, keeping what it already stored. A
 * sheet 512 or more wide is at half scale: written values are halved and read ones doubled.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/file_io.h"
#include "sequence/attachments.h"
#include "sequence/sequence_set.h"
#include "support/temp_dir.h"
#include "support/error_text.h"

namespace zra {

// Lets gtest print a record in a failed EXPECT_EQ as its fields, with the last field after the
// slash.
void PrintTo(const WeaponPoints& w, std::ostream* os) {
    *os << "{" << w.a1x << " " << w.a1y << " " << w.a2x << " " << w.a2y << " / " << w.drawAfter << "}";
}

void PrintTo(const ShieldPoints& s, std::ostream* os) {
    *os << "{" << s.a1x << " " << s.a1y << " " << s.a2x << " " << s.a2y << " " << s.b1x << " " << s.b1y << " "
        << s.b2x << " " << s.b2y << " / " << s.drawAfter << "}";
}

namespace {

// Widths below 512 read and write points as they are; 512 and over is half scale, and 511 is still
// narrow in the cases below.
constexpr std::int32_t kNarrow = 100;
constexpr std::int32_t kWide = 512;
// Distinct values put into a record before parsing, so fields a line does not reach show as 91 to
// 95.
constexpr WeaponPoints kSentinelWeapon{91, 92, 93, 94, 95};

using testing::ErrorText;

// A set with one action whose angles hold the given 1-based sequence numbers (0 for none).
SequenceSet OneAction(std::array<std::int32_t, kAngles> row) {
    // sequenceCount at its maximum, so any entry within the slots counts as a sequence in use.
    SequenceSet set;
    set.sequenceCount = kMaxSequences;
    set.actionCount = 1;
    set.actionNames = {"walk"};
    set.actionTable[0] = row;
    return set;
}

// Weapon record of sequence slot s, frame f: every field different.
WeaponPoints SampleWeapon(std::int32_t s, std::int32_t f) { return {s, -f, 10 * s + f, -20 - f, f % 2}; }

// Every field differs, and drawAfter is -1 on every third frame and 1 otherwise, so a field read
// into the wrong place shows.
ShieldPoints SampleShield(std::int32_t s, std::int32_t f) {
    return {s, f, -s, -f, 3 * s, 3 * f, 5 * s + 1, -5 * f - 1, f % 3 == 0 ? -1 : 1};
}

// Each line gets "\r\n", the last one included, as saved text has.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// ParseAttachmentLine fills fields in order from space-separated numbers. A short line leaves
// later fields as they were, an empty line changes nothing, and numbers past the last field are
// read but not stored. At half scale a number is doubled unless it ends the line with nothing
// after it, so "3 4 5 6" stores the 6 as read, and "1 1 1 1 1 2147483647 5" doubles all five
// fields.
TEST(SequenceAttachments, OneLine) {
    struct Case {
        const char* what;
        const char* line;
        std::int32_t width;
        WeaponPoints want;
    };
    const std::vector<Case> cases{
        {"a full line", "12 -30 20 -55 1", kNarrow, {12, -30, 20, -55, 1}},
        {"four numbers keep DrawAfter", "3 4 5 6", kNarrow, {3, 4, 5, 6, 95}},
        {"signs", "+3 -4 -0 +0 -1", kNarrow, {3, -4, 0, 0, -1}},
        {"repeated and leading spaces", "  7   8 9", kNarrow, {7, 8, 9, 94, 95}},
        {"a space at the end", "1 2 ", kNarrow, {1, 2, 93, 94, 95}},
        {"only spaces", "   ", kNarrow, kSentinelWeapon},
        {"an empty line", "", kNarrow, kSentinelWeapon},
        {"extra numbers are not stored", "1 2 3 4 5 6 7", kNarrow, {1, 2, 3, 4, 5}},
        {"half scale doubles all but the last", "3 4 5 6 1", kWide, {6, 8, 10, 12, 1}},
        {"half scale, a space at the end doubles the last", "3 4 5 6 0 ", kWide, {6, 8, 10, 12, 0}},
        {"half scale, a short line keeps its last as read", "3 4 5 6", kWide, {6, 8, 10, 6, 95}},
        {"half scale, 511 is narrow", "3 4 5 6 1", 511, {3, 4, 5, 6, 1}},
        {"half scale, extra numbers are not doubled either", "1 1 1 1 1 2147483647 5", kWide, {2, 2, 2, 2, 2}},
        {"limits", "2147483647 -2147483648 0 0 -2147483648", kNarrow, {INT32_MAX, INT32_MIN, 0, 0, INT32_MIN}},
        {"half scale limits", "-1073741824 1073741823 0 0 2147483647", kWide,
         {INT32_MIN, INT32_MAX - 1, 0, 0, INT32_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start from the sentinel each time so unreached fields stay visible.
        WeaponPoints w = kSentinelWeapon;
        ParseAttachmentLine(c.line, w, c.width);
        EXPECT_EQ(w, c.want);
    }

    // The nine-field shield record: its ninth number, 1, is doubled because 99 follows it, and the
    // 99 is not stored.
    ShieldPoints s{};
    ParseAttachmentLine("1 2 3 4 5 6 7 8 1 99", s, kWide);
    EXPECT_EQ(s, (ShieldPoints{2, 4, 6, 8, 10, 12, 14, 16, 2}));
}

// Only the space separates numbers: a tab or vertical tab stays inside its token and makes it
// invalid. The error stops the line after the fields before it are stored. At half scale,
// 1073741824 doubled passes INT32_MAX and reports overflow once the 5 is stored as 10.
TEST(SequenceAttachments, BadNumbersStopTheLineAndKeepWhatCameBefore) {
    struct Case {
        const char* what;
        const char* line;
        std::int32_t width;
        std::string message;
        WeaponPoints kept;
    };
    const std::vector<Case> cases{
        {"a word", "1 2 x3 4 5", kNarrow, "'x3' is not a valid integer value", {1, 2, 93, 94, 95}},
        {"a tab belongs to its number", "7\t8 9", kNarrow, "'7\t8' is not a valid integer value", kSentinelWeapon},
        {"a bad extra number", "1 2 3 4 5 six", kNarrow, "'six' is not a valid integer value", {1, 2, 3, 4, 5}},
        {"too large", "1 2147483648", kNarrow, "'2147483648' is not a valid integer value", {1, 92, 93, 94, 95}},
        {"doubled out of range", "5 1073741824 1 1 1", kWide, "Integer overflow", {10, 92, 93, 94, 95}},
        {"a vertical tab is no space", "1 2\x0b", kNarrow, "'2\x0b' is not a valid integer value",
         {1, 92, 93, 94, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponPoints w = kSentinelWeapon;
        EXPECT_EQ(ErrorText([&] { ParseAttachmentLine(c.line, w, c.width); }), c.message);
        EXPECT_EQ(w, c.kept);
    }
}

// Each block appends one line per frame, twelve in all, after lines already there; a zero record
// is written as zeros.
TEST(SequenceAttachments, WrittenLines) {
    AttachmentTables tables;
    tables.weapons[4][0] = {12, -30, 20, -55, 1};
    tables.weapons[4][11] = {-5, 5, -1, 1, -1};
    tables.shields[4][3] = {1, 2, 3, 4, 5, 6, 7, -8, 0};

    std::vector<std::string> lines{"before"};
    WriteAttachmentBlock(lines, tables, 4, AttachmentKind::Weapon, kNarrow);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "before");
    EXPECT_EQ(lines[1], "12 -30 20 -55 1");
    EXPECT_EQ(lines[2], "0 0 0 0 0");
    EXPECT_EQ(lines[12], "-5 5 -1 1 -1");

    lines.clear();
    // At half scale, 12 -30 20 -55 become 6 -15 10 -27, with -55 halved toward zero.
    WriteAttachmentBlock(lines, tables, 4, AttachmentKind::Weapon, kWide);
    EXPECT_EQ(lines[0], "6 -15 10 -27 1");
    EXPECT_EQ(lines[11], "-2 2 0 0 -1");  // -5 is halved toward zero; drawAfter is never halved

    lines.clear();
    // A shield record writes nine numbers per line.
    WriteAttachmentBlock(lines, tables, 4, AttachmentKind::Shield, kNarrow);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[3], "1 2 3 4 5 6 7 -8 0");
    EXPECT_EQ(lines[0], "0 0 0 0 0 0 0 0 0");

    lines.clear();
    // Kind None writes nothing; a slot outside 0..kMaxSequences - 1 throws out_of_range whatever
    // the kind.
    WriteAttachmentBlock(lines, tables, 4, AttachmentKind::None, kNarrow);
    EXPECT_TRUE(lines.empty());
    EXPECT_THROW(WriteAttachmentBlock(lines, tables, kMaxSequences, AttachmentKind::Weapon, kNarrow),
                 std::out_of_range);
    EXPECT_THROW(WriteAttachmentBlock(lines, tables, -1, AttachmentKind::Shield, kNarrow), std::out_of_range);
}

// AttachmentSequences lists the 0-based slots of the action's angles in angle order. It skips
// zero, negative entries and any past the slots, so 61 gives nothing while 60 is slot 59. An
// action that is negative, at kMaxActions, or at or past actionCount lists nothing.
TEST(SequenceAttachments, BlocksGoToTheAnglesThatHoldASequence) {
    struct Case {
        const char* what;
        std::array<std::int32_t, kAngles> row;
        std::vector<std::int32_t> slots;
    };
    const std::vector<Case> cases{
        {"angles 1 and 2", {3, 8, 0, 0}, {2, 7}},
        {"an empty angle before a full one", {0, 5, 0, 9}, {4, 8}},
        {"all four", {1, 2, 3, 60}, {0, 1, 2, 59}},
        {"none", {0, 0, 0, 0}, {}},
        {"numbers beyond the slots hold nothing", {61, -1, 2, 0}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SequenceSet set = OneAction(c.row);
        EXPECT_EQ(AttachmentSequences(set, 0), c.slots);
    }
    const SequenceSet set = OneAction({1, 2, 3, 4});
    EXPECT_TRUE(AttachmentSequences(set, -1).empty());
    EXPECT_TRUE(AttachmentSequences(set, kMaxActions).empty());
    EXPECT_TRUE(AttachmentSequences(set, 1).empty());
}

// Saving writes one block per angle with a sequence; loading the text gives each block back to
// the same sequence, for both kinds and both scales, whatever angles are empty.
TEST(SequenceAttachments, SavedTextReadsBackOntoTheSameSequences) {
    // Rows with empty angles before, between and after full ones, so a block read back onto the
    // wrong slot would show.
    for (const auto& row : {std::array<std::int32_t, kAngles>{3, 8, 0, 0}, {0, 5, 0, 9}, {0, 0, 0, 12},
                            {1, 2, 3, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(row));
        AttachmentTables saved;
        for (std::int32_t s = 0; s < kMaxSequences; ++s) {
            for (std::int32_t f = 0; f < kAttachmentFrames; ++f) {
                saved.weapons[s][f] = SampleWeapon(s, f);
                saved.shields[s][f] = SampleShield(s, f);
            }
        }
        const SequenceSet source = OneAction(row);
        const std::vector<std::int32_t> slots = AttachmentSequences(source, 0);
        for (const AttachmentKind kind : {AttachmentKind::Weapon, AttachmentKind::Shield}) {
            const std::string text = FormatAttachmentText(source, saved, 0, kind, kNarrow);
            std::size_t lineEnds = 0;
            // Counts "\r\n" pairs: there must be twelve per slot, and the text must end in one.
            for (std::size_t i = 0; i + 1 < text.size(); ++i) lineEnds += text.compare(i, 2, "\r\n") == 0;
            EXPECT_EQ(lineEnds, slots.size() * kAttachmentFrames);
            EXPECT_TRUE(text.ends_with("\r\n"));

            SequenceSet set = OneAction(row);
            AttachmentTables loaded;
            // Loads into a fresh set and fresh tables, whose flags start at zero. The expected
            // flag is exactly the kind's flag on slots in the text and nothing elsewhere, and the
            // other kind's table stays zero.
            LoadAttachmentText(set, loaded, text, 0, kind, kNarrow);
            const std::uint32_t flag = kind == AttachmentKind::Weapon ? kWeaponFlag : kShieldFlag;
            for (std::int32_t s = 0; s < kMaxSequences; ++s) {
                const bool inFile = std::find(slots.begin(), slots.end(), s) != slots.end();
                EXPECT_EQ(set.sequences[s].flags, inFile ? flag : 0u) << "slot " << s;
                for (std::int32_t f = 0; f < kAttachmentFrames; ++f) {
                    if (kind == AttachmentKind::Weapon) {
                        EXPECT_EQ(loaded.weapons[s][f], inFile ? saved.weapons[s][f] : WeaponPoints{});
                        EXPECT_EQ(loaded.shields[s][f], ShieldPoints{});
                    } else {
                        EXPECT_EQ(loaded.shields[s][f], inFile ? saved.shields[s][f] : ShieldPoints{});
                        EXPECT_EQ(loaded.weapons[s][f], WeaponPoints{});
                    }
                }
            }
        }
    }
}

TEST(SequenceAttachments, TwoAnglesGiveTwentyFourLines) {
    AttachmentTables tables;
    tables.weapons[2][0] = {12, -30, 20, -55, 1};
    tables.weapons[7][11] = {1, 2, 3, 4, 0};
    const SequenceSet set = OneAction({3, 8, 0, 0});
    // Slots 2 and 7 give 24 lines, and frame 11 of slot 7 is the last.
    std::vector<std::string> want(24, "0 0 0 0 0");
    want[0] = "12 -30 20 -55 1";
    want[23] = "1 2 3 4 0";
    EXPECT_EQ(FormatAttachmentText(set, tables, 0, AttachmentKind::Weapon, kNarrow), Lines(want));
    // A row with no sequences formats to empty text.
    EXPECT_EQ(FormatAttachmentText(OneAction({0, 0, 0, 0}), tables, 0, AttachmentKind::Weapon, kNarrow), "");
}

// Halving rounds toward zero, so a round trip loses one from each odd value: -5 becomes -2 then
// -4, and 7 becomes 3 then 6. drawAfter 1 ends its line, so it is neither halved nor doubled.
TEST(SequenceAttachments, HalfScaleRoundTrip) {
    AttachmentTables tables;
    tables.weapons[0][0] = {-5, 5, 7, -7, 1};
    SequenceSet set = OneAction({1, 0, 0, 0});
    const std::string text = FormatAttachmentText(set, tables, 0, AttachmentKind::Weapon, kWide);
    EXPECT_TRUE(text.starts_with("-2 2 3 -3 1\r\n"));
    LoadAttachmentText(set, tables, text, 0, AttachmentKind::Weapon, kWide);
    EXPECT_EQ(tables.weapons[0][0], (WeaponPoints{-4, 4, 6, -6, 1}));
}

TEST(SequenceAttachments, ReadingLines) {
    // Every line end is taken; an empty line counts a frame and sets the flag.
    const std::vector<std::string> texts{"1 1 1 1 1\r\n\r\n3 3 3 3 3\r\n", "1 1 1 1 1\n\n3 3 3 3 3",
                                         "1 1 1 1 1\r\r3 3 3 3 3\r", "1 1 1 1 1\r\n\n3 3 3 3 3\r"};
    // CRLF, a lone LF and a lone CR each end a line, also when mixed, and a missing final line end
    // still reads the last line. The empty second line takes frame 1 without changing it, and
    // frame 3 is never reached.
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        SequenceSet set = OneAction({2, 0, 0, 0});
        AttachmentTables tables;
        tables.weapons[1][1] = kSentinelWeapon;
        tables.weapons[1][3] = kSentinelWeapon;
        LoadAttachmentText(set, tables, text, 0, AttachmentKind::Weapon, kNarrow);
        EXPECT_EQ(tables.weapons[1][0], (WeaponPoints{1, 1, 1, 1, 1}));
        EXPECT_EQ(tables.weapons[1][1], kSentinelWeapon);
        EXPECT_EQ(tables.weapons[1][2], (WeaponPoints{3, 3, 3, 3, 3}));
        EXPECT_EQ(tables.weapons[1][3], kSentinelWeapon);
        EXPECT_EQ(set.sequences[1].flags, kWeaponFlag);
    }

    // A single empty line still reaches the sequence and sets its flag, keeping other bits.
    SequenceSet set = OneAction({2, 0, 0, 0});
    // Flags are ORed in: the shield flag joins the bits already set.
    set.sequences[1].flags = kRotateFlag | kWeaponFlag;
    AttachmentTables tables;
    LoadAttachmentText(set, tables, "\r\n", 0, AttachmentKind::Shield, kNarrow);
    EXPECT_EQ(set.sequences[1].flags, kRotateFlag | kWeaponFlag | kShieldFlag);
    EXPECT_EQ(tables.shields[1][0], ShieldPoints{});

    // An empty file reaches nothing.
    set = OneAction({2, 0, 0, 0});
    // There is no line at all, so no slot is reached and no flag is set.
    LoadAttachmentText(set, tables, "", 0, AttachmentKind::Weapon, kNarrow);
    EXPECT_EQ(set.sequences[1].flags, 0u);
}

// Lines with no sequence to go to are not read, and nothing else is written.
TEST(SequenceAttachments, LinesBeyondTheSequencesAreIgnored) {
    std::vector<std::string> lines;
    for (std::int32_t k = 0; k < 60; ++k) lines.push_back(std::to_string(k) + " 0 0 0 1");
    lines[30] = "not a number";

    // Only angle 1 holds a sequence, slot 2, so the first twelve lines go there and the rest are
    // never read.
    SequenceSet set = OneAction({0, 3, 0, 0});
    AttachmentTables tables;
    LoadAttachmentText(set, tables, Lines(lines), 0, AttachmentKind::Weapon, kNarrow);
    for (std::int32_t s = 0; s < kMaxSequences; ++s) {
        EXPECT_EQ(set.sequences[s].flags, s == 2 ? kWeaponFlag : 0u) << "slot " << s;
        for (std::int32_t f = 0; f < kAttachmentFrames; ++f) {
            EXPECT_EQ(tables.weapons[s][f], (s == 2 ? WeaponPoints{f, 0, 0, 0, 1} : WeaponPoints{}));
            EXPECT_EQ(tables.shields[s][f], ShieldPoints{});
        }
    }

    // An action with no sequence at all takes nothing, and an action outside the table neither.
    for (const std::int32_t action : {0, -1, kMaxActions}) {
        SequenceSet empty = OneAction({0, 0, 0, 0});
        AttachmentTables untouched;
        LoadAttachmentText(empty, untouched, Lines(lines), action, AttachmentKind::Shield, kNarrow);
        for (std::int32_t s = 0; s < kMaxSequences; ++s) EXPECT_EQ(empty.sequences[s].flags, 0u);
        for (std::int32_t f = 0; f < kAttachmentFrames; ++f) EXPECT_EQ(untouched.shields[0][f], ShieldPoints{});
    }
}

// Twelve good lines fill slot 0. The thirteenth, frame 0 of slot 1, stores 4 and 5, then fails on
// 'oops', so later fields stay zero and frame 1 is never read. Slot 1 gets no flag, while slot 0
// has its flag.
TEST(SequenceAttachments, ABadLineStopsReadingAndKeepsWhatWasRead) {
    SequenceSet set = OneAction({1, 2, 0, 0});
    AttachmentTables tables;
    std::vector<std::string> lines(12, "1 1 1 1 1");
    lines.push_back("4 5 oops 7 0");
    lines.push_back("9 9 9 9 9");
    EXPECT_EQ(ErrorText([&] { LoadAttachmentText(set, tables, Lines(lines), 0, AttachmentKind::Weapon, kNarrow); }),
              "'oops' is not a valid integer value");
    EXPECT_EQ(tables.weapons[0][11], (WeaponPoints{1, 1, 1, 1, 1}));
    EXPECT_EQ(tables.weapons[1][0], (WeaponPoints{4, 5, 0, 0, 0}));
    EXPECT_EQ(tables.weapons[1][1], WeaponPoints{});
    EXPECT_EQ(set.sequences[0].flags, kWeaponFlag);
    EXPECT_EQ(set.sequences[1].flags, 0u);  // the failing line was its first
}

// Path names a file in the folder that TempDirTest provides.
class SequenceAttachmentFiles : public testing::TempDirTest {};

TEST_F(SequenceAttachmentFiles, SaveAndLoad) {
    AttachmentTables tables;
    tables.shields[2][5] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
    const SequenceSet source = OneAction({3, 0, 0, 0});
    const std::string path = Path("walk.txt");
    // The saved file holds exactly the formatted text, byte for byte.
    SaveAttachmentFile(source, tables, path, 0, AttachmentKind::Shield, kNarrow);
    const Bytes bytes = ReadWholeFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), FormatAttachmentText(source, tables, 0, AttachmentKind::Shield,
                                                                            kNarrow));

    SequenceSet set = OneAction({3, 0, 0, 0});
    AttachmentTables loaded;
    // LoadAttachmentFile returns true when the file was read.
    EXPECT_TRUE(LoadAttachmentFile(set, loaded, path, 0, AttachmentKind::Shield, kNarrow));
    EXPECT_EQ(loaded.shields[2][5], tables.shields[2][5]);
    EXPECT_EQ(set.sequences[2].flags, kShieldFlag);
}

TEST_F(SequenceAttachmentFiles, AMissingFileIsSkippedQuietly) {
    SequenceSet set = OneAction({1, 0, 0, 0});
    AttachmentTables tables;
    // A missing file returns false without an error and sets no flag.
    EXPECT_FALSE(LoadAttachmentFile(set, tables, Path("none.txt"), 0, AttachmentKind::Weapon, kNarrow));
    EXPECT_EQ(set.sequences[0].flags, 0u);
}

TEST_F(SequenceAttachmentFiles, ABadLineNamesTheFileAndTheLine) {
    SequenceSet set = OneAction({1, 0, 0, 0});
    AttachmentTables tables;
    const std::string text = Lines({"1 2 3 4 1", "5 six"});
    WriteWholeFile(Path("walk.txt"), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // The error names the file by its last component and the 1-based line, and the first line's
    // record is kept.
    EXPECT_EQ(ErrorText([&] { LoadAttachmentFile(set, tables, Path("walk.txt"), 0, AttachmentKind::Weapon, kNarrow); }),
              "walk.txt, line 2: 'six' is not a valid integer value");
    EXPECT_EQ(tables.weapons[0][0], (WeaponPoints{1, 2, 3, 4, 1}));
}

TEST_F(SequenceAttachmentFiles, AFileThatCannotBeCreatedIsReported) {
    const SequenceSet set = OneAction({1, 0, 0, 0});
    AttachmentTables tables;
    const std::string path = Path("no-folder/walk.txt");
    // Creating a file in a missing folder reports the full path and the system's reason.
    EXPECT_EQ(ErrorText([&] { SaveAttachmentFile(set, tables, path, 0, AttachmentKind::Weapon, kNarrow); }),
              "Cannot create file " + path + ": No such file or directory");
}

// AllAttachmentFileName keeps the chosen path up to its last '/' and puts the caption plus ".txt"
// after it; with no '/', the name is the caption's alone. A dot in a folder name is not taken as
// an extension, and an empty caption gives ".txt".
TEST(SequenceAttachments, AllFileNames) {
    struct Case {
        const char* chosen;
        const char* caption;
        const char* want;
    };
    const std::vector<Case> cases{
        {"/data/units/knight.txt", "walk", "/data/units/walk.txt"},
        {"/data/units/knight.txt", "Action 6", "/data/units/Action 6.txt"},
        {"/data/units/", "run", "/data/units/run.txt"},
        {"knight.txt", "die", "die.txt"},
        {"/a.b/c", "", "/a.b/.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(AllAttachmentFileName(c.chosen, c.caption), c.want) << c.chosen;
    // Names from a rectangle file must not lead out of the chosen folder.
    for (const char* caption : {"../walk", "sub/walk", "..\\walk"}) {
        EXPECT_EQ(testing::ErrorText([&] { AllAttachmentFileName("/data/units/knight.txt", caption); }),
                  "The action name '" + std::string(caption) + "' cannot be used as a file name");
    }
    EXPECT_THROW(AllAttachmentFileName("/data/units/knight.txt", std::string("wa\0lk", 5)), PlatformError);
    EXPECT_EQ(AllAttachmentFileName("/data/units/knight.txt", ".."), "/data/units/...txt");
}

}  // namespace
}  // namespace zra
