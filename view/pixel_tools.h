#pragma once
// The pixel tools' work on the document, without any window: which frame pixel a paint box point
// shows, reading and writing pixels of the current frame into the edit history, the pixels of a
// pen line, and the read-out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sprite/document.h"
#include "sprite/document.h"
#include "view/view_state.h"

namespace zra {

struct FramePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const FramePoint&) const = default;
};

// The picture pixel under paint box point (x, y). Points left of or above the box (a drag may
// leave it) lie on the pixels before the scroll origin.
FramePoint MouseToFrame(const ViewState& view, std::int32_t x, std::int32_t y);

// The current frame: where it starts in the FrameBuffer and its index.
struct CurrentFrameRef {
    std::size_t start = 0;
    std::int32_t index = 0;
};

// Where frame index starts in the FrameBuffer (a negative index or size counts as 0); whether
// the frame lies inside the buffer is InFrame's question.
std::size_t FrameStart(const SpriteDocument& doc, std::int32_t index);

// True when (x, y) is a pixel of the frame at start and the frame lies inside the FrameBuffer.
// The tools ignore every other point, as a stroke dragged off the view can give any point.
bool InFrame(const SpriteDocument& doc, std::size_t start, std::int32_t x, std::int32_t y);

std::size_t PixelAddress(const SpriteDocument& doc, std::size_t start, std::int32_t x, std::int32_t y);

// The index at (x, y) of the current frame, or nothing outside it.
std::optional<std::uint8_t> GetFramePixel(const SpriteDocument& doc, std::size_t start, std::int32_t x,
                                          std::int32_t y);

// The pixels of the line from `from` to `to`, both included, in order: one a step along the longer
// side, so that a fast drag of the pen leaves no gaps.
std::vector<FramePoint> LinePoints(FramePoint from, FramePoint to);

// "X: %d, Y: %d Index: %d\r\n", followed with the eyedropper by "Transparent Color" for index 0 or
// 255 and by "R: %d, G: %d, B:%d" otherwise.
std::string ReadoutText(const SpriteDocument& doc, std::int32_t x, std::int32_t y, std::uint8_t index,
                        bool eyedropper);

}  // namespace zra
