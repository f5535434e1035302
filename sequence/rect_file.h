#pragma once
// The rectangle file: the sequence set as plain 8-bit text, one item a line.
//
// A line without a space (0x20) names a new action; an empty line is a name line with an empty
// name. Every other line is a data line of six decimal integers separated by single spaces:
// standX standY L Top R Bottom, where L > R marks a rotated sequence (Left = R, Right = L). Data
// lines go into the angles of the last action in turn; a data line with no angle left opens an
// action named AutomaticActionName. The writer gives each action its name line and four data
// lines (an empty angle as "0 0 0 0 0 0"; any data line whose six values come out 0, however
// written, reads as an empty angle), or, without actions, one line per sequence, and ends
// every line with CR LF; the reader takes CR LF, LF or CR.
//
// Action names may hold spaces ("Action 6", or typed ones), which would make them data lines.
// The writer therefore puts each space of a name as the byte 0xA0 (a non-breaking space in the
// 8-bit code page), and the reader turns every 0xA0 of a name line back into a space. A file
// whose names have no space is written exactly in the plain format; the one loss is that a name
// typed with a real 0xA0 comes back with a space there. Line breaks in a name are written as
// 0xA0 too, so they can never split the file.
//
// On a sheet 512 or more pixels wide (the header's width) the six numbers are stored at half
// scale: halved toward zero when written, doubled when read.
//
// Errors are PlatformErrors carrying the user's text; they end reading at the line concerned and
// keep what was read before it.

#include <cstdint>
#include <string>
#include <string_view>

#include "sequence/sequence_set.h"

namespace zra {

inline constexpr std::int32_t kHalfScaleSheetWidth = 512;

// True when the sequence and attachment files of a sheet this wide are at half scale.
bool IsHalfScale(std::int32_t sheetWidth);

// Whether the files of a sheet this wide keep value as it is: at half scale only even values
// survive a save and a load.
bool KeptByFiles(std::int32_t value, std::int32_t sheetWidth);

// The value the files keep at or below value: at half scale the even one, so that picture pixels
// map two by two wherever they lie.
std::int32_t FloorToKept(std::int32_t value, std::int32_t sheetWidth);

// Throws, naming place ("a1 x"), when the files of a sheet this wide cannot keep value, so that
// a typed number is refused rather than changed silently on the next save.
void CheckKeptByFiles(std::int32_t value, std::int32_t sheetWidth, std::string_view place);

// Reads one data line into rect: Flags becomes 0 or kRotateFlag and the fields named by the
// line's pieces are set; a line with fewer than six pieces leaves the remaining fields as they
// were. Throws, leaving rect as it was, "'%s' is not a valid integer value" for the first piece
// that is not an integer (an empty one too, as two spaces in a row leave), "The line '%s' has
// more than six numbers" when all pieces are numbers but there are more than six, and "Integer
// overflow" when a value doubled at half scale leaves the 32-bit range.
void ParseSequenceLine(std::string_view line, SequenceRect& rect, std::int32_t sheetWidth);

// The data line of sequence slot `index` without a line end: "0 0 0 0 0 0" for an index outside
// the 60 slots (a negative one stands for an empty angle). A rotated sequence puts Right before
// Left; at half scale each value is halved toward zero.
std::string FormatSequenceLine(const SequenceSet& set, std::int32_t index, std::int32_t sheetWidth);

// Replaces the set with the contents of a rectangle file's text. The set is cleared first (the
// slots keep their values, so a short data line fills its slot only in part). Besides
// ParseSequenceLine's errors, throws "The rectangle file has more than 10 actions; reading stopped
// at line %d" and "The rectangle file has more than 60 sequences; reading stopped at line %d"
// (lines counted from 1). An action that the failing line opened stays, empty; the sequence of
// that line is not counted.
void LoadSequenceText(SequenceSet& set, std::string_view text, std::int32_t sheetWidth);

// LoadSequenceText on the file's bytes. A file that cannot be read throws "Cannot open file %s"
// and leaves the set untouched.
void LoadSequenceFile(SequenceSet& set, const std::string& path, std::int32_t sheetWidth);

// The whole text of the set's rectangle file; empty for a set without sequences and actions.
// Throws "Sequence %d is 0 0 0 0 0 0 in a rectangle file, ..." for a sequence the file would
// write as six zeros (all zero, or halving to zero at half scale), which would read back as an
// empty angle.
std::string FormatSequenceText(const SequenceSet& set, std::int32_t sheetWidth);

// Writes FormatSequenceText to path, replacing the file only once it is complete. Throws
// "Cannot create file %s".
void SaveSequenceFile(const SequenceSet& set, const std::string& path, std::int32_t sheetWidth);

}  // namespace zra
