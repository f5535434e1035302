// Loads arbitrary bytes as a PNG file; whatever loads as indexed must save and load back to the
// same size, indices and colours.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/error.h"
#include "image/png_file.h"

// Loads the bytes as a PNG file, then checks that an 8-bit result rebuilds into a PNG file that
// loads back identical.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zra::SkipPngChecksums(true);
    zra::Bitmap8 bitmap;
    try {
        zra::LoadPngBytes(std::span(data, size), "fuzz", bitmap);
    } catch (const zra::PlatformError&) {
        return 0;
    }
    // Anything that loads, at any bit depth, must have a positive size.
    if (bitmap.width() <= 0 || bitmap.height() <= 0) std::abort();
    if (!bitmap.is8Bit()) return 0;
    zra::BitmapPalette colours;
    const int entries = bitmap.GetPalette(colours);
    // A loaded 8-bit picture must report 1 to 256 colour entries and hold exactly width * height
    // indices.
    if (entries < 1 || entries > 256) std::abort();
    if (bitmap.pixels().size() != std::size_t(bitmap.width()) * std::size_t(bitmap.height())) std::abort();

    const std::vector<std::uint8_t> file =
        zra::BuildPngFile(bitmap.pixels(), bitmap.width(), bitmap.height(), colours);
    // This load is not caught, so a PlatformError from a file BuildPngFile made ends the run as a
    // finding.
    const zra::Bitmap8 again = zra::LoadPngBytes(file, "again");
    zra::BitmapPalette coloursAgain;
    if (again.GetPalette(coloursAgain) != 256) std::abort();
    // Only the entries the first load reported are compared; the rebuilt table always reports 256.
    for (std::size_t k = 0; k < std::size_t(entries); ++k) {
        if (coloursAgain[k] != colours[k]) std::abort();
    }
    if (!again.is8Bit() || again.width() != bitmap.width() || again.height() != bitmap.height()) std::abort();
    const auto a = bitmap.pixels();
    const auto b = again.pixels();
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end())) std::abort();
    return 0;
}
