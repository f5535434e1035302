/*
 * Blends tinted neighbouring frames into the pixels where the current frame holds index 0, in the
 * view's 1:1 picture. DrawOnionSkin counts the whole frames in the byte buffer and builds a list
 * of layers, farthest first, each with a tint and an alpha. It then walks the area clipped to the
 * frame and the picture. At each such pixel it blends every layer's non-zero entry over it,
 * coloured by OnionTint and mixed by Blend.
 */
#include "view/onion_skin.h"

#include <algorithm>

namespace zra {

namespace {

std::uint32_t Channel(std::uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// a (0 to 255) of over, the rest of under, per byte.
std::uint8_t Blend(std::uint32_t over, std::uint32_t under, std::uint32_t a) {
    // Adding 127 rounds to the nearest value: over 255, under 0, a 128 gives 32767 / 255 = 128.
    return static_cast<std::uint8_t>((over * a + under * (255 - a) + 127) / 255);
}

}  // namespace

std::uint32_t OnionTint(std::uint32_t colour, std::uint32_t tint) {
    std::uint32_t out = 0;
    // Per-channel average: red 0x0000FF under the before tint 0x3030FF gives red 255, green 24,
    // blue 24.
    for (int shift : {0, 8, 16}) out |= ((Channel(colour, shift) + Channel(tint, shift)) / 2) << shift;
    return out;
}

void DrawOnionSkin(const SpriteDocument& doc, std::int32_t frame, const OnionSkin& skin, Bitmap24& picture,
                   PixelRect area) {
    if (!skin.shown) return;
    const std::int64_t width = std::max(doc.header.width, 0);
    const std::int64_t height = std::max(doc.header.height, 0);
    const std::int64_t frameBytes = width * height;
    // Limited by both the header's count and the whole frames the bytes hold, so reading never
    // runs past the buffer; a zero frame size gives no frames.
    const std::int64_t frames = std::min<std::int64_t>(
        doc.header.frameCount, frameBytes > 0 ? static_cast<std::int64_t>(doc.frames.bytes.size()) / frameBytes : 0);
    if (frame < 0 || frame >= frames) return;
    // Clamped so at most 2 * kMostOnionFrames layers are built, the size of layers.
    const std::int32_t reach = std::clamp(skin.frames, 1, kMostOnionFrames);
    // Percent to 0..255: 50 gives 127.
    const std::uint32_t opacity = static_cast<std::uint32_t>(std::clamp(skin.opacity, 0, 100)) * 255 / 100;
    // Farthest first, so the nearest frames end on top; before and after alternate at each distance.
    struct Layer {
        const std::uint8_t* pixels;
        std::uint32_t tint;
        std::uint32_t alpha;
    };
    Layer layers[2 * kMostOnionFrames];
    int layerCount = 0;
    for (std::int32_t d = reach; d >= 1; --d) {
        for (const std::int32_t n : {frame - d, frame + d}) {
            if (n < 0 || n >= frames) continue;
            // The frame d away gets opacity / d: at 50 percent, 127, 63 and 42.
            layers[layerCount++] = {doc.frames.bytes.data() + n * frameBytes, n < frame ? kOnionBeforeTint : kOnionAfterTint,
                                    opacity / static_cast<std::uint32_t>(d)};
        }
    }
    if (layerCount == 0) return;
    const std::int64_t x0 = std::max(area.left, 0);
    const std::int64_t y0 = std::max(area.top, 0);
    // Clipped to the area, the frame's size and the picture, so neither the frame bytes nor the
    // rows are read or written outside them.
    const std::int64_t x1 = std::min<std::int64_t>({area.right, width, picture.width()});
    const std::int64_t y1 = std::min<std::int64_t>({area.bottom, height, picture.height()});
    const std::uint8_t* current = doc.frames.bytes.data() + frame * frameBytes;
    for (std::int64_t y = y0; y < y1; ++y) {
        std::uint8_t* row = picture.data() + static_cast<std::size_t>(y) * picture.stride();
        for (std::int64_t x = x0; x < x1; ++x) {
            const std::int64_t at = y * width + x;
            if (current[at] != 0) continue;
            // Picture bytes run blue, green, red, while palette entries hold red in the low byte,
            // hence channels 16, 8, 0 into p[0], p[1], p[2].
            std::uint8_t* p = row + x * 3;  // blue, green, red
            for (int k = 0; k < layerCount; ++k) {
                const std::uint8_t index = layers[k].pixels[at];
                if (index == 0) continue;
                const std::uint32_t c = OnionTint(doc.palette[index], layers[k].tint);
                p[0] = Blend(Channel(c, 16), p[0], layers[k].alpha);
                p[1] = Blend(Channel(c, 8), p[1], layers[k].alpha);
                p[2] = Blend(Channel(c, 0), p[2], layers[k].alpha);
            }
        }
    }
}

}  // namespace zra
