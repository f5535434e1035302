// The pixel tools of the view window: read-out, zoom, eyedropper, pen and undo.
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include "platform/qt/widgets.h"
#include "sequence/composite.h"
#include "view/pixel_tools.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit2_panel.h"
#include "windows/fUnit3.h"

namespace zra {

namespace {

// Turns a readout into one line for the status bar: each CRLF becomes a space and the ends are
// trimmed, so "x 3\r\ny 4" gives "x 3 y 4".
QString OnOneLine(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", " ");
    return s.trimmed();
}

}  // namespace

// The label gets each CRLF as a plain newline. The status bar is written only when inStatusBar is
// set, so pen strokes, which pass false, leave it unchanged.
void TForm2::ShowReadout(const std::string& text, bool inStatusBar) {
    QString label = QString::fromStdString(text);
    label.replace("\r\n", "\n");
    editor_.Form1->Label3->setText(label);
    if (inStatusBar) StatusBar1->showMessage(OnOneLine(text));
}

void TForm2::PaintBox1MouseMove(std::int32_t x, std::int32_t y) {
    const EditorState& s = editor_.state;
    const FramePoint p = MouseToFrame(s.view, x, y);
    // The point is kept even outside the frame, since the eyedropper in PaintBox1MouseUp reads
    // this last position.
    MouseFrameX = p.x;
    MouseFrameY = p.y;
    if (s.PreviewShown) {
        const TSequencePanel& panel = *SeqPanel;
        // Over the preview the composite is read out, with the selected sequence only when it is
        // in use, else null.
        ShowReadout(CompositeReadoutText(p.x, p.y, panel.InUse(panel.SelectedSequence)), true);
        return;
    }
    const auto index = GetFramePixel(s.document, s.CurrentFrame, p.x, p.y);
    // Outside the frame there is no readout, so the previous one stays shown.
    if (!index) return;
    ShowReadout(ReadoutText(s.document, p.x, p.y, *index, editor_.Form1->SpeedButton7->Down()), true);
}

void TForm2::PaintBox1MouseDown(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
    if (button != Qt::LeftButton || !editor_.Form1->SpeedButton9->Down() || editor_.state.PreviewShown) return;
    // While playback runs the frame under the pen changes at every step.
    if (Timer1->Enabled()) return;
    // This is cleared by a left release in pen mode; the pressed pixel is painted at once, not
    // only on the next move.
    drawing_ = true;
    DrawMouseMove(x, y);
}

void TForm2::DrawMouseMove(std::int32_t x, std::int32_t y) {
    EditorState& s = editor_.state;
    const FramePoint p = MouseToFrame(s.view, x, y);
    MouseFrameX = p.x;
    MouseFrameY = p.y;
    if (!InFrame(s.document, s.CurrentFrame, p.x, p.y)) return;
    const auto pen = static_cast<std::uint8_t>(s.PenIndex);
    // The view bitmap and zoomed pixel change only when SetPixelWithUndo reports a change; the
    // readout for the pen index is shown either way.
    if (SetPixelWithUndo(s.document, s.undo, {s.CurrentFrame, s.CurrentFrameIndex}, p.x, p.y, pen)) {
        const std::uint32_t colour = s.document.palette[pen];
        s.ViewBitmap.SetPixel(p.x, p.y, colour);
        PaintZoomedPixel(p.x, p.y, colour);
    }
    ShowReadout(ReadoutText(s.document, p.x, p.y, pen, false), false);
}

void TForm2::ZoomAbout(std::int32_t factor, std::int32_t x, std::int32_t y) {
    // Taken before SetZoom so that CenterViewOn still knows the zoom the mouse point was measured
    // in.
    const std::int32_t old = editor_.state.view.ZoomFactor;
    SetZoom(factor);
    const ViewArea area = CenterViewOn(x, y, old);
    DrawZoomedView(editor_.state.ViewBitmap, area);
    PaintBox1->repaint();
}

void TForm2::PaintBox1MouseUp(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
    EditorState& s = editor_.state;
    const TForm1& f = *editor_.Form1;
    if (button == Qt::LeftButton) {
        if (f.SpeedButton6->Down()) {
            ZoomAbout(s.view.ZoomFactor + 1, x, y);
        } else if (f.SpeedButton7->Down()) {
            // The pixel of the last mouse move; nothing outside the frame or over the preview.
            const auto index = GetFramePixel(s.document, s.CurrentFrame, MouseFrameX, MouseFrameY);
            if (!index || s.PreviewShown) return;
            s.PenIndex = *index;
            editor_.Form3->ShowColorInfo(s.PenIndex, true);
            editor_.Form3->update();
        } else if (f.SpeedButton9->Down()) {
            drawing_ = false;
        }
    } else if (button == Qt::RightButton) {
        if (f.SpeedButton6->Down()) {
            // Zooming out stops at 1: at factor 2 a right click gives 1, and at 1 it does nothing.
            if (s.view.ZoomFactor > 1) ZoomAbout(s.view.ZoomFactor - 1, x, y);
        } else if (f.SpeedButton9->Down()) {
            UndoLastEdit();
        }
    }
}

void TForm2::UndoLastEdit() {
    EditorState& s = editor_.state;
    if (s.PreviewShown) return;  // the view shows the composite, not the frame
    const auto r = PopUndo(s.undo);
    if (!r) return;
    // A negative X marks a palette change: OldIndex is the entry and Y its former colour, and the
    // frame chosen in ComboBox1 is rendered again with it.
    if (r->X < 0) {
        s.document.palette[r->OldIndex] = static_cast<std::uint32_t>(r->Y);
        const int frame = editor_.Form1->ComboBox1->currentIndex();
        if (frame >= 0) RenderFrame(s.ViewBitmap, frame, true);
        if (r->OldIndex == s.PenIndex) editor_.Form3->ShowColorInfo(s.PenIndex, true);
        return;
    }
    // A pixel edit goes back into the frame it was made in, even when another one is shown now.
    if (r->Frame < 0) return;
    const std::size_t start = FrameStart(s.document, r->Frame);
    if (!InFrame(s.document, start, r->X, r->Y)) return;
    s.document.frames.bytes[PixelAddress(s.document, start, r->X, r->Y)] = r->OldIndex;
    // The document is changed above in any case; the view is touched only when that frame is the
    // one shown.
    if (r->Frame != s.CurrentFrameIndex) return;
    const std::uint32_t colour = s.document.palette[r->OldIndex];
    s.ViewBitmap.SetPixel(r->X, r->Y, colour);
    PaintZoomedPixel(r->X, r->Y, colour);
}

}  // namespace zra
