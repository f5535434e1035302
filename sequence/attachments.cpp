/*
 * Reads and writes the weapon and shield placement files of one action. AttachmentSequences lists
 * the sequence slots of the action's angles; FormatAttachmentText writes a 12-line block per slot
 * through WriteAttachmentBlock and FormatLine, and LoadAttachmentText walks the lines back onto
 * the same slots through ParseInto, setting each sequence's flag. Both directions take sheetWidth
 * so that IsHalfScale halves points on writing and doubles them on reading, while drawAfter, the
 * last field, is left unscaled.
 */
#include "sequence/attachments.h"

#include <algorithm>
#include <span>

#include "platform/checked.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "sequence/rect_file.h"
#include "sequence/text_lines.h"

namespace zra {

namespace {

// Pointers in the order the file stores the fields, drawAfter last, matching FormatLine, which
// leaves the final value unscaled.
std::array<std::int32_t*, 5> Fields(WeaponPoints& w) { return {&w.a1x, &w.a1y, &w.a2x, &w.a2y, &w.drawAfter}; }

std::array<std::int32_t*, 9> Fields(ShieldPoints& s) {
    return {&s.a1x, &s.a1y, &s.a2x, &s.a2y, &s.b1x, &s.b1y, &s.b2x, &s.b2y, &s.drawAfter};
}

std::array<std::int32_t, 5> Values(const WeaponPoints& w) { return {w.a1x, w.a1y, w.a2x, w.a2y, w.drawAfter}; }

std::array<std::int32_t, 9> Values(const ShieldPoints& s) {
    return {s.a1x, s.a1y, s.a2x, s.a2y, s.b1x, s.b1y, s.b2x, s.b2y, s.drawAfter};
}

void ParseInto(std::string_view line, std::span<std::int32_t* const> fields, std::int32_t sheetWidth) {
    const bool half = IsHalfScale(sheetWidth);
    std::size_t field = 0;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        // A space at the front is dropped one at a time, so leading and repeated spaces never
        // produce an empty number.
        if (space == 0) {
            line.remove_prefix(1);
            continue;
        }
        // A number with no space after it counts as the last: at half scale the line "5" stores 5
        // in a1x, not 10, while "5 " doubles it to 10 because a space follows.
        const bool last = space == std::string_view::npos;
        const std::int32_t value = StrToInt(line.substr(0, space));
        // Example at half scale: "3 -4 1" into a weapon stores a1x 6 and a1y -8, and 1 undoubled
        // in a2x; later fields keep their values.
        if (field < fields.size()) *fields[field++] = half && !last ? CheckedMul(value, 2) : value;
        if (last) break;
        line.remove_prefix(space + 1);
    }
}

template <typename Record>
std::string FormatLine(const Record& record, bool half) {
    const auto values = Values(record);
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Only the last value, drawAfter, is written unscaled. Example at half scale: a1x -7 is
        // written as -3 and reads back as -6, so an odd point moves by one pixel on a round trip.
        const bool point = i + 1 < values.size();
        if (i > 0) line += ' ';
        line += std::to_string(half && point ? values[i] / 2 : values[i]);  // division truncates toward zero
    }
    return line;
}

}  // namespace

std::vector<std::int32_t> AttachmentSequences(const SequenceSet& set, std::int32_t action) {
    std::vector<std::int32_t> slots;
    // An action outside the table yields no slots, so the writer produces empty text and the
    // reader stores nothing.
    if (action < 0 || action >= kMaxActions) return slots;
    for (const std::int32_t n : set.actionTable[static_cast<std::size_t>(action)]) {
        // Entries outside 1 .. kMaxSequences are angles without a sequence and are left out, so
        // later blocks move up to the next angle that has one; reader and writer use this same
        // list, which keeps blocks matched.
        if (n >= 1 && n <= kMaxSequences) slots.push_back(n - 1);
    }
    return slots;
}

void ParseAttachmentLine(std::string_view line, WeaponPoints& record, std::int32_t sheetWidth) {
    ParseInto(line, Fields(record), sheetWidth);
}

void ParseAttachmentLine(std::string_view line, ShieldPoints& record, std::int32_t sheetWidth) {
    ParseInto(line, Fields(record), sheetWidth);
}

void WriteAttachmentBlock(std::vector<std::string>& lines, const AttachmentTables& tables, std::int32_t seq,
                          AttachmentKind kind, std::int32_t sheetWidth) {
    if (kind == AttachmentKind::None) return;
    const std::size_t slot = static_cast<std::size_t>(seq);
    const bool half = IsHalfScale(sheetWidth);
    // The at() lookup throws on the first frame for a slot outside the tables, so a bad slot
    // appends no line.
    for (std::size_t frame = 0; frame < kAttachmentFrames; ++frame) {
        lines.push_back(kind == AttachmentKind::Weapon ? FormatLine(tables.weapons.at(slot)[frame], half)
                                                       : FormatLine(tables.shields.at(slot)[frame], half));
    }
}

std::string FormatAttachmentText(const SequenceSet& set, const AttachmentTables& tables, std::int32_t action,
                                 AttachmentKind kind, std::int32_t sheetWidth) {
    std::vector<std::string> lines;
    for (const std::int32_t seq : AttachmentSequences(set, action)) {
        WriteAttachmentBlock(lines, tables, seq, kind, sheetWidth);
    }
    std::string text;
    // Line ends are added here rather than by WriteAttachmentBlock; with no slots the result is
    // empty text.
    for (const std::string& line : lines) AppendTextLine(text, line);
    return text;
}

void LoadAttachmentText(SequenceSet& set, AttachmentTables& tables, std::string_view text, std::int32_t action,
                        AttachmentKind kind, std::int32_t sheetWidth) {
    if (kind == AttachmentKind::None) return;
    const std::vector<std::int32_t> sequences = AttachmentSequences(set, action);
    std::size_t index = 0;
    ForEachTextLine(text, [&](std::string_view line, std::int32_t) {
        const std::size_t block = index / kAttachmentFrames;
        // Returning false ends the walk once every slot's block is filled, so any further lines
        // are ignored.
        if (block >= sequences.size()) return false;
        const std::size_t seq = static_cast<std::size_t>(sequences[block]);
        const std::size_t frame = index % kAttachmentFrames;
        if (kind == AttachmentKind::Weapon) {
            ParseAttachmentLine(line, tables.weapons[seq][frame], sheetWidth);
            // The flag is set only after the parse returns, so a line that throws does not set it
            // by itself.
            set.sequences[seq].flags |= kWeaponFlag;
        } else {
            ParseAttachmentLine(line, tables.shields[seq][frame], sheetWidth);
            set.sequences[seq].flags |= kShieldFlag;
        }
        ++index;
        return true;
    });
}

bool LoadAttachmentFile(SequenceSet& set, AttachmentTables& tables, const std::string& path, std::int32_t action,
                        AttachmentKind kind, std::int32_t sheetWidth) {
    // A missing file is checked first so it gives a quiet false instead of a read error.
    if (!FileExists(path)) return false;
    ReadTextFile(path, [&](std::string_view text) { LoadAttachmentText(set, tables, text, action, kind, sheetWidth); });
    return true;
}

void SaveAttachmentFile(const SequenceSet& set, const AttachmentTables& tables, const std::string& path,
                        std::int32_t action, AttachmentKind kind, std::int32_t sheetWidth) {
    const std::string text = FormatAttachmentText(set, tables, action, kind, sheetWidth);
    // The string's bytes are written as they are, with no terminating NUL.
    WriteWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string AllAttachmentFileName(std::string_view chosenFile, std::string_view actionCaption) {
    // The search set is built with an explicit length of 3 so that the NUL is among the characters
    // looked for; a bare literal would end at it.
    if (actionCaption.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        throw PlatformError("The action name '" + std::string(actionCaption) + "' cannot be used as a file name");
    }
    // Only '/' separates folders here. Example: "maps/unit.txt" and caption "Walk" give
    // "maps/Walk.txt"; "unit.txt" gives just "Walk.txt".
    const std::size_t slash = chosenFile.rfind('/');
    const std::size_t folderLength = slash == std::string_view::npos ? 0 : slash + 1;
    return std::string(chosenFile.substr(0, folderLength)) + std::string(actionCaption) + ".txt";
}

void ClearAttachments(AttachmentTables& tables, std::int32_t sequence) {
    // Both tables are reset whatever kind the sequence used; assigning {} sets every field of all
    // twelve frames to 0.
    if (sequence < 0 || sequence >= kMaxSequences) return;
    tables.weapons[static_cast<std::size_t>(sequence)] = {};
    tables.shields[static_cast<std::size_t>(sequence)] = {};
}

}  // namespace zra
