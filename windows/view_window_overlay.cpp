// What the view draws over the frame while its pixels are worked on: the active tool's pixels,
// the floating piece, the marching ants; the frame's changed parts drawn anew; the selection's
// keys; a floating piece put down before anything that must see the document whole.
#include <QStatusBar>

#include "editing/edit_overlay.h"
#include "qt/widgets.h"
#include "sequence/overlay.h"
#include "view/overlay.h"
#include "view/view_paint.h"
#include "windows/editor.h"
#include "windows/view_window.h"

namespace zra {

namespace {

PixelRect ToRect(PixelBounds b) { return {b.left, b.top, b.right, b.bottom}; }

PixelBounds FrameBoundsOf(const SpriteDocument& doc) { return {0, 0, doc.header.width, doc.header.height}; }

}  // namespace

void ViewWindow::MarchAnts() {
    const EditSession& session = editor_.state.session;
    ui_.antsTimer->SetEnabled(session.CurrentSelection().Any() && !session.Preview().shown);
}

void ViewWindow::PaintOverlay(Bitmap24& bitmap, std::int32_t frame) {
    EditorState& s = editor_.state;
    MarchAnts();
    if (s.session.Preview().shown) return;
    const bool edited = frame == s.session.CurrentFrame();
    const ToolOverlay tool = edited ? ActivePixelTool().Overlay() : ToolOverlay{};
    PaintEditOverlay(bitmap, s.document, frame, s.session.CurrentSelection(), tool);
    if (edited && &bitmap == &s.viewBitmap) overlayArea_ = OverlayArea(frame, s.session.CurrentSelection(), tool);
}

void ViewWindow::RefreshOverlay(PixelBounds changed) {
    EditorState& s = editor_.state;
    const Selection& selection = s.session.CurrentSelection();
    MarchAnts();
    if (s.session.Preview().shown || s.document.header.width <= 0 || s.document.header.frameCount <= 0) return;
    const std::int32_t frame = s.session.CurrentFrame();
    const PixelBounds was = overlayArea_;
    const PixelBounds now = OverlayArea(frame, selection, ActivePixelTool().Overlay());
    // Only what the view holds is drawn anew; the rest is rendered when it comes into view.
    const PixelBounds held{heldArea_.left, heldArea_.top, heldArea_.right, heldArea_.bottom};
    const PixelBounds area = Intersect(Intersect(Unite(Unite(changed, was), now), FrameBoundsOf(s.document)), held);
    if (heldFrame_ == frame && !area.Empty()) {
        RenderFramePart(s.document, frame, s.viewBitmap, ToRect(area));
        DrawOverFrame(ToRect(area));
    }
    overlayArea_ = now;
    RedrawView();
}

void ViewWindow::DrawSelectionAnts() {
    const EditorState& s = editor_.state;
    const Selection& selection = s.session.CurrentSelection();
    if (!selection.Any() || s.session.Preview().shown) return;
    DrawMarchingAnts(zoomBitmap, s.view, ToRect(selection.area), antsPhase_);
}

void ViewWindow::ShowPixelChange(const Notice& notice) {
    const EditorState& s = editor_.state;
    // A new palette draws the whole frame anew already.
    if (notice.Has(Notice::kPalette) || s.session.Preview().shown) return;
    if (notice.frame >= 0 && notice.frame != s.session.CurrentFrame()) return;
    RefreshOverlay(notice.frame < 0 || notice.area.Empty() ? FrameBoundsOf(s.document) : notice.area);
    // The pixel under the pointer may be another index now; a selection's read-out stays.
    if (!s.session.CurrentSelection().Any()) RefreshReadout();
}

bool ViewWindow::PictureKey(SelectionKey key, bool shift) {
    if (!toolHost_) ActivePixelTool();
    if (!toolHost_->PixelsEditable()) return false;
    if (!ActivePixelTool().Key(*toolHost_, key, shift)) return false;
    const Selection& selection = editor_.state.session.CurrentSelection();
    if (selection.Any() && key != SelectionKey::Escape) ShowReadout(SelectionReadout(selection.area), true);
    return true;
}

void ViewWindow::ShowToolStatus() { ShowStatus(ActivePixelTool().StatusText()); }

}  // namespace zra
