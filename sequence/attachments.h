#pragma once
// Weapon and shield placements on the twelve frames of each sequence, and their text files.
//
// A point is an offset from the sequence's standing point in its upright picture. The weapon is
// the straight line a1 - a2; the shield is the outline a1, a2, b2, b1. drawAfter 0 draws the item
// under the unit, above 0 over it, below 0 not at all (its points are still marked).
//
// The file of one action holds a block of 12 lines (frames 0 to 11) for each angle of the action
// that holds a sequence (a number 1 .. kMaxSequences in its actionTable row), in angle order; the
// reader gives the blocks to the same angles in the same order, so a saved file always reads back
// onto the sequences it came from. A line holds the record's fields in order as decimal integers
// separated by single spaces; every line ends with CR LF when written, CR LF, LF or CR when read.
// On a sheet 512 or more pixels wide the points are stored at half scale (see rect_file.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sequence/sequence_set.h"

namespace zra {

inline constexpr std::int32_t kAttachmentFrames = 12;

struct WeaponPoints {
    std::int32_t a1x = 0;
    std::int32_t a1y = 0;
    std::int32_t a2x = 0;
    std::int32_t a2y = 0;
    std::int32_t drawAfter = 0;

    bool operator==(const WeaponPoints&) const = default;
};

struct ShieldPoints {
    std::int32_t a1x = 0;
    std::int32_t a1y = 0;
    std::int32_t a2x = 0;
    std::int32_t a2y = 0;
    std::int32_t b1x = 0;
    std::int32_t b1y = 0;
    std::int32_t b2x = 0;
    std::int32_t b2y = 0;
    std::int32_t drawAfter = 0;

    bool operator==(const ShieldPoints&) const = default;
};

enum class AttachmentKind : std::int32_t { None = -1, Weapon = 0, Shield = 1 };

// Indexed by sequence slot 0 .. 59, then frame 0 .. 11.
using WeaponTable = std::array<std::array<WeaponPoints, kAttachmentFrames>, kMaxSequences>;
using ShieldTable = std::array<std::array<ShieldPoints, kAttachmentFrames>, kMaxSequences>;

// All placements, owned by the caller: zero at the start and never cleared, since a sequence's
// kWeaponFlag and kShieldFlag (in its SequenceRect) say whether its records count.
struct AttachmentTables {
    WeaponTable weapons{};
    ShieldTable shields{};
};

// Sequence slot `sequence` without weapon or shield points, for a sequence that takes it anew;
// nothing for a slot outside the tables.
void ClearAttachments(AttachmentTables& tables, std::int32_t sequence);

// The sequence slots the file of `action` holds blocks for, in angle order: the entries of its
// actionTable row that lie in 1 .. kMaxSequences, less one. None for an action outside the table.
std::vector<std::int32_t> AttachmentSequences(const SequenceSet& set, std::int32_t action);

// Stores the numbers of line into consecutive fields of record from the first on. Numbers are
// separated by spaces (0x20), leading and repeated ones skipped; any other character, a tab too,
// belongs to the number it touches. At half scale every number followed by a space is doubled and
// the line's last number is stored as it is, so the drawAfter of a full line is never scaled.
// Fields after the line's last number keep their values; numbers beyond the record's last field
// are checked but not stored. Each field is stored as soon as it is converted, so on an error the
// fields before the bad number are kept. Throws "'%s' is not a valid integer value" and, when a
// doubled value leaves the 32-bit range, "Integer overflow".
void ParseAttachmentLine(std::string_view line, WeaponPoints& record, std::int32_t sheetWidth);
void ParseAttachmentLine(std::string_view line, ShieldPoints& record, std::int32_t sheetWidth);

// Appends the 12 lines of sequence slot seq (frames 0 to 11) without line ends, whatever its
// flags say; at half scale each field but drawAfter is halved toward zero. Nothing for kind None.
// Throws std::out_of_range for a slot outside 0 .. 59.
void WriteAttachmentBlock(std::vector<std::string>& lines, const AttachmentTables& tables, std::int32_t seq,
                          AttachmentKind kind, std::int32_t sheetWidth);

// The whole text of the file of one action: empty when no angle holds a sequence.
std::string FormatAttachmentText(const SequenceSet& set, const AttachmentTables& tables, std::int32_t action,
                                 AttachmentKind kind, std::int32_t sheetWidth);

// Reads a file's text into the records of one action: line k goes to frame k % 12 of the
// (k / 12)-th sequence of AttachmentSequences, and sets that sequence's kWeaponFlag or kShieldFlag
// once the line is read (an empty line stores nothing but still counts and sets the flag). Lines
// with no sequence left are not read. Errors are ParseAttachmentLine's; they end reading and keep
// what was read before.
void LoadAttachmentText(SequenceSet& set, AttachmentTables& tables, std::string_view text, std::int32_t action,
                        AttachmentKind kind, std::int32_t sheetWidth);

// LoadAttachmentText on the file at path. A missing file is skipped without a message and returns
// false; one that exists but cannot be read throws "Cannot open file %s".
bool LoadAttachmentFile(SequenceSet& set, AttachmentTables& tables, const std::string& path, std::int32_t action,
                        AttachmentKind kind, std::int32_t sheetWidth);

// Writes FormatAttachmentText to path, replacing the file only once it is complete. Throws
// "Cannot create file %s".
void SaveAttachmentFile(const SequenceSet& set, const AttachmentTables& tables, const std::string& path,
                        std::int32_t action, AttachmentKind kind, std::int32_t sheetWidth);

// The file the "All" commands use for an action: the folder of the chosen file (up to and with
// its last '/', nothing when it has none) followed by the action's caption and ".txt". Weapon and
// shield files get the same names. Action names come from rectangle files too, so a caption that
// could lead out of the folder (one holding a '/', a '\\' or a NUL) is refused with
// "The action name '%s' cannot be used as a file name".
std::string AllAttachmentFileName(std::string_view chosenFile, std::string_view actionCaption);

}  // namespace zra
