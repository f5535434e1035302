#pragma once
// The changed part of one frame, before and after, kept compactly for the undo history: for each
// row of the changed bounds the span from its first to its last changed pixel, or, when every
// span is as wide as the bounds, the bounds alone. A change of every pixel of a frame so costs 2
// bytes a pixel and a thin diagonal stroke a few bytes a row.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "sprite/document.h"

namespace zra {

// A rectangle of a frame's pixels; right and bottom exclusive.
struct PixelBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelBounds&) const = default;
};

class FramePatch {
public:
    // The difference of two pictures of one frame (width x height, row after row); nothing when
    // they are the same.
    static std::optional<FramePatch> FromFrames(std::int32_t frame, std::int32_t width, std::int32_t height,
                                                std::span<const std::uint8_t> before,
                                                std::span<const std::uint8_t> after);
    // The difference within area of frame `frame` of doc, which holds the change already: before
    // holds the area's pixels as they were, row after row. Nothing when nothing changed, or when
    // doc does not hold the frame or the area whole.
    static std::optional<FramePatch> FromArea(const SpriteDocument& doc, std::int32_t frame, PixelBounds area,
                                              std::span<const std::uint8_t> before);
    // The pixels a stroke changed in frame `frame` of doc, which holds them changed already:
    // `before` gives each changed pixel's offset in the frame and its value before, once each.
    // Nothing when the list is empty.
    static std::optional<FramePatch> FromChangedPixels(const SpriteDocument& doc, std::int32_t frame,
                                                       std::span<const std::pair<std::uint32_t, std::uint8_t>> before);

    // Writes the before (undo) or after side into doc's frame. A frame or bounds that doc does not
    // have (its size changed since) is left alone.
    void Apply(SpriteDocument& doc, bool undo) const;

    std::int32_t Frame() const { return frame_; }
    PixelBounds Bounds() const { return bounds_; }
    // What the patch holds in memory.
    std::size_t Bytes() const;

private:
    FramePatch() = default;
    // Rows top..bottom-1 of the bounds, each with its span [first, last]; fills before_ and after_
    // through readRow(y, x, count, before, after), which copies count pixels of row y from x on.
    template <typename ReadRow>
    static FramePatch Build(std::int32_t frame, std::int32_t width, const std::vector<std::int32_t>& first,
                            const std::vector<std::int32_t>& last, std::int32_t top, ReadRow readRow);
    // The difference of two pictures of area, each given by its top-left pixel and the bytes from
    // one row to the next.
    static std::optional<FramePatch> Diff(std::int32_t frame, std::int32_t width, PixelBounds area,
                                          const std::uint8_t* before, std::size_t beforeStride,
                                          const std::uint8_t* after, std::size_t afterStride);

    std::int32_t frame_ = 0;
    std::int32_t frameWidth_ = 0;
    PixelBounds bounds_;
    // Per row of the bounds: where its span starts and how long it is; both empty when every span
    // is the bounds' width.
    std::vector<std::int32_t> spanStart_;
    std::vector<std::int32_t> spanLength_;
    std::vector<std::uint8_t> before_;
    std::vector<std::uint8_t> after_;
};

}  // namespace zra
