/*
 * Builds and applies FramePatch, the undo record of one frame's changed pixels. Each way in finds,
 * per row, the first and last changed column: Diff compares two pictures of an area, while
 * FromChangedPixels takes a stroke's list of old values. Build turns those columns into bounds and
 * spans, and fills the before and after bytes, packed row after row, through a row reader. Apply
 * walks the same rows in the same order to write one side back.
 */
#include "editing/frame_patch.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zra {

namespace {

std::size_t FrameBytes(const SpriteDocument& doc) {
    // Widened to size_t before multiplying, so a large frame's byte count does not overflow 32
    // bits.
    return static_cast<std::size_t>(doc.header.width) * static_cast<std::size_t>(doc.header.height);
}

// Where two rows of n bytes first and last differ; they differ somewhere. Eight bytes at a time
// over the long equal stretches a large frame has.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    // The rows must differ, so the byte loop below stops inside them. With n = 20 and the first
    // difference at byte 13, bytes 0 to 7 match, the word of bytes 8 to 15 differs, and the byte
    // loop steps k from 8 to 13.
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        if (x != y) break;
    }
    while (a[k] == b[k]) ++k;
    return k;
}

std::size_t LastDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    // Mirrors FirstDifference from the end, one word back at a time. With n = 20 and the last
    // difference at byte 13, the word of bytes 12 to 19 differs at once, the byte loop lowers end
    // from 20 to 14, and 13 is returned.
    std::size_t end = n;
    for (; end >= 8; end -= 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + end - 8, 8);
        std::memcpy(&y, b + end - 8, 8);
        if (x != y) break;
    }
    while (a[end - 1] == b[end - 1]) --end;
    return end - 1;
}

}  // namespace

template <typename ReadRow>
FramePatch FramePatch::Build(std::int32_t frame, std::int32_t width, const std::vector<std::int32_t>& first,
                             const std::vector<std::int32_t>& last, std::int32_t top, ReadRow readRow) {
    FramePatch patch;
    patch.frame_ = frame;
    patch.frameWidth_ = width;
    // A row with first above last has no change. left and right start past any column so changed
    // rows set them; bottom ends one past the last changed row, so trailing unchanged rows fall
    // outside the bounds.
    std::int32_t left = std::numeric_limits<std::int32_t>::max();
    std::int32_t right = 0;
    std::int32_t bottom = top;
    for (std::size_t r = 0; r < first.size(); ++r) {
        if (first[r] > last[r]) continue;
        left = std::min(left, first[r]);
        right = std::max(right, last[r] + 1);
        bottom = top + static_cast<std::int32_t>(r) + 1;
    }
    patch.bounds_ = {left, top, right, bottom};
    const std::size_t rows = static_cast<std::size_t>(bottom - top);
    // Rows without a change keep an empty span; the bounds alone serve when every row is full.
    bool full = true;
    // A row without a change never matches, as first exceeds last while right is above left. Three
    // rows all spanning columns 2 to 5 are full: 12 bytes a side and no span vectors.
    for (std::size_t r = 0; r < rows; ++r) full = full && first[r] == left && last[r] + 1 == right;
    std::size_t total = 0;
    if (full) {
        total = rows * static_cast<std::size_t>(right - left);
    } else {
        patch.spanStart_.resize(rows);
        patch.spanLength_.resize(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            const bool any = first[r] <= last[r];
            patch.spanStart_[r] = any ? first[r] : 0;
            patch.spanLength_[r] = any ? last[r] - first[r] + 1 : 0;
            total += static_cast<std::size_t>(patch.spanLength_[r]);
        }
    }
    patch.before_.resize(total);
    patch.after_.resize(total);
    std::size_t k = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        // before_ and after_ hold the spans back to back in row order, k being the running offset;
        // Apply reads them in this same order.
        const std::int32_t from = full ? left : patch.spanStart_[r];
        const std::int32_t count = full ? right - left : patch.spanLength_[r];
        if (count == 0) continue;
        readRow(top + static_cast<std::int32_t>(r), from, count, patch.before_.data() + k, patch.after_.data() + k);
        k += static_cast<std::size_t>(count);
    }
    return patch;
}

std::optional<FramePatch> FramePatch::Diff(std::int32_t frame, std::int32_t width, PixelBounds area,
                                           const std::uint8_t* before, std::size_t beforeStride,
                                           const std::uint8_t* after, std::size_t afterStride) {
    if (area.Empty()) return std::nullopt;
    const auto n = static_cast<std::size_t>(area.right - area.left);
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> last;
    // top stays -1 until the first changed row, so unchanged rows above it are dropped; unchanged
    // rows after it get the empty span {1, 0} to keep first and last indexed from top.
    std::int32_t top = -1;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::size_t r = static_cast<std::size_t>(y - area.top);
        const std::uint8_t* b = before + r * beforeStride;
        const std::uint8_t* a = after + r * afterStride;
        if (std::memcmp(b, a, n) == 0) {
            if (top >= 0) {
                first.push_back(1);
                last.push_back(0);
            }
            continue;
        }
        if (top < 0) top = y;
        // Columns are kept in frame coordinates, so the offset within the area gains area.left.
        first.push_back(area.left + static_cast<std::int32_t>(FirstDifference(b, a, n)));
        last.push_back(area.left + static_cast<std::int32_t>(LastDifference(b, a, n)));
    }
    if (top < 0) return std::nullopt;
    return Build(frame, width, first, last, top,
                 [&](std::int32_t y, std::int32_t x, std::int32_t count, std::uint8_t* b, std::uint8_t* a) {
                     // Build passes frame coordinates; these turn them back into offsets from each
                     // picture's top-left pixel.
                     const std::size_t r = static_cast<std::size_t>(y - area.top);
                     const std::size_t c = static_cast<std::size_t>(x - area.left);
                     std::memcpy(b, before + r * beforeStride + c, static_cast<std::size_t>(count));
                     std::memcpy(a, after + r * afterStride + c, static_cast<std::size_t>(count));
                 });
}

std::optional<FramePatch> FramePatch::FromFrames(std::int32_t frame, std::int32_t width, std::int32_t height,
                                                 std::span<const std::uint8_t> before,
                                                 std::span<const std::uint8_t> after) {
    const std::size_t w = static_cast<std::size_t>(width);
    // Both pictures are whole frames, so each row starts width bytes after the previous one.
    return Diff(frame, width, {0, 0, width, height}, before.data(), w, after.data(), w);
}

std::optional<FramePatch> FramePatch::FromArea(const SpriteDocument& doc, std::int32_t frame, PixelBounds area,
                                               std::span<const std::uint8_t> before) {
    const std::int32_t width = doc.header.width;
    if (area.Empty() || area.left < 0 || area.top < 0 || area.right > width || area.bottom > doc.header.height ||
        frame < 0 || frame >= doc.header.frameCount) {
        return std::nullopt;
    }
    // The document must hold the whole frame, and before the whole area, before either is read.
    const std::size_t frameBytes = FrameBytes(doc);
    const auto areaWidth = static_cast<std::size_t>(area.right - area.left);
    if (doc.frames.bytes.size() < (static_cast<std::size_t>(frame) + 1) * frameBytes ||
        before.size() < areaWidth * static_cast<std::size_t>(area.bottom - area.top)) {
        return std::nullopt;
    }
    // The area's top-left pixel in the document: with width 64, frame 2 and area left 10, top 5,
    // that is 2 x frameBytes + 5 x 64 + 10. before is packed at the area's width, the document at
    // the frame's.
    const std::uint8_t* pixels = doc.frames.bytes.data() + static_cast<std::size_t>(frame) * frameBytes +
                                 static_cast<std::size_t>(area.top) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(area.left);
    return Diff(frame, width, area, before.data(), areaWidth, pixels, static_cast<std::size_t>(width));
}

std::optional<FramePatch> FramePatch::FromChangedPixels(const SpriteDocument& doc, std::int32_t frame,
                                                        std::span<const std::pair<std::uint32_t, std::uint8_t>> before) {
    if (before.empty()) return std::nullopt;
    const std::int32_t width = doc.header.width;
    const std::uint32_t w = static_cast<std::uint32_t>(width);
    std::int32_t top = std::numeric_limits<std::int32_t>::max();
    std::int32_t bottom = 0;
    for (const auto& [at, value] : before) {
        // Offsets count from the frame's first pixel, so row and column are the quotient and
        // remainder by width.
        const auto y = static_cast<std::int32_t>(at / w);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
    }
    const auto rows = static_cast<std::size_t>(bottom - top);
    // Rows start empty, first above last, so a row with no listed pixel gets no span.
    std::vector<std::int32_t> first(rows, std::numeric_limits<std::int32_t>::max());
    std::vector<std::int32_t> last(rows, -1);
    // The values before, by offset from the bounds' top row; the rest of a span did not change.
    std::vector<std::pair<std::uint32_t, std::uint8_t>> sorted(before.begin(), before.end());
    // Sorting puts the list in offset order, which is row-major order.
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [at, value] : sorted) {
        const std::size_t r = static_cast<std::size_t>(static_cast<std::int32_t>(at / w) - top);
        const auto x = static_cast<std::int32_t>(at % w);
        first[r] = std::min(first[r], x);
        last[r] = std::max(last[r], x);
    }
    const std::uint8_t* pixels = doc.frames.bytes.data() + static_cast<std::size_t>(frame) * FrameBytes(doc);
    auto next = sorted.begin();
    // Build visits the changed spans in offset order, so the sorted list is walked once; every
    // changed pixel of a row lies within its span.
    return Build(frame, width, first, last, top,
                 [&](std::int32_t y, std::int32_t x, std::int32_t count, std::uint8_t* b, std::uint8_t* a) {
                     const std::uint32_t from = static_cast<std::uint32_t>(y) * w + static_cast<std::uint32_t>(x);
                     const std::uint32_t to = from + static_cast<std::uint32_t>(count);
                     // Both sides start as the current bytes; only listed pixels then get their
                     // old value in b. With width 10 and pixels 23 (was 5) and 27 (was 9), row 2
                     // spans columns 3 to 7, from is 23, to is 28, and b[0] = 5, b[4] = 9.
                     std::memcpy(a, pixels + from, static_cast<std::size_t>(count));
                     std::memcpy(b, pixels + from, static_cast<std::size_t>(count));
                     for (; next != sorted.end() && next->first < to; ++next) b[next->first - from] = next->second;
                 });
}

void FramePatch::Apply(SpriteDocument& doc, bool undo) const {
    // A patch is written only into a document of the width it was made for that still holds its
    // frame and rows.
    if (doc.header.width != frameWidth_ || frame_ < 0 || frame_ >= doc.header.frameCount ||
        bounds_.bottom > doc.header.height) {
        return;
    }
    const std::size_t frameBytes = FrameBytes(doc);
    if (doc.frames.bytes.size() < (static_cast<std::size_t>(frame_) + 1) * frameBytes) return;
    std::uint8_t* pixels = doc.frames.bytes.data() + static_cast<std::size_t>(frame_) * frameBytes;
    const std::vector<std::uint8_t>& values = undo ? before_ : after_;
    // Empty span vectors mean every row covers the full bounds width; a row with span length 0
    // copies nothing.
    const bool full = spanStart_.empty();
    std::size_t k = 0;
    for (std::int32_t y = bounds_.top; y < bounds_.bottom; ++y) {
        const auto r = static_cast<std::size_t>(y - bounds_.top);
        const std::int32_t from = full ? bounds_.left : spanStart_[r];
        const std::int32_t count = full ? bounds_.right - bounds_.left : spanLength_[r];
        std::copy_n(values.data() + k, count,
                    pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(frameWidth_) + static_cast<std::size_t>(from));
        k += static_cast<std::size_t>(count);
    }
}

std::size_t FramePatch::Bytes() const {
    // Capacities, not sizes, since that is what the vectors hold allocated.
    return sizeof(*this) + before_.capacity() + after_.capacity() +
           (spanStart_.capacity() + spanLength_.capacity()) * sizeof(std::int32_t);
}

}  // namespace zra
