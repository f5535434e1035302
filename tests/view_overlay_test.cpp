// What the view draws over the frame while pixels are worked on: the marching ants on the zoomed
// picture at any zoom and scroll, the tool's pixels and a floating piece on the 1:1 picture, and
// the frame rendered anew where they were.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "view/overlay.h"
#include "view/view_paint.h"
#include "view/render.h"

namespace zra {
namespace {

// Every pixel of a test bitmap starts as this colour, so Marks shows as '.' each pixel that a call
// left alone.
constexpr std::uint32_t kBack = 0x123456;

Bitmap24 Filled(std::int32_t w, std::int32_t h) {
    Bitmap24 b(w, h);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) b.SetPixel(x, y, kBack);
    }
    return b;
}

// The bitmap as text: '.' untouched, 'D' dark, 'L' light, '?' anything else.
std::vector<std::string> Marks(const Bitmap24& b) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < b.height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < b.width(); ++x) {
            const std::uint32_t c = b.Pixel(x, y);
            row += c == kBack ? '.' : c == kAntsDark ? 'D' : c == kAntsLight ? 'L' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Only zoom and scroll are set; every other field keeps ViewState's default.
ViewState At(std::int32_t zoom, std::int32_t scrollX, std::int32_t scrollY) {
    ViewState v;
    v.zoomFactor = zoom;
    v.scrollX = scrollX;
    v.scrollY = scrollY;
    return v;
}

// The expected rows all fit one rule: an outline pixel at bitmap (x, y) is dark where (x + y −
// phase) mod 8 is 0 to 3 and light otherwise, so dashes four long run round the box; at phase 0,
// pixel (1, 1) gives 2, dark, and (5, 1) gives 6, light.
TEST(MarchingAnts, OutlineTheSelectedSquaresOneScreenPixelThickAtEveryZoom) {
    struct Case {
        const char* what;
        ViewState view;
        PixelRect selection;
        std::int32_t phase;
        std::vector<std::string> marks;
    };
    // Selections are left, top, right, bottom in frame pixels, right and bottom exclusive; an edge
    // lands at (left − scrollX) × zoom and one pixel before (right − scrollX) × zoom, so in the
    // 1:3 case columns 2 and 4 become screen columns 3 and 8.
    const std::vector<Case> cases{
        {"1:1, on the selected pixels themselves",
         At(1, 0, 0),
         {1, 1, 9, 4},
         0,
         {"..........", ".DDLLLLDD.", ".D......D.", ".LLLLDDDD.", ".........."}},
        {"a later phase moves the dashes on",
         At(1, 0, 0),
         {1, 1, 9, 4},
         1,
         {"..........", ".DDDLLLLD.", ".D......D.", ".DLLLLDDD.", ".........."}},
        {"1:3 scrolled by one pixel",
         At(3, 1, 0),
         {2, 1, 4, 2},
         0,
         {"..........", "..........", "..........", "...LLDDDD.", "...L....L.", "...DDDDLL.", "..........",
          "..........", "..........", ".........."}},
        {"1:2, cut by the bitmap's edges",
         At(2, 0, 0),
         {-1, -1, 3, 9},
         0,
         {".....L....", ".....L....", ".....L....", ".....D....", ".....D....", ".....D....", ".....D....",
          ".....L....", ".....L....", ".....L...."}},
        {"a 1-pixel selection at 1:1",
         At(1, 0, 0),
         {9, 4, 10, 5},
         0,
         {"..........", "..........", "..........", "..........", ".........L"}},
        {"nothing selected",
         At(4, 0, 0),
         {3, 3, 3, 5},
         0,
         {"..........", "..........", "..........", "..........", ".........."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bitmap is ten wide and as tall as the expected rows; at 1:2 the selection {−1, −1,
        // 3, 9} runs from −2 to 17 down, so only its right edge, column 5, lies inside.
        Bitmap24 zoomed = Filled(10, static_cast<std::int32_t>(c.marks.size()));
        DrawMarchingAnts(zoomed, c.view, c.selection, c.phase);
        EXPECT_EQ(Marks(zoomed), c.marks);
    }
    // Far-off edges cost nothing and draw nothing.
    Bitmap24 zoomed = Filled(4, 4);
    // Multiplied by 32, these edges lie beyond what a 32-bit int holds, and all four lie outside
    // the 4 x 4 bitmap.
    DrawMarchingAnts(zoomed, At(32, 0, 0), {-2000000000, -2000000000, 2000000000, 2000000000}, 5);
    EXPECT_EQ(Marks(zoomed), (std::vector<std::string>{"....", "....", "....", "...."}));
}

TEST(ViewOverlay, SpansAndPiecesArePaintedOverTheFrameAndRenderedAwayAgain) {
    SpriteDocument doc;
    doc.header = {4, 3, 0, 2, 1};
    for (int i = 0; i < 24; ++i) doc.frames.bytes.push_back(std::uint8_t(i % 5));
    for (std::uint32_t k = 0; k < 256; ++k) doc.palette[k] = k * 0x010203;
    Bitmap24 picture(4, 3);
    RenderFrameRows(doc, 1, picture);
    const Bitmap24 clean = picture;

    // The expectations fit spans of row, first column and end column: row 0 gets columns 0 and 1
    // but not 2, row 2 is cut at the right edge, and row 7 lies below the picture.
    const std::vector<PixelSpan> spans{{0, -2, 2}, {2, 3, 9}, {7, 0, 4}};
    PaintSpans(picture, spans, 0xABCDEF);
    EXPECT_EQ(picture.Pixel(1, 0), 0xABCDEFu);
    EXPECT_EQ(picture.Pixel(2, 0), clean.Pixel(2, 0));
    EXPECT_EQ(picture.Pixel(3, 2), 0xABCDEFu);

    // A piece hanging off the top-left corner; index 0 left out.
    const std::vector<std::uint8_t> piece{9, 9, 9, 0, 8, 0};
    // The 3 x 2 piece, rows {9, 9, 9} and {0, 8, 0}, is placed at (−1, 1), so its first column
    // falls off the left; with true, index 0 is skipped, so (1, 2) keeps the frame's colour.
    PaintIndices(picture, -1, 1, 3, 2, piece, doc.palette, true);
    EXPECT_EQ(picture.Pixel(0, 1), doc.palette[9]);
    EXPECT_EQ(picture.Pixel(1, 1), doc.palette[9]);
    EXPECT_EQ(picture.Pixel(0, 2), doc.palette[8]);
    EXPECT_EQ(picture.Pixel(1, 2), clean.Pixel(1, 2));
    PaintIndices(picture, 2, 2, 3, 2, piece, doc.palette, false);
    EXPECT_EQ(picture.Pixel(2, 2), doc.palette[9]);

    // An area far larger than the picture is clipped to it and renders the whole frame, wiping the
    // spans and the piece.
    RenderFramePart(doc, 1, picture, {-5, -5, 50, 50});
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(picture.Pixel(x, y), clean.Pixel(x, y)) << x << "," << y;
    }
    // Only the area asked for is rendered; a frame the document lacks renders nothing.
    PaintSpans(picture, spans, 0xABCDEF);
    RenderFramePart(doc, 1, picture, {0, 0, 1, 1});
    EXPECT_EQ(picture.Pixel(0, 0), clean.Pixel(0, 0));
    EXPECT_EQ(picture.Pixel(1, 0), 0xABCDEFu);
    RenderFramePart(doc, 2, picture, {0, 0, 4, 3});
    EXPECT_EQ(picture.Pixel(1, 0), 0xABCDEFu);
}

}  // namespace
}  // namespace zra
