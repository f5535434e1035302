#pragma once
// The change of an edit that turns pixels of one index into another (a flood fill, a colour
// replaced), kept for the undo history as a bit for each pixel of the rows it changed: every
// changed pixel had the one index before and has the other after, so the bits say all. A fill of
// a whole 4096 x 4096 frame costs 2 MiB, where a FramePatch would need 32; and the edit marks the
// bits as it goes, so nothing is copied before it or compared after.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "editing/frame_patch.h"
#include "sprite/document.h"

namespace zra {

// Which pixels of an area an edit changed, a bit each, marked while it runs.
class ChangeMask {
public:
    explicit ChangeMask(PixelBounds area);
    PixelBounds Area() const { return area_; }
    // Pixels left .. right - 1 of row y (frame coordinates, within the area).
    void MarkRun(std::int32_t y, std::int32_t left, std::int32_t right);
    // Eight pixels from x on, bit k for pixel x + k; x - Area().left is a multiple of 8, and bits
    // for pixels past the area's right edge are 0.
    void MarkEight(std::int32_t y, std::int32_t x, std::uint8_t bits) {
        bits_[Row(y) + static_cast<std::size_t>(x - area_.left) / 8] |= bits;
    }
    bool Marked(std::int32_t x, std::int32_t y) const;

private:
    friend class RecolourPatch;
    std::size_t Row(std::int32_t y) const { return static_cast<std::size_t>(y - area_.top) * stride_; }

    PixelBounds area_;
    std::size_t stride_ = 0;  // bytes a row
    std::vector<std::uint8_t> bits_;
};

class RecolourPatch {
public:
    // The marked pixels of frame `frame` (of a document frameWidth wide), which were `before` and
    // are `after` now; nothing when none is marked.
    static std::optional<RecolourPatch> FromMask(std::int32_t frame, std::int32_t frameWidth, ChangeMask mask,
                                                 std::uint8_t before, std::uint8_t after);

    // Sets the marked pixels of doc's frame to the index before (undo) or after. A frame or area
    // that doc does not have (its size changed since) is left alone.
    void Apply(SpriteDocument& doc, bool undo) const;

    std::int32_t Frame() const { return frame_; }
    // The smallest rectangle holding the changed pixels.
    PixelBounds Bounds() const { return bounds_; }
    std::size_t Bytes() const { return sizeof(*this) + mask_.bits_.capacity(); }

private:
    RecolourPatch(std::int32_t frame, std::int32_t frameWidth, ChangeMask mask, std::uint8_t before, std::uint8_t after)
        : frame_(frame), frameWidth_(frameWidth), mask_(std::move(mask)), before_(before), after_(after) {}

    std::int32_t frame_ = 0;
    std::int32_t frameWidth_ = 0;
    ChangeMask mask_;  // trimmed to the rows with a change
    PixelBounds bounds_;
    std::uint8_t before_ = 0;
    std::uint8_t after_ = 0;
};

}  // namespace zra
