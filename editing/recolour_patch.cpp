/*
 * Records a recolour of one index into another as a bitmask. ChangeMask is marked row by row while
 * an edit runs. FromMask trims it to the changed rows and measures the changed rectangle. Apply
 * writes one stored index into every marked pixel. Bit k of byte j in a mask row stands for pixel
 * area.left + 8j + k, least significant bit first, and undo and redo differ only in which index
 * Apply writes.
 */
#include "editing/recolour_patch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace zra {

// An empty area gives way to default bounds before the sizes are taken. The stride rounds the
// width up to whole bytes: a width of 10 needs 2 bytes a row.
ChangeMask::ChangeMask(PixelBounds area) : area_(area.Empty() ? PixelBounds{} : area) {
    stride_ = (static_cast<std::size_t>(area_.right - area_.left) + 7) / 8;
    bits_.assign(stride_ * static_cast<std::size_t>(area_.bottom - area_.top), 0);
}

// The run must lie within the area: Row and the byte offsets assume it.
void ChangeMask::MarkRun(std::int32_t y, std::int32_t left, std::int32_t right) {
    if (right <= left) return;
    std::uint8_t* row = bits_.data() + Row(y);
    const auto from = static_cast<std::size_t>(left - area_.left);
    const auto to = static_cast<std::size_t>(right - area_.left);  // excluded
    const std::size_t firstByte = from / 8;
    const std::size_t lastByte = (to - 1) / 8;
    // head keeps the bits from the run's first pixel up, tail those up to its last. From 3 to 13
    // gives byte 0 with head 0xF8 and byte 1 with tail 0x1F (pixels 8 to 12). A run within one
    // byte, 2 to 5, takes 0xFC & 0x1F = 0x1C.
    const auto head = static_cast<std::uint8_t>(0xFF << (from % 8));
    const auto tail = static_cast<std::uint8_t>(0xFF >> (7 - (to - 1) % 8));
    if (firstByte == lastByte) {
        row[firstByte] |= head & tail;
        return;
    }
    row[firstByte] |= head;
    // Only the bytes strictly between the ends are filled; there are none when the ends are
    // adjacent.
    std::memset(row + firstByte + 1, 0xFF, lastByte - firstByte - 1);
    row[lastByte] |= tail;
}

bool ChangeMask::Marked(std::int32_t x, std::int32_t y) const {
    if (x < area_.left || x >= area_.right || y < area_.top || y >= area_.bottom) return false;
    const auto at = static_cast<std::size_t>(x - area_.left);
    return (bits_[Row(y) + at / 8] >> (at % 8)) & 1;
}

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kHigh = 0x8080808080808080;

// Sets the pixels out[k] whose bit k of bits is set to value; only the first `room` pixels exist.
inline void SetMarked(std::uint8_t* out, unsigned bits, std::uint8_t value, std::size_t room) {
    if (bits == 0) return;
    if (bits == 0xFF && room >= 8) {
        std::memset(out, value, 8);
        return;
    }
    // Near the area's right edge, bits past room are skipped so no pixel beyond the row's part is
    // written.
    if (room < 8) {
        for (; bits != 0; bits &= bits - 1) {
            const auto x = static_cast<std::size_t>(std::countr_zero(bits));
            if (x < room) out[x] = value;
        }
        return;
    }
    // Bit k to all of byte k: the byte of bit k kept in byte k, then every byte not 0 made 0xFF.
    const std::uint64_t spread = (bits * kEveryByte) & 0x8040201008040201;
    // Each byte of spread is 0 or one bit. Adding 0x7F to its low seven bits sets bit 7 when any
    // is set, and OR with spread catches byte 7, whose bit is bit 7 itself; no byte carries into
    // the next. Shifted down and times 0xFF this gives 0xFF per marked byte: bits 0b101 selects
    // bytes 0 and 2.
    const std::uint64_t select = (((((spread & kLow7) + kLow7) | spread) & kHigh) >> 7) * 0xFF;
    std::uint64_t v = 0;
    std::memcpy(&v, out, 8);
    v = (v & ~select) | ((kEveryByte * value) & select);
    std::memcpy(out, &v, 8);
}

}  // namespace

std::optional<RecolourPatch> RecolourPatch::FromMask(std::int32_t frame, std::int32_t frameWidth, ChangeMask mask,
                                                     std::uint8_t before, std::uint8_t after) {
    const std::size_t stride = mask.stride_;
    const std::int32_t rows = mask.area_.bottom - mask.area_.top;
    const auto rowEmpty = [&](std::int32_t r) {
        const std::uint8_t* row = mask.bits_.data() + static_cast<std::size_t>(r) * stride;
        return std::all_of(row, row + stride, [](std::uint8_t b) { return b == 0; });
    };
    std::int32_t first = 0;
    while (first < rows && rowEmpty(first)) ++first;
    // No marked row gives no patch; past this, row first is marked, so the downward search for
    // last stops there at the latest.
    if (first == rows) return std::nullopt;
    std::int32_t last = rows - 1;
    while (rowEmpty(last)) --last;
    // The columns of the first and last marked bits of all rows.
    std::size_t lowBit = stride * 8;
    std::size_t highBit = 0;
    for (std::int32_t r = first; r <= last; ++r) {
        const std::uint8_t* row = mask.bits_.data() + static_cast<std::size_t>(r) * stride;
        for (std::size_t k = 0; k < stride; ++k) {
            if (row[k] == 0) continue;
            // The lowest pixel of a row's first nonzero byte, and below the highest of its last:
            // byte 1 = 0x10 gives 8 + 7 - 3 = 12.
            lowBit = std::min(lowBit, k * 8 + static_cast<std::size_t>(std::countr_zero(row[k])));
            break;
        }
        for (std::size_t k = stride; k-- > 0;) {
            if (row[k] == 0) continue;
            highBit = std::max(highBit, k * 8 + 7 - static_cast<std::size_t>(std::countl_zero(row[k])));
            break;
        }
    }
    // Only the rows with a change are kept.
    mask.bits_.erase(mask.bits_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(last + 1) * stride),
                     mask.bits_.end());
    // The tail is erased first so the head's offset, counted from the start, still holds. Columns
    // are not trimmed, so stride and Row stay valid with the new top; shrinking matters because
    // Bytes counts capacity.
    mask.bits_.erase(mask.bits_.begin(),
                     mask.bits_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(first) * stride));
    mask.bits_.shrink_to_fit();
    const PixelBounds area = mask.area_;
    mask.area_ = {area.left, area.top + first, area.right, area.top + last + 1};
    RecolourPatch patch(frame, frameWidth, std::move(mask), before, after);
    // bounds_ narrows the columns too, from lowBit and highBit, while the mask keeps the full
    // width.
    patch.bounds_ = {area.left + static_cast<std::int32_t>(lowBit), area.top + first,
                     area.left + static_cast<std::int32_t>(highBit) + 1, area.top + last + 1};
    return patch;
}

void RecolourPatch::Apply(SpriteDocument& doc, bool undo) const {
    const PixelBounds area = mask_.area_;
    if (doc.header.width != frameWidth_ || frame_ < 0 || frame_ >= doc.header.frameCount ||
        area.bottom > doc.header.height || area.right > frameWidth_) {
        return;
    }
    const std::size_t frameBytes =
        static_cast<std::size_t>(doc.header.width) * static_cast<std::size_t>(doc.header.height);
    if (doc.frames.bytes.size() < (static_cast<std::size_t>(frame_) + 1) * frameBytes) return;
    const std::uint8_t value = undo ? before_ : after_;
    const std::size_t stride = mask_.stride_;
    const auto width = static_cast<std::size_t>(area.right - area.left);
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        std::uint8_t* out = doc.frames.bytes.data() + static_cast<std::size_t>(frame_) * frameBytes +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(frameWidth_) +
                            static_cast<std::size_t>(area.left);
        const std::uint8_t* bits = mask_.bits_.data() + mask_.Row(y);
        std::size_t k = 0;
        // Sixty-four pixels at a time where a fill leaves long runs of marked or unmarked pixels.
        for (; k + 8 <= stride; k += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bits + k, 8);
            if (word == 0) continue;
            // All 64 bits set; since bits past the area's right edge stay 0, all 64 pixels lie
            // inside it.
            if (word == ~std::uint64_t{0}) {
                std::memset(out + k * 8, value, 64);
                continue;
            }
            // room is width - b * 8, at least 1 because b is below stride; SetMarked clips the
            // last byte.
            for (std::size_t b = k; b < k + 8; ++b) SetMarked(out + b * 8, bits[b], value, width - b * 8);
        }
        for (; k < stride; ++k) SetMarked(out + k * 8, bits[k], value, width - k * 8);
    }
}

}  // namespace zra
