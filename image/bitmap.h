#pragma once
// An 8-bit palettised bitmap and its BMP file form.
//
// Reading takes the BMP files common tools write: the 12-byte core header, the 40-byte info
// header and its 52, 56, 64, 108 and 124-byte successors; rows stored bottom-up or top-down;
// uncompressed or RLE8-compressed 8-bit pixels. Files of other bit depths load with their size
// only (is8Bit() false) so the caller can say why it cannot use them. Anything else that is not
// a sane BMP file is refused with a PlatformError naming the file, before anything is allocated.
//
// Writing always produces an uncompressed bottom-up 8-bit file with a 40-byte info header and a
// 256-entry colour table.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raw_bytes.h"
#include "platform/replacing_file.h"

namespace zra {

// Most pixels a bitmap may hold (1 GiB); larger files are refused before anything is allocated.
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 30;

// An RLE8 file may promise this many pixels (2048 x 2048) whatever the size of its data: deltas
// and the end-of-bitmap code can leave any part of the image at index 0. Beyond it, each two bytes
// of compressed data may account for at most 255 pixels, the most an encoded run gives, so a tiny
// file cannot make the reader allocate much.
inline constexpr std::int64_t kRleFreePixels = std::int64_t{1} << 22;

// Colour table entry: red in bits 0-7, green 8-15, blue 16-23, flags 24-31 (the BMP entry's
// fourth byte, usually 0).
using BitmapPalette = std::array<std::uint32_t, 256>;

class Bitmap8 {
public:
    // An empty bitmap of 0 x 0 pixels.
    Bitmap8() = default;

    // An 8-bit bitmap of zeros with a 256-entry colour table of zeros. Throws PlatformError when
    // a size is negative or the pixel count passes kMaxBitmapPixels.
    Bitmap8(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

    // False for a BMP file of another bit depth: the size is known but there are no pixels.
    bool is8Bit() const { return is8Bit_; }
    // The bit depth of the file it was read from; 8 for a bitmap made here.
    int bitsPerPixel() const { return bitsPerPixel_; }

    // Row y (0 is the top row) of width() palette indices. Throws std::out_of_range when y is
    // outside the image or the bitmap has no pixels.
    std::span<std::uint8_t> row(std::int32_t y);
    std::span<const std::uint8_t> row(std::int32_t y) const;

    // All rows from the top, width() bytes each; empty when the bitmap has no pixels.
    std::span<const std::uint8_t> pixels() const { return pixels_; }

    // Copies the colour table into out and returns how many entries it has: the count the file
    // declared (fewer than 256 for a short table, whose missing entries read as 0), or 256.
    int GetPalette(BitmapPalette& out) const;
    // Replaces the colour table with 256 entries.
    void SetPalette(const BitmapPalette& palette);

    friend void LoadBmpBytes(std::span<const std::uint8_t> file, std::string_view name, Bitmap8& bitmap);
    friend void LoadPngBytes(std::span<const std::uint8_t> file, std::string_view name, Bitmap8& bitmap);

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    bool is8Bit_ = true;
    int bitsPerPixel_ = 8;
    RawBytes pixels_;
    BitmapPalette palette_{};
    int paletteEntries_ = 256;
};

// What the headers and colour table of a BMP file say, once checked as LoadBmpBytes checks them.
struct BmpLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bitsPerPixel = 8;
    bool is8Bit = true;
    bool rle8 = false;
    BitmapPalette palette{};
    int paletteEntries = 0;  // as Bitmap8::GetPalette counts them
    // Uncompressed rows: stride bytes each from pixelOffset, the top row first when topDown.
    std::size_t pixelOffset = 0;
    std::size_t stride = 0;
    bool topDown = false;
};

BmpLayout ReadBmpLayout(std::span<const std::uint8_t> file, std::string_view name);

// Row y (0 is the top row) of the uncompressed 8-bit picture of a file ReadBmpLayout checked:
// layout.width bytes in place in the file.
std::span<const std::uint8_t> BmpRow(std::span<const std::uint8_t> file, const BmpLayout& layout, std::int32_t y);

// Reads a BMP file held in memory; name is used in error texts.
Bitmap8 LoadBmpBytes(std::span<const std::uint8_t> file, std::string_view name);
// The same into bitmap, whose pixel memory is reused when it is large enough (a series of
// frames). After an error bitmap holds no usable picture.
void LoadBmpBytes(std::span<const std::uint8_t> file, std::string_view name, Bitmap8& bitmap);

// Reads a BMP file; throws "Cannot open file %s" when it cannot be read.
Bitmap8 LoadBmpFile(const std::string& path);

// The bytes of the uncompressed 8-bit BMP file for bitmap. Throws PlatformError for a bitmap
// that is empty or has no 8-bit pixels. The flags byte of each colour is written as 0.
std::vector<std::uint8_t> BuildBmpFile(const Bitmap8& bitmap);
// The same into out, whose memory is reused when it is large enough (a series of frames).
void BuildBmpFile(const Bitmap8& bitmap, std::vector<std::uint8_t>& out);

// Writes bitmap as a BMP file, replacing path only once the whole file is written.
void SaveBmpFile(const Bitmap8& bitmap, const std::string& path);

// Writes the BMP file of a width x height picture whose row y is the width bytes at
// pixels[y * width], row by row, so that nothing the size of the file is held in memory.
void SaveBmpRows(std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                 const BitmapPalette& palette, const std::string& path);
// The same into a file the caller commits, for a series.
void WriteBmpRows(ReplacingFile& file, std::span<const std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                  const BitmapPalette& palette);

}  // namespace zra
