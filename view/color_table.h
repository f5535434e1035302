#pragma once
// The colour table's picture and geometry: the 256 palette entries as a 16 x 16 grid at fixed
// pixel positions of the window's client area, whatever the window's size.
//
// Cell (column c, row r), c and r 0..15, shows palette entry 16 * r + c. Grid lines are 20
// pixels apart across and 16 down, so a cell's inside is 19 x 15 pixels.

#include <cstdint>

#include "image/bitmap24.h"
#include "sprite/document.h"
#include "view/render.h"

namespace zra {

// The grid area, right and bottom excluded for ColorIndexAt; the last grid lines lie on them.
inline constexpr std::int32_t kColorTableLeft = 20;
inline constexpr std::int32_t kColorTableTop = 10;
inline constexpr std::int32_t kColorTableRight = 340;
inline constexpr std::int32_t kColorTableBottom = 266;
inline constexpr std::int32_t kColorCellWidth = 20;
inline constexpr std::int32_t kColorCellHeight = 16;

inline constexpr std::uint32_t kColorTableGridColour = 0x808080;
inline constexpr std::uint32_t kColorTablePenColour = 0x0000FF;  // red

// The palette entry of the cell under client point (x, y), grid lines included, or -1 outside
// the grid area.
std::int32_t ColorIndexAt(std::int32_t x, std::int32_t y);

// The inside of the cell of entry index (0..255): what its colour fills.
PixelRect ColorCellInside(std::int32_t index);

// The rectangle whose border marks the pen's cell (0..255): its left and top grid lines and its
// last inner column and row.
PixelRect ColorCellMark(std::int32_t index);

// Makes picture width x height and draws the client area on it: buttonFace around the grid, the
// grey grid lines, every cell in its entry's colour, and the red mark on the pen's cell. A pen
// outside 0..255 gets no mark. Throws PlatformError for a size Bitmap24 refuses.
void DrawColorTable(const Palette& palette, std::int32_t penIndex, std::uint32_t buttonFace, std::int32_t width,
                    std::int32_t height, Bitmap24& picture);

}  // namespace zra
