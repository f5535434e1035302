// Loads arbitrary bytes as a BMP file; whatever loads as 8-bit must save and load back to the same
// size, pixels and colours.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "image/bitmap.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zra::Bitmap8 bitmap;
    try {
        // Bytes that fail to load are not a finding.
        bitmap = zra::LoadBmpBytes(std::span(data, size), "fuzz");
    } catch (const zra::PlatformError&) {
        return 0;
    }
    // Anything that loads must have a positive size.
    if (bitmap.width() <= 0 || bitmap.height() <= 0) std::abort();
    if (!bitmap.is8Bit()) return 0;
    zra::BitmapPalette colors;
    const int entries = bitmap.GetPalette(colors);
    // The palette count must lie within 0 to 256, and unused entries must be zero.
    if (entries < 0 || entries > 256) std::abort();
    for (int k = entries; k < 256; ++k) {
        if (colors[static_cast<std::size_t>(k)] != 0) std::abort();
    }

    const std::vector<std::uint8_t> file = zra::BuildBmpFile(bitmap);
    const zra::Bitmap8 again = zra::LoadBmpBytes(file, "again");
    zra::BitmapPalette colorsAgain;
    // A saved file reloads with all 256 entries, and only the low 24 bits of each colour must
    // survive.
    if (again.GetPalette(colorsAgain) != 256) std::abort();
    for (std::size_t k = 0; k < 256; ++k) {
        if (colorsAgain[k] != (colors[k] & 0xFFFFFFu)) std::abort();
    }
    if (!again.is8Bit() || again.width() != bitmap.width() || again.height() != bitmap.height()) std::abort();
    const auto a = bitmap.pixels();
    const auto b = again.pixels();
    if (a.size() != b.size() || !std::equal(a.begin(), a.end(), b.begin())) std::abort();
    // Saving the reloaded bitmap must give the same bytes.
    if (zra::BuildBmpFile(again) != file) std::abort();
    return 0;
}
