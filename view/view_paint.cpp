/*
 * Updates the picture and zoomed bitmap in pieces instead of whole: AreaOutside gives the parts of
 * a wanted rectangle not already held, RenderFramePart fills such a part of the 1:1 picture from
 * the frame, and DrawZoomedPart enlarges it into the zoomed bitmap with the grid. ShiftPixels
 * moves bitmap contents in place, leaving the strip that moves in as it was, for rendering afresh.
 * Rectangles are in picture pixels with right and bottom excluded, and every drawing function
 * clips to the frame, the picture and the bitmap.
 */
#include "view/view_paint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zra {

PixelRect VisiblePicture(const ViewState& state) {
    // Negative visible counts give an empty rectangle at the scroll origin.
    return {state.scrollX, state.scrollY, state.scrollX + std::max(state.visibleCols, 0),
            state.scrollY + std::max(state.visibleRows, 0)};
}

bool IsEmpty(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    // Every empty result is the all-zero rectangle, so empty results compare equal.
    return IsEmpty(r) ? PixelRect{} : r;
}

PixelRects AreaOutside(const PixelRect& wanted, const PixelRect& held) {
    PixelRects out;
    if (IsEmpty(wanted)) return out;
    const PixelRect common = Intersection(wanted, held);
    // With no overlap the whole of wanted lies outside held.
    if (IsEmpty(common)) {
        out.rects[0] = wanted;
        out.count = 1;
        return out;
    }
    const auto add = [&](PixelRect r) {
        if (!IsEmpty(r)) out.rects[static_cast<std::size_t>(out.count++)] = r;
    };
    // Example: wanted 0,0,10,10 and held 2,3,8,6 give 0,0,10,3 above, 0,6,10,10 below, 0,3,2,6
    // left and 8,3,10,6 right; the side pieces span only the common rows, so no pixel lies in two
    // pieces. Empty pieces are dropped, so count stays within four.
    add({wanted.left, wanted.top, wanted.right, common.top});
    add({wanted.left, common.bottom, wanted.right, wanted.bottom});
    add({wanted.left, common.top, common.left, common.bottom});
    add({common.right, common.top, wanted.right, common.bottom});
    return out;
}

void RenderFramePart(const SpriteDocument& doc, std::int32_t frame, Bitmap24& picture, const PixelRect& area) {
    const std::int64_t width = std::max(doc.header.width, 0);
    const std::int64_t height = std::max(doc.header.height, 0);
    const std::int64_t frameBytes = width * height;
    // The whole frame must lie in the buffer: frame + 1 frames of width x height bytes.
    if (frame < 0 || (std::int64_t{frame} + 1) * frameBytes > static_cast<std::int64_t>(doc.frames.bytes.size())) {
        return;
    }
    const std::int64_t x0 = std::max(area.left, 0);
    const std::int64_t y0 = std::max(area.top, 0);
    const std::int64_t x1 = std::min<std::int64_t>({area.right, width, picture.width()});
    const std::int64_t y1 = std::min<std::int64_t>({area.bottom, height, picture.height()});
    // Clipping to the area, the frame and the picture may leave nothing; passing this test also
    // means every row has at least one pixel for the last-pixel step below.
    if (x1 <= x0 || y1 <= y0) return;
    // Blue, green, red and a spare byte of every entry, so that a pixel is one 4-byte store.
    std::array<std::uint32_t, 256> bgr{};
    for (std::size_t k = 0; k < 256; ++k) {
        const std::uint32_t e = doc.palette[k];
        // Blue goes to the low byte, green stays in the second and red moves to the third.
        bgr[k] = ((e >> 16) & 0xFF) | (e & 0xFF00) | ((e & 0xFF) << 16);
    }
    const std::uint8_t* pixels = doc.frames.bytes.data() + frame * frameBytes;
    const std::size_t stride = picture.stride();
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::uint8_t* in = pixels + y * width + x0;
        std::uint8_t* out = picture.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x0) * 3;
        const std::int64_t n = x1 - x0;
        std::int64_t x = 0;
        // Four bytes written, three kept: the next pixel overwrites the spare one.
        for (; x + 1 < n; ++x, out += 3) std::memcpy(out, &bgr[in[x]], 4);
        // The final pixel is written byte by byte so no 4-byte store reaches past the area's last
        // pixel in the row.
        const std::uint32_t last = bgr[in[x]];
        out[0] = static_cast<std::uint8_t>(last);
        out[1] = static_cast<std::uint8_t>(last >> 8);
        out[2] = static_cast<std::uint8_t>(last >> 16);
    }
}

void DrawZoomedPart(const Bitmap24& picture, const ViewState& state, bool gridShown, const PixelRect& area,
                    Bitmap24& zoomBitmap) {
    const std::int64_t z = std::max(state.zoomFactor, 1);
    // A zoom below 1 is drawn as 1 and without the grid.
    const bool grid = gridShown && state.zoomFactor >= 1;
    const PixelRect part = Intersection(
        Intersection(area, VisiblePicture(state)), PixelRect{0, 0, picture.width(), picture.height()});
    if (IsEmpty(part)) return;
    // The screen pixels of the part, clipped to the zoomed bitmap.
    const std::int64_t sx0 = (std::int64_t{part.left} - state.scrollX) * z;
    const std::int64_t sy0 = (std::int64_t{part.top} - state.scrollY) * z;
    const std::int64_t sx1 = std::min<std::int64_t>((std::int64_t{part.right} - state.scrollX) * z, zoomBitmap.width());
    const std::int64_t sy1 =
        std::min<std::int64_t>((std::int64_t{part.bottom} - state.scrollY) * z, zoomBitmap.height());
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const std::size_t rowBytes = static_cast<std::size_t>(sx1 - sx0) * 3;
    std::uint8_t gridPixel[3];
    PutColour(gridPixel, kGridColour);
    const std::size_t stride = zoomBitmap.stride();
    std::uint8_t* zoomed = zoomBitmap.data();
    const auto rowAt = [&](std::int64_t sy) { return zoomed + static_cast<std::size_t>(sy) * stride + sx0 * 3; };
    for (std::int64_t sy = sy0; sy < sy1;) {
        // Each pass handles one picture row: y is the row under screen row sy, and blockEnd is
        // where its square ends, cut at sy1.
        const std::int64_t y = state.scrollY + sy / z;
        const std::uint8_t* in = picture.data() + static_cast<std::size_t>(y) * picture.stride();
        // The first screen row of the picture row that is not a grid line: built from the picture.
        const std::int64_t blockEnd = std::min(sy1, (sy / z + 1) * z);
        std::int64_t first = sy;
        // Example with zoom 4 and the grid: screen rows 8..11 show one picture row; row 8 takes
        // the grid colour, row 9 is built and copied to rows 10 and 11.
        if (grid && sy % z == 0) {
            std::uint8_t* line = rowAt(sy);
            for (std::size_t k = 0; k < rowBytes; k += 3) std::memcpy(line + k, gridPixel, 3);
            ++first;
        }
        if (first < blockEnd) {
            std::uint8_t* out = rowAt(first);
            if (z == 1) {
                // At zoom 1 the screen row is the picture row from part.left, copied at once.
                std::memcpy(out, in + static_cast<std::size_t>(part.left) * 3, rowBytes);
            } else {
                for (std::int64_t sx = sx0; sx < sx1; ++sx, out += 3) {
                    // Columns at multiples of zoom take the grid colour; the others take picture
                    // pixel scrollX + sx / zoom.
                    const bool onGrid = grid && sx % z == 0;
                    std::memcpy(out, onGrid ? gridPixel : in + static_cast<std::size_t>(state.scrollX + sx / z) * 3, 3);
                }
            }
            const std::uint8_t* built = rowAt(first);
            for (std::int64_t r = first + 1; r < blockEnd; ++r) std::memcpy(rowAt(r), built, rowBytes);
        }
        sy = blockEnd;
    }
}

void ShiftPixels(Bitmap24& bitmap, std::int32_t dx, std::int32_t dy) {
    const std::int64_t w = bitmap.width();
    const std::int64_t h = bitmap.height();
    // A shift as large as the bitmap in either direction leaves no pixel to move, and a zero shift
    // leaves nothing to do.
    if (std::abs(std::int64_t{dx}) >= w || std::abs(std::int64_t{dy}) >= h || (dx == 0 && dy == 0)) return;
    const std::size_t stride = bitmap.stride();
    const std::size_t bytes = static_cast<std::size_t>(w - std::abs(std::int64_t{dx})) * 3;
    const std::size_t from = dx < 0 ? static_cast<std::size_t>(-dx) * 3 : 0;
    // In each row, w - |dx| pixels move by dx; e.g. dx 2 moves pixel x to x + 2 and leaves the
    // first two pixels as they were. memmove allows the overlap when dy is 0.
    const std::size_t to = dx > 0 ? static_cast<std::size_t>(dx) * 3 : 0;
    std::uint8_t* p = bitmap.data();
    // Rows are walked against the direction they move, so none is overwritten before it is read.
    if (dy > 0) {
        for (std::int64_t y = h - 1; y >= dy; --y) {
            std::memmove(p + static_cast<std::size_t>(y) * stride + to, p + static_cast<std::size_t>(y - dy) * stride + from,
                         bytes);
        }
    } else {
        // For dy <= 0, row y receives row y - dy, at or below it; the last -dy rows keep their
        // pixels.
        for (std::int64_t y = 0; y < h + dy; ++y) {
            std::memmove(p + static_cast<std::size_t>(y) * stride + to, p + static_cast<std::size_t>(y - dy) * stride + from,
                         bytes);
        }
    }
}

}  // namespace zra
