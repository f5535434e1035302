// The pixel tools of the view window: read-out, zoom, eyedropper, pen, undo and redo, and the
// way back from the composite preview.
#include <QCheckBox>
#include <QGuiApplication>
#include <QStatusBar>

#include "editing/selection_edit.h"
#include "qt/widgets.h"
#include "sequence/composite.h"
#include "view/pixel_tools.h"
#include "windows/action_editor.h"
#include "windows/attachment_editor.h"
#include "windows/editor.h"
#include "windows/rectangle_editor.h"
#include "windows/sequence_panel.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

namespace zra {

namespace {

// Turns multi-line read-out text into one status-bar line: each CRLF pair becomes a space and the
// ends are trimmed; a lone LF is left as it is.
QString OnOneLine(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", " ");
    return s.trimmed();
}

}  // namespace

// The same text goes two ways: the editor's read-out label gets CRLF turned into LF line breaks,
// and the status bar, when asked, gets it flattened by OnOneLine.
void ViewWindow::ShowReadout(const std::string& text, bool inStatusBar) {
    QString label = QString::fromStdString(text);
    label.replace("\r\n", "\n");
    editor_.ShowReadout(label);
    if (inStatusBar) ui_.statusBar->showMessage(OnOneLine(text));
}

void ViewWindow::ShowStatus(const std::string& text) { ui_.statusBar->showMessage(QString::fromStdString(text)); }

// lastPointer_ is stored first so RefreshReadout can replay this move after the picture changes
// under a still pointer; mouseFrameX/Y keep the pixel for PointerReleased.
void ViewWindow::PointerMoved(std::int32_t x, std::int32_t y) {
    lastPointer_ = QPoint(x, y);
    const EditorState& s = editor_.state;
    const FramePoint p = MouseToFrame(s.view, x, y);
    mouseFrameX = p.x;
    mouseFrameY = p.y;
    // Over the composite preview the active tool still gets the move as a left-button event, and
    // the cursor shows an open hand over a handle only with the cursor tool and no drag under way.
    if (s.session.Preview().shown) {
        ActivePixelTool().Move(*toolHost_, EventAt(Qt::LeftButton, p, x, y));
        const bool dragging = handles_->Dragging();
        if (!dragging && editor_.state.session.Tool() == ToolKind::Cursor) {
            ui_.zoomedView->setCursor(handles_->HandleUnder(x, y) ? Qt::OpenHandCursor : Qt::ArrowCursor);
        }
        std::string text =
            CompositeReadoutText(p.x, p.y, panel_->InUse(panel_->SelectedSequence()), s.document.header.width);
        // The placement prompt goes on its own line in the label, and after a space in the status
        // bar.
        if (const std::string prompt = handles_->PlacementPrompt(); !prompt.empty()) text += "\r\n" + prompt;
        ShowReadout(text, true);
        return;
    }
    // An empty result means the pointer is outside the frame's pixels; the read-out then keeps its
    // last text.
    const auto index = GetFramePixel(s.document, FrameStart(s.document, s.session.CurrentFrame()), p.x, p.y);
    if (!index) return;
    ShowReadout(ReadoutText(s.document, p.x, p.y, *index, editor_.state.session.Tool() == ToolKind::Eyedropper), true);
}

// What the pixel tools ask of the view.
class ViewWindow::PixelToolHost final : public ToolHost {
public:
    // Owned by the view through toolHost_, so the reference it holds lives as long as it does.
    explicit PixelToolHost(ViewWindow& view) : view_(view) {}
    EditSession& Session() override { return view_.editor_.state.session; }
    std::int32_t EditedFrame() const override { return view_.editor_.state.session.CurrentFrame(); }
    // While playback runs the frame under the pen changes at every step.
    bool PixelsEditable() const override { return !view_.editor_.state.session.Preview().shown && !view_.PlaybackOn(); }
    bool PreviewShown() const override { return view_.editor_.state.session.Preview().shown; }
    std::uint8_t Pen() const override { return static_cast<std::uint8_t>(view_.editor_.state.session.Pen()); }
    void TakePen(std::uint8_t index) override {
        EditSession& session = view_.editor_.state.session;
        // Taking the pen it is already shows it again all the same.
        if (session.Pen() == index) session.Notify({Notice::kPen});
        session.SetPen(index);
    }
    // A painted pixel is written straight into viewBitmap in its palette colour and into the
    // zoomed view, with no render of the frame or repaint of the whole view.
    void PixelPainted(FramePoint p, std::uint8_t index) override {
        EditorState& s = view_.editor_.state;
        const std::uint32_t colour = s.document.palette[index];
        s.viewBitmap.SetPixel(p.x, p.y, colour);
        view_.PaintZoomedPixel(p.x, p.y, colour);
    }
    // Shows the pen's index at p, not the pixel under it, and only when p lies inside the current
    // frame.
    void ShowPenAt(FramePoint p) override {
        const EditorState& s = view_.editor_.state;
        if (!InFrame(s.document, FrameStart(s.document, s.session.CurrentFrame()), p.x, p.y)) return;
        view_.ShowReadout(ReadoutText(s.document, p.x, p.y, Pen(), false), true);
    }
    std::int32_t Zoom() const override { return view_.editor_.state.view.zoomFactor; }
    // event.viewX and viewY are the zoomed view's coordinates, as EventAt filled them in.
    void ZoomCentredOn(std::int32_t factor, const ToolEvent& event) override {
        view_.ZoomCentredOn(factor, event.viewX, event.viewY);
    }
    void Undo() override { view_.StepHistory(true); }
    PreviewPoints& Points() override { return *view_.handles_; }
    // The tool's changed area joins where the overlay was and is now; RefreshOverlay renders their
    // union anew.
    void OverlayChanged(PixelBounds area) override { view_.RefreshOverlay(area); }
    void ShowReadout(const std::string& text) override { view_.ShowReadout(text, true); }

private:
    ViewWindow& view_;
};

// What the preview's points ask of the view and its point editor.
class ViewWindow::PointsHost final : public PreviewPointsHost {
public:
    // Connects the preview's points to the point boxes of the sequence panel's attachment editor,
    // fetched afresh on each call.
    explicit PointsHost(ViewWindow& view) : view_(view) {}
    EditSession& Session() override { return view_.editor_.state.session; }
    const ViewState& View() const override { return view_.editor_.state.view; }
    void ShowRecord(const FrameAttachments& at, AttachmentKind kind) override { Boxes().ShowRecord(at, kind); }
    void ShowPoint(Handle handle, PointOffset point) override { Boxes().ShowPoint(handle, point); }
    void StoreShown() override { Boxes().StorePoints(); }
    // Reads the panel's eight point boxes and converts each to std::string; SetPointTexts does the
    // reverse.
    std::array<std::string, 8> PointTexts() const override {
        std::array<std::string, 8> texts;
        const std::array<QString, 8> shown = Boxes().PointTexts();
        for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = shown[k].toStdString();
        return texts;
    }
    void SetPointTexts(const std::array<std::string, 8>& texts) override {
        std::array<QString, 8> shown;
        for (std::size_t k = 0; k < texts.size(); ++k) shown[k] = QString::fromStdString(texts[k]);
        Boxes().SetPointTexts(shown);
    }
    // The weapon box checked means the weapon; unchecked means the shield, so exactly one item is
    // always chosen.
    AttachmentKind ChosenItem() const override {
        return Boxes().Ui().weaponCheck->isChecked() ? AttachmentKind::Weapon : AttachmentKind::Shield;
    }
    void ChooseItem(AttachmentKind kind) override {
        Boxes().Ui().weaponCheck->setChecked(kind == AttachmentKind::Weapon);
    }
    void ShowComposite() override { view_.ShowCompositeFrame(view_.editor_.state.session.Preview().frame); }
    void Redraw() override { view_.RedrawView(); }
    void RefreshReadout() override { view_.RefreshReadout(); }
    void Guarded(const std::function<void()>& work) override { view_.editor_.Guarded(work); }

private:
    AttachmentEditor& Boxes() const { return view_.panel_->Attachments(); }
    ViewWindow& view_;
};

// The host is made first because PreviewPoints is built on a reference to it; handles_ is declared
// after pointsHost_, so it is destroyed before the host it refers to.
void ViewWindow::MakePreviewPoints() {
    pointsHost_ = std::make_unique<PointsHost>(*this);
    handles_ = std::make_unique<PreviewPoints>(*pointsHost_);
}

// Only arrows, Tab and Shift+Tab reach the handles; false for any other key lets the caller route
// it elsewhere.
bool ViewWindow::HandlePointKey(int key) {
    switch (key) {
        case Qt::Key_Left: return handles_->Key(PointKey::Left);
        case Qt::Key_Right: return handles_->Key(PointKey::Right);
        case Qt::Key_Up: return handles_->Key(PointKey::Up);
        case Qt::Key_Down: return handles_->Key(PointKey::Down);
        case Qt::Key_Tab: return handles_->Key(PointKey::Tab);
        case Qt::Key_Backtab: return handles_->Key(PointKey::Backtab);
        default: return false;
    }
}

// The host and one tool of every kind are made together on the first call, so every tool exists
// once toolHost_ does; PictureKey calls this just to make sure of that. The session's current tool
// picks which one is returned.
Tool& ViewWindow::ActivePixelTool() {
    if (!toolHost_) {
        toolHost_ = std::make_unique<PixelToolHost>(*this);
        for (const ToolKind kind : kToolKinds) {
            tools_[static_cast<std::size_t>(kind)] = MakeTool(kind);
        }
    }
    return *tools_[static_cast<std::size_t>(editor_.state.session.Tool())];
}

// Shift is read from the application's modifier state at the moment of the call. The right button
// maps to Right; any other button maps to Left.
ToolEvent ViewWindow::EventAt(Qt::MouseButton button, FramePoint pixel, std::int32_t x, std::int32_t y) const {
    const bool shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    return {button == Qt::RightButton ? PointerButton::Right : PointerButton::Left, pixel, x, y, shift};
}

// Only the left and right buttons go to the tools.
void ViewWindow::PointerPressed(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    lastPointer_ = QPoint(x, y);
    Tool& tool = ActivePixelTool();
    tool.Press(*toolHost_, EventAt(button, MouseToFrame(editor_.state.view, x, y), x, y));
    // A press that caught a handle shows the closed hand until the release.
    if (handles_->Dragging()) ui_.zoomedView->setCursor(Qt::ClosedHandCursor);
}

// A stroke's moves are always left-button events; the pixel is stored as PointerMoved does.
void ViewWindow::DrawPenAt(std::int32_t x, std::int32_t y) {
    lastPointer_ = QPoint(x, y);
    const FramePoint p = MouseToFrame(editor_.state.view, x, y);
    mouseFrameX = p.x;
    mouseFrameY = p.y;
    Tool& tool = ActivePixelTool();
    tool.Move(*toolHost_, EventAt(Qt::LeftButton, p, x, y));
}

// The factor in force before the zoom goes to CenterViewOn alongside the click's view coordinates.
// The read-out is refreshed because another pixel may now be under the pointer.
void ViewWindow::ZoomCentredOn(std::int32_t factor, std::int32_t x, std::int32_t y) {
    const std::int32_t old = editor_.state.view.zoomFactor;
    SetZoom(factor);
    CenterViewOn(x, y, old);
    RedrawView();
    RefreshReadout();
}

void ViewWindow::ZoomAboutPointer(std::int32_t factor, std::int32_t x, std::int32_t y) {
    ViewState& v = editor_.state.view;
    zra::ZoomAboutPoint(v, factor, x, y, ViewAreaWidth(), ViewAreaHeight());
    // The state holds the new layout already; this puts the bars and the paint box to it.
    SetZoom(v.zoomFactor);
    RedrawView();
    RefreshReadout();
}

// Replays the last move only while that point is inside the zoomed view; lastPointer_ starts at
// (-1, -1), so nothing happens before the pointer has been over it.
void ViewWindow::RefreshReadout() {
    if (ui_.zoomedView->rect().contains(lastPointer_)) PointerMoved(lastPointer_.x(), lastPointer_.y());
}

void ViewWindow::ClearReadout() {
    editor_.ShowReadout(QString());
    ui_.statusBar->clearMessage();
}

// After a release over the preview the cursor is set again, since a handle drag may have ended.
void ViewWindow::PointerReleased(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    // The pixel of the last mouse move: the one the read-out shows.
    Tool& tool = ActivePixelTool();
    tool.Release(*toolHost_, EventAt(button, {mouseFrameX, mouseFrameY}, x, y));
    if (editor_.state.session.Preview().shown) UpdateViewCursor();
}

// Playback check first, then the floating piece put down, then the handles told the frame changed.
// steppingHistory_ is true only around Undo/Redo, so that notices sent during the step can tell
// that this method will show its result. A null step means there was nothing to undo or redo.
void ViewWindow::StepHistory(bool undo) {
    EditorState& s = editor_.state;
    // While playback runs the frames change at every step.
    if (PlaybackOn()) return;
    // A floating piece is put down first: the step taken back is then its putting down.
    PutDownFloating(editor_.state.session);
    handles_->FrameChanged();
    steppingHistory_ = true;
    const Command* step = undo ? s.session.Undo() : s.session.Redo();
    steppingHistory_ = false;
    if (step == nullptr) return;
    const StepPlace place = step->Place();
    switch (place.kind) {
        case StepPlace::Kind::Points: {
            // A step of kind Points is taken to be a PointEditCommand.
            const auto& edit = static_cast<const PointEditCommand&>(*step).Edit();
            ShowPointStep(edit.sequence, edit.frame, edit.kind);
            return;
        }
        case StepPlace::Kind::Sequences:
            ShowSequenceStep(static_cast<const SequenceCommand&>(*step).ActionsChanged());
            return;
        case StepPlace::Kind::Frame:
        case StepPlace::Kind::Palette: break;
    }
    // The frame the step changes is shown, so an undo never changes a frame out of sight; showing
    // it leaves the preview.
    handles_->Reset();
    // A step with no frame of its own (a negative frame) shows the current frame again.
    s.session.ShowFrame(place.frame >= 0 ? place.frame : s.session.CurrentFrame());
    RefreshReadout();
}

// Brings the changed record into view: its sequence selected, the attachment section opened if
// closed, the sequence's frames listed, and the frame's record of that kind shown.
void ViewWindow::ShowPointStep(std::int32_t sequence, std::int32_t frame, AttachmentKind kind) {
    SequencePanel& p = *panel_;
    // A sequence no longer in use keeps its records, but has no composite to show them in.
    if (!p.SequenceInUse(sequence)) {
        if (editor_.state.session.Preview().shown) p.Attachments().ShowStatus(p.SelectedSequence(), p.SelectedFrame());
        return;
    }
    if (p.SelectedSequence() != sequence) p.SelectSequence(sequence);
    if (!p.SectionOpen(kAttachmentSection)) p.ToggleSection(kAttachmentSection);
    p.ShowSequenceFrames(sequence);
    p.Attachments().ShowFrame(frame, kind);
}

// A step can take away the selected sequence or action. A sequence no longer in use ends the
// preview and clears the choice; an action index past the new count clears the chosen action. Then
// the rectangles, thumbnails and action list are shown again.
void ViewWindow::ShowSequenceStep(bool actionsChanged) {
    SequencePanel& p = *panel_;
    EditorState& s = editor_.state;
    if (!p.SequenceInUse(p.SelectedSequence())) {
        LeavePreview();
        s.session.ChooseSequence(-1);
    }
    if (p.SelectedAction() >= s.sequences.actionCount) s.session.ChooseAction(-1);
    p.Rectangles().Show(p.SelectedSequence());
    // Selecting the sequence already selected makes the panel show it anew.
    p.SelectSequence(p.SelectedSequence());
    p.Thumbnails().Show();
    p.Actions().ShowList();
    // A step of the actions is shown in their list and angle boxes.
    if (actionsChanged && !p.SectionOpen(kActionSection)) p.ToggleSection(kActionSection);
    // Over the frame the rectangles may have changed, so the frame is rendered again with them;
    // the preview is left as it is.
    if (!s.session.Preview().shown) editor_.Guarded([&] { RenderFrame(s.viewBitmap, s.session.CurrentFrame(), true); });
}

// The handles are reset even when no preview is shown. The view gets the frame's size before
// RenderFrame, so viewBitmap has the frame's dimensions again before the frame is drawn into it.
void ViewWindow::LeavePreview() {
    EditorState& s = editor_.state;
    handles_->Reset();
    if (!s.session.Preview().shown) return;
    s.session.SetPreviewShown(false);
    // The view takes the frame's size again; the pixel tools work on the current frame.
    SetViewSize(s.document.header.width, s.document.header.height);
    editor_.Guarded([&] { RenderFrame(s.viewBitmap, s.session.CurrentFrame(), true); });
    // The preview's read-out (a point to click) means nothing over the frame.
    ClearReadout();
    RefreshReadout();
}

}  // namespace zra
