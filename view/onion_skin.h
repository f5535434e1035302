#pragma once
// The onion skin: the frames before and after the current one shown under its pixels in the view,
// so that in-between frames can be drawn against their neighbours. It is drawn into the view's 1:1
// picture only, over an area the paint path has just rendered; frames and exports never see it.

#include <cstdint>

#include "image/bitmap24.h"
#include "sprite/document.h"
#include "view/render.h"

namespace zra {

inline constexpr std::int32_t kMostOnionFrames = 3;
// Colours as palette entries: red | green << 8 | blue << 16.
inline constexpr std::uint32_t kOnionBeforeTint = 0x3030FF;  // reddish, for the frames before
inline constexpr std::uint32_t kOnionAfterTint = 0xFF3030;   // bluish, for the frames after

struct OnionSkin {
    bool shown = false;
    std::int32_t frames = 1;    // frames each way, 1 to kMostOnionFrames
    std::int32_t opacity = 50;  // percent, of the nearest frame; the frame d away shows at opacity / d
};

// A neighbour's colour as the onion skin shows it: half its own colour, half the tint.
std::uint32_t OnionTint(std::uint32_t colour, std::uint32_t tint);

// Draws the skin into area of picture, which shows frame `frame` of doc at 1:1: wherever the frame
// holds index 0, the frames up to skin.frames before and after it that hold another index there are
// blended over the picture's pixel, the farthest first, tinted and at skin.opacity / distance. Index
// 0 of a neighbour shows nothing; frames past either end are left out. Does nothing unless shown.
void DrawOnionSkin(const SpriteDocument& doc, std::int32_t frame, const OnionSkin& skin, Bitmap24& picture,
                   PixelRect area);

}  // namespace zra
