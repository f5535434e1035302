#pragma once
// The drawing operations on one frame's palette indices: lines, rectangles, flood fill, one index
// replaced by another, pieces copied and pasted, flips and quarter turns. They work on indices
// only, never on colours, and each within a clip rectangle (the frame, or the selection within
// it): no pixel outside it is read for a decision or written.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "editing/frame_patch.h"
#include "editing/recolour_patch.h"
#include "sprite/document.h"
#include "view/overlay.h"
#include "view/pixel_tools.h"

namespace zra {

// One frame's indices in place: width x height, rows from the top. Empty when the document does
// not hold the frame whole.
class FramePixels {
public:
    FramePixels() = default;
    FramePixels(std::uint8_t* data, std::int32_t width, std::int32_t height)
        : data_(data), width_(width), height_(height) {}
    static FramePixels Of(SpriteDocument& doc, std::int32_t frame);

    bool Empty() const { return data_ == nullptr || width_ <= 0 || height_ <= 0; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    PixelBounds Bounds() const { return {0, 0, width_, height_}; }
    std::uint8_t* Row(std::int32_t y) const {
        return data_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint8_t& At(std::int32_t x, std::int32_t y) const { return Row(y)[x]; }

private:
    std::uint8_t* data_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

// The rectangle with corners a and b, both included.
PixelBounds BoundsOfCorners(FramePoint a, FramePoint b);
PixelBounds Intersect(PixelBounds a, PixelBounds b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelBounds Unite(PixelBounds a, PixelBounds b);
bool Contains(PixelBounds bounds, FramePoint p);
PixelBounds Moved(PixelBounds bounds, std::int32_t dx, std::int32_t dy);

// The end of a line from `from` towards `to` kept to the nearest of the eight directions that are
// 45 degrees apart: along the row or column when to lies within 22.5 degrees of it, else on the
// diagonal, as far as the longer of to's offsets.
FramePoint SnapTo45(FramePoint from, FramePoint to);

// The pixels of a shape as row spans, in order of rows. The line is LinePoints' line.
std::vector<PixelSpan> LineSpans(FramePoint from, FramePoint to);
// The rectangle with corners a and b (both included): its one-pixel outline, or all of it.
std::vector<PixelSpan> RectangleSpans(FramePoint a, FramePoint b, bool filled);
// The parts of the spans inside clip.
std::vector<PixelSpan> ClipSpans(std::span<const PixelSpan> spans, PixelBounds clip);
// The smallest rectangle holding the spans.
PixelBounds SpanBounds(std::span<const PixelSpan> spans);

// Sets the spans' pixels within clip (and the frame) to index.
void DrawSpans(FramePixels frame, std::span<const PixelSpan> spans, PixelBounds clip, std::uint8_t index);

// Sets to index the pixels of seed's index that are connected to seed through their edges (with
// eightConnected through their corners as well) without leaving clip. A seed outside clip, or of
// the index already, changes nothing. Returns the bounds of the pixels set; marks each in changed
// when given (its area holding clip).
PixelBounds FloodFill(FramePixels frame, FramePoint seed, std::uint8_t index, bool eightConnected, PixelBounds clip,
                      ChangeMask* changed = nullptr);

// Every pixel of index `from` within clip becomes `to`. Returns how many changed; marks each in
// changed when given (its area starting at clip's left edge within the frame).
std::int64_t ReplaceIndex(FramePixels frame, PixelBounds clip, std::uint8_t from, std::uint8_t to,
                          ChangeMask* changed = nullptr);

// A rectangle of indices, rows from the top, with the place in its frame it was taken from
// (a paste puts it back there).
struct IndexPiece {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    PixelBounds Bounds() const { return {left, top, left + width, top + height}; }
    std::uint8_t At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    bool operator==(const IndexPiece&) const = default;
};

// The pixels of area within the frame, with their place.
IndexPiece CopyPiece(FramePixels frame, PixelBounds area);
IndexPiece CopyPiece(const SpriteDocument& doc, std::int32_t frame, PixelBounds area);
// Writes the piece with its top-left pixel at (left, top), only within clip (and the frame); with
// zeroClear its index 0 leaves the frame's pixel as it is.
void PastePiece(FramePixels frame, const IndexPiece& piece, std::int32_t left, std::int32_t top, PixelBounds clip,
                bool zeroClear);
void FillArea(FramePixels frame, PixelBounds area, std::uint8_t index);

enum class PieceTransform { FlipHorizontal, FlipVertical, RotateClockwise, RotateHalf, RotateCounterClockwise };

// The piece flipped or turned; its place is that of TransformedArea.
IndexPiece TransformPiece(const IndexPiece& piece, PieceTransform transform);
// Where a piece lying on area lies once flipped or turned: flips and the half turn keep the place;
// a quarter turn swaps width and height about the same centre, rounded towards the top-left when
// the difference of the sides is odd (so a turn and its opposite may leave the piece one pixel
// from where it was).
PixelBounds TransformedArea(PixelBounds area, PieceTransform transform);
// Turns or flips the pixels of area (within the frame) in place. A quarter turn of a rectangle
// that is not square lays the turned piece centred on the old one, clipped to the frame, and
// fills with index 0 what the old rectangle held outside it. Returns the turned piece's rectangle
// within the frame.
PixelBounds TransformArea(FramePixels frame, PixelBounds area, PieceTransform transform);

}  // namespace zra
