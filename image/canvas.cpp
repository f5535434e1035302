#include "image/canvas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/checked.h"
#include "image/small_font.h"

namespace zra {

namespace {

// Wide enough for products of two 33-bit line lengths, which line clipping needs.
__extension__ typedef __int128 Wide;

constexpr std::int64_t kCellWidth = kGlyphWidth + 1;
constexpr std::int64_t kTextHeight = kGlyphHeight + 2;

Wide FloorDiv(Wide a, Wide b) {  // b > 0
    const Wide q = a / b;
    return a % b != 0 && a < 0 ? q - 1 : q;
}

Wide CeilDiv(Wide a, Wide b) {  // b > 0
    const Wide q = a / b;
    return a % b != 0 && a > 0 ? q + 1 : q;
}

// FillRect in 64 bits, so that callers may pass edges computed past the 32-bit range.
void Fill(Bitmap24& bmp, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
          std::uint32_t colour) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, bmp.width());
    bottom = std::min<std::int64_t>(bottom, bmp.height());
    if (left >= right || top >= bottom) return;
    std::uint8_t* first = PixelAt(bmp, left, top);
    for (std::int64_t x = 0; x < right - left; ++x) PutColour(first + 3 * x, colour);
    const auto bytes = static_cast<std::size_t>(right - left) * 3;
    for (std::int64_t y = top + 1; y < bottom; ++y) std::memcpy(PixelAt(bmp, left, y), first, bytes);
}

// One clipped axis of a stretch: the source coordinate of each destination coordinate from
// first on that has its source inside the source bitmap.
struct AxisMap {
    std::int64_t first = 0;     // destination coordinate of source[0]
    std::int64_t firstRel = 0;  // the same, relative to the destination rectangle
    std::vector<std::int32_t> source;
};

AxisMap MapAxis(std::int64_t srcStart, std::int64_t srcLength, std::int64_t srcLimit, std::int64_t dstStart,
                std::int64_t dstLength, std::int64_t dstLimit) {
    AxisMap map;
    std::int64_t rel = std::max<std::int64_t>(0, -dstStart);
    const std::int64_t end = std::min(dstLength, dstLimit - dstStart);
    if (rel >= end) return map;
    // floor(rel * srcLength / dstLength) kept as quotient and remainder, stepped without division.
    std::int64_t q = rel * srcLength / dstLength;
    std::int64_t r = rel * srcLength % dstLength;
    const std::int64_t stepQ = srcLength / dstLength;
    const std::int64_t stepR = srcLength % dstLength;
    map.source.reserve(static_cast<std::size_t>(end - rel));
    for (; rel < end; ++rel) {
        const std::int64_t s = srcStart + q;
        if (s >= srcLimit) break;
        if (s >= 0) {
            if (map.source.empty()) {
                map.first = dstStart + rel;
                map.firstRel = rel;
            }
            map.source.push_back(static_cast<std::int32_t>(s));
        }
        q += stepQ;
        r += stepR;
        if (r >= dstLength) {
            r -= dstLength;
            ++q;
        }
    }
    return map;
}

// A pixel's three bytes in the low bytes of a word, the first byte lowest.
std::uint32_t LoadPixel(const std::uint8_t* p) {
    return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
}

// Writes pixel c from LoadPixel. On a little-endian machine this is one 4-byte store whose fourth
// byte lands on the next pixel, so it may only be used where that pixel is written afterwards.
void StorePixelAndOneMore(std::uint8_t* p, std::uint32_t c) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &c, 4);
    } else {
        for (int b = 0; b < 3; ++b) p[b] = static_cast<std::uint8_t>(c >> 8 * b);
    }
}

// Writes pixel c twice; on a little-endian machine one 8-byte store that runs two bytes into the
// pixel after them, on the same terms as StorePixelAndOneMore.
void StoreTwoPixelsAndMore(std::uint8_t* p, std::uint32_t c) {
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t two = c | std::uint64_t{c} << 24 | std::uint64_t{c} << 48;
        std::memcpy(p, &two, 8);
    } else {
        StorePixelAndOneMore(p, c);
        StorePixelAndOneMore(p + 3, c);
    }
}

// Writes one destination row from source row from, column by column as cols maps them. All but
// the last pixel are written by stores that run over into the pixel after them; the last one is
// copied exactly, so nothing past the row is touched.
void StretchRow(const std::uint8_t* from, const AxisMap& cols, std::int64_t srcWidth, std::int64_t dstWidth,
                std::uint8_t* to) {
    const std::size_t count = cols.source.size();
    if (srcWidth == dstWidth) {
        std::memcpy(to, from + std::size_t(cols.source[0]) * 3, count * 3);
        return;
    }
    std::uint8_t* const last = to + (count - 1) * 3;
    if (dstWidth % srcWidth == 0) {
        // Each source pixel repeated k times; the first run may be cut by clipping.
        const std::int64_t k = dstWidth / srcWidth;
        const std::uint8_t* s = from + std::size_t(cols.source[0]) * 3;
        std::int64_t run = k - cols.firstRel % k;
        for (std::int64_t left = static_cast<std::int64_t>(count) - 1; left > 0; left -= run, run = k, s += 3) {
            const std::uint32_t c = LoadPixel(s);
            std::int64_t n = std::min(run, left);
            for (; n >= 2; n -= 2, to += 6) StoreTwoPixelsAndMore(to, c);
            if (n > 0) {
                StorePixelAndOneMore(to, c);
                to += 3;
            }
        }
    } else {
        for (std::size_t j = 0; j + 1 < count; ++j, to += 3) {
            StorePixelAndOneMore(to, LoadPixel(from + std::size_t(cols.source[j]) * 3));
        }
    }
    std::memcpy(last, from + std::size_t(cols.source[count - 1]) * 3, 3);
}

// The part of dst that src covers when drawn at (dstLeft, dstTop), calling draw(to, from, bytes)
// for each of its rows.
template <typename Draw>
void Blit(const Bitmap24& src, Bitmap24& dst, std::int32_t dstLeft, std::int32_t dstTop, Draw draw) {
    if (&src == &dst) {
        const Bitmap24 copy = src;
        Blit(copy, dst, dstLeft, dstTop, draw);
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(dstLeft, 0);
    const std::int64_t top = std::max<std::int64_t>(dstTop, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{dstLeft} + src.width(), dst.width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{dstTop} + src.height(), dst.height());
    if (left >= right || top >= bottom) return;
    const auto bytes = static_cast<std::size_t>(right - left) * 3;
    for (std::int64_t y = top; y < bottom; ++y) draw(PixelAt(dst, left, y), PixelAt(src, left - dstLeft, y - dstTop), bytes);
}

}  // namespace

void FillRect(Bitmap24& bmp, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              std::uint32_t colour) {
    Fill(bmp, left, top, right, bottom, colour);
}

void FrameRect(Bitmap24& bmp, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::uint32_t colour) {
    const std::int64_t l = left, t = top, r = right, b = bottom;
    if (l >= r || t >= b) return;
    Fill(bmp, l, t, r, t + 1, colour);
    Fill(bmp, l, b - 1, r, b, colour);
    Fill(bmp, l, t, l + 1, b, colour);
    Fill(bmp, r - 1, t, r, b, colour);
}

void DrawLine(Bitmap24& bmp, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::uint32_t colour) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    if ((dx == 0 && dy == 0) || bmp.width() == 0 || bmp.height() == 0) return;

    // u is the longer axis, v the shorter; pixel i is at (u0 + su * i, v0 + sv * m(i)).
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t u0 = xMajor ? x0 : y0, v0 = xMajor ? y0 : x0;
    const std::int64_t du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
    const std::int64_t uLimit = xMajor ? bmp.width() : bmp.height();
    const std::int64_t vLimit = xMajor ? bmp.height() : bmp.width();
    const std::int64_t su = du > 0 ? 1 : -1, sv = dv > 0 ? 1 : -1;
    const std::int64_t n = du * su, a = dv * sv;
    const std::int64_t c = dv > 0 ? n - 1 : n;

    // The steps whose u lies in the bitmap, then those whose m(i) puts v in the bitmap: m is
    // non-decreasing, so each bound is one division.
    Wide first = std::max<Wide>(0, su > 0 ? -u0 : u0 - (uLimit - 1));
    Wide last = std::min<Wide>(n - 1, su > 0 ? uLimit - 1 - u0 : u0);
    const Wide mLow = sv > 0 ? -v0 : v0 - (vLimit - 1);
    const Wide mHigh = sv > 0 ? vLimit - 1 - v0 : v0;
    if (a == 0) {
        if (mLow > 0 || mHigh < 0) return;
    } else {
        first = std::max(first, CeilDiv(2 * Wide{n} * mLow - c, 2 * Wide{a}));
        last = std::min(last, FloorDiv(2 * Wide{n} * (mHigh + 1) - c - 1, 2 * Wide{a}));
    }
    if (first > last) return;

    // Bresenham from step first: m and its remainder r advance without division.
    const Wide start = 2 * Wide{a} * first + c;
    std::int64_t m = static_cast<std::int64_t>(start / (2 * Wide{n}));
    std::int64_t r = static_cast<std::int64_t>(start % (2 * Wide{n}));
    const std::int64_t i0 = static_cast<std::int64_t>(first);
    const std::int64_t u = u0 + su * i0, v = v0 + sv * m;
    std::uint8_t* p = xMajor ? PixelAt(bmp, u, v) : PixelAt(bmp, v, u);
    const std::int64_t pixel = 3, row = static_cast<std::int64_t>(bmp.stride());
    const std::int64_t uStep = su * (xMajor ? pixel : row), vStep = sv * (xMajor ? row : pixel);
    for (std::int64_t steps = static_cast<std::int64_t>(last) - i0 + 1;;) {
        PutColour(p, colour);
        if (--steps == 0) break;
        p += uStep;
        r += 2 * a;
        if (r >= 2 * n) {
            r -= 2 * n;
            p += vStep;
        }
    }
}

TextSize TextExtent(std::string_view text) {
    if (text.empty()) return {};
    const auto length = CheckedCast<std::int64_t>(text.size());
    const std::int64_t width = CheckedAdd<std::int64_t>(CheckedMul(length, kCellWidth), 1);
    return {CheckedCast<std::int32_t>(width), static_cast<std::int32_t>(kTextHeight)};
}

void DrawText(Bitmap24& bmp, std::int32_t x, std::int32_t y, std::string_view text, std::uint32_t colour,
              std::uint32_t background) {
    if (text.empty()) return;
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t x64 = x;
    const std::int64_t y64 = y;
    Fill(bmp, x64, y64, x64 + kCellWidth * length + 1, y64 + kTextHeight, background);
    // Only the characters whose cells reach into the bitmap.
    const std::int64_t firstChar = std::max<std::int64_t>(0, -x64 / kCellWidth);
    for (std::int64_t k = firstChar; k < length; ++k) {
        const std::int64_t left = x64 + 1 + kCellWidth * k;
        if (left >= bmp.width()) break;
        const Glyph& glyph = GlyphOf(text[static_cast<std::size_t>(k)]);
        for (std::int64_t gy = 0; gy < kGlyphHeight; ++gy) {
            const std::int64_t py = y64 + 1 + gy;
            if (py < 0 || py >= bmp.height()) continue;
            const unsigned bits = glyph[static_cast<std::size_t>(gy)];
            for (std::int64_t gx = 0; gx < kGlyphWidth; ++gx) {
                const std::int64_t px = left + gx;
                const bool ink = (bits >> (kGlyphWidth - 1 - gx) & 1u) != 0;
                if (ink && px >= 0 && px < bmp.width()) PutColour(PixelAt(bmp, px, py), colour);
            }
        }
    }
}

void StretchCopy(const Bitmap24& src, std::int32_t srcLeft, std::int32_t srcTop, std::int32_t srcWidth,
                 std::int32_t srcHeight, Bitmap24& dst, std::int32_t dstLeft, std::int32_t dstTop,
                 std::int32_t dstWidth, std::int32_t dstHeight) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    if (&src == &dst) {
        const Bitmap24 copy = src;
        StretchCopy(copy, srcLeft, srcTop, srcWidth, srcHeight, dst, dstLeft, dstTop, dstWidth, dstHeight);
        return;
    }
    const AxisMap rows = MapAxis(srcTop, srcHeight, src.height(), dstTop, dstHeight, dst.height());
    if (rows.source.empty()) return;
    const AxisMap cols = MapAxis(srcLeft, srcWidth, src.width(), dstLeft, dstWidth, dst.width());
    if (cols.source.empty()) return;
    const std::size_t bytes = cols.source.size() * 3;
    const std::uint8_t* previous = nullptr;
    for (std::size_t j = 0; j < rows.source.size(); ++j) {
        std::uint8_t* to = PixelAt(dst, cols.first, rows.first + static_cast<std::int64_t>(j));
        // Rows that repeat a source row copy the destination row just made.
        if (previous != nullptr && rows.source[j] == rows.source[j - 1]) {
            std::memcpy(to, previous, bytes);
        } else {
            StretchRow(PixelAt(src, 0, rows.source[j]), cols, srcWidth, dstWidth, to);
        }
        previous = to;
    }
}

void Copy(const Bitmap24& src, Bitmap24& dst, std::int32_t dstLeft, std::int32_t dstTop) {
    Blit(src, dst, dstLeft, dstTop,
         [](std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) { std::memcpy(to, from, bytes); });
}

void XorCopy(const Bitmap24& src, Bitmap24& dst, std::int32_t dstLeft, std::int32_t dstTop) {
    Blit(src, dst, dstLeft, dstTop, [](std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
        for (std::size_t k = 0; k < bytes; ++k) to[k] ^= from[k];
    });
}

}  // namespace zra
