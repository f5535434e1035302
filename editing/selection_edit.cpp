/*
 * Carries out selection commands on an EditSession. Document edits are built by EditFrames or
 * RecolourFrames and recorded as single steps, while lifting, moving and dropping a floating piece
 * only replace the session's selection. Plain and Floating build each new selection and copy
 * zeroClear from the current one, so the option survives every change. SelectArea, Deselect, the
 * two pastes, PaintArea (and so FillAt), ReplaceIndexInFrames and TransformSelection, unless it
 * turns the piece itself, put a floating piece down first as a step of its own.
 */
#include "editing/selection_edit.h"

#include <memory>
#include <utility>

#include "platform/format.h"

namespace zra {

namespace {

PixelBounds FrameBoundsOf(const SpriteDocument& doc) { return {0, 0, doc.header.width, doc.header.height}; }

// The selection with area and no floating piece, the option kept.
Selection Plain(const EditSession& session, PixelBounds area) {
    // zeroClear comes from the current selection so the option outlives the change.
    return {area, std::nullopt, session.CurrentSelection().zeroClear};
}

// The selection of the floating piece, the option kept.
Selection Floating(const EditSession& session, FloatingPiece f) {
    // The area is the piece's rectangle wherever it lies, so it may reach past the frame.
    const PixelBounds area = f.Bounds();
    return {area, std::move(f), session.CurrentSelection().zeroClear};
}

Selection Floating(const EditSession& session, IndexPiece piece, std::int32_t left, std::int32_t top,
                   std::int32_t frame, PixelBounds hole) {
    return Floating(session, {std::make_shared<const IndexPiece>(std::move(piece)), left, top, frame, hole});
}

void RecordEdit(EditSession& session, std::unique_ptr<Command> command) {
    if (command) session.Record(std::move(command));
}

}  // namespace

// Width and height come from the edges: area {2, 3, 12, 8} reads "Selection X: 2, Y: 3 W: 10, H:
// 5".
std::string SelectionReadout(PixelBounds area) {
    return StrPrintf("Selection X: %d, Y: %d W: %d, H: %d", area.left, area.top, area.right - area.left,
                     area.bottom - area.top);
}

void SelectArea(EditSession& session, PixelBounds area) {
    // A floating piece goes down as its own step before the selection is replaced; the new area is
    // clipped to the frame.
    PutDownFloating(session);
    session.SetSelection(Plain(session, Intersect(area, FrameBoundsOf(session.model.document))));
}

void SelectAll(EditSession& session) { SelectArea(session, FrameBoundsOf(session.model.document)); }

void Deselect(EditSession& session) {
    PutDownFloating(session);
    // An already empty selection is left as it is rather than set again.
    if (session.CurrentSelection().Any()) session.SetSelection(Plain(session, {}));
}

void SetZeroClear(EditSession& session, bool zeroClear) {
    Selection s = session.CurrentSelection();
    if (s.zeroClear == zeroClear) return;
    s.zeroClear = zeroClear;
    session.SetSelection(std::move(s));
}

bool LiftSelection(EditSession& session, std::int32_t frame) {
    const Selection& now = session.CurrentSelection();
    if (now.floating || !now.Any()) return false;
    // Only pixels are copied, so the document is unchanged; the hole is the copy's rectangle,
    // where the pixels came from. An empty copy lifts nothing.
    IndexPiece piece = CopyPiece(FramePixels::Of(session.model.document, frame), now.area);
    if (piece.Empty()) return false;
    const PixelBounds hole = piece.Bounds();
    session.SetSelection(Floating(session, std::move(piece), hole.left, hole.top, frame, hole));
    return true;
}

bool MoveSelection(EditSession& session, std::int32_t frame, std::int32_t dx, std::int32_t dy) {
    // The first move lifts the selection; later moves only shift the piece, and Floating
    // recomputes the area from its new place.
    if (!session.CurrentSelection().floating && !LiftSelection(session, frame)) return false;
    FloatingPiece f = *session.CurrentSelection().floating;
    f.left += dx;
    f.top += dy;
    session.SetSelection(Floating(session, std::move(f)));
    return true;
}

bool PutDownFloating(EditSession& session) {
    if (!session.CurrentSelection().floating) return false;
    // s is a copy, so f and its piece stay valid through Record and SetSelection.
    const Selection s = session.CurrentSelection();
    const FloatingPiece& f = *s.floating;
    SpriteDocument& doc = session.model.document;
    const bool zeroClear = s.zeroClear;
    // One step covers the hole and the piece's place. The hole is filled first so the piece wins
    // where it overlaps it; the paste is clipped to the frame and, with zeroClear, leaves index 0
    // out.
    RecordEdit(session,
               EditFrames(doc, OneFrame(f.frame), Unite(f.hole, f.Bounds()), [&](FramePixels pixels, std::int32_t) {
                   FillArea(pixels, f.hole, 0);
                   PastePiece(pixels, *f.piece, f.left, f.top, pixels.Bounds(), zeroClear);
               }));
    // A piece moved wholly off the frame leaves nothing selected. True is returned even when no
    // step was recorded.
    session.SetSelection(Plain(session, Intersect(f.Bounds(), FrameBoundsOf(doc))));
    return true;
}

bool DropFloating(EditSession& session) {
    const Selection& now = session.CurrentSelection();
    if (!now.floating) return false;
    // A lifted piece's hole is where it came from; a pasted piece's hole is empty, so nothing
    // stays selected. The document was never changed, so nothing needs undoing.
    session.SetSelection(Plain(session, now.floating->hole));
    return true;
}

bool DeleteSelection(EditSession& session, std::int32_t frame) {
    const Selection s = session.CurrentSelection();
    if (!s.Any()) return false;
    if (s.floating) {
        // The piece's own frame is edited, not frame; its pixels were never in the document, so
        // only the hole is cleared and the selection becomes it.
        const FloatingPiece& f = *s.floating;
        // A pasted piece has no hole: it is just gone.
        RecordEdit(session, EditFrames(session.model.document, OneFrame(f.frame), f.hole,
                                       [&](FramePixels pixels, std::int32_t) { FillArea(pixels, f.hole, 0); }));
        session.SetSelection(Plain(session, f.hole));
        return true;
    }
    // Without a floating piece the selection stays, now filled with index 0.
    RecordEdit(session, EditFrames(session.model.document, OneFrame(frame), s.area,
                                   [&](FramePixels pixels, std::int32_t) { FillArea(pixels, s.area, 0); }));
    return true;
}

std::optional<IndexPiece> CopySelection(const EditSession& session, std::int32_t frame) {
    const Selection& s = session.CurrentSelection();
    if (!s.Any()) return std::nullopt;
    if (s.floating) {
        // The copy carries the place the piece floats at now, not where it was lifted from.
        IndexPiece piece = *s.floating->piece;
        piece.left = s.floating->left;
        piece.top = s.floating->top;
        return piece;
    }
    IndexPiece piece = CopyPiece(session.model.document, frame, s.area);
    if (piece.Empty()) return std::nullopt;
    return piece;
}

std::optional<IndexPiece> CutSelection(EditSession& session, std::int32_t frame) {
    std::optional<IndexPiece> piece = CopySelection(session, frame);
    // Delete runs only when there was something to copy.
    if (piece) DeleteSelection(session, frame);
    return piece;
}

void PasteFloating(EditSession& session, std::int32_t frame, IndexPiece piece) {
    PutDownFloating(session);
    if (piece.Empty()) return;
    std::int32_t left = piece.left;
    std::int32_t top = piece.top;
    // A piece that would not touch the frame at its place goes to the top-left corner: a 10 x 10
    // piece at (500, 500) over a 64 x 64 frame floats at (0, 0).
    if (Intersect(piece.Bounds(), FrameBoundsOf(session.model.document)).Empty()) left = top = 0;
    // The empty hole marks the piece as pasted: dropping it forgets it and deleting it clears
    // nothing.
    session.SetSelection(Floating(session, std::move(piece), left, top, frame, {}));
    session.SetTool(ToolKind::Marquee);
}

bool PasteIntoFrames(EditSession& session, const IndexPiece& piece, std::int32_t left, std::int32_t top,
                     FrameRange range) {
    PutDownFloating(session);
    if (piece.Empty()) return false;
    const bool zeroClear = session.CurrentSelection().zeroClear;
    // The edit is limited to the piece's rectangle; each frame clips the paste to itself.
    const PixelBounds place{left, top, left + piece.width, top + piece.height};
    auto command = EditFrames(session.model.document, range, place, [&](FramePixels pixels, std::int32_t) {
        PastePiece(pixels, piece, left, top, pixels.Bounds(), zeroClear);
    });
    if (!command) return false;
    session.Record(std::move(command));
    return true;
}

bool TransformSelection(EditSession& session, PieceTransform transform, FrameRange range) {
    const Selection& now = session.CurrentSelection();
    // The piece is turned where it floats only when the range is its frame alone; otherwise it is
    // put down and the frames themselves are transformed.
    if (now.floating && range == OneFrame(now.floating->frame)) {
        const FloatingPiece& f = *now.floating;
        IndexPiece placed = *f.piece;
        // The piece gets its floating place so the transformed copy's left and top tell where it
        // now lies; the hole is kept.
        placed.left = f.left;
        placed.top = f.top;
        IndexPiece turned = TransformPiece(placed, transform);
        const std::int32_t left = turned.left;
        const std::int32_t top = turned.top;
        session.SetSelection(Floating(session, std::move(turned), left, top, f.frame, f.hole));
        return true;
    }
    PutDownFloating(session);
    const Selection s = session.CurrentSelection();
    // With nothing selected the whole frame is transformed.
    const PixelBounds area = s.Any() ? s.area : FrameBoundsOf(session.model.document);
    // A quarter turn reaches past a rectangle that is not square.
    const PixelBounds reach = Unite(area, TransformedArea(area, transform));
    PixelBounds turned;
    auto command = EditFrames(session.model.document, range, reach, [&](FramePixels pixels, std::int32_t) {
        // turned keeps the rectangle from the last frame the lambda ran on.
        turned = TransformArea(pixels, area, transform);
    });
    // The selection follows the turned rectangle before the command is checked, so it changes even
    // when no step is recorded.
    if (s.Any() && !turned.Empty() && turned != s.area) session.SetSelection(Plain(session, turned));
    if (!command) return false;
    session.Record(std::move(command));
    return true;
}

PixelBounds PaintArea(EditSession& session) {
    PutDownFloating(session);
    const PixelBounds frame = FrameBoundsOf(session.model.document);
    const Selection& s = session.CurrentSelection();
    return s.Any() ? Intersect(s.area, frame) : frame;
}

bool FillAt(EditSession& session, std::int32_t frame, FramePoint seed, std::uint8_t index, bool eightConnected) {
    // PaintArea puts any floating piece down first, so the fill sees the frame as shown.
    const PixelBounds clip = PaintArea(session);
    const SpriteDocument& doc = session.model.document;
    // target is the seed's index, which the mask records as the before index; a seed off the frame
    // gives none and nothing is filled.
    const auto target = GetFramePixel(doc, FrameStart(doc, frame), seed.x, seed.y);
    if (!target || !Contains(clip, seed)) return false;
    auto command = RecolourFrames(session.model.document, OneFrame(frame), clip, *target, index,
                                  [&](FramePixels pixels, std::int32_t, ChangeMask& changed) {
                                      FloodFill(pixels, seed, index, eightConnected, clip, &changed);
                                  });
    if (!command) return false;
    session.Record(std::move(command));
    return true;
}

std::int64_t ReplaceIndexInFrames(EditSession& session, std::uint8_t from, std::uint8_t to, FrameRange range,
                                  PixelBounds area) {
    PutDownFloating(session);
    const PixelBounds part = area.Empty() ? FrameBoundsOf(session.model.document) : area;
    std::int64_t count = 0;
    // count adds each frame's replaced pixels, a total over the whole range.
    auto command = RecolourFrames(session.model.document, range, part, from, to,
                                  [&](FramePixels pixels, std::int32_t, ChangeMask& changed) {
                                      count += ReplaceIndex(pixels, part, from, to, &changed);
                                  });
    if (command) session.Record(std::move(command));
    return count;
}

std::string ReplaceStatus(std::uint8_t from, std::uint8_t to, FrameRange range, std::int64_t pixels) {
    // Frames are shown counted from 1: a range of 0 to 4 reads "frames 1 to 5".
    const std::string frames = range.first == range.last
                                   ? StrPrintf("frame %d", range.first + 1)
                                   : StrPrintf("frames %d to %d", range.first + 1, range.last + 1);
    return StrPrintf("Index %d became %d in %lld pixels of %s", from, to, static_cast<long long>(pixels),
                     frames.c_str());
}

bool PressSelectionKey(EditSession& session, std::int32_t frame, SelectionKey key, bool shift) {
    const Selection& s = session.CurrentSelection();
    const std::int32_t step = shift ? 10 : 1;
    switch (key) {
        // The arrows need a selection; on the first press MoveSelection lifts it.
        case SelectionKey::Left: return s.Any() && MoveSelection(session, frame, -step, 0);
        case SelectionKey::Right: return s.Any() && MoveSelection(session, frame, step, 0);
        case SelectionKey::Up: return s.Any() && MoveSelection(session, frame, 0, -step);
        case SelectionKey::Down: return s.Any() && MoveSelection(session, frame, 0, step);
        case SelectionKey::Enter: return PutDownFloating(session);
        case SelectionKey::Escape:
            // Esc drops a floating piece first; only with none does it deselect, and with nothing
            // selected the key is not taken.
            if (DropFloating(session)) return true;
            if (!s.Any()) return false;
            Deselect(session);
            return true;
        case SelectionKey::Delete: return DeleteSelection(session, frame);
    }
    return false;
}

}  // namespace zra
