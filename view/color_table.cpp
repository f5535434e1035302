/*
 * Maps client pixels to palette entries of the colour table's 16 x 16 grid, and draws that grid.
 * ColorIndexAt turns a point into an entry, and ColorCellMark and ColorCellInside turn an entry
 * back into its cell's rectangles. DrawColorTable paints in a fixed order (background bands, grid
 * lines, cell fills, pen mark), so each step draws over the one before.
 */
#include "view/color_table.h"

#include "image/canvas.h"

namespace zra {

namespace {

// Cells per row and per column; 16 x 16 gives the 256 palette entries.
constexpr std::int32_t kCells = 16;

bool IsEntry(std::int32_t index) { return index >= 0 && index <= 255; }

}  // namespace

std::int32_t ColorIndexAt(std::int32_t x, std::int32_t y) {
    // Right and bottom are excluded, so x = 340 gives -1 even though the last grid line lies
    // there.
    if (x < kColorTableLeft || x >= kColorTableRight || y < kColorTableTop || y >= kColorTableBottom) return -1;
    // Example: (65, 43) is column (65 - 20) / 20 = 2 and row (43 - 10) / 16 = 2, so entry 2 + 16 *
    // 2 = 34; a point on a cell's left or top line belongs to that cell.
    return (x - kColorTableLeft) / kColorCellWidth + kCells * ((y - kColorTableTop) / kColorCellHeight);
}

PixelRect ColorCellMark(std::int32_t index) {
    const std::int32_t left = kColorTableLeft + kColorCellWidth * (index % kCells);
    const std::int32_t top = kColorTableTop + kColorCellHeight * (index / kCells);
    // Entry 34 gives 60, 42, 80, 58: right and bottom are the next cell's grid lines.
    return {left, top, left + kColorCellWidth, top + kColorCellHeight};
}

PixelRect ColorCellInside(std::int32_t index) {
    const PixelRect r = ColorCellMark(index);
    // Drops the left and top grid line, leaving the 19 x 15 inside.
    return {r.left + 1, r.top + 1, r.right, r.bottom};
}

void DrawColorTable(const Palette& palette, std::int32_t penIndex, std::uint32_t buttonFace, std::int32_t width,
                    std::int32_t height, Bitmap24& picture) {
    if (picture.width() != width || picture.height() != height) picture.SetSize(width, height);
    // The bottom and right bands start on the last grid lines; the lines drawn next cover them
    // again.
    FillRect(picture, 0, 0, width, kColorTableTop, buttonFace);
    FillRect(picture, 0, kColorTableBottom, width, height, buttonFace);
    FillRect(picture, 0, 0, kColorTableLeft, height, buttonFace);
    FillRect(picture, kColorTableRight, 0, width, height, buttonFace);

    // kCells + 1 lines each way, so the grid is closed on all four sides.
    for (std::int32_t i = 0; i <= kCells; ++i) {
        const std::int32_t x = kColorTableLeft + kColorCellWidth * i;
        DrawLine(picture, x, kColorTableTop, x, kColorTableBottom, kColorTableGridColour);
    }
    for (std::int32_t i = 0; i <= kCells; ++i) {
        const std::int32_t y = kColorTableTop + kColorCellHeight * i;
        DrawLine(picture, kColorTableLeft, y, kColorTableRight, y, kColorTableGridColour);
    }
    // Cells are filled after the lines and inside only, so the lines stay visible.
    for (std::int32_t index = 0; index < kCells * kCells; ++index) {
        const PixelRect r = ColorCellInside(index);
        FillRect(picture, r.left, r.top, r.right, r.bottom, palette[static_cast<std::size_t>(index)]);
    }
    // ColorCellMark does not range-check its index, so the pen is checked here first.
    if (!IsEntry(penIndex)) return;
    const PixelRect mark = ColorCellMark(penIndex);
    FrameRect(picture, mark.left, mark.top, mark.right, mark.bottom, kColorTablePenColour);
}

}  // namespace zra
