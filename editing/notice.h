#pragma once
// What changed in the edit session, as its subscribers are told.

#include <cstdint>

#include "editing/frame_patch.h"

namespace zra {

struct Notice {
    enum What : std::uint32_t {
        kDocument = 1u << 0,      // replaced whole: opened, made new
        kPixels = 1u << 1,        // frame `frame`, within `area`
        kPalette = 1u << 2,
        kHistory = 1u << 3,       // what undo and redo can do, and so the title's mark
        kCurrentFrame = 1u << 4,
        kSequences = 1u << 5,     // rectangles and actions
        kPoints = 1u << 6,        // weapon and shield points of `sequence`'s frame `frame`
        kTool = 1u << 7,
        kGrid = 1u << 8,
        kPen = 1u << 9,
        kPlayback = 1u << 11,     // playback started or stopped, or its interval changed
        kPreview = 1u << 10,      // the composite preview shown or left, another sequence or action chosen
        kSelection = 1u << 12,    // the selected rectangle, the floating piece, its options
        kFrames = 1u << 13,       // frames added, removed or reordered: the count or order differs
        kOnionSkin = 1u << 14,    // the onion skin shown or hidden, or its frames or opacity changed
        kFrameStrip = 1u << 15,   // the frame strip under the view shown or hidden
        kWhereMarks = 1u << 16,   // the palette entry whose pixels the view marks chosen, or none
    };
    Notice() = default;
    Notice(std::uint32_t changed, std::int32_t inFrame = -1, std::int32_t inSequence = -1, PixelBounds inArea = {})
        : what(changed), frame(inFrame), sequence(inSequence), area(inArea) {}

    std::uint32_t what = 0;
    std::int32_t frame = -1;
    std::int32_t sequence = -1;
    PixelBounds area;

    bool Has(What w) const { return (what & w) != 0; }
};

}  // namespace zra
