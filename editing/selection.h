#pragma once
// The selection of the picture: a rectangle of the frame, and perhaps a floating piece of pixels
// over it (lifted out of the frame to be moved, or pasted) that is not in the document until it
// is put down. The document so always holds exactly what the history says; the view draws the
// floating piece over the frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editing/frame_patch.h"
#include "editing/pixel_ops.h"

namespace zra {

struct FloatingPiece {
    // Its pixels, shared by the copies of a selection (moving it copies no pixels).
    std::shared_ptr<const IndexPiece> piece;
    // Where its top-left pixel lies now; it may lie partly or wholly off the frame.
    std::int32_t left = 0;
    std::int32_t top = 0;
    // The frame it lies over.
    std::int32_t frame = 0;
    // Where it was lifted from: filled with index 0 when it is put down. Empty for a pasted piece.
    PixelBounds hole;

    PixelBounds Bounds() const {
        return piece ? PixelBounds{left, top, left + piece->width, top + piece->height} : PixelBounds{};
    }
};

struct Selection {
    // The selected rectangle, within the frame; empty when nothing is selected. With a floating
    // piece it is the piece's rectangle, which may reach past the frame.
    PixelBounds area;
    std::optional<FloatingPiece> floating;
    // Index 0 of a floating or pasted piece lets the frame show through (the option beside the
    // tools, off at first). It stays when the selection changes.
    bool zeroClear = false;

    bool Any() const { return !area.Empty(); }
};

// The read-out while a selection is made or moved: its place and size.
std::string SelectionReadout(PixelBounds area);

}  // namespace zra
