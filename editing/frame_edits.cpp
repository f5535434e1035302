/*
 * Checks frame ranges against a document and turns a pixel edit over a range into one undoable
 * command. EditFrames copies each frame's clipped area before running the edit, then has
 * FramePatch::FromArea compare that copy with the edited frame. RecolourFrames instead has the
 * edit mark each pixel it turns in a ChangeMask, which becomes a RecolourPatch. Both return null
 * for a range FrameRangeProblem rejects, and when no frame yields a patch.
 */
#include "editing/frame_edits.h"

#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/format.h"

namespace zra {

// With no frames this is {0, -1}, which FrameRangeProblem reports as having no frames.
FrameRange AllFrames(const SpriteDocument& doc) { return {0, doc.header.frameCount - 1}; }

std::string FrameRangeProblem(const SpriteDocument& doc, FrameRange range) {
    // A document of width 0 or less counts as frameless whatever its frame count says. Messages
    // add 1 to each index: range {4, 2} reads "Frame 5 comes after frame 3".
    const std::int32_t count = doc.header.width > 0 ? doc.header.frameCount : 0;
    if (count <= 0) return "There are no frames";
    if (range.first > range.last) {
        return StrPrintf("Frame %d comes after frame %d: give the first frame first", range.first + 1, range.last + 1);
    }
    if (range.first < 0 || range.last >= count) {
        return StrPrintf("Frames %d to %d: the sprite has frames 1 to %d", range.first + 1, range.last + 1, count);
    }
    return {};
}

std::unique_ptr<Command> EditFrames(SpriteDocument& doc, FrameRange range, PixelBounds area, const FrameEditor& edit) {
    if (!FrameRangeProblem(doc, range).empty()) return nullptr;
    std::vector<FramePatch> patches;
    // One frame's area at a time, in one buffer: a range of large frames is never copied whole.
    std::vector<std::uint8_t> before;
    // The loop stops at the first frame whose pixels or clipped area are empty; patches already
    // made still form the command.
    for (std::int32_t frame = range.first; frame <= range.last; ++frame) {
        const FramePixels pixels = FramePixels::Of(doc, frame);
        if (pixels.Empty()) break;
        const PixelBounds part = Intersect(area, pixels.Bounds());
        if (part.Empty()) break;
        const auto width = static_cast<std::size_t>(part.right - part.left);
        // Rows of the copy are packed part-width apart, not frame-width apart, which is the stride
        // FromArea reads before with.
        before.resize(width * static_cast<std::size_t>(part.bottom - part.top));
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            std::memcpy(before.data() + static_cast<std::size_t>(y - part.top) * width, pixels.Row(y) + part.left,
                        width);
        }
        edit(pixels, frame);
        if (auto patch = FramePatch::FromArea(doc, frame, part, before)) patches.push_back(std::move(*patch));
    }
    if (patches.empty()) return nullptr;
    return std::make_unique<FramesCommand>(std::move(patches));
}

std::unique_ptr<Command> RecolourFrames(SpriteDocument& doc, FrameRange range, PixelBounds area, std::uint8_t before,
                                        std::uint8_t after, const RecolourEditor& edit) {
    // Equal indices could turn no pixel, so no edit runs.
    if (!FrameRangeProblem(doc, range).empty() || before == after) return nullptr;
    std::vector<RecolourPatch> patches;
    for (std::int32_t frame = range.first; frame <= range.last; ++frame) {
        const FramePixels pixels = FramePixels::Of(doc, frame);
        if (pixels.Empty()) break;
        const PixelBounds part = Intersect(area, pixels.Bounds());
        if (part.Empty()) break;
        ChangeMask changed(part);
        edit(pixels, frame, changed);
        if (auto patch = RecolourPatch::FromMask(frame, pixels.Width(), std::move(changed), before, after)) {
            patches.push_back(std::move(*patch));
        }
    }
    if (patches.empty()) return nullptr;
    return std::make_unique<RecolourCommand>(std::move(patches));
}

}  // namespace zra
