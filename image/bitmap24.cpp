/*
 * Implements the Bitmap24 members. SetSize checks the size through CheckedBitmapPixels and builds
 * the new buffer before it changes any field. row returns bounds-checked spans. Pixel and SetPixel
 * read and write one three-byte pixel stored blue, green, red, and ignore points outside the
 * bitmap.
 */
#include "image/bitmap24.h"

#include <new>
#include <stdexcept>

#include "image/bitmap_size.h"

namespace zra {

namespace {

bool Inside(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return x >= 0 && y >= 0 && x < width && y < height;
}

}  // namespace

void Bitmap24::SetSize(std::int32_t width, std::int32_t height) {
    const std::int64_t count = CheckedBitmapPixels(width, height, kMaxBitmap24Pixels);
    std::vector<std::uint8_t> pixels;
    try {
        // The buffer is filled in a local vector and swapped in afterwards, so a failed allocation
        // leaves the old size and pixels as they were.
        pixels.assign(static_cast<std::size_t>(count) * 3, 0);
    } catch (const std::bad_alloc&) {
        throw BitmapOutOfMemory(width, height);
    }
    pixels_.swap(pixels);
    width_ = width;
    height_ = height;
}

std::span<std::uint8_t> Bitmap24::row(std::int32_t y) {
    if (y < 0 || y >= height_) throw std::out_of_range("Bitmap24::row");
    return std::span(pixels_).subspan(static_cast<std::size_t>(y) * stride(), stride());
}

std::span<const std::uint8_t> Bitmap24::row(std::int32_t y) const {
    if (y < 0 || y >= height_) throw std::out_of_range("Bitmap24::row");
    return std::span(pixels_).subspan(static_cast<std::size_t>(y) * stride(), stride());
}

std::uint32_t Bitmap24::Pixel(std::int32_t x, std::int32_t y) const {
    if (!Inside(x, y, width_, height_)) return 0;
    const std::uint8_t* p = pixels_.data() + static_cast<std::size_t>(y) * stride() + static_cast<std::size_t>(x) * 3;
    // Reassembles the stored blue, green, red bytes as red | green << 8 | blue << 16: stored bytes
    // 0x0A, 0x14, 0x1E give 0x1E140A read back as 0x0A141E.
    return std::uint32_t{p[2]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]} << 16;
}

void Bitmap24::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    if (!Inside(x, y, width_, height_)) return;
    PutColour(PixelAt(*this, x, y), colour);
}

}  // namespace zra
