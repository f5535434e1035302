#pragma once
// What the view draws over the frame while the pixels are being worked on: the pixels a tool
// would paint, a floating piece of pixels, and the marching ants around the selection. The
// overlay goes onto the view's 1:1 picture (and is taken away again by rendering that part of the
// frame anew); the ants go onto the zoomed picture, so that they stay one screen pixel thin at
// every zoom. The document itself is never drawn into.

#include <cstdint>
#include <span>

#include "image/bitmap24.h"
#include "sprite/document.h"
#include "view/render.h"
#include "view/view_state.h"

namespace zra {

// The pixels y, left .. right - 1 of one row of the picture.
struct PixelSpan {
    std::int32_t y = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
    bool operator==(const PixelSpan&) const = default;
};

// Colours the spans' pixels that lie on the picture.
void PaintSpans(Bitmap24& picture, std::span<const PixelSpan> spans, std::uint32_t colour);

// Draws width x height indices (rows from the top) in the palette's colours with their top-left
// pixel at (left, top), clipped to the picture; with zeroClear index 0 leaves the picture as it is.
void PaintIndices(Bitmap24& picture, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                  std::span<const std::uint8_t> indices, const Palette& palette, bool zeroClear);

inline constexpr std::uint32_t kAntsDark = 0x000000;
inline constexpr std::uint32_t kAntsLight = 0xFFFFFF;
// Screen pixels of each dash of the ants.
inline constexpr std::int32_t kAntsDash = 4;

// Draws the outline of the selected picture pixels (right and bottom excluded) into zoomBitmap,
// which shows the picture at the state's zoom from its scroll origin: one screen pixel thick on the
// outermost screen pixels of the selected squares, in dashes of kAntsDash dark and light pixels.
// The dashes run along x + y, so adding one to phase moves them one pixel on every side: the
// ants march. Nothing is drawn off the bitmap.
void DrawMarchingAnts(Bitmap24& zoomBitmap, const ViewState& state, PixelRect selection, std::int32_t phase);

}  // namespace zra
