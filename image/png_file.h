#pragma once
// Indexed PNG files, the other form frames are exchanged in besides 8-bit BMP files.
//
// Reading takes indexed PNGs (colour type 3) of 1, 2, 4 and 8 bits per pixel, interlaced or not,
// into a Bitmap8 of one byte per pixel: every index as it is in the file, the palette with as many
// entries as the file's PLTE has. A PNG of another colour type loads with its size only (is8Bit()
// false), as a BMP file of another depth does. Anything that is not a sane PNG is refused with a
// PlatformError naming the file, before the pixels are allocated.
//
// Writing always produces an 8-bit indexed PNG with a 256-entry PLTE and a tRNS chunk that makes
// index 0, the transparent colour of the sprites, fully transparent.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/bitmap.h"
#include "platform/replacing_file.h"

namespace zra {

// Whether the bytes start with the PNG signature.
bool IsPngData(std::span<const std::uint8_t> file);

// For the fuzz target only: mutated chunks would all fail their CRC and Adler-32 checks, so it
// skips them to reach the decoder. Off in the program and the tests.
void SkipPngChecksums(bool skip);

// Reads a PNG file held in memory into bitmap, whose pixel memory is reused when it is large
// enough; name is used in error texts. After an error bitmap holds no usable picture.
void LoadPngBytes(std::span<const std::uint8_t> file, std::string_view name, Bitmap8& bitmap);
Bitmap8 LoadPngBytes(std::span<const std::uint8_t> file, std::string_view name);

// Reads a PNG file; throws "Cannot open file %s" when it cannot be read.
Bitmap8 LoadPngFile(const std::string& path);

// Writes the PNG file of a width x height picture whose row y is the width bytes at
// pixels[y * width], row by row.
void SavePngRows(std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                 const BitmapPalette& palette, const std::string& path);
// The same into a file the caller commits, for a series.
void WritePngRows(ReplacingFile& file, std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                  const BitmapPalette& palette);
// The same file's bytes in memory.
std::vector<std::uint8_t> BuildPngFile(std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                                       const BitmapPalette& palette);

}  // namespace zra
