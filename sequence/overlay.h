#pragma once
// The sequence overlay on the view picture: each sequence's rectangle as it lies in the sheet,
// its number and its standing point, in red over the rendered frame.

#include <cstdint>

#include "image/bitmap24.h"
#include "sequence/sequence_set.h"

namespace zra {

inline constexpr std::uint32_t kSequenceColour = 0x0000FF;        // red
inline constexpr std::uint32_t kSequenceNumberColour = 0x000000;  // black reads better on red than white

// Draws one sequence, clipped to picture:
// - a one-pixel frame along columns Left .. Right - 1 and rows Top .. Bottom - 1 (none when
//   Left >= Right or Top >= Bottom), also for a rotated sequence;
// - number in decimal with DrawText, its box's top-left corner at (Left, Top), on red;
// - a 3 x 3 red square centred on the standing point: (Left + standX, Top + standY), or
//   (Right - standY, Top + standX) for a rotated sequence.
void DrawSequenceRect(Bitmap24& picture, const SequenceRect& seq, std::int32_t number);

// DrawSequenceRect of slots 0 .. count - 1 with their indexes as numbers, in that order; count is
// cut to the 60 slots.
void DrawSequenceRects(Bitmap24& picture, const SequenceSet& set, std::int32_t count);

}  // namespace zra
