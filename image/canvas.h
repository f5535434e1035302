#pragma once
// Drawing on a Bitmap24: the plain functions every window uses to build its picture.
//
// Every operation clips exactly to the bitmap it draws on and never writes outside it; any
// 32-bit coordinate is allowed, and the work done depends on the part that is visible, not on
// how far the coordinates reach. Colours are red | green << 8 | blue << 16 as in Bitmap24.

#include <cstdint>
#include <string_view>

#include "image/bitmap24.h"

namespace zra {

// Sets one pixel; a point outside the bitmap is ignored.
inline void SetPixel(Bitmap24& bmp, std::int32_t x, std::int32_t y, std::uint32_t colour) {
    bmp.SetPixel(x, y, colour);
}

// Fills x in [left, right), y in [top, bottom); an empty or inverted rectangle fills nothing.
void FillRect(Bitmap24& bmp, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              std::uint32_t colour);

// Draws the one-pixel border of the rectangle FillRect would fill: rows top and bottom - 1,
// columns left and right - 1.
void FrameRect(Bitmap24& bmp, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::uint32_t colour);

// Draws a one-pixel line from (x0, y0) towards (x1, y1), leaving out the end point; a line from a
// point to itself draws nothing. The walk takes one pixel per step along the longer axis (x when
// both are equally long): with n = max(|dx|, |dy|) and a = min(|dx|, |dy|), step i = 0 .. n - 1
// moves i along the longer axis and m(i) along the shorter one, where m(i) is i * a / n rounded
// to the nearest integer, a tie going towards the smaller coordinate on the shorter axis:
//     m(i) = floor((2 * a * i + c) / (2 * n)),  c = n - 1 when that coordinate grows, else n.
// So every pixel is the one nearest the ideal line on its row or column, and the line from
// (x1, y1) back to (x0, y0) sets the same pixels except that it has (x1, y1) and lacks (x0, y0).
// Example: (0, 0) -> (4, 2) sets (0, 0), (1, 0), (2, 1), (3, 1).
void DrawLine(Bitmap24& bmp, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::uint32_t colour);

// The size of the box DrawText fills for text.
struct TextSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const TextSize&) const = default;
};

// Each byte of text is one character of 5 x 7 pixels in a cell 6 pixels wide; the box has a
// 1-pixel margin on every side: 6 * length + 1 by 9 pixels, or 0 x 0 for an empty text. Throws
// PlatformError ("Integer overflow") when the width does not fit 32 bits.
TextSize TextExtent(std::string_view text);

// Fills the TextExtent box with its left-top corner at (x, y) with background and draws text on
// it in colour, character k at (x + 1 + 6 * k, y + 1). Bytes outside 0x20..0x7E show as '?'.
void DrawText(Bitmap24& bmp, std::int32_t x, std::int32_t y, std::string_view text, std::uint32_t colour,
              std::uint32_t background);

// Nearest-neighbour stretch of a source rectangle onto a destination rectangle: for dx in
// [0, dstWidth) and dy in [0, dstHeight), pixel (dstLeft + dx, dstTop + dy) takes source pixel
//     (srcLeft + floor(dx * srcWidth / dstWidth), srcTop + floor(dy * srcHeight / dstHeight)).
// Nothing is drawn when a width or height is not positive. Destination pixels outside dst are
// skipped, and so are those whose source pixel lies outside src: they keep what they had. src
// and dst may be the same bitmap.
void StretchCopy(const Bitmap24& src, std::int32_t srcLeft, std::int32_t srcTop, std::int32_t srcWidth,
                 std::int32_t srcHeight, Bitmap24& dst, std::int32_t dstLeft, std::int32_t dstTop,
                 std::int32_t dstWidth, std::int32_t dstHeight);

// Copies all of src onto dst with its left-top pixel at (dstLeft, dstTop), clipped to dst. src
// and dst may be the same bitmap.
void Copy(const Bitmap24& src, Bitmap24& dst, std::int32_t dstLeft, std::int32_t dstTop);

// As Copy, but each byte of dst becomes its exclusive-or with the byte of src over it, so
// drawing the same picture twice restores dst.
void XorCopy(const Bitmap24& src, Bitmap24& dst, std::int32_t dstLeft, std::int32_t dstTop);

}  // namespace zra
