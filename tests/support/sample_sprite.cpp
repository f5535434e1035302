/*
 * Builds test sprites and pixel rows that come out the same on every run. MakeSampleSprite fills
 * each frame with a banded, lightly noisy ellipse from a fixed-seed mt19937 over a background of
 * index 0. Index 0 shows SamplePalette's transparent marker. NumberedSprite puts a value in each
 * pixel that NumberedIndex computes from the pixel's frame and position. NumberedColour recomputes
 * the expected colour through that same helper, so tests can check where a rendered pixel came
 * from. FigureRow and RandomBytes give single rows for codec tests.
 */
#include "support/sample_sprite.h"

#include <cmath>

#include "sprite/zra_file.h"

namespace zra::testing {

Palette SamplePalette() {
    Palette p{};
    for (std::uint32_t k = 0; k < 256; ++k) {
        // The masks clear the low three bits of red and blue and the low two of green, and red
        // goes in the low byte. For example, k = 1 gives r 32, g 128 and b 248.
        const std::uint32_t r = (k * 37) & 0xF8;
        const std::uint32_t g = (k * 91 + 40) & 0xFC;
        const std::uint32_t b = (255 - k) & 0xF8;
        p[k] = r | (g << 8) | (b << 16);
    }
    // Entry 0 is replaced after the loop, so the zero-filled background shows the transparent
    // marker.
    p[0] = kTransparentMarker;
    return p;
}

SpriteDocument MakeSampleSprite(std::int32_t width, std::int32_t height, std::int32_t frameCount) {
    SpriteDocument doc;
    InitHeader(doc, width, height, frameCount);
    doc.palette = SamplePalette();
    doc.paletteValid = true;
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    // Starting every pixel at 0 makes everything outside the ellipse background.
    doc.frames.bytes.assign(w * h * static_cast<std::size_t>(frameCount), 0);
    // The fixed seed makes the noise, and so the saved bytes, identical on every run.
    std::mt19937 rng(1234);
    for (std::int32_t f = 0; f < frameCount; ++f) {
        std::uint8_t* frame = doc.frames.bytes.data() + static_cast<std::size_t>(f) * w * h;
        // An ellipse body that sways with the frame number, shaded in bands, with a little noise
        // and an outline: the runs and literals real sprites have.
        const double cx = width * (0.5 + 0.08 * std::sin(f * 0.5));
        // The centre's x sways by up to 8% of the width as sin(f * 0.5) changes per frame, and its
        // y stays fixed.
        const double cy = height * 0.55;
        const double rx = width * 0.3, ry = height * 0.4;
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const double dx = (static_cast<double>(x) - cx) / rx;
                const double dy = (static_cast<double>(y) - cy) / ry;
                // d is the squared normalised distance from the centre, so d <= 1 means the pixel
                // is inside the ellipse.
                const double d = dx * dx + dy * dy;
                if (d > 1.0) continue;
                std::uint8_t v;
                // The ring 0.9 < d <= 1 becomes the outline, index 254.
                if (d > 0.9) {
                    v = 255 - 1;  // outline
                } else {
                    // (1 - d) * 6 truncates to 0..6, which gives bands 16, 24, ... 64. For
                    // example, d = 0.5 gives 3, so v is 40.
                    v = static_cast<std::uint8_t>(16 + static_cast<int>((1.0 - d) * 6) * 8);
                    // About one pixel in eight gets +1 to +3, which stays below the next band, 8
                    // higher. The two rng() calls make the draw order part of the output.
                    if (rng() % 8 == 0) v = static_cast<std::uint8_t>(v + 1 + rng() % 3);
                }
                frame[y * w + x] = v;
            }
        }
    }
    return doc;
}

std::vector<std::uint8_t> FigureRow(std::size_t width, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> row(width, 0);
    // a falls in [w/4, w/4 + w/8] and b in [w - w/4 - w/8, w - w/4]. For width 64, a is 16..24 and
    // b is 40..48. The +1 keeps the modulo nonzero when width is 0.
    const std::size_t a = width / 4 + rng() % (width / 8 + 1);
    const std::size_t b = width - width / 4 - rng() % (width / 8 + 1);
    for (std::size_t x = a; x < b && x < width; ++x) {
        // Shading uses x * 6 / width. For example, x = 16 of 64 gives band 1, which is index 24.
        row[x] = static_cast<std::uint8_t>(16 + (x * 6 / width) * 8);
        if (rng() % 8 == 0) row[x] = static_cast<std::uint8_t>(row[x] + 1 + rng() % 3);
    }
    return row;
}

std::vector<std::uint8_t> RandomBytes(std::size_t n, std::mt19937& rng, int distinctValues) {
    std::vector<std::uint8_t> out(n);
    // Values run from 0 to distinctValues - 1, and the default of 256 allows every byte value.
    std::uniform_int_distribution<int> dist(0, distinctValues - 1);
    for (auto& b : out) b = static_cast<std::uint8_t>(dist(rng));
    return out;
}

namespace {

std::uint8_t NumberedIndex(std::int32_t width, std::int32_t frameStep, std::int32_t f, std::int64_t x,
                           std::int64_t y) {
    // The cast keeps the low 8 bits, so the index wraps modulo 256. For example, width 4,
    // frameStep 16, f 1, x 2, y 3 gives 16 + 12 + 2 + 1 = 31.
    return static_cast<std::uint8_t>(std::int64_t{frameStep} * f + width * y + x + 1);
}

}  // namespace

SpriteDocument NumberedSprite(std::int32_t width, std::int32_t height, std::int32_t frameCount,
                              std::int32_t frameStep) {
    SpriteDocument doc;
    doc.header = {width, height, 0, frameCount, 1};
    for (std::int32_t f = 0; f < frameCount; ++f)
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) {
                doc.frames.bytes.push_back(NumberedIndex(width, frameStep, f, x, y));
            }
    // For k up to 85 no byte carries, so the bytes are 3k, 2k and k. For example, k = 10 gives
    // 0x0A141E.
    for (std::uint32_t k = 0; k < 256; ++k) doc.palette[k] = k * 0x010203;
    return doc;
}

std::uint32_t NumberedColour(std::int32_t width, std::int32_t frameStep, std::int32_t f, std::int64_t x,
                             std::int64_t y) {
    // Going through NumberedIndex makes the expected colour follow the same wrap as the stored
    // index.
    return std::uint32_t{NumberedIndex(width, frameStep, f, x, y)} * 0x010203;
}

}  // namespace zra::testing
