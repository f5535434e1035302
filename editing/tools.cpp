/*
 * Carries out each tool's answer to the mouse and picks the tool object for a kind. Pixel changes
 * all go through the host's EditSession in one of three ways: a pen stroke that the history
 * gathers between BeginStroke and EndStroke, one command recorded when a shape is released, or the
 * selection and fill functions. The host is told what to repaint. The pen, shape and marquee tools
 * keep state from press to release, so for them a left release with nothing under way does
 * nothing.
 */
#include "editing/tools.h"

#include <vector>

namespace zra {

void CursorTool::Press(ToolHost& host, const ToolEvent& event) {
    // Over the preview, the press goes to the weapon and shield points in view coordinates, not
    // picture pixels.
    if (host.PreviewShown()) host.Points().Press(event.button, ToolKind::Cursor, event.viewX, event.viewY);
}

void CursorTool::Move(ToolHost& host, const ToolEvent& event) {
    if (host.PreviewShown()) host.Points().Drag(event.viewX, event.viewY);
}

// Unlike press and move, the release goes to the points whether or not the preview is shown.
void CursorTool::Release(ToolHost& host, const ToolEvent& event) { host.Points().Release(event.button); }

void ZoomTool::Release(ToolHost& host, const ToolEvent& event) {
    if (event.button == PointerButton::Left) {
        host.ZoomCentredOn(host.Zoom() + 1, event);
    } else if (host.Zoom() > 1) {
        host.ZoomCentredOn(host.Zoom() - 1, event);
    }
}

void EyedropperTool::Release(ToolHost& host, const ToolEvent& event) {
    // Only a left click works, and never over the preview.
    if (event.button != PointerButton::Left || host.PreviewShown()) return;
    const SpriteDocument& doc = host.Session().model.document;
    const auto index = GetFramePixel(doc, FrameStart(doc, host.EditedFrame()), event.pixel.x, event.pixel.y);
    // When GetFramePixel gives no index, the pen stays as it was.
    if (index) host.TakePen(*index);
}

void PenTool::Press(ToolHost& host, const ToolEvent& event) {
    if (host.PreviewShown()) {
        host.Points().Press(event.button, ToolKind::Pen, event.viewX, event.viewY);
        return;
    }
    if (event.button != PointerButton::Left || !host.PixelsEditable()) return;
    // A press that comes while a stroke lasts (a double click) goes on with it.
    if (!drawing_) {
        EditSession& session = host.Session();
        // The clip is taken once per stroke, so it stays fixed for the whole stroke; resetting
        // last_ keeps a new stroke from joining the previous one.
        clip_ = PaintArea(session);
        session.history.BeginStroke(session.model.document, host.EditedFrame());
        last_.reset();
    }
    drawing_ = true;
    PaintTo(host, event.pixel);
}

void PenTool::Move(ToolHost& host, const ToolEvent& event) {
    if (drawing_) PaintTo(host, event.pixel);
}

void PenTool::PaintTo(ToolHost& host, FramePoint pixel) {
    EditSession& session = host.Session();
    const std::uint8_t pen = host.Pen();
    // With a previous pixel, the whole line from it is painted, so pixels skipped between two
    // reported moves get filled in; a stroke's first pixel is painted alone.
    const std::vector<FramePoint> line = last_ ? LinePoints(*last_, pixel) : std::vector<FramePoint>{pixel};
    last_ = pixel;
    for (const FramePoint& q : line) {
        // The view hears of a pixel only when it lies in clip_ and history.Paint returns true.
        if (Contains(clip_, q) && session.history.Paint(q.x, q.y, pen)) host.PixelPainted(q, pen);
    }
    host.ShowPenAt(pixel);
}

void PenTool::Release(ToolHost& host, const ToolEvent& event) {
    // When the points take the release, the pen does nothing more.
    if (host.Points().Release(event.button)) return;
    if (event.button == PointerButton::Left) {
        if (!drawing_) return;
        drawing_ = false;
        host.Session().EndStroke();
    } else {
        drawing_ = false;
        host.Undo();
    }
}

bool Tool::Key(ToolHost& host, SelectionKey key, bool shift) {
    // The && means PressSelectionKey is never called while pixels are not editable.
    return host.PixelsEditable() && PressSelectionKey(host.Session(), host.EditedFrame(), key, shift);
}

void ShapeTool::Press(ToolHost& host, const ToolEvent& event) {
    // A second press during a drag is ignored, so the start pixel stays.
    if (event.button != PointerButton::Left || dragging_ || !host.PixelsEditable()) return;
    clip_ = PaintArea(host.Session());
    pen_ = host.Pen();
    start_ = event.pixel;
    end_ = EndAt(start_, event.pixel, event.shift);
    dragging_ = true;
    // dragging_ is set first because Overlay is empty until then.
    host.OverlayChanged(SpanBounds(Overlay().spans));
}

void ShapeTool::Move(ToolHost& host, const ToolEvent& event) {
    if (!dragging_) return;
    // The old bounds are taken before end_ moves, so the united area covers both shapes and the
    // old one is erased.
    const PixelBounds before = SpanBounds(Overlay().spans);
    end_ = EndAt(start_, event.pixel, event.shift);
    host.OverlayChanged(Unite(before, SpanBounds(Overlay().spans)));
}

void ShapeTool::Release(ToolHost& host, const ToolEvent& event) {
    if (event.button == PointerButton::Right) {
        if (dragging_) {
            Cancel(host);
        } else {
            host.Undo();
        }
        return;
    }
    if (!dragging_) return;
    // The shape is first brought to the release pixel.
    Move(host, event);
    // The overlay is copied before dragging_ is cleared, since Overlay returns nothing afterwards.
    const ToolOverlay shape = Overlay();
    dragging_ = false;
    host.OverlayChanged(SpanBounds(shape.spans));
    EditSession& session = host.Session();
    auto command = EditFrames(session.model.document, OneFrame(host.EditedFrame()), SpanBounds(shape.spans),
                              [&](FramePixels pixels, std::int32_t) { DrawSpans(pixels, shape.spans, clip_, pen_); });
    // Only a non-null command is recorded, as one step.
    if (command) session.Record(std::move(command));
}

bool ShapeTool::Key(ToolHost& host, SelectionKey key, bool shift) {
    if (!dragging_) return Tool::Key(host, key, shift);
    // During a drag only Escape is handled; other keys report false.
    if (key != SelectionKey::Escape) return false;
    Cancel(host);
    return true;
}

void ShapeTool::Cancel(ToolHost& host) {
    // The bounds are read before dragging_ is cleared, for the same reason as on release.
    const PixelBounds was = SpanBounds(Overlay().spans);
    dragging_ = false;
    host.OverlayChanged(was);
}

ToolOverlay ShapeTool::Overlay() const {
    if (!dragging_) return {};
    return {ClipSpans(Shape(start_, end_), clip_), pen_};
}

void FillTool::Press(ToolHost& host, const ToolEvent& event) {
    if (event.button != PointerButton::Left || !host.PixelsEditable()) return;
    FillAt(host.Session(), host.EditedFrame(), event.pixel, host.Pen(), event.shift);
}

void FillTool::Release(ToolHost& host, const ToolEvent& event) {
    if (event.button == PointerButton::Right) host.Undo();
}

void MarqueeTool::Press(ToolHost& host, const ToolEvent& event) {
    if (event.button != PointerButton::Left || mode_ != Mode::Idle || !host.PixelsEditable()) return;
    EditSession& session = host.Session();
    const Selection& s = session.CurrentSelection();
    anchor_ = event.pixel;
    dragged_ = false;
    // A press inside the selection starts a move, lifting the pixels first if they are not already
    // floating. If lifting fails, the press starts a new rectangle instead.
    if (s.Any() && Contains(s.area, event.pixel) && (s.floating || LiftSelection(session, host.EditedFrame()))) {
        mode_ = Mode::Moving;
        return;
    }
    // Any floating piece is put down before a new rectangle starts.
    PutDownFloating(session);
    mode_ = Mode::Selecting;
}

void MarqueeTool::Move(ToolHost& host, const ToolEvent& event) {
    if (mode_ != Mode::Idle) DragTo(host, event.pixel);
}

void MarqueeTool::DragTo(ToolHost& host, FramePoint pixel) {
    EditSession& session = host.Session();
    // dragged_ stays true once the pointer has left the anchor; until then nothing changes.
    dragged_ = dragged_ || !(pixel == anchor_);
    if (!dragged_) return;
    if (mode_ == Mode::Selecting) {
        SelectArea(session, BoundsOfCorners(anchor_, pixel));
    } else {
        // Each move shifts by the step from the anchor, then the anchor advances. With the anchor
        // at (4,4), a move to (6,5) shifts by (2,1), and a next move to (7,5) shifts by (1,0).
        MoveSelection(session, host.EditedFrame(), pixel.x - anchor_.x, pixel.y - anchor_.y);
        anchor_ = pixel;
    }
    if (session.CurrentSelection().Any()) host.ShowReadout(SelectionReadout(session.CurrentSelection().area));
}

void MarqueeTool::Release(ToolHost& host, const ToolEvent& event) {
    if (event.button != PointerButton::Left || mode_ == Mode::Idle) return;
    // The final position is applied before deciding on a deselect.
    DragTo(host, event.pixel);
    // A click without a drag outside the selection deselects.
    if (mode_ == Mode::Selecting && !dragged_) Deselect(host.Session());
    mode_ = Mode::Idle;
}

std::unique_ptr<Tool> MakeTool(ToolKind kind) {
    switch (kind) {
        case ToolKind::Cursor: return std::make_unique<CursorTool>();
        case ToolKind::Zoom: return std::make_unique<ZoomTool>();
        case ToolKind::Eyedropper: return std::make_unique<EyedropperTool>();
        case ToolKind::Pen: return std::make_unique<PenTool>();
        case ToolKind::Line: return std::make_unique<LineTool>();
        case ToolKind::Rectangle: return std::make_unique<RectangleTool>(false);
        case ToolKind::FilledRectangle: return std::make_unique<RectangleTool>(true);
        case ToolKind::Fill: return std::make_unique<FillTool>();
        case ToolKind::Marquee: return std::make_unique<MarqueeTool>();
    }
    // Reached only for a value outside the enumerators.
    return std::make_unique<CursorTool>();
}

}  // namespace zra
