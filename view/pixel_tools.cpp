/*
 * Maps paint box points to frame pixels and reads palette indices from the FrameBuffer, where
 * frame i takes width x height bytes from i x width x height, rows top to bottom. InFrame guards
 * every read: GetFramePixel checks it before calling PixelAddress, which checks nothing itself.
 * LinePoints fills the gaps between successive pen points, and ReadoutText builds the status text.
 */
#include "view/pixel_tools.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/format.h"

namespace zra {

FramePoint MouseToFrame(const ViewState& view, std::int32_t x, std::int32_t y) {
    const std::int64_t z = view.zoomFactor > 0 ? view.zoomFactor : 1;
    // Rounded down, so a point just left of or above the box is the pixel before the scroll
    // origin, not the first one shown.
    const auto along = [z](std::int32_t v, std::int32_t scroll) {
        // Example with zoom 4: v 5 gives 1; v -1 and v -4 give -1; v -5 gives -2, the floor of -5
        // / 4. The result is clamped because adding the scroll can leave the 32-bit range.
        const std::int64_t pixel = (v >= 0 ? v / z : -((-std::int64_t{v} + z - 1) / z)) + scroll;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(pixel, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    };
    return {along(x, view.scrollX), along(y, view.scrollY)};
}

std::size_t FrameStart(const SpriteDocument& doc, std::int32_t index) {
    const auto positive = [](std::int32_t v) { return static_cast<std::size_t>(v > 0 ? v : 0); };
    return positive(index) * positive(doc.header.width) * positive(doc.header.height);
}

bool InFrame(const SpriteDocument& doc, std::size_t start, std::int32_t x, std::int32_t y) {
    const SpriteHeader& h = doc.header;
    if (x < 0 || y < 0 || x >= h.width || y >= h.height) return false;
    const std::size_t frameBytes = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
    // Written as a subtraction so start + frameBytes is never formed and cannot wrap: the frame
    // must end at or before the buffer's end.
    return start <= doc.frames.bytes.size() && frameBytes <= doc.frames.bytes.size() - start;
}

std::size_t PixelAddress(const SpriteDocument& doc, std::size_t start, std::int32_t x, std::int32_t y) {
    return start + static_cast<std::size_t>(y) * static_cast<std::size_t>(doc.header.width) + static_cast<std::size_t>(x);
}

std::optional<std::uint8_t> GetFramePixel(const SpriteDocument& doc, std::size_t start, std::int32_t x,
                                          std::int32_t y) {
    if (!InFrame(doc, start, x, y)) return std::nullopt;
    return doc.frames.bytes[PixelAddress(doc, start, x, y)];
}

std::vector<FramePoint> LinePoints(FramePoint from, FramePoint to) {
    const std::int64_t dx = std::abs(std::int64_t{to.x} - from.x);
    // dy is kept negative so a single error term covers every direction. Example (0,0) to (3,1):
    // error starts at 2 and the points are (0,0), (1,0), (2,1), (3,1), max(dx, -dy) + 1 = 4 of
    // them as reserved.
    const std::int64_t dy = -std::abs(std::int64_t{to.y} - from.y);
    const std::int32_t sx = from.x < to.x ? 1 : -1;
    const std::int32_t sy = from.y < to.y ? 1 : -1;
    std::vector<FramePoint> points;
    points.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    std::int64_t error = dx + dy;
    FramePoint p = from;
    for (;;) {
        points.push_back(p);
        if (p == to) break;
        const std::int64_t twice = 2 * error;
        // When both tests pass, the step is diagonal and moves x and y together.
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
    return points;
}

std::string ReadoutText(const SpriteDocument& doc, std::int32_t x, std::int32_t y, std::uint8_t index,
                        bool eyedropper) {
    std::string text = StrPrintf("X: %d, Y: %d Index: %d\r\n", x, y, index);
    if (!eyedropper) return text;
    // Indices 0 and 255 are reported as transparent, with no colour; otherwise the palette entry's
    // low byte is shown as red, then green, then blue.
    if (index == 0 || index == 255) return text + "Transparent Color";
    const std::uint32_t e = doc.palette[index];
    return text + StrPrintf("R: %u, G: %u, B:%u", e & 0xFF, (e >> 8) & 0xFF, (e >> 16) & 0xFF);
}

}  // namespace zra
