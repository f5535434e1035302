#pragma once
// The weapon and shield points of the composite preview as handles the mouse and the keys move:
// where each handle lies on the zoomed view, which one is under the mouse, the picture pixel a
// mouse point stands for as a record stores it, the handles drawn over the zoomed view, and the
// neighbouring frames' items drawn dimmed into a composite.

#include <cstdint>
#include <optional>
#include <vector>

#include "image/bitmap24.h"
#include "sequence/composite.h"
#include "view/pixel_tools.h"
#include "view/view_state.h"

namespace zra {

enum class PointName { A1, A2, B1, B2 };

struct Handle {
    AttachmentKind kind = AttachmentKind::Weapon;
    PointName point = PointName::A1;

    bool operator==(const Handle&) const = default;
};

// A point as a record stores it: an offset from the sequence's standing point.
struct PointOffset {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const PointOffset&) const = default;
};

// Handles are drawn this far around their centre; the mouse takes one from a little further.
inline constexpr std::int32_t kHandleRadius = 4;
inline constexpr std::uint32_t kHandleOutline = 0x000000;
inline constexpr std::uint32_t kSelectedHandleRing = 0xFFFFFF;
// The neighbouring frames' items: the previous frame's bluish, the next one's greenish.
inline constexpr std::uint32_t kPreviousFrameColour = 0x905050;
inline constexpr std::uint32_t kNextFrameColour = 0x509050;

// The handles of a frame in the order Tab visits them: the weapon's a1 and a2 when its sequence
// has weapon points, then the shield's a1, a2, b2 and b1, round its outline, when it has shield
// points.
std::vector<Handle> FrameHandles(const FrameAttachments& at);

// The point of handle h in at's records, and setting it.
PointOffset PointOf(const FrameAttachments& at, Handle h);
void SetPoint(FrameAttachments& at, Handle h, PointOffset p);

// The points an item is placed with by clicks, in click order: the weapon's a1 then a2, the
// shield's a1, a2, b2, b1 (round its outline). None for kind None.
std::vector<Handle> PlacementOrder(AttachmentKind kind);

// A composite pixel as a record stores it, counted from seq's standing point. Throws "Integer
// overflow" when it does not fit 32 bits.
PointOffset OffsetOfPixel(const SequenceRect& seq, FramePoint pixel);

// The paint box point at the centre of handle h's picture pixel, in 64 bits since a point may lie
// anywhere.
struct ViewPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};
ViewPoint HandleCentre(const ViewState& view, const FrameAttachments& at, Handle h);

// How far from a handle's centre the mouse takes it: a little beyond the drawn handle, or the
// half of a picture pixel at large zooms.
std::int32_t HandleHitRadius(std::int32_t zoom);

// The handle whose centre is nearest to paint box point (x, y) within HandleHitRadius; of two
// equally near, the one drawn last, which lies on top. Nothing when none is that near.
std::optional<Handle> HandleAt(const ViewState& view, const FrameAttachments& at, std::int32_t x, std::int32_t y);

// Draws the handles of FrameHandles over zoomBitmap (the zoomed view of the composite), in order:
// the weapon's as discs and the shield's as squares, each filled with its point's mark colour
// and outlined in black; the selected one with a white ring around it. Handles off the bitmap
// are clipped.
void DrawHandles(Bitmap24& zoomBitmap, const ViewState& view, const FrameAttachments& at,
                 std::optional<Handle> selected);

// Draws one handle centred on paint box point c, as DrawHandles draws it.
void DrawHandle(Bitmap24& zoomBitmap, ViewPoint c, Handle h, bool selected);

// Draws into a composite the weapon line and shield outline of the previous and the next frame
// (those their sequence has), in kPreviousFrameColour and kNextFrameColour, the next over the
// previous. They pass under the composite's own items and marks: pixels in the item colour, a
// mark colour or the standing point's colour are left as they are. Throws "Integer overflow"
// (composite untouched) when a line end does not fit 32 bits.
void DrawNeighbours(Bitmap24& composite, const FrameAttachments& previous, const FrameAttachments& next,
                    double extendFactor);

}  // namespace zra
