#pragma once
// The pictures of the sequence panel: a sequence's first frame in a thumbnail box, and the
// twelve frames of a sequence cut out upright for the frame strip and the preview.

#include <array>
#include <cstdint>
#include <string>

#include "image/bitmap24.h"
#include "sequence/sequence_set.h"
#include "sequence/upright.h"
#include "sprite/document.h"

namespace zra {

// The grey of an empty box (the window system's application work space colour).
inline constexpr std::uint32_t kAppWorkSpace = 0xABABAB;
inline constexpr std::int32_t kSequenceFrames = 12;

using SequenceFrameSet = std::array<Bitmap24, kSequenceFrames>;

// Frame `frame` of sequence seq drawn upright into canvas at full size from its top-left corner,
// cut off at the canvas edge. Upright pixels whose frame pixel lies outside the frame, or of a
// frame the FrameBuffer does not hold, show kAppWorkSpace; only pixels inside the frame are read.
void DrawSequenceThumbnail(const SpriteDocument& doc, Bitmap24& canvas, std::int32_t frame, const SequenceRect& seq);

// A thumbnail or angle box: filled with kAppWorkSpace, then frame 0 of sequence n drawn into it
// when n is a sequence in use (0 .. sequenceCount - 1): 1:1 when it fits, else scaled down to fit
// with its aspect kept. Returns whether it was drawn.
bool DrawSequenceBox(const SpriteDocument& doc, const SequenceSet& set, std::int32_t n, Bitmap24& image);

// The size the cut-out frames of seq get: the upright size, a side of 0 or less giving an empty
// picture, and each side cut to the frame's extent along the axis it runs on, so a mistyped
// rectangle never costs more than a frame. The cut keeps the top-left origin, where the standing
// point is counted from.
UprightSize CutOutSize(const SpriteDocument& doc, const SequenceRect& seq);

// Frames 0 to 11 of the document cut out through seq: each resized to CutOutSize and drawn
// with the parts outside the frame (or a frame the document does not have) in kAppWorkSpace.
void CutOutSequenceFrames(const SpriteDocument& doc, const SequenceRect& seq, SequenceFrameSet& frames);

// A frame strip box: picture stretched over the whole image, or kAppWorkSpace when the picture
// is empty.
void DrawStretched(const Bitmap24& picture, Bitmap24& image);

}  // namespace zra
