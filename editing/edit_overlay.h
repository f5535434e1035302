#pragma once
// What the view shows over the frame while pixels are being worked on, drawn onto its 1:1 picture
// and never into the document: a floating piece (its hole as index 0, its pixels over it) and the
// pixels a tool would paint if the mouse were released now.

#include <cstdint>
#include <vector>

#include "editing/selection.h"
#include "image/bitmap24.h"
#include "sprite/document.h"
#include "view/overlay.h"

namespace zra {

// The pixels a tool would paint, all with one index, already clipped to where it may paint.
struct ToolOverlay {
    std::vector<PixelSpan> spans;
    std::uint8_t index = 0;
    bool Empty() const { return spans.empty(); }
};

// Draws the selection's floating piece (when it lies over `frame`) and then the tool's pixels into
// the picture of frame `frame`, in the palette's colours.
void PaintEditOverlay(Bitmap24& picture, const SpriteDocument& doc, std::int32_t frame, const Selection& selection,
                      const ToolOverlay& tool);

// The part of the picture PaintEditOverlay draws on, to be rendered anew from the frame when the
// overlay changes or goes (RenderFramePart).
PixelBounds OverlayArea(std::int32_t frame, const Selection& selection, const ToolOverlay& tool);

}  // namespace zra
