#include "editing/tools.h"

#include <vector>

namespace zra {

void CursorTool::Press(ToolHost& host, const ToolEvent& event) {
    if (host.PreviewShown()) host.Points().Press(event.button, ToolKind::Cursor, event.viewX, event.viewY);
}

void CursorTool::Move(ToolHost& host, const ToolEvent& event) {
    if (host.PreviewShown()) host.Points().Drag(event.viewX, event.viewY);
}

void CursorTool::Release(ToolHost& host, const ToolEvent& event) { host.Points().Release(event.button); }

void ZoomTool::Release(ToolHost& host, const ToolEvent& event) {
    if (event.button == PointerButton::Left) {
        host.ZoomCentredOn(host.Zoom() + 1, event);
    } else if (host.Zoom() > 1) {
        host.ZoomCentredOn(host.Zoom() - 1, event);
    }
}

void EyedropperTool::Release(ToolHost& host, const ToolEvent& event) {
    if (event.button != PointerButton::Left || host.PreviewShown()) return;
    const SpriteDocument& doc = host.Session().model.document;
    const auto index = GetFramePixel(doc, FrameStart(doc, host.EditedFrame()), event.pixel.x, event.pixel.y);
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
    const std::vector<FramePoint> line = last_ ? LinePoints(*last_, pixel) : std::vector<FramePoint>{pixel};
    last_ = pixel;
    for (const FramePoint& q : line) {
        if (session.history.Paint(q.x, q.y, pen)) host.PixelPainted(q, pen);
    }
    host.ShowPenAt(pixel);
}

void PenTool::Release(ToolHost& host, const ToolEvent& event) {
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

std::unique_ptr<Tool> MakeTool(ToolKind kind) {
    switch (kind) {
        case ToolKind::Cursor: return std::make_unique<CursorTool>();
        case ToolKind::Zoom: return std::make_unique<ZoomTool>();
        case ToolKind::Eyedropper: return std::make_unique<EyedropperTool>();
        case ToolKind::Pen: return std::make_unique<PenTool>();
    }
    return std::make_unique<CursorTool>();
}

}  // namespace zra
