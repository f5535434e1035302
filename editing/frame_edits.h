#pragma once
// Edits of the pixels of one frame or of a range of frames, made into one command of the history:
// each frame's changed part is kept as a FramePatch (copied before the edit, compared after), or
// for an edit of one index into another as a RecolourPatch, so that undo gives back every pixel
// exactly and a small change costs little memory.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editing/commands.h"
#include "editing/pixel_ops.h"
#include "editing/recolour_patch.h"

namespace zra {

// Frames first .. last, both included, counted from 0.
struct FrameRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool operator==(const FrameRange&) const = default;
};

inline FrameRange OneFrame(std::int32_t frame) { return {frame, frame}; }
FrameRange AllFrames(const SpriteDocument& doc);

// What is wrong with the range for doc, as the user reads it (frames counted from 1, as the frame
// selector shows them); empty when nothing is.
std::string FrameRangeProblem(const SpriteDocument& doc, FrameRange range);

// Runs edit on each frame of the range, in order; what it changed within area (clipped to the
// frame) becomes one FramesCommand. The edit must not change a pixel outside area. Null, with
// nothing run, when the range is not the document's or area misses the frame; null when nothing
// changed.
using FrameEditor = std::function<void(FramePixels pixels, std::int32_t frame)>;
std::unique_ptr<Command> EditFrames(SpriteDocument& doc, FrameRange range, PixelBounds area, const FrameEditor& edit);

// The same for an edit that turns pixels of index `before` within area into `after` (a fill, a
// replace) and marks each one it turns in the mask it is given (over area clipped to the frame):
// one RecolourCommand, nothing copied or compared.
using RecolourEditor = std::function<void(FramePixels pixels, std::int32_t frame, ChangeMask& changed)>;
std::unique_ptr<Command> RecolourFrames(SpriteDocument& doc, FrameRange range, PixelBounds area, std::uint8_t before,
                                        std::uint8_t after, const RecolourEditor& edit);

}  // namespace zra
