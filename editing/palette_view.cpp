/*
 * Turns a document's palette and pixel counts into the text and overlay pixels that the palette
 * windows show. PaletteUseTable builds one row per entry from the palette, the usage counts and
 * the collision groups, and UsageLine formats such a row. FrameLine formats one frame's record.
 * MarkWherePixels fades a rendered frame picture and then, through MarkIndexPixels, paints each
 * pixel of one index in a contrasting colour chosen by MarkColourFor. No state is kept between
 * calls.
 */
#include "editing/palette_view.h"

#include <algorithm>
#include <cstdlib>

#include "platform/format.h"
#include "sprite/palette_collisions.h"

namespace zra {

std::string UsageText(std::uint64_t pixels) {
    if (pixels == 0) return "unused";
    if (pixels == 1) return "1 pixel";
    return StrPrintf("%llu pixels", static_cast<unsigned long long>(pixels));
}

std::vector<PaletteEntryUse> PaletteUseTable(const SpriteDocument& doc, const PaletteUsage& usage) {
    std::vector<PaletteEntryUse> rows(256);
    for (std::size_t k = 0; k < 256; ++k) {
        rows[k].index = static_cast<std::uint8_t>(k);
        // Only the low 24 bits are kept. UsageLine reads red from the low byte, green from the
        // next and blue from bits 16 to 23.
        rows[k].colour = doc.palette[k] & 0xFFFFFF;
        rows[k].pixels = usage[k];
    }
    // Each entry of a group lists every other entry of that group, so the group {5, 12, 40} gives
    // entry 5 the list 12, 40. An entry in no group keeps an empty list.
    for (const CollisionGroup& group : FindCollisions(doc.palette, doc.colorMode)) {
        for (const std::uint8_t k : group.entries) {
            for (const std::uint8_t other : group.entries) {
                if (other != k) rows[k].sameWord.push_back(other);
            }
        }
    }
    return rows;
}

std::string UsageLine(const PaletteEntryUse& use) {
    std::string colour;
    if (use.index == 0) {
        colour = "transparent";
    } else if (use.index == 255) {
        colour = "colour mode";
    } else {
        colour = StrPrintf("R %u, G %u, B %u", use.colour & 0xFF, (use.colour >> 8) & 0xFF, (use.colour >> 16) & 0xFF);
    }
    std::string line =
        StrPrintf("%3u  %s  %s", static_cast<unsigned>(use.index), colour.c_str(), UsageText(use.pixels).c_str());
    if (!use.sameWord.empty()) {
        line += "  one word with ";
        for (std::size_t k = 0; k < use.sameWord.size(); ++k) {
            // " and " goes before the last name and ", " before the others: three names give "12,
            // 40 and 77", two give "12 and 40".
            if (k > 0) line += k + 1 == use.sameWord.size() ? " and " : ", ";
            line += std::to_string(use.sameWord[k]);
        }
    }
    return line;
}

std::string FrameLine(const IndexInFrame& in) {
    // Right and bottom are exclusive, so one is subtracted from each to show the last column and
    // row included.
    return StrPrintf("Frame %d: %s, x %d to %d, y %d to %d", in.frame + 1,
                     UsageText(static_cast<std::uint64_t>(in.pixels)).c_str(), in.left, in.right - 1, in.top,
                     in.bottom - 1);
}

void MarkIndexPixels(const SpriteDocument& doc, std::int32_t frame, std::uint8_t index, std::uint32_t colour,
                     Bitmap24& picture, PixelBounds area) {
    const std::int32_t width = doc.header.width;
    const std::int32_t height = doc.header.height;
    if (width <= 0 || height <= 0 || frame < 0) return;
    const std::size_t frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t start = static_cast<std::size_t>(frame) * frameBytes;
    // The whole frame must lie inside the byte buffer, or nothing is drawn.
    if (doc.frames.bytes.size() < start + frameBytes) return;
    const std::int32_t top = std::max(area.top, 0);
    const std::int32_t left = std::max(area.left, 0);
    // Each limit is the smallest of the frame, the picture and the area, so a smaller picture or a
    // partial area only touches their overlap.
    const std::int32_t rows = std::min({height, picture.height(), area.bottom});
    const std::int32_t cols = std::min({width, picture.width(), area.right});
    for (std::int32_t y = top; y < rows; ++y) {
        const std::uint8_t* row =
            doc.frames.bytes.data() + start + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (std::int32_t x = left; x < cols; ++x) {
            if (row[x] == index) picture.SetPixel(x, y, colour);
        }
    }
}

std::uint32_t MarkColourFor(std::uint32_t entry) {
    const int r = static_cast<int>(entry & 0xFF);
    const int g = static_cast<int>((entry >> 8) & 0xFF);
    const int b = static_cast<int>((entry >> 16) & 0xFF);
    // This is the sum of each channel's distance from pure magenta. (255,0,255) gives 0 and
    // (200,40,200) gives 150, both of which pick green. (128,128,128) gives 382, which picks
    // magenta.
    const bool nearMagenta = std::abs(r - 255) + g + std::abs(b - 255) < 192;
    return nearMagenta ? 0x00FF00 : 0xFF00FF;
}

void MarkWherePixels(const SpriteDocument& doc, std::int32_t frame, std::uint8_t index, Bitmap24& picture,
                     PixelBounds area) {
    const std::int32_t top = std::max(area.top, 0);
    const std::int32_t left = std::max(area.left, 0);
    const std::int32_t bottom = std::min(area.bottom, picture.height());
    const std::int32_t right = std::min(area.right, picture.width());
    // The left < right test skips every row when no column of the area lies in the picture. It
    // also keeps a negative right from becoming a huge unsigned bound in the inner loop.
    for (std::int32_t y = top; y < bottom && left < right; ++y) {
        std::uint8_t* row = picture.data() + static_cast<std::size_t>(y) * picture.stride();
        // Each pixel is three bytes, and each byte moves halfway toward 0xC0: 0 becomes 96 and 255
        // becomes 223.
        for (std::size_t k = 3 * static_cast<std::size_t>(left); k < 3 * static_cast<std::size_t>(right); ++k) {
            row[k] = static_cast<std::uint8_t>((row[k] + 0xC0) / 2);
        }
    }
    // The marks are drawn after the fade, so the marked pixels keep their full colour. They are
    // limited to the same area.
    MarkIndexPixels(doc, frame, index, MarkColourFor(doc.palette[index]), picture, area);
}

}  // namespace zra
