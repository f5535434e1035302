#pragma once
// Pixel work of the view, on our own bitmaps: a frame of palette indices into the 24-bit view
// picture, the visible part enlarged with the grid, and a single repainted square.

#include <cstdint>
#include <functional>

#include "image/bitmap24.h"
#include "sprite/document.h"
#include "view/view_state.h"

namespace zra {

struct PixelRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
    bool operator==(const PixelRect&) const = default;
};

// Gives the picture the frame size.
void SetViewSize(ViewState& state, Bitmap24& viewBitmap, std::int32_t width, std::int32_t height);

// Writes frame `frame` of the document into picture, one palette colour per pixel, calling
// afterRow(y) after each row. Only the part where picture and frame overlap is written, and a
// frame outside the FrameBuffer writes nothing, so no size mismatch reads past the frame.
void RenderFrameRows(const SpriteDocument& doc, std::int32_t frame, Bitmap24& picture,
                     const std::function<void(std::int32_t)>& afterRow = {});

// Rebuilds zoomBitmap (paintWidth x paintHeight) from area of source, each picture pixel a
// zoom x zoom square, with grid lines on the top and left edge of every square when shown.
void DrawZoomedView(const Bitmap24& source, const ViewArea& area, std::int32_t zoom, bool gridShown,
                    std::int32_t paintWidth, std::int32_t paintHeight, Bitmap24& zoomBitmap);

// Fills the square of picture pixel (x, y) in zoomBitmap with colour, inside the grid lines when
// they are shown, and returns the rectangle to copy to the screen.
PixelRect PaintZoomedPixel(const ViewState& state, bool gridShown, std::int32_t x, std::int32_t y,
                           std::uint32_t colour, Bitmap24& zoomBitmap);

}  // namespace zra
