/*
 * Checks how frame indices become 24-bit pictures and how those are enlarged: each pixel takes its
 * palette colour, stored blue first, writes stop at the smaller of frame and bitmap, and missing
 * frames write nothing.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "view/render.h"

namespace zra {
namespace {

constexpr std::uint32_t kGreen = 0x008000;

SpriteDocument FourByTwoThreeFrames() {
    SpriteDocument doc;
    doc.header = {4, 2, 0, 3, 1};
    for (int i = 0; i < 24; ++i) doc.frames.bytes.push_back(std::uint8_t(i));
    // Bytes 0 to 23 make three 4 x 2 frames where pixel (x, y) of frame f holds index 8f + 4y + x;
    // entry k has red and green k and blue 255 − k, so the byte order shows.
    for (std::uint32_t k = 0; k < 256; ++k) doc.palette[k] = k | (k << 8) | ((255 - k) << 16);
    return doc;
}

TEST(ViewRender, FrameRowsComeFromTheirBytesInBlueGreenRedOrder) {
    SpriteDocument doc = FourByTwoThreeFrames();
    ViewState state;
    Bitmap24 picture;
    doc.palette[0] = kGreen;
    SetViewSize(state, picture, 4, 2);

    std::vector<std::int32_t> rowsDone;
    RenderFrameRows(doc, 1, picture, [&](std::int32_t y) { rowsDone.push_back(y); });
    EXPECT_EQ(rowsDone, (std::vector<std::int32_t>{0, 1}));
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(picture.Pixel(x, y), doc.palette[8 + 4 * y + x]);
    }
    const auto row0 = picture.row(0);
    EXPECT_EQ(row0[0], 255 - 8);  // blue first
    EXPECT_EQ(row0[2], 8);        // red last

    doc.frames.bytes[0] = 0;
    RenderFrameRows(doc, 0, picture);
    EXPECT_EQ(picture.Pixel(0, 0), kGreen);
}

TEST(ViewRender, MismatchedSizesNeverReadPastTheFrame) {
    SpriteDocument doc = FourByTwoThreeFrames();
    Bitmap24 wide(40, 30);  // e.g. a composite preview's size
    // Frame 2's last pixel (3, 1) is byte 16 + 4 + 3 = 23; pixels past the 4 x 2 frame stay zero.
    RenderFrameRows(doc, 2, wide);
    EXPECT_EQ(wide.Pixel(3, 1), doc.palette[23]);
    EXPECT_EQ(wide.Pixel(4, 0), 0u);  // left alone
    Bitmap24 small(2, 1);
    RenderFrameRows(doc, 2, small);
    EXPECT_EQ(small.Pixel(1, 0), doc.palette[17]);
    Bitmap24 untouched(4, 2);
    RenderFrameRows(doc, 3, untouched);  // no frame 3
    RenderFrameRows(doc, -1, untouched);
    EXPECT_EQ(untouched.Pixel(0, 0), 0u);
}

TEST(ViewRender, ZoomedViewAndGrid) {
    Bitmap24 picture(3, 3);
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 3; ++x) picture.SetPixel(x, y, std::uint32_t(0x10 * (3 * y + x + 1)));

    for (std::int32_t zoom : {6, 7, 8}) {
        SCOPED_TRACE(zoom);
        ViewState s;
        s.zoomFactor = zoom;
        Bitmap24 zoomed;
        DrawZoomedView(picture, {1, 1, 2, 2}, zoom, s.GridShown(true), 2 * zoom, 2 * zoom, zoomed);
        ASSERT_EQ(zoomed.width(), 2 * zoom);
        // The grid appears from zoom 7, as the first column and row of every enlarged square; at 6
        // the squares are solid.
        const bool grid = zoom >= 7;
        for (std::int32_t x = 0; x < 2 * zoom; ++x) {
            for (std::int32_t y = 0; y < 2 * zoom; ++y) {
                const bool onLine = grid && (x % zoom == 0 || y % zoom == 0);
                const std::uint32_t expected =
                    onLine ? kGridColour : picture.Pixel(1 + x / zoom, 1 + y / zoom);
                ASSERT_EQ(zoomed.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(ViewRender, RepaintedSquareKeepsItsGridLines) {
    ViewState s;
    s.zoomFactor = 8;
    s.scrollX = 2;
    s.scrollY = 1;
    Bitmap24 zoomed(32, 32);
    // Scrolled by (2, 1) at 1:8, pixel (3, 2) fills screen square 8 to 16 each way; the grid line
    // at 8 is kept, so only 9 to 16 is painted and returned.
    const PixelRect withGrid = PaintZoomedPixel(s, true, 3, 2, 0xFF0000, zoomed);
    EXPECT_EQ(withGrid, (PixelRect{9, 9, 16, 16}));
    EXPECT_EQ(zoomed.Pixel(9, 9), 0xFF0000u);
    EXPECT_EQ(zoomed.Pixel(8, 9), 0u);
    EXPECT_EQ(zoomed.Pixel(15, 15), 0xFF0000u);
    EXPECT_EQ(zoomed.Pixel(16, 15), 0u);
    EXPECT_EQ(PaintZoomedPixel(s, false, 3, 2, 0xFF, zoomed), (PixelRect{8, 8, 16, 16}));
}

}  // namespace
}  // namespace zra
