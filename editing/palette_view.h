#pragma once
// What the windows show of the palette work, as plain text and pixels: an entry's usage on hover,
// the rows of the usage view, the frames listed for "where are its pixels", and those pixels
// marked on the view's picture of a frame. Frames are numbered from 1, as the frame selector shows
// them.

#include <cstdint>
#include <string>
#include <vector>

#include "editing/frame_patch.h"
#include "image/bitmap24.h"
#include "sprite/document.h"
#include "sprite/palette_usage.h"

namespace zra {

// "unused", "1 pixel", "1234 pixels".
std::string UsageText(std::uint64_t pixels);

// One row of the usage view.
struct PaletteEntryUse {
    std::uint8_t index = 0;
    std::uint32_t colour = 0;
    std::uint64_t pixels = 0;
    // The other entries 1-254 whose colour packs to the same 16-bit word (none for 0 and 255).
    std::vector<std::uint8_t> sameWord;
};

// All 256 entries with their pixels and the entries they collide with.
std::vector<PaletteEntryUse> PaletteUseTable(const SpriteDocument& doc, const PaletteUsage& usage);

// "  5  R 8, G 16, B 24  1234 pixels", then "  one word with 12 and 40" when it collides; entry 0
// says "transparent", entry 255 "colour mode".
std::string UsageLine(const PaletteEntryUse& use);

// The whole picture, for the area arguments below.
inline constexpr PixelBounds kEverywhere{0, 0, INT32_MAX, INT32_MAX};

// "Frame 3: 120 pixels, x 2 to 39, y 5 to 59" (the rectangle's last column and row included).
std::string FrameLine(const IndexInFrame& in);

// Draws every pixel of index in frame `frame` on picture (the frame rendered at 1:1, as the view's
// picture is before zooming) in colour. Only where picture and frame overlap; a frame outside the
// frame data draws nothing.
void MarkIndexPixels(const SpriteDocument& doc, std::int32_t frame, std::uint8_t index, std::uint32_t colour,
                     Bitmap24& picture, PixelBounds area = kEverywhere);

// A colour that stands out from `entry`: magenta, or green over a colour near magenta.
std::uint32_t MarkColourFor(std::uint32_t entry);

// The view's overlay for "where are its pixels": the picture faded halfway to grey within area,
// then the pixels of index in frame there drawn in MarkColourFor its colour, so they stand out
// from pixels of that colour elsewhere. Fading twice darkens, so area is what was just rendered.
void MarkWherePixels(const SpriteDocument& doc, std::int32_t frame, std::uint8_t index, Bitmap24& picture,
                     PixelBounds area = kEverywhere);

}  // namespace zra
