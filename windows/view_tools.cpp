// The pixel tools of the view window: read-out, zoom, eyedropper, pen and undo.
#include <QStatusBar>

#include "platform/qt/widgets.h"
#include "sequence/composite.h"
#include "view/pixel_tools.h"
#include "windows/color_table_window.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/sequence_panel.h"
#include "windows/view_window.h"

namespace zra {

namespace {

// Only CRLF pairs become spaces, and a lone newline is left as it is; trimming then drops the
// space left by a trailing CRLF.
QString OnOneLine(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", " ");
    return s.trimmed();
}

}  // namespace

// The main window's label keeps the line breaks, with CRLF turned into plain newlines, while the
// status bar, used only when inStatusBar is set, gets the one-line form.
void ViewWindow::ShowReadout(const std::string& text, bool inStatusBar) {
    QString label = QString::fromStdString(text);
    label.replace("\r\n", "\n");
    editor_.mainWindow->ShowReadout(label);
    if (inStatusBar) ui_.statusBar->showMessage(OnOneLine(text));
}

void ViewWindow::PointerMoved(std::int32_t x, std::int32_t y) {
    const EditorState& s = editor_.state;
    const FramePoint p = MouseToFrame(s.view, x, y);
    // The last pointer position in frame pixels is kept because the eyedropper's release reads it
    // instead of the release point.
    MouseFrameX = p.x;
    MouseFrameY = p.y;
    if (s.PreviewShown) {
        // Over the preview the read-out describes the composite at the panel's selected sequence;
        // InUse passes null when that sequence is not in use.
        ShowReadout(CompositeReadoutText(p.x, p.y, panel_->InUse(panel_->SelectedSequence)), true);
        return;
    }
    const auto index = GetFramePixel(s.document, s.CurrentFrame, p.x, p.y);
    // GetFramePixel gives no value outside the frame, and then the last read-out stays shown.
    if (!index) return;
    ShowReadout(ReadoutText(s.document, p.x, p.y, *index, editor_.mainWindow->ActiveTool() == Tool::Eyedropper), true);
}

void ViewWindow::PointerPressed(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
    if (button != Qt::LeftButton || editor_.mainWindow->ActiveTool() != Tool::Pen || editor_.state.PreviewShown) return;
    // While playback runs the frame under the pen changes at every step.
    if (PlaybackOn()) return;
    // drawing_ marks a pen stroke as begun; the first pixel is drawn at once, before any move.
    drawing_ = true;
    DrawPenAt(x, y);
}

void ViewWindow::DrawPenAt(std::int32_t x, std::int32_t y) {
    EditorState& s = editor_.state;
    const FramePoint p = MouseToFrame(s.view, x, y);
    MouseFrameX = p.x;
    MouseFrameY = p.y;
    // Points outside the current frame draw nothing, so a stroke dragged off the edge simply stops
    // changing pixels.
    if (!InFrame(s.document, s.CurrentFrame, p.x, p.y)) return;
    const auto pen = static_cast<std::uint8_t>(s.PenIndex);
    // The undo entry holds both the frame's offset and its index; UndoLastEdit later compares that
    // index with the shown frame. The bitmap and the one zoomed square are touched only when the
    // call reports a change, but the read-out is updated either way.
    if (SetPixelWithUndo(s.document, s.undo, {s.CurrentFrame, s.CurrentFrameIndex}, p.x, p.y, pen)) {
        const std::uint32_t colour = s.document.palette[pen];
        s.ViewBitmap.SetPixel(p.x, p.y, colour);
        PaintZoomedPixel(p.x, p.y, colour);
    }
    ShowReadout(ReadoutText(s.document, p.x, p.y, pen, false), false);
}

void ViewWindow::ZoomAbout(std::int32_t factor, std::int32_t x, std::int32_t y) {
    const std::int32_t old = editor_.state.view.ZoomFactor;
    SetZoom(factor);
    // The old factor lets CenterViewOn map the pointer, measured at the old zoom, to the picture
    // pixel it should centre on.
    const ViewArea area = CenterViewOn(x, y, old);
    DrawZoomedView(editor_.state.ViewBitmap, area);
    ui_.zoomedView->repaint();
}

void ViewWindow::PointerReleased(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
    EditorState& s = editor_.state;
    const Tool tool = editor_.mainWindow->ActiveTool();
    if (button == Qt::LeftButton) {
        if (tool == Tool::Zoom) {
            // A left click zooms in by one step; SetZoom clamps the factor through ClampZoom.
            ZoomAbout(s.view.ZoomFactor + 1, x, y);
        } else if (tool == Tool::Eyedropper) {
            // The pixel of the last mouse move; nothing outside the frame or over the preview.
            const auto index = GetFramePixel(s.document, s.CurrentFrame, MouseFrameX, MouseFrameY);
            // The order matters: a point outside the frame or a shown preview leaves the pen index
            // unchanged.
            if (!index || s.PreviewShown) return;
            s.PenIndex = *index;
            editor_.colorTable->ShowColorInfo(s.PenIndex, true);
            editor_.colorTable->update();
        } else if (tool == Tool::Pen) {
            drawing_ = false;
        }
    } else if (button == Qt::RightButton) {
        if (tool == Tool::Zoom) {
            // A right click zooms out, but never below a factor of 1.
            if (s.view.ZoomFactor > 1) ZoomAbout(s.view.ZoomFactor - 1, x, y);
        } else if (tool == Tool::Pen) {
            UndoLastEdit();
        }
    }
}

void ViewWindow::UndoLastEdit() {
    EditorState& s = editor_.state;
    if (s.PreviewShown) return;  // the view shows the composite, not the frame
    const auto r = PopUndo(s.undo);
    if (!r) return;
    // A negative X marks a palette entry change: OldIndex names the entry and Y holds its former
    // colour. The chosen frame is then rendered again so that every pixel of that entry shows the
    // old colour, and the colour info is refreshed only when the entry is the pen's.
    if (r->X < 0) {
        s.document.palette[r->OldIndex] = static_cast<std::uint32_t>(r->Y);
        const int frame = editor_.mainWindow->ChosenFrame();
        if (frame >= 0) RenderFrame(s.ViewBitmap, frame, true);
        if (r->OldIndex == s.PenIndex) editor_.colorTable->ShowColorInfo(s.PenIndex, true);
        return;
    }
    // A pixel edit goes back into the frame it was made in, even when another one is shown now.
    if (r->Frame < 0) return;
    const std::size_t start = FrameStart(s.document, r->Frame);
    // The recorded point is checked against that frame's bounds again before its byte is written.
    if (!InFrame(s.document, start, r->X, r->Y)) return;
    s.document.frames.bytes[PixelAddress(s.document, start, r->X, r->Y)] = r->OldIndex;
    // The byte is already restored; the screen is repainted only when the edited frame is the one
    // shown.
    if (r->Frame != s.CurrentFrameIndex) return;
    const std::uint32_t colour = s.document.palette[r->OldIndex];
    s.ViewBitmap.SetPixel(r->X, r->Y, colour);
    PaintZoomedPixel(r->X, r->Y, colour);
}

}  // namespace zra
