/*
 * Reads and writes the rectangle file. On load, each line is either a name line, which opens an
 * action, or a data line. ParseSequenceLine turns a data line into a rectangle, doubling at half
 * scale and marking rotation when L > R, and it goes into the next sequence slot. The action table
 * records it as a 1-based sequence number, and 0 stays for an empty angle. On save,
 * FormatSequenceText reverses this, writing one data line per angle through FormatSequenceLine.
 * The half-scale helpers let callers refuse values that halving would change.
 */
#include "sequence/rect_file.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "platform/checked.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "sequence/text_lines.h"

namespace zra {

namespace {

// Stands for a space in an action name on its name line (see rect_file.h).
constexpr char kNameSpace = '\xA0';
// Written for an empty angle, and compared against so that a real sequence is never written in the
// same form.
constexpr std::string_view kEmptyAngleLine = "0 0 0 0 0 0";

// Flags are left out: a rotated line that parses to zeros still counts as empty.
bool IsAllZero(const SequenceRect& r) {
    return r.standX == 0 && r.standY == 0 && r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// An empty line holds no space, so it is a name line with an empty name.
bool IsNameLine(std::string_view line) { return line.find(' ') == std::string_view::npos; }

std::string DecodeName(std::string_view line) {
    std::string name(line);
    std::replace(name.begin(), name.end(), kNameSpace, ' ');
    return name;
}

std::string EncodeName(std::string_view name) {
    std::string line(name);
    for (char& c : line) {
        if (c == ' ' || c == '\r' || c == '\n') c = kNameSpace;
    }
    return line;
}

}  // namespace

bool IsHalfScale(std::int32_t sheetWidth) { return sheetWidth >= kHalfScaleSheetWidth; }

// A negative odd value gives -1 from %, which is not 0, so it is refused as well.
bool KeptByFiles(std::int32_t value, std::int32_t sheetWidth) { return !IsHalfScale(sheetWidth) || value % 2 == 0; }

std::int32_t FloorToKept(std::int32_t value, std::int32_t sheetWidth) {
    // Clearing the lowest bit rounds down for negative values too (two's complement).
    return IsHalfScale(sheetWidth) ? (value & ~std::int32_t{1}) : value;
}

void CheckKeptByFiles(std::int32_t value, std::int32_t sheetWidth, std::string_view place) {
    if (KeptByFiles(value, sheetWidth)) return;
    throw PlatformError(StrPrintf("%s: %d is odd. A sheet %d or more pixels wide keeps its points at half scale, "
                                  "so only even numbers come back from its files",
                                  std::string(place).c_str(), value, kHalfScaleSheetWidth));
}

void ParseSequenceLine(std::string_view line, SequenceRect& rect, std::int32_t sheetWidth) {
    // The line is read into a copy, so a throw at any point leaves rect untouched.
    SequenceRect r = rect;
    r.flags = 0;
    const std::array<std::int32_t*, 6> fields{&r.standX, &r.standY, &r.left, &r.top, &r.right, &r.bottom};
    // Every piece is converted before the count is judged, so a stray space at the end of a full
    // line is reported as the empty piece it leaves.
    std::size_t pieces = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = line.find(' ', start);
        // The piece runs to the next space or to the end of the line. Two spaces in a row give an
        // empty piece, which is converted like any other piece.
        const std::string_view piece = line.substr(start, space == std::string_view::npos ? line.npos : space - start);
        const std::int32_t value = StrToInt(piece);
        // Pieces past the sixth are still converted, so a bad seventh piece is reported as not an
        // integer instead of as a surplus.
        if (pieces < fields.size()) *fields[pieces] = value;
        ++pieces;
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (pieces > fields.size()) {
        throw PlatformError(StrPrintf("The line '%s' has more than six numbers", std::string(line).c_str()));
    }
    if (IsHalfScale(sheetWidth)) {
        // Only the fields the line set are doubled. Fields a short line leaves alone keep their
        // earlier, already doubled values.
        for (std::size_t i = 0; i < pieces; ++i) *fields[i] = CheckedMul(*fields[i], 2);
    }
    // For example, L 40 and R 10 store Left 10, Right 40 and the rotate flag.
    if (r.right < r.left) {
        std::swap(r.left, r.right);
        r.flags = kRotateFlag;
    }
    rect = r;
}

std::string FormatSequenceLine(const SequenceSet& set, std::int32_t index, std::int32_t sheetWidth) {
    if (index < 0 || index >= kMaxSequences) return std::string(kEmptyAngleLine);
    const SequenceRect& s = set.sequences[index];
    const bool rotated = (s.flags & kRotateFlag) != 0;
    // A rotated sequence writes Right first, so the line reads back with L > R and is rotated
    // again.
    std::array<std::int32_t, 6> v{s.standX, s.standY, rotated ? s.right : s.left, s.top,
                                  rotated ? s.left : s.right, s.bottom};
    if (IsHalfScale(sheetWidth)) {
        // For example, 7 is written as 3 and reads back as 6.
        for (std::int32_t& x : v) x /= 2;  // C++ division truncates toward zero
    }
    return StrPrintf("%d %d %d %d %d %d", v[0], v[1], v[2], v[3], v[4], v[5]);
}

void LoadSequenceText(SequenceSet& set, std::string_view text, std::int32_t sheetWidth) {
    ClearSequenceSet(set);
    // Starting at kAngles makes a data line before any name line open an automatically named
    // action.
    std::int32_t slot = kAngles;
    ForEachTextLine(text, [&](std::string_view line, std::int32_t) {
        auto openAction = [&](std::string name) {
            if (set.actionCount >= kMaxActions) {
                throw PlatformError(StrPrintf("The rectangle file has more than %d actions", kMaxActions));
            }
            set.actionNames.push_back(std::move(name));
            ++set.actionCount;
            slot = 0;
        };
        if (IsNameLine(line)) {
            openAction(DecodeName(line));
            return true;
        }
        if (slot == kAngles) openAction(AutomaticActionName(set.actionCount));
        // Six zeros, however written, are what the writer puts for an angle without a sequence.
        SequenceRect read = set.sequenceCount < kMaxSequences ? set.sequences[set.sequenceCount] : SequenceRect{};
        ParseSequenceLine(line, read, sheetWidth);
        // An empty angle only advances the slot; its action-table entry stays as it was cleared.
        if (IsAllZero(read)) {
            ++slot;
            return true;
        }
        if (set.sequenceCount >= kMaxSequences) {
            throw PlatformError(StrPrintf("The rectangle file has more than %d sequences", kMaxSequences));
        }
        set.sequences[set.sequenceCount] = read;
        ++set.sequenceCount;
        // The stored number is 1-based: the first sequence read is entered as 1.
        set.actionTable[set.actionCount - 1][slot] = set.sequenceCount;
        ++slot;
        return true;
    });
}

void LoadSequenceFile(SequenceSet& set, const std::string& path, std::int32_t sheetWidth) {
    ReadTextFile(path, [&](std::string_view text) { LoadSequenceText(set, text, sheetWidth); });
}

std::string FormatSequenceText(const SequenceSet& set, std::int32_t sheetWidth) {
    // A sequence written as six zeros would read back as an empty angle, and every sequence after
    // it would move up a place: such a set is refused rather than saved changed.
    const auto checked = [&](std::int32_t index) {
        std::string line = FormatSequenceLine(set, index, sheetWidth);
        // Indexes outside the slots are empty angles and are meant to give the zero line, so only
        // real slots are refused.
        if (index >= 0 && index < kMaxSequences && line == kEmptyAngleLine) {
            throw PlatformError(StrPrintf(
                "Sequence %d is 0 0 0 0 0 0 in a rectangle file, which reads back as an empty angle; give it a size "
                "or a standing point first",
                index + 1));
        }
        return line;
    };
    std::string text;
    const std::int32_t actions = std::clamp(set.actionCount, 0, kMaxActions);
    if (actions > 0) {
        for (std::int32_t i = 0; i < actions; ++i) {
            const std::size_t row = static_cast<std::size_t>(i);
            // An action without a stored name is written with an empty name line.
            AppendTextLine(text, EncodeName(row < set.actionNames.size() ? set.actionNames[row] : std::string()));
            for (const std::int32_t number : set.actionTable[row]) {
                // Table entries of 0 or less become index -1, which FormatSequenceLine writes as
                // an empty angle.
                AppendTextLine(text, checked(number > 0 ? number - 1 : -1));
            }
        }
    } else {
        // Without actions, every counted sequence is written once, in slot order.
        const std::int32_t count = std::clamp(set.sequenceCount, 0, kMaxSequences);
        for (std::int32_t i = 0; i < count; ++i) AppendTextLine(text, checked(i));
    }
    return text;
}

void SaveSequenceFile(const SequenceSet& set, const std::string& path, std::int32_t sheetWidth) {
    const std::string text = TextOfFile(path, [&] { return FormatSequenceText(set, sheetWidth); });
    // The text is written byte for byte, with no change of encoding.
    WriteWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace zra
