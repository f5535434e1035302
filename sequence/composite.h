#pragma once
// The composite preview of one frame of a sequence: the upright picture in a black margin of
// kCompositeMargin pixels, its weapon line and shield outline under or over it, coloured marks on
// the attachment points and a red square on the standing point.
//
// An attachment point (x, y) lies at composite pixel (standX + kCompositeMargin + x,
// standY + kCompositeMargin + y). Coordinates are worked out in 64 bits; lines are clipped to
// the composite by DrawLine, and a line end that does not fit 32 bits throws "Integer overflow"
// before anything is drawn.

#include <cstdint>
#include <string>

#include "image/bitmap24.h"
#include "sequence/attachments.h"
#include "sequence/sequence_set.h"

namespace zra {

inline constexpr std::int32_t kCompositeMargin = 50;

// Colours as red | green << 8 | blue << 16.
inline constexpr std::uint32_t kItemColour = 0xFFFFFF;        // white
inline constexpr std::uint32_t kMarkA1Colour = 0x0000FF;      // red
inline constexpr std::uint32_t kMarkA2Colour = 0x00FFFF;      // yellow
inline constexpr std::uint32_t kMarkB1Colour = 0xFF0000;      // blue
inline constexpr std::uint32_t kMarkB2Colour = 0x800080;      // purple
inline constexpr std::uint32_t kStandPointColour = 0x0000FF;  // red

// What the composite of one frame shows besides the picture: the sequence (its standing point
// and its kWeaponFlag and kShieldFlag) and that frame's records.
struct FrameAttachments {
    SequenceRect seq;
    WeaponPoints weapon;
    ShieldPoints shield;
};

// Frame `frame` of sequence slot seq; throws std::out_of_range outside 0 .. 59 or 0 .. 11.
FrameAttachments AttachmentsOf(const SequenceSet& set, const AttachmentTables& tables, std::int32_t seq,
                               std::int32_t frame);

struct CompositeLine {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;

    bool operator==(const CompositeLine&) const = default;
};

// One coordinate of the weapon's start moved outward by factor, away from p2:
// (factor + 1) * p1 - factor * p2 in floating point, rounded to the nearest integer with halves
// to the even one. Throws "Integer overflow" when the result (or an infinity or NaN) does not
// fit 32 bits.
std::int32_t ExtendWeaponEnd(std::int64_t p1, std::int64_t p2, double factor);

// The weapon's line in composite pixels: from a1, moved by ExtendWeaponEnd when factor > 0, to
// a2. Throws "Integer overflow" when an end does not fit 32 bits.
CompositeLine WeaponLine(const FrameAttachments& at, double factor);

// Draws the item of kind in colour (white unless told), without regard to drawAfter or the flags:
// the weapon's line (WeaponLine) or the shield's closed outline a1, a2, b2, b1, a1. Each line
// leaves out its end point, where the next one starts. Nothing for kind None; factor is used for the weapon only.
void DrawAttachmentItem(Bitmap24& target, const FrameAttachments& at, AttachmentKind kind, double factor,
                        std::uint32_t colour = kItemColour);

// Sets the one-pixel marks on the points as they are, never moved: weapon a1 red then a2 yellow;
// shield a1 red, a2 yellow, b1 blue, b2 purple, a later mark covering an earlier one. Marks
// outside the composite are left out.
void DrawAttachmentMarks(Bitmap24& target, const FrameAttachments& at, AttachmentKind kind);

// Makes target the composite of source (the frame's upright picture), in this order:
//  1. target becomes (source width + 100) x (source height + 100), all black;
//  2. the weapon if kWeaponFlag and its drawAfter is 0 (extended by extendFactor), then the shield
//     if kShieldFlag and its drawAfter is 0;
//  3. source combined into target at (50, 50) by exclusive-or, so an item under the unit shows
//     the unit's colours inverted;
//  4. if kWeaponFlag: the weapon if its drawAfter > 0, then the weapon marks; then if kShieldFlag:
//     the shield if its drawAfter > 0, then the shield marks;
//  5. the 3 x 3 red square centred on the standing point, at (standX + 50, standY + 50).
// A drawAfter below 0 leaves the item out and keeps its marks. Throws "Integer overflow" (target
// untouched) when a line end does not fit 32 bits, and Bitmap24::SetSize's errors.
void ComposeFrame(Bitmap24& target, const Bitmap24& source, const FrameAttachments& at, double extendFactor);

// The view's read-out over the composite at composite pixel (x, y): "X: %d, Y: %d" relative to
// the standing point of seq, then "{RX: %d, RY: %d}" relative to the picture's corner. Without a
// sequence only the second part, the one that does not need a standing point. On a sheet whose
// point files are at half scale (see rect_file.h) the first part is the point a click there keeps.
std::string CompositeReadoutText(std::int32_t x, std::int32_t y, const SequenceRect* seq, std::int32_t sheetWidth);

}  // namespace zra
