/*
 * Turns sequences into panel pictures by passing each frame to DrawUprightImage with kAppWorkSpace
 * as background. The functions differ only in target size and scaling. Cut-out frames are sized by
 * CutOutSize before drawing, and DrawStretched only rescales a picture already made.
 */
#include "sequence/thumbnails.h"

#include <algorithm>

#include "image/canvas.h"
#include "sequence/upright.h"

namespace zra {

void DrawSequenceThumbnail(const SpriteDocument& doc, Bitmap24& canvas, std::int32_t frame, const SequenceRect& seq) {
    DrawUprightImage(doc, frame, seq, canvas, kAppWorkSpace);
}

bool DrawSequenceBox(const SpriteDocument& doc, const SequenceSet& set, std::int32_t n, Bitmap24& image) {
    // Filled before the range check, so a box for a sequence not in use is left plain grey rather
    // than keeping an older picture.
    FillRect(image, 0, 0, image.width(), image.height(), kAppWorkSpace);
    if (n < 0 || n >= set.sequenceCount || n >= kMaxSequences) return false;
    // A sequence larger than its box is shown whole, scaled down.
    DrawUprightImage(doc, 0, set.sequences[static_cast<std::size_t>(n)], image, kAppWorkSpace, true);
    return true;
}

UprightSize CutOutSize(const SpriteDocument& doc, const SequenceRect& seq) {
    const UprightSize size = SequenceUprightSize(seq);
    const std::int64_t across = std::max(doc.header.width, 0);
    const std::int64_t down = std::max(doc.header.height, 0);
    // A rotated image runs down the frame along its width.
    const bool rotated = (seq.flags & kRotateFlag) != 0;
    // Example: a rotated sequence 500 wide upright on a 640x300 frame gets width 300, the frame's
    // height, since its width runs down the frame.
    return {std::clamp<std::int64_t>(size.width, 0, rotated ? down : across),
            std::clamp<std::int64_t>(size.height, 0, rotated ? across : down)};
}

void CutOutSequenceFrames(const SpriteDocument& doc, const SequenceRect& seq, SequenceFrameSet& frames) {
    const UprightSize size = CutOutSize(doc, seq);
    for (std::int32_t i = 0; i < kSequenceFrames; ++i) {
        Bitmap24& frame = frames[static_cast<std::size_t>(i)];
        frame.SetSize(static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height));
        DrawUprightImage(doc, i, seq, frame, kAppWorkSpace);
    }
}

void DrawStretched(const Bitmap24& picture, Bitmap24& image) {
    // An empty source has nothing to stretch from, so the box is shown grey instead.
    if (picture.width() == 0 || picture.height() == 0) {
        FillRect(image, 0, 0, image.width(), image.height(), kAppWorkSpace);
        return;
    }
    StretchCopy(picture, 0, 0, picture.width(), picture.height(), image, 0, 0, image.width(), image.height());
}

}  // namespace zra
