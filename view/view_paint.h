#pragma once
// The view's paint path in parts: only the picture pixels the view shows are rendered, each part
// once, and enlarged once into the view-sized zoomed picture. Drawing over the frame (sequence
// rectangles, a tool's pixels, neighbouring frames) is a step of its own over the area just
// rendered, on the 1:1 picture; drawing over the zoomed picture (grid, handles, marching ants)
// comes after the enlargement.

#include <array>
#include <cstdint>

#include "image/bitmap24.h"
#include "sprite/document.h"
#include "view/render.h"
#include "view/view_state.h"

namespace zra {

// The picture pixels the view shows (right and bottom excluded).
PixelRect VisiblePicture(const ViewState& state);

bool IsEmpty(const PixelRect& r);
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// The parts of wanted outside held: at most four rectangles (the band above held, the band below,
// then what lies left and right of it between them); count says how many are used.
struct PixelRects {
    std::array<PixelRect, 4> rects{};
    std::int32_t count = 0;
    const PixelRect* begin() const { return rects.data(); }
    const PixelRect* end() const { return rects.data() + count; }
};
PixelRects AreaOutside(const PixelRect& wanted, const PixelRect& held);

// Renders area of frame `frame` into picture (one palette colour per pixel), the pixels
// RenderFrameRows gives there; what lies outside the frame or the picture is left alone, and a
// frame outside the document writes nothing.
void RenderFramePart(const SpriteDocument& doc, std::int32_t frame, Bitmap24& picture, const PixelRect& area);

// Enlarges area of picture (within the state's visible part) into zoomBitmap, which shows the visible
// part at the state's zoom from its scroll origin: each picture pixel a zoom x zoom square, with the
// grid on the top and left edge of every square when shown; the pixels DrawZoomedView gives there.
// Nothing is drawn off zoomBitmap.
void DrawZoomedPart(const Bitmap24& picture, const ViewState& state, bool gridShown, const PixelRect& area,
                    Bitmap24& zoomBitmap);

// Moves every pixel of bitmap by (dx, dy); what moves in from outside is left as it was.
void ShiftPixels(Bitmap24& bitmap, std::int32_t dx, std::int32_t dy);

}  // namespace zra
