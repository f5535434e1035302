/*
 * Paints overlays straight into 24-bit bitmaps: spans of one colour and blocks of palette indices
 * go onto the 1:1 picture, and the dashed selection outline goes onto the zoomed bitmap. Each
 * function clips to its bitmap itself, so callers may pass shapes that reach past any edge, and
 * none keeps state between calls.
 */
#include "view/overlay.h"

#include <algorithm>

namespace zra {

void PaintSpans(Bitmap24& picture, std::span<const PixelSpan> spans, std::uint32_t colour) {
    for (const PixelSpan& s : spans) {
        // Rows off the picture are skipped whole; within a row only left..right-1, clipped to [0,
        // width), is painted, so a span with right <= left paints nothing.
        if (s.y < 0 || s.y >= picture.height()) continue;
        const std::int32_t left = std::max(s.left, 0);
        const std::int32_t right = std::min(s.right, picture.width());
        for (std::int32_t x = left; x < right; ++x) PutColour(PixelAt(picture, x, s.y), colour);
    }
}

void PaintIndices(Bitmap24& picture, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                  std::span<const std::uint8_t> indices, const Palette& palette, bool zeroClear) {
    // Too few indices for width x height makes the call draw nothing rather than read past the
    // span.
    if (width <= 0 || height <= 0 ||
        indices.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    // Sums are taken in 64 bits so left + width cannot overflow; e.g. left -3 and width 10 on a
    // 5-wide picture give columns 0..4, read from index columns 3..7.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{left} + width, picture.width());
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{top} + height, picture.height());
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::uint8_t* row = indices.data() + static_cast<std::size_t>(y - top) * static_cast<std::size_t>(width);
        for (std::int64_t x = x0; x < x1; ++x) {
            const std::uint8_t index = row[x - left];
            if (index != 0 || !zeroClear) PutColour(PixelAt(picture, x, y), palette[index]);
        }
    }
}

void DrawMarchingAnts(Bitmap24& zoomBitmap, const ViewState& state, PixelRect selection, std::int32_t phase) {
    if (selection.right <= selection.left || selection.bottom <= selection.top) return;
    // A zoom below 1 counts as 1. Edges are screen pixels: with zoom 4, scroll 0 and selected
    // columns 1..3 (3 excluded), left is 4 and right is 11, the last screen pixel of column 2.
    const std::int64_t z = std::max(state.zoomFactor, 1);
    const std::int64_t left = (std::int64_t{selection.left} - state.scrollX) * z;
    const std::int64_t top = (std::int64_t{selection.top} - state.scrollY) * z;
    const std::int64_t right = (std::int64_t{selection.right} - state.scrollX) * z - 1;
    const std::int64_t bottom = (std::int64_t{selection.bottom} - state.scrollY) * z - 1;
    const std::int64_t w = zoomBitmap.width();
    const std::int64_t h = zoomBitmap.height();
    const auto put = [&](std::int64_t x, std::int64_t y) {
        // Floored, so that the dashes keep their length across the bitmap's left and top edges.
        const std::int64_t along = x + y - phase;
        const std::int64_t step = 2 * kAntsDash;
        // With kAntsDash 4, along -1 gives ((-1 % 8) + 8) % 8 = 7, light, the same as along 7.
        const bool dark = ((along % step) + step) % step < kAntsDash;
        PutColour(PixelAt(zoomBitmap, x, y), dark ? kAntsDark : kAntsLight);
    };
    const std::int64_t xFrom = std::max<std::int64_t>(left, 0);
    const std::int64_t xTo = std::min(right, w - 1);
    // The corners are drawn again by the side columns below, in the same colour, since the colour
    // depends only on x + y.
    for (const std::int64_t y : {top, bottom}) {
        if (y < 0 || y >= h) continue;
        for (std::int64_t x = xFrom; x <= xTo; ++x) put(x, y);
    }
    const std::int64_t yFrom = std::max<std::int64_t>(top, 0);
    const std::int64_t yTo = std::min(bottom, h - 1);
    for (const std::int64_t x : {left, right}) {
        if (x < 0 || x >= w) continue;
        for (std::int64_t y = yFrom; y <= yTo; ++y) put(x, y);
    }
}

}  // namespace zra
