/*
 * Builds the side-by-side preview of an action's four view angles. CutOutActionFrames resolves
 * each angle's sequence through AngleSequence and cuts its frames once; LayOutAngles sizes equal
 * cells from all of those frames; ComposeAllAngles then composes, for the one frame AngleFrameAt
 * picks from the playback tick, each angle and pastes it centred into its cell. AngleAtColumn maps
 * a picture column back to an angle, and FittingZoom picks an enlargement that keeps the shown
 * picture within a pixel budget.
 */
#include "sequence/all_angles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "image/canvas.h"
#include "platform/checked.h"
#include "sequence/composite.h"

namespace zra {

namespace {

// An angle is composed only when its slot is below both sequenceCount and kMaxSequences; the -1 an
// empty angle holds fails the first test.
bool Composable(const AngleFrames& angle, const SequenceSet& set) {
    return angle.sequence >= 0 && angle.sequence < set.sequenceCount && angle.sequence < kMaxSequences;
}

}  // namespace

std::int32_t AngleFrameAt(std::int64_t tick, std::int32_t frameCount) {
    if (frameCount <= 0) return -1;
    // Example: tick -5 with 20 frames cycles over 12; -5 % 12 is -5 in C++, so 12 is added and
    // frame 7 is returned.
    const std::int64_t cycle = std::min(frameCount, kAttachmentFrames);
    const std::int64_t frame = tick % cycle;
    return static_cast<std::int32_t>(frame < 0 ? frame + cycle : frame);
}

std::int32_t AngleSequence(const SequenceSet& set, std::int32_t action, std::int32_t k) {
    // The action is also held below kMaxActions, so the actionTable row index stays in bounds even
    // when actionCount is larger.
    const std::int32_t actions = std::min(set.actionCount, kMaxActions);
    if (action < 0 || action >= actions || k < 0 || k >= kAngles) return -1;
    const std::int32_t n = set.actionTable[static_cast<std::size_t>(action)][static_cast<std::size_t>(k)];
    // Slots beyond the sequences in use keep stale values: such an angle counts as empty.
    if (n < 1 || n > set.sequenceCount || n > kMaxSequences) return -1;
    return n - 1;
}

void CutOutActionFrames(const SpriteDocument& doc, const SequenceSet& set, std::int32_t action,
                        ActionFrames& angles) {
    for (std::int32_t k = 0; k < kAngles; ++k) {
        AngleFrames& angle = angles[static_cast<std::size_t>(k)];
        angle.sequence = AngleSequence(set, action, k);
        if (angle.sequence < 0) {
            // The frames are emptied so that pictures cut for an earlier action do not stay in an
            // angle that now holds no sequence.
            for (Bitmap24& frame : angle.frames) frame.SetSize(0, 0);
            continue;
        }
        CutOutSequenceFrames(doc, set.sequences[static_cast<std::size_t>(angle.sequence)], angle.frames);
    }
}

std::int32_t AnglesLayout::CellLeft(std::int32_t k) const {
    // Example: cellWidth 50 puts the cells at 0, 54, 108 and 162, and Width gives 212; the 64-bit
    // products keep the arithmetic from overflowing before the cast.
    return static_cast<std::int32_t>(std::int64_t{k} * (std::int64_t{cellWidth} + kAngleGap));
}

std::int32_t AnglesLayout::Width() const {
    return static_cast<std::int32_t>(std::int64_t{kAngles} * cellWidth + std::int64_t{kAngles - 1} * kAngleGap);
}

AnglesLayout LayOutAngles(const ActionFrames& angles) {
    // Every frame of an angle is looked at, so no composite of any tick spills out of its cell.
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const AngleFrames& angle : angles) {
        if (angle.sequence < 0) continue;
        for (const Bitmap24& frame : angle.frames) {
            width = std::max(width, frame.width());
            height = std::max(height, frame.height());
        }
    }
    // Width and height start at 0, so with no angle holding a sequence each cell is just the two
    // margins.
    AnglesLayout layout{CheckedAdd(width, 2 * kCompositeMargin), CheckedAdd(height, 2 * kCompositeMargin)};
    // The result is discarded; the call is there only to throw when the whole picture width, as
    // Width computes it, would pass 32 bits, so the later casts in Width and CellLeft keep their
    // value.
    CheckedAdd(CheckedMul(layout.cellWidth, kAngles), (kAngles - 1) * kAngleGap);
    return layout;
}

std::int32_t AngleAtColumn(const AnglesLayout& layout, std::int32_t x) {
    if (x < 0 || layout.cellWidth <= 0) return -1;
    // Example: cellWidth 50 gives pitch 54; x 52 gives k 0 with offset 52, inside the gap, so -1;
    // x 60 gives k 1 with offset 6, angle 1.
    const std::int64_t pitch = std::int64_t{layout.cellWidth} + kAngleGap;
    const std::int64_t k = x / pitch;
    if (k >= kAngles || x - k * pitch >= layout.cellWidth) return -1;
    return static_cast<std::int32_t>(k);
}

void ComposeAllAngles(Bitmap24& target, const ActionFrames& angles, const SequenceSet& set,
                      const AttachmentTables& tables, std::int32_t frame, double extendFactor) {
    const AnglesLayout layout = LayOutAngles(angles);
    // A frame outside 0 .. 11 composes nothing, so every cell stays grey.
    const bool framed = frame >= 0 && frame < kSequenceFrames;
    // All is built aside first, so an error leaves target as it was.
    std::array<Bitmap24, kAngles> composites;
    for (std::size_t k = 0; k < angles.size(); ++k) {
        if (!framed || !Composable(angles[k], set)) continue;
        ComposeFrame(composites[k], angles[k].frames[static_cast<std::size_t>(frame)],
                     AttachmentsOf(set, tables, angles[k].sequence, frame), extendFactor);
    }
    Bitmap24 picture(layout.Width(), layout.Height());
    // The whole picture starts in the gap colour and the cells are painted grey over it, leaving
    // only the gaps dark.
    FillRect(picture, 0, 0, picture.width(), picture.height(), kAngleGapColour);
    for (std::int32_t k = 0; k < kAngles; ++k) {
        const std::int32_t left = layout.CellLeft(k);
        FillRect(picture, left, 0, left + layout.cellWidth, layout.cellHeight, kAppWorkSpace);
        const Bitmap24& composite = composites[static_cast<std::size_t>(k)];
        // An angle that was not composed keeps a zero-width bitmap and shows only its grey cell.
        if (composite.width() == 0) continue;
        // Centring divides by two with truncation: a 50-wide cell and a 47-wide composite give
        // offset 1, leaving 1 column on the left and 2 on the right.
        Copy(composite, picture, left + (layout.cellWidth - composite.width()) / 2,
             (layout.cellHeight - composite.height()) / 2);
    }
    target = std::move(picture);
}

std::int32_t FittingZoom(std::int32_t width, std::int32_t height, std::int32_t zoom, std::int64_t maxPixels) {
    // A zoom below 1 is raised to 1, and that zoom is returned as it is for a picture with no
    // area.
    zoom = std::max(zoom, 1);
    if (width <= 0 || height <= 0) return zoom;
    const auto fits = [&](std::int64_t z) {
        constexpr std::int64_t kSide = std::numeric_limits<std::int32_t>::max();
        // Each enlarged side must fit 32 bits on its own before the area is multiplied, and the
        // area itself is checked for overflow.
        if (z > kSide / width || z > kSide / height) return false;
        std::int64_t pixels = 0;
        return !__builtin_mul_overflow(width * z, height * z, &pixels) && pixels <= maxPixels;
    };
    // A first guess from the square root, then set right by whole steps.
    const double room = static_cast<double>(std::max<std::int64_t>(maxPixels, 0)) /
                        (static_cast<double>(width) * static_cast<double>(height));
    // Example: 100 x 100 with 1,000,000 pixels allowed and zoom 20: room is 100, its root 10; 10
    // fits exactly and 11 does not, so 10. The two loops correct any rounding in the
    // floating-point guess.
    std::int64_t z = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::sqrt(room)), 1, zoom);
    while (z > 1 && !fits(z)) --z;
    while (z < zoom && fits(z + 1)) ++z;
    return static_cast<std::int32_t>(z);
}

}  // namespace zra
