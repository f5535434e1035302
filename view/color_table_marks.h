#pragma once
// What the colour table marks on its cells besides the pen: entries no pixel uses, entries that
// share their 16-bit word with another, the entry whose pixels the view shows, and the cell a
// dragged entry would land on. Drawn over DrawColorTable's picture; every mark keeps the middle
// of the cell in the entry's colour.

#include <array>
#include <cstdint>

#include "image/bitmap24.h"
#include "sprite/document.h"

namespace zra {

struct ColorTableMarks {
    std::array<bool, 256> unused{};    // a small empty box in the bottom right corner
    std::array<bool, 256> collides{};  // a corner cut off at the top left
    std::int32_t shownIndex = -1;      // a second frame inside the cell
    std::int32_t dropTarget = -1;      // a frame on the cell's inner edge
};

// Black over light entries, white over dark ones.
std::uint32_t MarkColourOver(std::uint32_t entry);

// Draws marks over a picture DrawColorTable drew; indices outside 0..255 draw nothing.
void DrawColorTableMarks(const Palette& palette, const ColorTableMarks& marks, Bitmap24& picture);

}  // namespace zra
