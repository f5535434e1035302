/*
 * Maps a sequence rectangle to its upright image and draws that image pixel by pixel.
 * UprightToFrame maps each upright pixel to a frame pixel, which is coloured from the frame bytes
 * through the palette. Sizes and positions stay in 64 bits, so extreme rectangle fields cannot
 * overflow before the range checks in DrawUprightImage.
 */
#include "sequence/upright.h"

#include <algorithm>
#include <climits>

namespace zra {

UprightSize SequenceUprightSize(const SequenceRect& seq) {
    // Widened before subtracting: Right 2147483647 minus Left -1 fits in 64 bits but not in 32.
    const std::int64_t w = std::int64_t{seq.right} - seq.left;
    const std::int64_t h = std::int64_t{seq.bottom} - seq.top;
    if (seq.flags & kRotateFlag) return {h, w};
    return {w, h};
}

FramePixel UprightToFrame(const SequenceRect& seq, std::int32_t x, std::int32_t y) {
    // With Left 10, Top 20, Right 50, upright pixel (0, 0) is frame pixel (49, 20) and (3, 0) is
    // (49, 23): upright rows run leftwards from the right edge.
    if (seq.flags & kRotateFlag) return {std::int64_t{seq.right} - 1 - y, std::int64_t{seq.top} + x};
    return {std::int64_t{seq.left} + x, std::int64_t{seq.top} + y};
}

void DrawUprightImage(const SpriteDocument& doc, std::int32_t frame, const SequenceRect& seq, Bitmap24& picture,
                      std::uint32_t background, bool shrinkToFit) {
    const UprightSize size = SequenceUprightSize(seq);
    std::int64_t cols = std::min<std::int64_t>(size.width, picture.width());
    std::int64_t rows = std::min<std::int64_t>(size.height, picture.height());
    if (cols <= 0 || rows <= 0) return;
    // The part of the upright image the picture shows: its top-left corner 1:1, or all of it.
    std::int64_t sourceCols = cols;
    std::int64_t sourceRows = rows;
    // The INT32_MAX limit keeps the scaled source coordinates, which stay below size, within the
    // int32 that UprightToFrame takes.
    if (shrinkToFit && (size.width > cols || size.height > rows) && size.width <= INT32_MAX &&
        size.height <= INT32_MAX) {
        const double scale = std::min(double(picture.width()) / double(size.width),
                                      double(picture.height()) / double(size.height));
        // Example: a 200x100 image in a 50x50 picture gives scale 0.25, so 50x25 pixels are drawn
        // and row y reads source row 4y.
        cols = std::max<std::int64_t>(1, static_cast<std::int64_t>(double(size.width) * scale));
        rows = std::max<std::int64_t>(1, static_cast<std::int64_t>(double(size.height) * scale));
        sourceCols = size.width;
        sourceRows = size.height;
    }

    const std::int64_t frameWidth = std::max(doc.header.width, 0);
    const std::int64_t frameHeight = std::max(doc.header.height, 0);
    const std::int64_t frameBytes = frameWidth * frameHeight;
    const auto bufferBytes = static_cast<std::int64_t>(doc.frames.bytes.size());
    // Division instead of frame * frameBytes, which could leave 64 bits.
    const bool framePresent = frame >= 0 && frameBytes > 0 && frame < bufferBytes / frameBytes;
    const std::uint8_t* pixels = framePresent ? doc.frames.bytes.data() + frame * frameBytes : nullptr;

    // Nearest neighbour: the source pixel where this one's corner falls; at full size that is
    // the pixel itself, without a division for each.
    const bool scaled = sourceCols != cols || sourceRows != rows;
    for (std::int64_t y = 0; y < rows; ++y) {
        const auto sy = static_cast<std::int32_t>(scaled ? y * sourceRows / rows : y);
        for (std::int64_t x = 0; x < cols; ++x) {
            const auto sx = static_cast<std::int32_t>(scaled ? x * sourceCols / cols : x);
            const FramePixel p = UprightToFrame(seq, sx, sy);
            // Checked against the frame, so the index p.y * frameWidth + p.x stays inside the
            // present frame's bytes.
            const bool inside = pixels && p.x >= 0 && p.x < frameWidth && p.y >= 0 && p.y < frameHeight;
            picture.SetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                             inside ? doc.palette[pixels[p.y * frameWidth + p.x]] : background);
        }
    }
}

}  // namespace zra
