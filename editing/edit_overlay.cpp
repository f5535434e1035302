/*
 * Draws the selection's floating piece and the tool's pending pixels onto a frame's picture, and
 * gives the rectangle those draws can touch so the caller can render that part afresh when the
 * overlay changes.
 */
#include "editing/edit_overlay.h"

#include "editing/pixel_ops.h"

namespace zra {

void PaintEditOverlay(Bitmap24& picture, const SpriteDocument& doc, std::int32_t frame, const Selection& selection,
                      const ToolOverlay& tool) {
    if (selection.floating && selection.floating->frame == frame) {
        const FloatingPiece& f = *selection.floating;
        const PixelBounds hole = f.hole;
        std::vector<PixelSpan> holeSpans;
        // The hole is a whole rectangle, so it becomes one span per row and is painted with
        // palette entry 0's colour before the piece goes over it.
        for (std::int32_t y = hole.top; y < hole.bottom; ++y) holeSpans.push_back({y, hole.left, hole.right});
        PaintSpans(picture, holeSpans, doc.palette[0]);
        PaintIndices(picture, f.left, f.top, f.piece->width, f.piece->height, f.piece->pixels, doc.palette,
                     selection.zeroClear);
    }
    PaintSpans(picture, tool.spans, doc.palette[tool.index]);
}

PixelBounds OverlayArea(std::int32_t frame, const Selection& selection, const ToolOverlay& tool) {
    PixelBounds area = SpanBounds(tool.spans);
    if (selection.floating && selection.floating->frame == frame) {
        area = Unite(area, Unite(selection.floating->hole, selection.floating->Bounds()));
    }
    return area;
}

}  // namespace zra
