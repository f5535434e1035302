#pragma once
// The upright image of a sequence and where its pixels lie in a frame.
//
// With W = Right - Left and H = Bottom - Top, a plain sequence holds the upright image unturned:
// W wide, H high, pixel (X, Y) at frame pixel (Left + X, Top + Y). A rotated one holds it turned
// a quarter turn clockwise: H wide, W high, pixel (X, Y) at frame pixel (Right - 1 - Y, Top + X).
// The values are computed in 64 bits, so any field values are safe. Rectangles are never
// compared with the frame when they are read or typed: a caller checks that a mapped pixel lies
// inside the frame before reading it, as DrawUprightImage does.

#include <cstdint>

#include "image/bitmap24.h"
#include "sequence/sequence_set.h"
#include "sprite/document.h"

namespace zra {

// A side of 0 or less means an empty image (typed Left > Right or Top > Bottom).
struct UprightSize {
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const UprightSize&) const = default;
};

struct FramePixel {
    std::int64_t x = 0;
    std::int64_t y = 0;

    bool operator==(const FramePixel&) const = default;
};

UprightSize SequenceUprightSize(const SequenceRect& seq);

// The frame pixel that shows upright pixel (x, y); it may lie outside the frame.
FramePixel UprightToFrame(const SequenceRect& seq, std::int32_t x, std::int32_t y);

// Draws frame `frame` of the document's sheet, seen through seq, upright into picture from its
// top-left corner: pixel (X, Y) of the upright image, for the part that lies inside both the
// upright image and picture, takes the palette colour of its frame pixel, or background where
// that pixel lies outside the frame (or the frame is not in the FrameBuffer). Only pixels inside
// the frame are read; the picture is not resized, and its pixels beyond the upright image keep
// what they had. With shrinkToFit an upright image larger than the picture is drawn whole,
// scaled down by nearest neighbour with its aspect kept, from the picture's top-left corner.
void DrawUprightImage(const SpriteDocument& doc, std::int32_t frame, const SequenceRect& seq, Bitmap24& picture,
                      std::uint32_t background, bool shrinkToFit = false);

}  // namespace zra
