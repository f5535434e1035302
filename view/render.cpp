/*
 * Turns a frame of palette indices into the view's 24-bit picture and enlarges that picture into
 * the zoomed bitmap the screen shows, with an optional grid. RenderFrameRows fills the 1:1
 * picture, DrawZoomedView rebuilds the whole zoomed bitmap from it, and PaintZoomedPixel updates
 * one square in place and returns the rectangle to copy to the screen.
 */
#include "view/render.h"

#include <algorithm>
#include <array>

#include "image/canvas.h"
#include "platform/checked.h"

namespace zra {

void SetViewSize(ViewState& state, Bitmap24& viewBitmap, std::int32_t width, std::int32_t height) {
    viewBitmap.SetSize(width, height);
    state.viewWidth = width;
    state.viewHeight = height;
}

void RenderFrameRows(const SpriteDocument& doc, std::int32_t frame, Bitmap24& picture,
                     const std::function<void(std::int32_t)>& afterRow) {
    const std::int64_t frameWidth = std::max(doc.header.width, 0);
    const std::int64_t frameHeight = std::max(doc.header.height, 0);
    const std::int64_t frameBytes = frameWidth * frameHeight;
    // The index is raised to 0 before multiplying and a negative frame then returns, so a negative
    // start is never used; a frame ending past the buffer writes nothing.
    const std::int64_t start = CheckedMul<std::int64_t>(std::max(frame, 0), frameBytes);
    if (frame < 0 || start + frameBytes > static_cast<std::int64_t>(doc.frames.bytes.size())) return;

    // Blue, green, red of every palette entry, looked up once per pixel.
    std::array<std::array<std::uint8_t, 3>, 256> bgr{};
    for (std::size_t k = 0; k < 256; ++k) {
        const std::uint32_t e = doc.palette[k];
        // Entries hold red in the low byte and blue in bits 16-23; the picture stores blue first,
        // so each pixel's three bytes are blue, green, red.
        bgr[k] = {static_cast<std::uint8_t>(e >> 16), static_cast<std::uint8_t>(e >> 8), static_cast<std::uint8_t>(e)};
    }
    const std::int32_t rows = static_cast<std::int32_t>(std::min<std::int64_t>(picture.height(), frameHeight));
    const std::int64_t cols = std::min<std::int64_t>(picture.width(), frameWidth);
    const std::uint8_t* source = doc.frames.bytes.data() + start;
    for (std::int32_t y = 0; y < rows; ++y) {
        std::uint8_t* out = picture.row(y).data();
        const std::uint8_t* in = source + y * frameWidth;
        for (std::int64_t x = 0; x < cols; ++x, out += 3) {
            const auto& c = bgr[in[x]];
            out[0] = c[0];
            out[1] = c[1];
            out[2] = c[2];
        }
        if (afterRow) afterRow(y);
    }
}

void DrawZoomedView(const Bitmap24& source, const ViewArea& area, std::int32_t zoom, bool gridShown,
                    std::int32_t paintWidth, std::int32_t paintHeight, Bitmap24& zoomBitmap) {
    if (zoomBitmap.width() != paintWidth || zoomBitmap.height() != paintHeight) {
        zoomBitmap.SetSize(paintWidth, paintHeight);
    }
    StretchCopy(source, area.left, area.top, area.width, area.height, zoomBitmap, 0, 0, paintWidth, paintHeight);
    // A zoom below 1 draws no grid, which also keeps the loops below from stepping by 0 forever.
    if (!gridShown || zoom < 1) return;
    for (std::int32_t x = 0; x < paintWidth; x += zoom) DrawLine(zoomBitmap, x, 0, x, paintHeight, kGridColour);
    for (std::int32_t y = 0; y < paintHeight; y += zoom) DrawLine(zoomBitmap, 0, y, paintWidth, y, kGridColour);
}

PixelRect PaintZoomedPixel(const ViewState& state, bool gridShown, std::int32_t x, std::int32_t y,
                           std::uint32_t colour, Bitmap24& zoomBitmap) {
    const std::int32_t z = state.zoomFactor;
    PixelRect r;
    // Square corners are (x - scroll) x zoom; e.g. zoom 8, scrollX 10 and x 12 give columns
    // 16..23. With the grid, left and top move in by one so the grid line on the square's top and
    // left edge stays.
    r.left = CheckedMul(CheckedSub(x, state.scrollX), z);
    r.top = CheckedMul(CheckedSub(y, state.scrollY), z);
    r.right = CheckedAdd(r.left, z);
    r.bottom = CheckedAdd(r.top, z);
    if (gridShown) {
        ++r.left;
        ++r.top;
    }
    FillRect(zoomBitmap, r.left, r.top, r.right, r.bottom, colour);
    return r;
}

}  // namespace zra
