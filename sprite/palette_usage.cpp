#include "sprite/palette_usage.h"

#include <algorithm>
#include <cstring>

namespace zra {

namespace {

constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The bytes of the word that are 0, as one high bit each: exact, as no carry crosses a byte.
std::uint64_t ZeroBytes(std::uint64_t w) { return ~(((w & kLowBits) + kLowBits) | w) & kHighBits; }

// Adds each of the eight bytes of w to its own table; written out, as a loop is not unrolled.
void CountWord(std::uint32_t (*tables)[256], std::uint64_t w) {
    ++tables[0][w & 0xFF];
    ++tables[1][(w >> 8) & 0xFF];
    ++tables[2][(w >> 16) & 0xFF];
    ++tables[3][(w >> 24) & 0xFF];
    ++tables[4][(w >> 32) & 0xFF];
    ++tables[5][(w >> 40) & 0xFF];
    ++tables[6][(w >> 48) & 0xFF];
    ++tables[7][w >> 56];
}

}  // namespace

PaletteUsage CountIndices(std::span<const std::uint8_t> pixels) {
    PaletteUsage total{};
    // Sixteen tables, one for each byte of two words: a run of one index then adds to sixteen
    // counters in turn instead of waiting on one. Pairs of words of transparent pixels, most of a
    // sprite, are counted at once. Each table sees at most a sixteenth of a piece, so 32 bits
    // never overflow.
    constexpr std::size_t kPiece = std::size_t{1} << 32;
    const std::uint8_t* p = pixels.data();
    std::size_t left = pixels.size();
    while (left > 0) {
        const std::size_t n = std::min(left, kPiece);
        std::uint32_t tables[16][256] = {};
        std::uint64_t zeroPairs = 0;
        std::size_t k = 0;
        for (; k + 16 <= n; k += 16) {
            const std::uint64_t a = Load8(p + k);
            const std::uint64_t b = Load8(p + k + 8);
            if ((a | b) == 0) {
                ++zeroPairs;
                continue;
            }
            CountWord(tables, a);
            CountWord(tables + 8, b);
        }
        for (; k < n; ++k) ++tables[0][p[k]];
        for (std::size_t v = 0; v < 256; ++v) {
            std::uint64_t sum = 0;
            for (const auto& table : tables) sum += table[v];
            total[v] += sum;
        }
        total[0] += 16 * zeroPairs;
        p += n;
        left -= n;
    }
    return total;
}

PaletteUsage CountUsage(const SpriteDocument& doc) { return CountIndices(doc.frames.bytes); }

std::uint64_t CountValue(std::span<const std::uint8_t> bytes, std::uint8_t value) {
    const std::uint64_t spread = 0x0101010101010101ULL * value;
    std::uint64_t count = 0;
    std::size_t k = 0;
    for (; k + 8 <= bytes.size(); k += 8) {
        count += static_cast<std::uint64_t>(__builtin_popcountll(ZeroBytes(Load8(bytes.data() + k) ^ spread)));
    }
    for (; k < bytes.size(); ++k) count += bytes[k] == value ? 1 : 0;
    return count;
}

std::vector<IndexInFrame> FramesUsingIndex(const SpriteDocument& doc, std::uint8_t index) {
    std::vector<IndexInFrame> found;
    const std::int32_t width = doc.header.width;
    const std::int32_t height = doc.header.height;
    if (width <= 0 || height <= 0) return found;
    const std::size_t rowBytes = static_cast<std::size_t>(width);
    const std::size_t frameBytes = rowBytes * static_cast<std::size_t>(height);
    const std::size_t frames = std::min<std::size_t>(doc.frames.bytes.size() / frameBytes,
                                                     static_cast<std::size_t>(std::max(doc.header.frameCount, 0)));
    for (std::size_t f = 0; f < frames; ++f) {
        IndexInFrame in;
        in.frame = static_cast<std::int32_t>(f);
        in.left = width;
        in.top = height;
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* row = doc.frames.bytes.data() + f * frameBytes + static_cast<std::size_t>(y) * rowBytes;
            const std::uint64_t n = CountValue({row, rowBytes}, index);
            if (n == 0) continue;
            in.pixels += static_cast<std::int64_t>(n);
            const auto* first = static_cast<const std::uint8_t*>(std::memchr(row, index, rowBytes));
            const auto* last = static_cast<const std::uint8_t*>(memrchr(row, index, rowBytes));
            in.left = std::min(in.left, static_cast<std::int32_t>(first - row));
            in.right = std::max(in.right, static_cast<std::int32_t>(last - row) + 1);
            in.top = std::min(in.top, y);
            in.bottom = y + 1;
        }
        if (in.pixels > 0) found.push_back(in);
    }
    return found;
}

}  // namespace zra
