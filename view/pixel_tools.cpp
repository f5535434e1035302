#include "view/pixel_tools.h"

#include "platform/format.h"

namespace zra {

FramePoint MouseToFrame(const ViewState& view, std::int32_t x, std::int32_t y) {
    const std::int32_t z = view.ZoomFactor > 0 ? view.ZoomFactor : 1;
    return {x / z + view.ScrollX, y / z + view.ScrollY};
}

std::size_t FrameStart(const SpriteDocument& doc, std::int32_t index) {
    const auto positive = [](std::int32_t v) { return static_cast<std::size_t>(v > 0 ? v : 0); };
    return positive(index) * positive(doc.header.width) * positive(doc.header.height);
}

bool InFrame(const SpriteDocument& doc, std::size_t start, std::int32_t x, std::int32_t y) {
    const SpriteHeader& h = doc.header;
    if (x < 0 || y < 0 || x >= h.width || y >= h.height) return false;
    const std::size_t frameBytes = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height);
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

bool SetPixelWithUndo(SpriteDocument& doc, UndoRing& ring, const CurrentFrameRef& frame, std::int32_t x,
                      std::int32_t y, std::uint8_t index) {
    if (!InFrame(doc, frame.start, x, y)) return false;
    std::uint8_t& pixel = doc.frames.bytes[PixelAddress(doc, frame.start, x, y)];
    if (pixel == index) return false;
    UndoRecord& r = PushUndo(ring);
    r.X = x;
    r.Y = y;
    r.NewIndex = index;
    r.OldIndex = pixel;
    r.Frame = frame.index;
    pixel = index;
    return true;
}

std::string ReadoutText(const SpriteDocument& doc, std::int32_t x, std::int32_t y, std::uint8_t index,
                        bool eyedropper) {
    std::string text = StrPrintf("X: %d, Y: %d Index: %d\r\n", x, y, index);
    if (!eyedropper) return text;
    if (index == 0 || index == 255) return text + "Transparent Color";
    const std::uint32_t e = doc.palette[index];
    return text + StrPrintf("R: %u, G: %u, B:%u", e & 0xFF, (e >> 8) & 0xFF, (e >> 16) & 0xFF);
}

}  // namespace zra
