/*
 * Draws the colour table's extra cell marks over a picture the table has already drawn. Each
 * mark's colour comes from MarkColourOver so it contrasts with its entry's colour. Every entry's
 * unused box and collision corner are drawn first. The shown-entry frame and the drop-target frame
 * follow, each only for an index in 0..255.
 */
#include "view/color_table_marks.h"

#include "image/canvas.h"
#include "view/color_table.h"

namespace zra {

namespace {

constexpr std::int32_t kCornerSize = 6;
constexpr std::int32_t kBoxSize = 5;

bool IsEntry(std::int32_t index) { return index >= 0 && index <= 255; }

void DrawEmptyBox(Bitmap24& picture, const PixelRect& r, std::uint32_t colour) {
    // For entry 0 (inside 21, 11, 40, 26) the box frames 34, 20 to 39, 25, one pixel in from the
    // cell's right and bottom edges.
    FrameRect(picture, r.right - kBoxSize - 1, r.bottom - kBoxSize - 1, r.right - 1, r.bottom - 1, colour);
}

void DrawCorner(Bitmap24& picture, const PixelRect& r, std::uint32_t colour) {
    for (std::int32_t y = 0; y < kCornerSize; ++y) {
        // x + y < 6 sets a right triangle of 6 + 5 + ... + 1 = 21 pixels at the top left.
        for (std::int32_t x = 0; x + y < kCornerSize; ++x) SetPixel(picture, r.left + x, r.top + y, colour);
    }
}

}  // namespace

std::uint32_t MarkColourOver(std::uint32_t entry) {
    const std::uint32_t r = entry & 0xFF, g = (entry >> 8) & 0xFF, b = (entry >> 16) & 0xFF;
    // The weights sum to 1000, so this compares weighted brightness with 128 of 255. Pure green
    // gives 587 * 255 = 149685, so black. Pure red gives 76245, so white.
    return 299 * r + 587 * g + 114 * b >= 128000 ? 0x000000 : 0xFFFFFF;
}

void DrawColorTableMarks(const Palette& palette, const ColorTableMarks& marks, Bitmap24& picture) {
    for (std::int32_t index = 0; index < 256; ++index) {
        const std::size_t k = static_cast<std::size_t>(index);
        const std::uint32_t colour = MarkColourOver(palette[k]);
        const PixelRect r = ColorCellInside(index);
        if (marks.unused[k]) DrawEmptyBox(picture, r, colour);
        if (marks.collides[k]) DrawCorner(picture, r, colour);
    }
    if (IsEntry(marks.shownIndex)) {
        const PixelRect r = ColorCellInside(marks.shownIndex);
        // One pixel in from the inside's edge, so it never touches the drop-target frame below.
        FrameRect(picture, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1,
                  MarkColourOver(palette[static_cast<std::size_t>(marks.shownIndex)]));
    }
    if (IsEntry(marks.dropTarget)) {
        const PixelRect r = ColorCellInside(marks.dropTarget);
        // On the inside's own edge, next to the grid lines.
        FrameRect(picture, r.left, r.top, r.right, r.bottom,
                  MarkColourOver(palette[static_cast<std::size_t>(marks.dropTarget)]));
    }
}

}  // namespace zra
