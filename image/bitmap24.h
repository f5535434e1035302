#pragma once
// A 24-bit bitmap: the picture every window builds before it is copied to the screen.
//
// Pixels are stored row after row from the top, 3 bytes each in the order blue, green, red, with
// no padding between rows (stride() == 3 * width()), so a row can be handed to the screen as it
// is. Colours are passed as a 32-bit word red | green << 8 | blue << 16, the layout of the
// program's palette entries; the top byte is ignored.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zra {

// Most pixels a 24-bit bitmap may hold: 256 Mi pixels, 768 MiB, far above any screen or sprite
// picture, so a wrong size fails at once instead of exhausting memory.
inline constexpr std::int64_t kMaxBitmap24Pixels = std::int64_t{1} << 28;

class Bitmap24 {
public:
    // An empty bitmap of 0 x 0 pixels.
    Bitmap24() = default;
    // A black bitmap; see SetSize.
    Bitmap24(std::int32_t width, std::int32_t height) { SetSize(width, height); }

    // Makes the bitmap width x height pixels, all black; the old pixels are not kept. Throws
    // PlatformError, leaving the bitmap as it was, when a side is negative, width * height passes
    // kMaxBitmap24Pixels or the memory cannot be had.
    void SetSize(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // Bytes from the start of one row to the next: 3 * width().
    std::size_t stride() const { return static_cast<std::size_t>(width_) * 3; }

    // All rows from the top; null for a bitmap without pixels.
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

    // Row y (0 is the top row), stride() bytes. Throws std::out_of_range when y is outside the
    // bitmap.
    std::span<std::uint8_t> row(std::int32_t y);
    std::span<const std::uint8_t> row(std::int32_t y) const;

    // The colour at (x, y), or 0 (black) for a point outside the bitmap.
    std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
    // Sets the colour at (x, y); a point outside the bitmap is ignored.
    void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Where pixel (x, y) of bmp starts, unchecked.
inline std::uint8_t* PixelAt(Bitmap24& bmp, std::int64_t x, std::int64_t y) {
    return bmp.data() + static_cast<std::size_t>(y) * bmp.stride() + static_cast<std::size_t>(x) * 3;
}
inline const std::uint8_t* PixelAt(const Bitmap24& bmp, std::int64_t x, std::int64_t y) {
    return bmp.data() + static_cast<std::size_t>(y) * bmp.stride() + static_cast<std::size_t>(x) * 3;
}

// Writes colour at p as the bitmap keeps it: blue, green, red.
inline void PutColour(std::uint8_t* p, std::uint32_t colour) {
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
}

}  // namespace zra
