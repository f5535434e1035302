#include "sequence/overlay.h"

#include <algorithm>
#include <string>

#include "image/canvas.h"

namespace zra {

namespace {

// Clamps a 64-bit edge to just outside the picture, where FillRect clips it the same way.
std::int32_t ClampEdge(std::int64_t v, std::int32_t extent) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -1, std::int64_t{extent} + 1));
}

}  // namespace

void DrawSequenceRect(Bitmap24& picture, const SequenceRect& seq, std::int32_t number) {
    FrameRect(picture, seq.left, seq.top, seq.right, seq.bottom, kSequenceColour);
    // DrawText is given only boxes that reach into the picture: near the ends of the 32-bit range
    // its own edge arithmetic would overflow.
    const std::string text = std::to_string(number);
    const TextSize box = TextExtent(text);
    if (std::int64_t{seq.left} + box.width > 0 && seq.left < picture.width() &&
        std::int64_t{seq.top} + box.height > 0 && seq.top < picture.height()) {
        DrawText(picture, seq.left, seq.top, text, kSequenceNumberColour, kSequenceColour);
    }

    const bool rotated = (seq.flags & kRotateFlag) != 0;
    const std::int64_t cx = rotated ? std::int64_t{seq.right} - seq.standY : std::int64_t{seq.left} + seq.standX;
    const std::int64_t cy = rotated ? std::int64_t{seq.top} + seq.standX : std::int64_t{seq.top} + seq.standY;
    FillRect(picture, ClampEdge(cx - 1, picture.width()), ClampEdge(cy - 1, picture.height()),
             ClampEdge(cx + 2, picture.width()), ClampEdge(cy + 2, picture.height()), kSequenceColour);
}

void DrawSequenceRects(Bitmap24& picture, const SequenceSet& set, std::int32_t count) {
    const std::int32_t n = std::clamp(count, 0, kMaxSequences);
    for (std::int32_t i = 0; i < n; ++i) DrawSequenceRect(picture, set.sequences[i], i);
}

}  // namespace zra
