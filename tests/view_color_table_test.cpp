/*
 * Checks the colour table's layout and drawing. The grid starts at (20, 10) and has 16 by 16
 * cells, each 20 pixels wide and 16 tall, with grey lines and face-coloured margins. ColorIndexAt
 * maps a window point to a palette index, or -1 off the grid. ColorCellInside and ColorCellMark
 * give a cell's area without and with its top and left lines. DrawColorTable paints the whole
 * picture with the pen's cell outlined in red, and DrawColorTableMarks overlays per-entry marks on
 * an already drawn table.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "view/color_table.h"
#include "view/color_table_marks.h"

namespace zra {
namespace {

constexpr std::uint32_t kFace = 0xF0F0F0;
constexpr std::uint32_t kGrey = 0x808080;
// Colours have red in the low byte, so 0x0000FF is red.
constexpr std::uint32_t kRed = 0x0000FF;

// Every entry a colour of its own, none grey, red or the face colour.
Palette Distinct() {
    Palette p{};
    // The low byte k makes every entry differ. The green byte 0x11 keeps each entry off grey, red
    // and the face colour.
    for (std::uint32_t k = 0; k < 256; ++k) p[k] = k | (0x11 << 8) | ((255 - k) << 16);
    return p;
}

TEST(ColorTable, IndexUnderPoint) {
    struct Case {
        std::int32_t x, y, index;
    };
    // (125, 45) is column (125-20)/20 = 5 and row (45-10)/16 = 2, so index 2*16+5 = 37. (19, 10),
    // (340, 10) and (20, 266) are one pixel past the grid's edges. The INT32 extremes check that
    // the mapping gives -1 rather than overflowing.
    for (const Case& c : {Case{20, 10, 0}, Case{39, 25, 0}, Case{40, 10, 1}, Case{20, 26, 16}, Case{339, 265, 255},
                          Case{125, 45, 37}, Case{339, 10, 15}, Case{20, 265, 240}, Case{19, 10, -1},
                          Case{340, 10, -1}, Case{20, 9, -1}, Case{20, 266, -1}, Case{-20, -10, -1},
                          Case{INT32_MIN, INT32_MAX, -1}, Case{INT32_MAX, 100, -1}}) {
        EXPECT_EQ(ColorIndexAt(c.x, c.y), c.index) << c.x << ", " << c.y;
    }
}

TEST(ColorTable, CellRectangles) {
    // Inside starts one past the cell's grid lines while Mark includes them. Right and bottom are
    // exclusive in both.
    EXPECT_EQ(ColorCellInside(0), (PixelRect{21, 11, 40, 26}));
    EXPECT_EQ(ColorCellMark(0), (PixelRect{20, 10, 40, 26}));
    EXPECT_EQ(ColorCellInside(37), (PixelRect{121, 43, 140, 58}));
    EXPECT_EQ(ColorCellMark(255), (PixelRect{320, 250, 340, 266}));
    // Every point of a cell's inside and of its mark rectangle belongs to that cell.
    for (std::int32_t i = 0; i < 256; ++i) {
        const PixelRect r = ColorCellMark(i);
        EXPECT_EQ(ColorIndexAt(r.left, r.top), i);
        EXPECT_EQ(ColorIndexAt(r.right - 1, r.bottom - 1), i);
    }
}

TEST(ColorTable, PictureOfGridCellsAndMargins) {
    const Palette palette = Distinct();
    Bitmap24 picture;
    // The picture, 362 by 307, is larger than the grid, whose last lines are at x 340 and y 266,
    // so all four margins appear.
    DrawColorTable(palette, 37, kFace, 362, 307, picture);
    ASSERT_EQ(picture.width(), 362);
    ASSERT_EQ(picture.height(), 307);

    // Every cell's inside is its entry's colour, corner to corner.
    for (std::int32_t i = 0; i < 256; ++i) {
        const PixelRect r = ColorCellInside(i);
        // The mark on cell 37 turns its last inner column and row red, so its corners would not
        // show the entry's colour.
        if (i == 37) continue;  // the mark is on its last inner column and row
        for (auto [x, y] : {std::pair{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1},
                            {r.right - 1, r.bottom - 1}, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}}) {
            ASSERT_EQ(picture.Pixel(x, y), palette[std::size_t(i)]) << "entry " << i << " at " << x << ", " << y;
        }
    }

    struct Case {
        std::int32_t x, y;
        std::uint32_t colour;
        const char* what;
    };
    for (const Case& c : {
             // The single point where the last vertical and last horizontal lines would meet,
             // (340, 266), is expected to stay face colour, while its neighbours are grey.
             Case{0, 0, kFace, "top-left corner"},
             Case{361, 306, kFace, "bottom-right corner"},
             Case{19, 100, kFace, "left margin"},
             Case{100, 9, kFace, "top margin"},
             Case{341, 100, kFace, "right margin"},
             Case{100, 267, kFace, "bottom margin"},
             Case{340, 266, kFace, "end point of both last lines"},
             Case{20, 10, kGrey, "first lines cross"},
             Case{20, 265, kGrey, "first vertical line, last pixel"},
             Case{340, 10, kGrey, "last vertical line"},
             Case{340, 265, kGrey, "last vertical line, last pixel"},
             Case{339, 266, kGrey, "last horizontal line, last pixel"},
             Case{60, 30, kGrey, "inner vertical line"},
             Case{30, 42, kGrey, "inner horizontal line"},
         }) {
        EXPECT_EQ(picture.Pixel(c.x, c.y), c.colour) << c.what;
    }
}

TEST(ColorTable, PenMarkIsOnTheCellsTopLeftLinesAndLastInnerColumnAndRow) {
    const Palette palette = Distinct();
    Bitmap24 picture;
    DrawColorTable(palette, 37, kFace, 370, 309, picture);
    // Cell 37 is column 5, row 2: its lines are x = 120 and y = 42, its inside 121..139 x 43..57.
    for (std::int32_t x = 120; x < 140; ++x) {
        EXPECT_EQ(picture.Pixel(x, 42), kRed) << x;
        EXPECT_EQ(picture.Pixel(x, 57), kRed) << x;
    }
    for (std::int32_t y = 42; y < 58; ++y) {
        EXPECT_EQ(picture.Pixel(120, y), kRed) << y;
        EXPECT_EQ(picture.Pixel(139, y), kRed) << y;
    }
    EXPECT_EQ(picture.Pixel(130, 50), palette[37]);
    EXPECT_EQ(picture.Pixel(121, 43), palette[37]);
    EXPECT_EQ(picture.Pixel(138, 56), palette[37]);
    EXPECT_EQ(picture.Pixel(140, 50), kGrey);  // the next cell's line stays grey
    EXPECT_EQ(picture.Pixel(130, 58), kGrey);
    // (119, 41) is the last pixel of cell 20 (column 4, row 1), just diagonal to the mark.
    EXPECT_EQ(picture.Pixel(119, 41), palette[20]);

    // The mark follows the pen; no stray red is left where it was.
    DrawColorTable(palette, 255, kFace, 370, 309, picture);
    EXPECT_EQ(picture.Pixel(120, 42), kGrey);
    EXPECT_EQ(picture.Pixel(139, 57), palette[37]);
    EXPECT_EQ(picture.Pixel(320, 250), kRed);
    EXPECT_EQ(picture.Pixel(339, 265), kRed);
    EXPECT_EQ(picture.Pixel(340, 265), kGrey);
}

TEST(ColorTable, PenOutsideThePaletteGetsNoMark) {
    const Palette palette = Distinct();
    Bitmap24 expected;
    // Pen -1 is the reference picture. Every other out-of-range pen must match it byte for byte, 3
    // bytes per pixel.
    DrawColorTable(palette, -1, kFace, 360, 300, expected);
    for (std::int32_t y = 0; y < 300; ++y) {
        for (std::int32_t x = 0; x < 360; ++x) ASSERT_NE(expected.Pixel(x, y), kRed) << x << ", " << y;
    }
    for (std::int32_t pen : {256, INT32_MAX, INT32_MIN, -16}) {
        Bitmap24 picture;
        DrawColorTable(palette, pen, kFace, 360, 300, picture);
        EXPECT_TRUE(std::equal(expected.data(), expected.data() + 360 * 300 * 3, picture.data())) << pen;
    }
}

TEST(ColorTable, SmallWindowClipsTheGrid) {
    const Palette palette = Distinct();
    // A zero size must give an empty picture. The smaller sizes cut the grid off on the right or
    // bottom without changing its origin.
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {100, 50}, {30, 300}}) {
        Bitmap24 picture;
        DrawColorTable(palette, 255, kFace, w, h, picture);
        EXPECT_EQ(picture.width(), w);
        EXPECT_EQ(picture.height(), h);
        if (w > 0 && h > 0) {
            EXPECT_EQ(picture.Pixel(0, 0), kFace);
        }
    }
    Bitmap24 picture;
    DrawColorTable(palette, 0, kFace, 30, 30, picture);
    // The grid keeps its place when clipped, so cell 0's mark corner and its inside still show at
    // 30 by 30.
    EXPECT_EQ(picture.Pixel(20, 10), kRed);
    EXPECT_EQ(picture.Pixel(25, 15), palette[0]);
}

TEST(ColorTable, MarksKeepTheCellsMiddleAndTouchOnlyTheirCells) {
    Palette palette = Distinct();
    // MarkColourOver picks black over a light entry and white over a dark one.
    palette[20] = 0xFFFFFF;  // light: marks in black
    palette[21] = 0x000000;  // dark: marks in white
    ColorTableMarks marks;
    marks.unused[20] = true;
    marks.collides[21] = true;
    marks.shownIndex = 22;
    marks.dropTarget = 23;
    Bitmap24 plain;
    DrawColorTable(palette, -1, kFace, 370, 309, plain);
    Bitmap24 marked = plain;
    DrawColorTableMarks(palette, marks, marked);

    const PixelRect unused = ColorCellInside(20), corner = ColorCellInside(21);
    EXPECT_EQ(MarkColourOver(palette[20]), 0x000000u);
    EXPECT_EQ(MarkColourOver(palette[21]), 0xFFFFFFu);
    // The unused mark sits near the inside's bottom-right and the collision mark at its top-left.
    // Each corner away from its mark keeps the entry's colour.
    EXPECT_EQ(marked.Pixel(unused.right - 2, unused.bottom - 2), 0x000000u);
    EXPECT_EQ(marked.Pixel(unused.left, unused.top), palette[20]);
    EXPECT_EQ(marked.Pixel(corner.left, corner.top), 0xFFFFFFu);
    EXPECT_EQ(marked.Pixel(corner.right - 1, corner.bottom - 1), palette[21]);
    const PixelRect shown = ColorCellInside(22), drop = ColorCellInside(23);
    // The shown-index mark starts one pixel in from the inside's corner, and the drop-target mark
    // starts on the corner itself.
    EXPECT_EQ(marked.Pixel(shown.left + 1, shown.top + 1), MarkColourOver(palette[22]));
    EXPECT_EQ(marked.Pixel(shown.left, shown.top), palette[22]);
    EXPECT_EQ(marked.Pixel(drop.left, drop.top), MarkColourOver(palette[23]));
    for (int index = 0; index < 256; ++index) {
        const PixelRect r = ColorCellInside(index);
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        EXPECT_EQ(marked.Pixel(x, y), palette[static_cast<std::size_t>(index)]) << index;
    }
    // Nothing outside the four marked cells changes.
    for (int y = 0; y < 309; ++y) {
        for (int x = 0; x < 370; ++x) {
            const int index = ColorIndexAt(x, y);
            if (index >= 20 && index <= 23) continue;
            ASSERT_EQ(marked.Pixel(x, y), plain.Pixel(x, y)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace zra
