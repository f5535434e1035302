#pragma once
// The four view angles of one action played together: each angle's frames cut out once, then at
// every playback tick the composites of the same frame set side by side, angle 1 on the left.
//
// Every cell is as large as the largest composite of the four; a composite sits centred in its
// cell, an odd pixel of room going to the right or the bottom. What a composite does not cover,
// and a cell of an empty angle, is kAppWorkSpace grey; kAngleGap columns of kAngleGapColour part
// the cells.

#include <array>
#include <cstdint>

#include "image/bitmap24.h"
#include "sequence/attachments.h"
#include "sequence/sequence_set.h"
#include "sequence/thumbnails.h"
#include "sprite/document.h"

namespace zra {

inline constexpr std::int32_t kAngleGap = 4;
inline constexpr std::uint32_t kAngleGapColour = 0x707070;  // darker than the cells' grey

// The frame every angle shows at playback tick `tick`: the composites cycle over the first
// min(frameCount, 12) frames as the preview does, so tick modulo that, never negative. -1 for a
// sheet without frames, which shows none.
std::int32_t AngleFrameAt(std::int64_t tick, std::int32_t frameCount);

// One angle's frames: the sequence slot it shows, -1 for an empty angle, and that sequence's
// twelve upright frames (all empty for an empty angle).
struct AngleFrames {
    std::int32_t sequence = -1;
    SequenceFrameSet frames;
};
using ActionFrames = std::array<AngleFrames, kAngles>;

// The sequence slot angle k of action shows: its actionTable entry less one when that names a
// sequence in use (1 .. sequenceCount), else -1. -1 too for an action not in use or k outside
// the angles.
std::int32_t AngleSequence(const SequenceSet& set, std::int32_t action, std::int32_t k);

// Cuts out the frames of the four angles of action (see CutOutSequenceFrames).
void CutOutActionFrames(const SpriteDocument& doc, const SequenceSet& set, std::int32_t action,
                        ActionFrames& angles);

// Where the cells lie in the picture.
struct AnglesLayout {
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;

    std::int32_t CellLeft(std::int32_t k) const;
    std::int32_t Width() const;
    std::int32_t Height() const { return cellHeight; }
};

// The cells for these frames: the largest composite, frame picture plus the margins, across the
// angles that hold a sequence, at least the composite of an empty picture. Throws "Integer
// overflow" when the picture's width does not fit 32 bits.
AnglesLayout LayOutAngles(const ActionFrames& angles);

// The angle (0 .. 3) whose cell holds picture column x; -1 in a gap or outside the picture.
std::int32_t AngleAtColumn(const AnglesLayout& layout, std::int32_t x);

// Makes target the picture of frame `frame` (0 .. 11) of every angle: each composed as
// ComposeFrame does from its cut-out frame, the sequence's records in tables and extendFactor,
// and laid out as LayOutAngles says. Any other frame composes nothing and leaves grey cells.
// Throws ComposeFrame's and Bitmap24::SetSize's errors with target untouched.
void ComposeAllAngles(Bitmap24& target, const ActionFrames& angles, const SequenceSet& set,
                      const AttachmentTables& tables, std::int32_t frame, double extendFactor);

// The largest whole zoom, from 1 up to zoom, at which a width x height picture enlarged holds at
// most maxPixels pixels; 1 when even that does not fit, so a picture is always shown.
std::int32_t FittingZoom(std::int32_t width, std::int32_t height, std::int32_t zoom, std::int64_t maxPixels);

}  // namespace zra
