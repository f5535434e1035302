/*
 * Tests the 24-bit bitmap and the drawing routines on it: filled and framed rectangles, lines,
 * stretched, plain and XOR copies, and text drawn in a built-in font. Helpers build bitmaps filled
 * with one colour or with a distinct colour per pixel, and turn results into text art, sets of
 * inked points or row-major windows of colours. Many checks compare a clipped drawing with the
 * same drawing made whole on a larger bitmap at a fixed shift, so clipping needs no hand-written
 * expectation. Other cases push coordinates and sizes to INT32_MIN and INT32_MAX to check that
 * clipping does no arithmetic that overflows.
 */
#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "image/canvas.h"
#include "platform/error.h"

namespace zra {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Art = std::vector<std::string>;  // one text per row: '#' ink, '.' paper, '?' anything else
using Points = std::set<std::pair<std::int32_t, std::int32_t>>;

// Both differ from each other and from every Numbered colour, whose high byte is at least 0x81.
constexpr std::uint32_t kPaper = 0x203040;
constexpr std::uint32_t kInk = 0x00FF80;

Bitmap24 Filled(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    Bitmap24 b(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) b.SetPixel(x, y, colour);
    }
    return b;
}

// Every pixel a colour of its own, distinct from kPaper.
Bitmap24 Numbered(std::int32_t width, std::int32_t height, std::uint32_t seed = 1) {
    Bitmap24 b(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // Low byte x + 1, middle byte y + 1, high byte 0x80 + seed; for example (2, 0) with
            // seed 1 is 0x810103. Colours are distinct while both sides stay under 256, and none
            // is zero.
            b.SetPixel(x, y, std::uint32_t(x + 1) | std::uint32_t(y + 1) << 8 | (0x80 + seed) << 16);
        }
    }
    return b;
}

// Compares raw storage, stride times height bytes, so byte order and any stray write show up.
Bytes AllBytes(const Bitmap24& b) { return Bytes(b.data(), b.data() + b.stride() * std::size_t(b.height())); }

Art ArtOf(const Bitmap24& b) {
    Art art;
    for (std::int32_t y = 0; y < b.height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < b.width(); ++x) {
            const std::uint32_t c = b.Pixel(x, y);
            // Any colour other than ink or paper shows as '?', so a wrong colour cannot pass for
            // paper.
            row += c == kInk ? '#' : c == kPaper ? '.' : '?';
        }
        art.push_back(row);
    }
    return art;
}

Points InkedPoints(const Bitmap24& b) {
    Points points;
    for (std::int32_t y = 0; y < b.height(); ++y) {
        for (std::int32_t x = 0; x < b.width(); ++x) {
            if (b.Pixel(x, y) == kInk) points.insert({x, y});
        }
    }
    return points;
}

// The colours of a w x h window of b with its left-top at (left, top).
std::vector<std::uint32_t> Window(const Bitmap24& b, std::int32_t left, std::int32_t top, std::int32_t w,
                                  std::int32_t h) {
    std::vector<std::uint32_t> out;
    for (std::int32_t y = top; y < top + h; ++y) {
        for (std::int32_t x = left; x < left + w; ++x) out.push_back(b.Pixel(x, y));
    }
    return out;
}

// Stride 9 is 3 pixels of 3 bytes with no row padding.
TEST(CanvasBitmap24, RowsHoldBlueGreenRedWithoutPadding) {
    Bitmap24 b(3, 2);
    EXPECT_EQ(b.stride(), 9u);
    EXPECT_EQ(AllBytes(b), Bytes(18, 0));
    EXPECT_EQ(b.row(1).data(), b.data() + 9);
    EXPECT_EQ(b.row(1).size(), 9u);

    b.SetPixel(0, 0, 0x008000);      // dark green
    b.SetPixel(1, 0, 0x8080A0);      // red 160, green 128, blue 128
    b.SetPixel(2, 1, 0xAA112233u);  // the top byte is ignored
    // A colour value keeps red in its low byte, and bytes are stored from the high byte down, so
    // 0x8080A0 is stored as 80 80 A0.
    EXPECT_EQ(AllBytes(b), (Bytes{0x00, 0x80, 0x00, 0x80, 0x80, 0xA0, 0, 0, 0,  //
                                  0, 0, 0, 0, 0, 0, 0x11, 0x22, 0x33}));
    EXPECT_EQ(b.Pixel(1, 0), 0x8080A0u);
    EXPECT_EQ(b.Pixel(2, 1), 0x112233u);

    const Bytes before = AllBytes(b);
    // Writes outside the bitmap, including at the integer extremes, are dropped and reads there
    // return 0.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT32_MIN, INT32_MIN}, {INT32_MAX, 1}}) {
        b.SetPixel(x, y, 0xFFFFFF);
        EXPECT_EQ(b.Pixel(x, y), 0u) << x << "," << y;
    }
    EXPECT_EQ(AllBytes(b), before);
    EXPECT_THROW(b.row(2), std::out_of_range);
    EXPECT_THROW(b.row(-1), std::out_of_range);
}

TEST(CanvasBitmap24, SetSizeClearsAndRefusesImpossibleSizes) {
    Bitmap24 b = Numbered(2, 2);
    b.SetSize(3, 1);
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.height(), 1);
    // A successful resize clears every pixel to zero.
    EXPECT_EQ(AllBytes(b), Bytes(9, 0));

    b.SetPixel(1, 0, 0x123456);
    const Bytes before = AllBytes(b);
    try {
        b.SetSize(-1, 2);
        ADD_FAILURE();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "A bitmap cannot have a size of -1 x 2 pixels");
    }
    try {
        // The limit is 16384 x 16384 pixels, so one more row is refused.
        b.SetSize(16384, 16385);  // one row past the limit
        ADD_FAILURE();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "A bitmap of 16384 x 16385 pixels passes the limit of 268435456 pixels");
    }
    EXPECT_THROW(b.SetSize(INT32_MAX, INT32_MAX), PlatformError);
    // Every refused size leaves the old size and content as they were.
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(AllBytes(b), before);
}

TEST(CanvasBitmap24, AWideBitmapWithoutRowsIsSafeToDrawOn) {
    // Zero rows means no storage at all even with the largest width, so each call below must
    // return without touching memory.
    Bitmap24 wide(INT32_MAX, 0);
    EXPECT_EQ(wide.data(), nullptr);
    FillRect(wide, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kInk);
    FrameRect(wide, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kInk);
    DrawLine(wide, INT32_MIN, 0, INT32_MAX, 0, kInk);
    DrawText(wide, 0, 0, "12", kInk, kPaper);
    const Bitmap24 small = Numbered(2, 2);
    Copy(small, wide, 0, 0);
    XorCopy(small, wide, 0, 0);
    StretchCopy(small, 0, 0, 2, 2, wide, 0, 0, INT32_MAX, INT32_MAX);
    Bitmap24 target = Filled(2, 2, kPaper);
    // A source without rows gives nothing to copy, so the target stays paper.
    StretchCopy(wide, 0, 0, INT32_MAX, 1, target, 0, 0, 2, 2);
    Copy(wide, target, 0, 0);
    EXPECT_EQ(ArtOf(target), (Art{"..", ".."}));
}

TEST(Canvas, RectanglesLeaveOutRightAndBottomAndClipAtEverySide) {
    struct Case {
        std::string name;
        bool frame;
        std::int32_t left, top, right, bottom;
        Art art;
    };
    const Art none = {"......", "......", "......", "......"};
    const Art all = {"######", "######", "######", "######"};
    const std::vector<Case> cases = {
        {"fill inside", false, 1, 1, 4, 3, {"......", ".###..", ".###..", "......"}},
        {"fill one pixel", false, 2, 1, 3, 2, {"......", "..#...", "......", "......"}},
        {"fill empty", false, 2, 1, 2, 3, none},
        {"fill inverted", false, 4, 3, 1, 1, none},
        {"fill past left and top", false, -5, -9, 2, 2, {"##....", "##....", "......", "......"}},
        {"fill past right and bottom", false, 4, 2, 100, 100, {"......", "......", "....##", "....##"}},
        {"fill all of the 32-bit plane", false, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, all},
        {"fill ending at the left edge", false, INT32_MIN, 0, 0, 4, none},
        {"fill starting at the right edge", false, 6, 0, INT32_MAX, 4, none},
        {"fill below", false, 0, 4, 6, INT32_MAX, none},
        {"fill the most inverted", false, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, none},
        {"frame inside", true, 1, 0, 5, 4, {".####.", ".#..#.", ".#..#.", ".####."}},
        {"frame of one pixel", true, 1, 1, 2, 2, {"......", ".#....", "......", "......"}},
        {"frame of one row", true, 0, 2, 6, 3, {"......", "......", "######", "......"}},
        {"frame of two columns", true, 3, 0, 5, 4, {"...##.", "...##.", "...##.", "...##."}},
        {"frame past left and top", true, -3, -3, 3, 2, {"..#...", "###...", "......", "......"}},
        {"frame past right and bottom", true, 2, 1, 9, 8, {"......", "..####", "..#...", "..#..."}},
        {"frame one pixel around the bitmap", true, -1, -1, 7, 5, none},
        {"frame on the bitmap edge", true, 0, 0, 6, 4, {"######", "#....#", "#....#", "######"}},
        {"frame of the 32-bit plane", true, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, none},
        {"frame empty", true, 2, 2, 2, 3, none},
        {"frame inverted", true, 5, 3, 1, 1, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 b = Filled(6, 4, kPaper);
        if (c.frame) FrameRect(b, c.left, c.top, c.right, c.bottom, kInk);
        else FillRect(b, c.left, c.top, c.right, c.bottom, kInk);
        EXPECT_EQ(ArtOf(b), c.art);
    }
}

TEST(CanvasLine, ExactPixelsWithoutTheEndPoint) {
    struct Case {
        std::int32_t x0, y0, x1, y1;
        Points points;
    };
    const std::vector<Case> cases = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {2, 4, 0, 0, {{2, 4}, {1, 3}, {1, 2}, {0, 1}}},
        {0, 0, 5, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}}},
        {3, 1, 0, 1, {{3, 1}, {2, 1}, {1, 1}}},
        {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
        {7, 7, 8, 8, {{7, 7}}},
        {1, 1, 1, 1, {}},
        {0, 5, 10, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x0 << "," << c.y0 << ") -> (" << c.x1 << "," << c.y1 << ")");
        Bitmap24 b = Filled(10, 10, kPaper);
        DrawLine(b, c.x0, c.y0, c.x1, c.y1, kInk);
        EXPECT_EQ(InkedPoints(b), c.points);
    }
}

TEST(CanvasLine, BackwardsSetsTheSamePixelsSaveTheEnds) {
    // All 42 positions of the 7 x 6 bitmap are paired with all 42 as start and end.
    for (std::int32_t a = 0; a < 42; ++a) {
        for (std::int32_t z = 0; z < 42; ++z) {
            const std::int32_t x0 = a % 7, y0 = a / 7, x1 = z % 7, y1 = z / 7;
            Bitmap24 forward = Filled(7, 6, kPaper);
            DrawLine(forward, x0, y0, x1, y1, kInk);
            Bitmap24 backward = Filled(7, 6, kPaper);
            DrawLine(backward, x1, y1, x0, y0, kInk);
            if (a != z) {
                // The forward line lacks (x1, y1) and the backward one lacks (x0, y0); adding each
                // missing end makes the two comparable.
                forward.SetPixel(x1, y1, kInk);
                backward.SetPixel(x0, y0, kInk);
            }
            ASSERT_EQ(ArtOf(forward), ArtOf(backward)) << x0 << "," << y0 << " -> " << x1 << "," << y1;
        }
    }
}

// A clipped line sets exactly the pixels the whole walk sets inside the bitmap: every line between
// points in and around an 8 x 6 bitmap is compared with the same line drawn whole on a larger one.
TEST(CanvasLine, ClippingKeepsThePixelsOfTheWholeWalk) {
    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    // Ends range over x -3 to 10 and y -3 to 8, so many lines start or end outside the 8 x 6
    // bitmap.
    for (std::int32_t y = -3; y < 9; ++y) {
        for (std::int32_t x = -3; x < 11; ++x) ends.push_back({x, y});
    }
    // Shifted by 4 every end lands inside 16 x 14, so the larger drawing is never clipped.
    constexpr std::int32_t kShift = 4;
    const Bitmap24 paper = Filled(8, 6, kPaper);
    const Bitmap24 largerPaper = Filled(16, 14, kPaper);
    for (auto [x0, y0] : ends) {
        for (auto [x1, y1] : ends) {
            Bitmap24 clipped = paper;
            DrawLine(clipped, x0, y0, x1, y1, kInk);
            Bitmap24 whole = largerPaper;
            DrawLine(whole, x0 + kShift, y0 + kShift, x1 + kShift, y1 + kShift, kInk);
            ASSERT_EQ(Window(clipped, 0, 0, 8, 6), Window(whole, kShift, kShift, 8, 6))
                << x0 << "," << y0 << " -> " << x1 << "," << y1;
        }
    }
}

TEST(CanvasLine, FarEndsAreClippedWithoutWalkingToThem) {
    // Builds the expected set from a formula for the ten visible columns or rows, keeping only
    // points inside the 10 x 10 bitmap.
    auto points = [](auto pixelOf) {
        Points p;
        for (std::int32_t k = 0; k < 10; ++k) {
            const auto [x, y] = pixelOf(k);
            if (x >= 0 && x < 10 && y >= 0 && y < 10) p.insert({x, y});
        }
        return p;
    };
    using P = std::pair<std::int32_t, std::int32_t>;
    struct Case {
        std::int32_t x0, y0, x1, y1;
        Points points;
    };
    // Lines span up to about four billion pixels; only their visible part is compared.
    const std::vector<Case> cases = {
        {-1000000000, 5, 1000000000, 5, points([](int k) { return P{k, 5}; })},
        {5, 1000000000, 5, -1000000000, points([](int k) { return P{5, k}; })},
        {INT32_MIN, 3, INT32_MAX, 3, points([](int k) { return P{k, 3}; })},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, points([](int k) { return P{k, k}; })},
        {-1000000000, -1000000001, 1000000000, 999999999, points([](int k) { return P{k, k - 1}; })},
        {2000000009, -2000000000, -1999999991, 2000000000, points([](int k) { return P{k, 9 - k}; })},
        // Half a pixel per step: ties go to the smaller coordinate whichever way the walk goes.
        {-2000000000, -1000000000, 2000000000, 1000000000, points([](int k) { return P{k, k / 2}; })},
        {2000000000, 1000000000, -2000000000, -1000000000, points([](int k) { return P{k, k / 2}; })},
        {-1000000000, -2000000000, 1000000000, 2000000000, points([](int k) { return P{k / 2, k}; })},
        {INT32_MIN, 20, INT32_MAX, 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x0 << "," << c.y0 << ") -> (" << c.x1 << "," << c.y1 << ")");
        Bitmap24 b = Filled(10, 10, kPaper);
        DrawLine(b, c.x0, c.y0, c.x1, c.y1, kInk);
        EXPECT_EQ(InkedPoints(b), c.points);
    }
}

TEST(CanvasStretch, IntegerZoomMakesExactSquares) {
    const Bitmap24 src = Numbered(3, 2);
    for (std::int32_t k : {1, 2, 7}) {
        SCOPED_TRACE(k);
        // A paper border of one pixel surrounds the target, so a write past any edge of the zoomed
        // area shows.
        Bitmap24 dst = Filled(3 * k + 2, 2 * k + 2, kPaper);
        StretchCopy(src, 0, 0, 3, 2, dst, 1, 1, 3 * k, 2 * k);
        for (std::int32_t y = 0; y < dst.height(); ++y) {
            for (std::int32_t x = 0; x < dst.width(); ++x) {
                const bool inside = x >= 1 && x <= 3 * k && y >= 1 && y <= 2 * k;
                // Each source pixel must cover a k x k square starting at (1, 1).
                const std::uint32_t expected = inside ? src.Pixel((x - 1) / k, (y - 1) / k) : kPaper;
                ASSERT_EQ(dst.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(CanvasStretch, OtherRatiosTakeTheFlooredSourcePixel) {
    struct Case {
        std::string name;
        std::int32_t srcLeft, srcTop, srcWidth, srcHeight, dstWidth, dstHeight;
        std::vector<std::int32_t> columns;  // source column of each destination column
        std::vector<std::int32_t> rows;
    };
    // The expected columns equal srcLeft plus the floor of i times srcWidth over dstWidth; for 3
    // to 5 that is 0, 0.6, 1.2, 1.8, 2.4 floored to 0, 0, 1, 1, 2.
    const std::vector<Case> cases = {
        {"3 x 2 to 5 x 3", 0, 0, 3, 2, 5, 3, {0, 0, 1, 1, 2}, {0, 0, 1}},
        {"5 x 4 to 2 x 3", 0, 0, 5, 4, 2, 3, {0, 2}, {0, 1, 2}},
        {"offset 4 x 3 to 3 x 5", 1, 1, 4, 3, 3, 5, {1, 2, 3}, {1, 1, 2, 2, 3}},
        {"one pixel to 4 x 2", 4, 3, 1, 1, 4, 2, {4, 4, 4, 4}, {3, 3}},
        {"2 x 1 to 6 x 1", 2, 0, 2, 1, 6, 1, {2, 2, 2, 3, 3, 3}, {0}},
    };
    const Bitmap24 src = Numbered(5, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap24 dst = Filled(8, 8, kPaper);
        StretchCopy(src, c.srcLeft, c.srcTop, c.srcWidth, c.srcHeight, dst, 2, 1, c.dstWidth, c.dstHeight);
        Bitmap24 expected = Filled(8, 8, kPaper);
        for (std::size_t j = 0; j < c.rows.size(); ++j) {
            for (std::size_t i = 0; i < c.columns.size(); ++i) {
                expected.SetPixel(2 + std::int32_t(i), 1 + std::int32_t(j), src.Pixel(c.columns[i], c.rows[j]));
            }
        }
        EXPECT_EQ(AllBytes(dst), AllBytes(expected));
    }
}

// Clipping is checked against the unclipped copy: the source is also placed inside a larger
// paper bitmap, and the whole destination rectangle inside a larger destination. Source pixels
// outside the source bitmap leave the destination untouched, so where they land the two agree as
// long as the destination starts as paper.
TEST(CanvasStretch, ClipsSourceAndDestinationExactly) {
    struct Case {
        std::int32_t srcLeft, srcTop, srcWidth, srcHeight, dstLeft, dstTop, dstWidth, dstHeight;
    };
    const std::vector<Case> cases = {
        {0, 0, 5, 4, -4, -2, 15, 12},   {0, 0, 5, 4, 3, 2, 10, 8},     {1, 1, 3, 2, -5, -3, 21, 14},
        {-2, -1, 5, 4, 0, 0, 10, 8},    {3, 2, 5, 4, -1, 0, 10, 8},    {-1, 1, 4, 3, -3, -1, 11, 7},
        {-3, -3, 11, 10, 1, 0, 5, 4},   {2, -2, 3, 7, -2, -2, 10, 10}, {-4, -4, 13, 12, -6, -5, 20, 17},
        {0, 0, 5, 4, -100, -100, 7, 6}, {-20, 0, 5, 4, 0, 0, 7, 6},    {0, 0, 5, 4, 0, 0, 7, 6},
    };
    // 40 pixels of paper on each side of the source and destination.
    constexpr std::int32_t kPad = 40;
    const Bitmap24 src = Numbered(5, 4);
    Bitmap24 paddedSrc = Filled(5 + 2 * kPad, 4 + 2 * kPad, kPaper);
    Copy(src, paddedSrc, kPad, kPad);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcLeft << "," << c.srcTop << " " << c.srcWidth << "x" << c.srcHeight
                                        << " -> " << c.dstLeft << "," << c.dstTop << " " << c.dstWidth << "x"
                                        << c.dstHeight);
        Bitmap24 dst = Filled(7, 6, kPaper);
        StretchCopy(src, c.srcLeft, c.srcTop, c.srcWidth, c.srcHeight, dst, c.dstLeft, c.dstTop, c.dstWidth,
                    c.dstHeight);
        Bitmap24 whole = Filled(7 + 2 * kPad, 6 + 2 * kPad, kPaper);
        StretchCopy(paddedSrc, c.srcLeft + kPad, c.srcTop + kPad, c.srcWidth, c.srcHeight, whole, c.dstLeft + kPad,
                    c.dstTop + kPad, c.dstWidth, c.dstHeight);
        EXPECT_EQ(Window(dst, 0, 0, 7, 6), Window(whole, kPad, kPad, 7, 6));
    }
}

TEST(CanvasStretch, HugeAndEmptyRectangles) {
    const Bitmap24 src = Numbered(5, 4);
    const std::uint32_t p = kPaper;
    const std::uint32_t corner = src.Pixel(0, 0);

    // Equal sizes map each point onto itself, so the overlap of the two bitmaps is copied.
    Bitmap24 dst = Filled(7, 6, kPaper);
    const std::int32_t far = -1000000000;
    // Source and destination rectangles are the same size and position, so each pixel maps to
    // itself and only the 5 x 4 overlap changes.
    StretchCopy(src, far, far, INT32_MAX, INT32_MAX, dst, far, far, INT32_MAX, INT32_MAX);
    Bitmap24 expected = Filled(7, 6, kPaper);
    for (std::int32_t y = 0; y < 4; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) expected.SetPixel(x, y, src.Pixel(x, y));
    }
    EXPECT_EQ(AllBytes(dst), AllBytes(expected));

    // One source pixel over a huge rectangle covers the whole destination.
    dst = Filled(7, 6, kPaper);
    StretchCopy(src, 0, 0, 1, 1, dst, -5, -5, INT32_MAX, INT32_MAX);
    EXPECT_EQ(Window(dst, 0, 0, 7, 6), std::vector<std::uint32_t>(42, corner));

    // A huge source rectangle squeezed into one pixel takes its left-top pixel.
    dst = Filled(2, 1, kPaper);
    StretchCopy(src, 0, 0, INT32_MAX, INT32_MAX, dst, 0, 0, 1, 1);
    EXPECT_EQ(Window(dst, 0, 0, 2, 1), (std::vector<std::uint32_t>{corner, p}));

    dst = Filled(3, 3, kPaper);
    // Zero, negative and most negative sizes on either side must draw nothing.
    for (auto [w, h] : {std::pair{0, 2}, {2, 0}, {-2, 2}, {2, INT32_MIN}}) {
        StretchCopy(src, 0, 0, w, h, dst, 0, 0, 3, 3);
        StretchCopy(src, 0, 0, 2, 2, dst, 0, 0, w, h);
    }
    EXPECT_EQ(ArtOf(dst), (Art{"...", "...", "..."}));
}

TEST(CanvasStretch, ABitmapOntoItself) {
    Bitmap24 b = Numbered(6, 5);
    const Bitmap24 before = b;
    // The result must equal stretching from an untouched copy, so pixels already written do not
    // feed later reads.
    StretchCopy(b, 0, 0, 3, 2, b, 1, 1, 6, 4);
    Bitmap24 expected = before;
    StretchCopy(before, 0, 0, 3, 2, expected, 1, 1, 6, 4);
    EXPECT_EQ(AllBytes(b), AllBytes(expected));
}

class CanvasCopy : public ::testing::Test {
protected:
    // Different seeds give source and destination different high bytes, so copies are visible and
    // XOR results are never zero.
    const Bitmap24 src_ = Numbered(4, 3, 1);
    const Bitmap24 dstBefore_ = Numbered(6, 5, 2);

    // What dst becomes when src is combined with it at (left, top) by op.
    template <typename Op>
    Bitmap24 Expected(std::int32_t left, std::int32_t top, Op op) const {
        Bitmap24 b = dstBefore_;
        for (std::int32_t y = 0; y < 3; ++y) {
            for (std::int32_t x = 0; x < 4; ++x) {
                // 64-bit sums keep offsets near INT32_MAX from overflowing when the expectation is
                // built.
                const std::int64_t dx = std::int64_t{left} + x, dy = std::int64_t{top} + y;
                if (dx < 0 || dy < 0 || dx >= 6 || dy >= 5) continue;
                b.SetPixel(std::int32_t(dx), std::int32_t(dy), op(b.Pixel(std::int32_t(dx), std::int32_t(dy)),
                                                                  src_.Pixel(x, y)));
            }
        }
        return b;
    }

    // Places inside, partly off each side, just off each side and at the integer extremes.
    static constexpr std::pair<std::int32_t, std::int32_t> kPlaces[] = {
        {0, 0},  {1, 1},  {-1, 3}, {-3, -2}, {4, 4},  {5, -2},   {-4, 0},
        {6, 0},  {0, 5},  {2, -3}, {INT32_MIN, INT32_MIN},     {INT32_MAX, INT32_MAX},
        {INT32_MAX, 0}, {0, INT32_MIN},
    };
};

TEST_F(CanvasCopy, CopyIsClippedAtEverySide) {
    for (auto [left, top] : kPlaces) {
        SCOPED_TRACE(testing::Message() << left << "," << top);
        Bitmap24 dst = dstBefore_;
        Copy(src_, dst, left, top);
        const Bitmap24 expected = Expected(left, top, [](std::uint32_t, std::uint32_t s) { return s; });
        EXPECT_EQ(AllBytes(dst), AllBytes(expected));
    }
}

TEST_F(CanvasCopy, XorOfEveryByteAndTwiceRestores) {
    for (auto [left, top] : kPlaces) {
        SCOPED_TRACE(testing::Message() << left << "," << top);
        Bitmap24 dst = dstBefore_;
        XorCopy(src_, dst, left, top);
        const Bitmap24 expected = Expected(left, top, [](std::uint32_t d, std::uint32_t s) { return d ^ s; });
        EXPECT_EQ(AllBytes(dst), AllBytes(expected));
        XorCopy(src_, dst, left, top);
        EXPECT_EQ(AllBytes(dst), AllBytes(dstBefore_));
    }
}

TEST_F(CanvasCopy, ABitmapOntoItself) {
    Bitmap24 b = dstBefore_;
    // Copying onto itself at an offset must match copying from an untouched copy, even where
    // source and target overlap.
    Copy(b, b, 1, 2);
    Bitmap24 expected = dstBefore_;
    Copy(dstBefore_, expected, 1, 2);
    EXPECT_EQ(AllBytes(b), AllBytes(expected));

    // XOR of every byte with itself leaves all zeros.
    XorCopy(b, b, 0, 0);
    EXPECT_EQ(AllBytes(b), Bytes(AllBytes(b).size(), 0));
}

TEST(CanvasText, Extent) {
    // 61 = 10 x 6 + 1 and 7 = 6 + 1: each character takes six columns, plus one more column; an
    // empty string has no size.
    EXPECT_EQ(TextExtent("0123456789"), (TextSize{61, 9}));
    EXPECT_EQ(TextExtent("1"), (TextSize{7, 9}));
    EXPECT_EQ(TextExtent(""), (TextSize{0, 0}));
}

TEST(CanvasText, DigitsAreDistinctGlyphsInsideTheirBox) {
    constexpr std::uint32_t kRed = 0x0000FF;
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    constexpr std::int32_t kLeft = 2, kTop = 3;
    Bitmap24 b = Filled(66, 14, kPaper);
    DrawText(b, kLeft, kTop, "0123456789", kWhite, kRed);
    const TextSize box = TextExtent("0123456789");
    std::set<std::vector<std::uint32_t>> glyphs;
    for (std::int32_t y = 0; y < b.height(); ++y) {
        for (std::int32_t x = 0; x < b.width(); ++x) {
            const std::uint32_t c = b.Pixel(x, y);
            // The whole box is painted: background where there is no glyph, the foreground inside
            // glyphs.
            const bool inBox = x >= kLeft && x < kLeft + box.width && y >= kTop && y < kTop + box.height;
            // The margin and the column between two digits keep the background, so digits never touch.
            const bool gap = (x - kLeft) % 6 == 0 || y == kTop || y == kTop + box.height - 1;
            if (!inBox) ASSERT_EQ(c, kPaper) << x << "," << y;
            else if (gap) ASSERT_EQ(c, kRed) << x << "," << y;
            else ASSERT_TRUE(c == kRed || c == kWhite) << x << "," << y;
        }
    }
    for (std::int32_t k = 0; k < 10; ++k) {
        // Digit k sits in a 5 x 7 cell one pixel inside the box, six columns after the previous
        // one.
        const std::vector<std::uint32_t> glyph = Window(b, kLeft + 1 + 6 * k, kTop + 1, 5, 7);
        // At least 7 lit pixels per digit and ten distinct cells rule out blank or repeated
        // glyphs.
        EXPECT_GE(std::count(glyph.begin(), glyph.end(), kWhite), 7) << k;
        glyphs.insert(glyph);
    }
    EXPECT_EQ(glyphs.size(), 10u);
}

TEST(CanvasText, UnknownBytesShowAsQuestionMarks) {
    Bitmap24 unknown = Filled(20, 9, kPaper);
    // Bytes below the printable range, the delete byte and a high byte all draw as '?'.
    DrawText(unknown, 0, 0, std::string("\x01\x7F\xFF", 3), kInk, kPaper);
    Bitmap24 questions = Filled(20, 9, kPaper);
    DrawText(questions, 0, 0, "???", kInk, kPaper);
    EXPECT_EQ(ArtOf(unknown), ArtOf(questions));
    // Guards against '?' itself drawing nothing.
    EXPECT_NE(ArtOf(questions), ArtOf(Filled(20, 9, kPaper)));
}

TEST(CanvasText, ClipsLikeTheWholeText) {
    constexpr std::uint32_t kBack = 0x0000FF;
    for (auto [x, y] : {std::pair{-4, -3}, {-13, 2}, {5, 6}, {-60, 0}, {-61, 0}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        Bitmap24 clipped = Filled(9, 8, kPaper);
        DrawText(clipped, x, y, "12 Ab", kInk, kBack);
        Bitmap24 whole = Filled(160, 40, kPaper);
        // Shifted by 70 and 20 into a 160 x 40 bitmap the text is drawn whole for comparison.
        DrawText(whole, x + 70, y + 20, "12 Ab", kInk, kBack);
        EXPECT_EQ(Window(clipped, 0, 0, 9, 8), Window(whole, 70, 20, 9, 8));
    }
    Bitmap24 b = Filled(4, 4, kPaper);
    // Positions at the integer extremes must clip without overflow and leave every pixel paper.
    DrawText(b, INT32_MIN, INT32_MIN, "12", kInk, kBack);
    DrawText(b, INT32_MAX - 3, INT32_MAX - 3, "12", kInk, kBack);
    DrawText(b, INT32_MAX, INT32_MAX, "12", kInk, kBack);
    EXPECT_EQ(ArtOf(b), (Art{"....", "....", "....", "...."}));
}

}  // namespace
}  // namespace zra
