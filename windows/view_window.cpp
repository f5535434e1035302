/*
 * Runs the picture view, a zoomed paint box over viewBitmap with scroll bars, plus the sequence
 * panel with its status bar on the right and the frame strip along the bottom. The session
 * subscription made in the constructor drives redrawing, choosing by notice flags whether to
 * re-render the frame, the colours, the overlay or the layout. Rendering is lazy: RenderFrame
 * records heldFrame_ and empties heldArea_, and RenderVisible renders only the visible part not
 * yet held, in ten-row bands, then draws onion skin, overlay, outlines and marks over it.
 * DrawZoomedView enlarges viewBitmap into zoomBitmap, and ScrollView shifts that bitmap when
 * zoomedCurrent_ says it is still valid. Zoom keys, the wheel and middle-button panning all end in
 * SetZoom, LayoutView or ScrollTo.
 */
#include "windows/view_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <QFrame>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QWheelEvent>

#include "editing/palette_view.h"
#include "editing/selection_edit.h"
#include "qt/widgets.h"
#include "resources/pictures.h"
#include "sequence/overlay.h"
#include "view/onion_skin.h"
#include "view/view_paint.h"
#include "windows/editor.h"
#include "windows/frame_strip.h"
#include "windows/placement.h"
#include "windows/sequence_panel.h"

namespace zra {

ViewWindow::ViewWindow(Editor& editor)
    : editor_(editor),
      eyedropperCursor_(ToCursor(ToolCursor("EYEDROP"))),
      penCursor_(ToCursor(ToolCursor("DRAWPEN"))),
      zoomCursor_(ToCursor(ToolCursor("ZOOMCUR"))) {
    setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it
    QFont sans("Sans Serif");
    sans.setPixelSize(11);
    setFont(sans);
    // This size and position hold only until the first RenderFrame, which calls
    // PlaceBesideMainWindow while placed_ is false.
    resize(626, 502);
    move(92, 59);

    ui_.zoomedView = new PaintBox(this);
    // The paint box starts empty; LayoutView gives it its real size from the computed layout.
    ui_.zoomedView->setGeometry(0, 0, 0, 0);
    ui_.zoomedView->SetBitmap(&zoomBitmap);
    // A click gives the view the keys that move the handles.
    ui_.zoomedView->setFocusPolicy(Qt::ClickFocus);
    // The filter catches the box's Leave event so that eventFilter can forget the pointer
    // position.
    ui_.zoomedView->installEventFilter(this);
    ui_.horizontalBar = new QScrollBar(Qt::Horizontal, this);
    ui_.verticalBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {ui_.horizontalBar, ui_.verticalBar}) {
        bar->setMinimum(0);
        bar->setSingleStep(1);
        // These are placeholders; LayoutView sets each bar's maximum, page step and visibility.
        bar->setPageStep(1);
        bar->hide();
    }
    // These handlers fire only for user moves, because every programmatic setValue below runs
    // under a QSignalBlocker.
    connect(ui_.horizontalBar, &QScrollBar::valueChanged, this, [this](int) { HorizontalScrolled(); });
    connect(ui_.verticalBar, &QScrollBar::valueChanged, this, [this](int) { VerticalScrolled(); });

    ui_.zoomedView->onMouseDown = [this](Qt::MouseButton b, int x, int y) {
        if (b == Qt::MiddleButton) {
            // A middle-button drag moves the picture with the mouse, whatever the tool.
            panFrom_ = QPoint(x, y);
            // The drag start and the scroll position at that moment are kept, so each move is
            // measured from the start and not from the previous move.
            panScroll_ = QPoint(editor_.state.view.scrollX, editor_.state.view.scrollY);
            return;
        }
        PointerPressed(b, x, y);
    };
    ui_.zoomedView->onMouseMove = [this](Qt::MouseButtons buttons, int x, int y) {
        if (panFrom_ && (buttons & Qt::MiddleButton)) {
            const std::int32_t z = std::max(editor_.state.view.zoomFactor, 1);
            // The pointer offset is divided by the zoom to get picture pixels, with integer
            // division. For example, at zoom 4 a drag of 10 pixels to the right from scroll 20
            // gives 20 - 2 = 18. std::max keeps a zero factor from dividing.
            ScrollTo(panScroll_.x() - (x - panFrom_->x()) / z, panScroll_.y() - (y - panFrom_->y()) / z);
        } else if (ActivePixelTool().Holding()) {
            // While the active tool holds the button, each move draws; otherwise it only updates
            // the read-out.
            DrawPenAt(x, y);
        } else {
            PointerMoved(x, y);
        }
    };
    ui_.zoomedView->onMouseUp = [this](Qt::MouseButton b, int x, int y) {
        if (b == Qt::MiddleButton) {
            panFrom_.reset();
            return;
        }
        PointerReleased(b, x, y);
    };

    ui_.panelFrame = new QFrame(this);
    ui_.panelFrame->setFrameShape(QFrame::StyledPanel);
    // As narrow as the panel: longer messages end in an ellipsis, whole in the tool tip.
    ui_.statusBar = new ElidingStatusBar(ui_.panelFrame);
    // The interval arguments, 200 and 150, set the pace of playback steps and of the marching
    // selection outline.
    ui_.playbackTimer = new WindowTimer(this, 200);
    ui_.playbackTimer->onTimer = [this] { PlayNextFrame(); };
    ui_.antsTimer = new WindowTimer(this, 150);
    ui_.antsTimer->onTimer = [this] {
        MarchAnts();
        // MarchAnts may switch the timer off, and then no further phase is drawn.
        if (!ui_.antsTimer->Enabled()) return;
        ++antsPhase_;
        DrawSelectionAnts();
        ui_.zoomedView->update();
    };
    ui_.frameStrip = new FrameStrip(editor_, this);
    MakePreviewPoints();
    panel_ = std::make_unique<SequencePanel>(editor_, *this, ui_.panelFrame);
    // Raised so it stays above the panel's sections, which are created after it in the same frame.
    ui_.statusBar->raise();
    PlacePanel();
    // The cursor, the grid and the title follow the session, whichever window changed it.
    subscription_ = editor_.state.session.Subscribe([this](const Notice& notice) {
        if (notice.Has(Notice::kTool)) {
            UpdateViewCursor();
            ShowToolStatus();
        }
        if (notice.Has(Notice::kGrid)) RedrawView();
        if (notice.Has(Notice::kFrameStrip)) PlaceFrameStrip();
        if (notice.Has(Notice::kHistory) || notice.Has(Notice::kDocument)) {
            const std::string name = editor_.state.DocumentName();
            // An empty name leaves the present title in place.
            if (!name.empty()) setWindowTitle(QString::fromStdString(name));
        }
        // A step of the history is shown where it was made, by StepHistory.
        if (steppingHistory_) return;
        // The marks go over the frame, not over the preview: the frame is drawn afresh with or
        // without them.
        const SpriteDocument& doc = editor_.state.document;
        // The where-marks need a re-render only over a real frame: not over the preview, and not
        // when the document has no frames or no width.
        const bool marks = notice.Has(Notice::kWhereMarks) && !editor_.state.session.Preview().shown &&
                           doc.header.frameCount > 0 && doc.header.width > 0;
        const bool frame = notice.Has(Notice::kCurrentFrame) || marks;
        // A floating selection is put down before the frame under it is drawn again.
        if (frame) PutDownFloating(editor_.state.session);
        // While playback steps, the step itself shows the frame, so it is not rendered twice.
        if (frame && !steppingPlayback_) ShowCurrentFrame();
        if (notice.Has(Notice::kPixels)) ShowPixelChange(notice);
        if (notice.Has(Notice::kSelection) || notice.Has(Notice::kTool)) RefreshOverlay();
        if (notice.Has(Notice::kPalette) || notice.Has(Notice::kOnionSkin)) ShowNewColours();
        if (notice.Has(Notice::kPlayback)) FollowPlayback();
    });
}

// Unsubscribing stops the callback, which captures this, from running after the window is gone.
ViewWindow::~ViewWindow() { editor_.state.session.Unsubscribe(subscription_); }

int ViewWindow::ViewAreaWidth() const { return width() - panelWidth_; }

// The frame strip takes its height from the bottom of the view area only while it is shown.
int ViewWindow::ViewAreaHeight() const { return height() - (FrameStripShown() ? FrameStrip::kHeight : 0); }

void ViewWindow::ShowFrameStrip(bool shown) { editor_.state.session.SetFrameStripShown(shown); }

bool ViewWindow::FrameStripShown() const { return editor_.state.session.FrameStripShown(); }

void ViewWindow::PlaceFrameStrip() {
    PlacePanel();
    if (isVisible()) Relayout();
}

void ViewWindow::PlacePanel() {
    // A zero panel width hides the panel frame entirely; the status bar fills the bottom 20 pixels
    // of the panel.
    ui_.panelFrame->setGeometry(width() - panelWidth_, 0, panelWidth_, height());
    ui_.panelFrame->setVisible(panelWidth_ > 0);
    ui_.statusBar->setGeometry(0, height() - 20, panelWidth_, 20);
    // The frame strip spans only the view area's width, left of the panel.
    ui_.frameStrip->setGeometry(0, height() - FrameStrip::kHeight, ViewAreaWidth(), FrameStrip::kHeight);
    ui_.frameStrip->setVisible(FrameStripShown());
    // panel_ can still be null here while the constructor runs. The sections are laid out down to
    // the status bar's top edge.
    if (panel_) panel_->PlaceSections(ui_.statusBar->y());
}

void ViewWindow::PlaceBesideMainWindow() {
    placed_ = true;
    QWidget& main = editor_.MainWidget();
    // The difference between the frame and client geometry is the window decoration, which is
    // added to the width asked for beside the main window.
    const QSize frame = main.frameGeometry().size() - main.geometry().size();
    const QPoint mainAt =
        MakeRoomOnTheRight(main.frameGeometry(), width() + frame.width(), main.screen()->availableGeometry());
    // The main window is moved only when MakeRoomOnTheRight chose a new position for it.
    if (mainAt != main.frameGeometry().topLeft()) main.move(mainAt);
    // Narrowed down to a view of 150 pixels beside the panel before it would cover the main window.
    MoveBeside(*this, main, kSequencePanelWidth + 150);
}

void ViewWindow::StepAsideFromMainWindow() {
    // Only a shown window that overlaps the main window is moved aside.
    if (isVisible() && frameGeometry().intersects(editor_.MainWidget().frameGeometry())) PlaceBesideMainWindow();
}

void ViewWindow::SetSequencePanelWidth(int width) {
    panelWidth_ = width;
    PlacePanel();
}

void ViewWindow::ShowSequencePanel(bool shown) {
    // A width of 0 hides the panel, and the view area grows into its place.
    SetSequencePanelWidth(shown ? kSequencePanelWidth : 0);
    if (isVisible()) Relayout();
}

void ViewWindow::ShowSequenceRects() {
    EditorState& s = editor_.state;
    // Outlines go over the frame, never over the composite preview.
    if (s.session.Preview().shown) return;
    DrawSequenceRects(s.viewBitmap, s.sequences, s.sequences.sequenceCount);
    RedrawView();
}

void ViewWindow::ShowCurrentFrame() {
    EditorState& s = editor_.state;
    // Choosing a frame leaves the composite preview for it; leaving draws the frame.
    if (s.session.Preview().shown) {
        LeavePreview();
        return;
    }
    editor_.Guarded([&] { RenderFrame(s.viewBitmap, s.session.CurrentFrame(), true); });
}

void ViewWindow::ShowNewColours() {
    EditorState& s = editor_.state;
    // The view holds the composite while the preview is shown: a plain frame would not fit it.
    if (s.session.Preview().shown) {
        panel_->RefreshPreview();
        return;
    }
    // A document with no frames or no width has nothing to render.
    if (s.document.header.frameCount <= 0 || s.document.header.width <= 0) return;
    editor_.Guarded([&] { RenderFrame(s.viewBitmap, s.session.CurrentFrame(), true); });
}

void ViewWindow::SetViewSize(std::int32_t width, std::int32_t height) {
    EditorState& s = editor_.state;
    zra::SetViewSize(s.view, s.viewBitmap, width, height);
    // Forgetting the held frame and area forces the next render to start from scratch at the new
    // size.
    heldFrame_ = -1;
    heldArea_ = {};
    zoomedCurrent_ = false;
    // The transparent index shows in the marker colour whenever the view takes a document's size,
    // whatever entry 0 held (a bitmap's palette, an edit).
    s.document.palette[0] = kTransparentMarker;
}

// Into any bitmap other than viewBitmap the rows are rendered straight away, with no held state.
// Into viewBitmap the frame is only recorded, and RenderVisible renders what is in view.
void ViewWindow::RenderFrame(Bitmap24& bitmap, std::int32_t frame, bool refresh) {
    EditorState& s = editor_.state;
    UpdateViewCursor();
    // The first render places the window beside the main window, once.
    if (!placed_) PlaceBesideMainWindow();
    show();
    // Playback steps leave the windows' order alone; it comes to the front when it starts.
    if (refresh) raise();
    SetZoom(s.view.zoomFactor);
    if (&bitmap != &s.viewBitmap) {
        RenderFrameRows(s.document, frame, bitmap);
        return;
    }
    heldFrame_ = frame;
    heldArea_ = {};
    zoomedCurrent_ = false;
    // The band-by-band progress display is used only for a refreshing render; a playback step
    // renders silently.
    RenderVisible(refresh);
    if (refresh) RedrawView();
}

void ViewWindow::DrawOverFrame(const PixelRect& area) {
    EditorState& s = editor_.state;
    // The neighbours show through the frame's empty pixels, under everything drawn over it; not
    // while playing, where each step must be a plain frame.
    if (!s.session.Playing()) DrawOnionSkin(s.document, heldFrame_, s.session.Onion(), s.viewBitmap, area);
    PaintOverlay(s.viewBitmap, heldFrame_);
    // The outlines are few and thin: drawn whole, whatever part of them the area holds.
    if (s.sequences.sequenceCount > 0) DrawSequenceRects(s.viewBitmap, s.sequences, s.sequences.sequenceCount);
    // The pixels of the palette entry asked about, over the area just rendered.
    if (const std::int32_t marked = s.session.MarkedEntry(); marked >= 0) {
        MarkWherePixels(s.document, heldFrame_, static_cast<std::uint8_t>(marked), s.viewBitmap,
                        PixelBounds{area.left, area.top, area.right, area.bottom});
    }
}

void ViewWindow::RenderVisible(bool progressive) {
    EditorState& s = editor_.state;
    // Nothing is rendered without a held frame or while the preview fills viewBitmap.
    if (heldFrame_ < 0 || s.session.Preview().shown) return;
    const PixelRect visible =
        Intersection(VisiblePicture(s.view), PixelRect{0, 0, s.viewBitmap.width(), s.viewBitmap.height()});
    // Only the visible parts outside heldArea_ are rendered; after a scroll of 5 columns, for
    // example, that is a strip 5 columns wide.
    const PixelRects missing = AreaOutside(visible, heldArea_);
    if (missing.count == 0) return;
    // A render that takes longer than a screen refresh shows its progress every ten rows; a fast
    // one is painted once, by the caller.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    constexpr auto kRefresh = std::chrono::milliseconds(16);
    // Progress is shown only when the window is visible and zoomBitmap already matches the paint
    // box, so bands can be enlarged in place.
    const bool showProgress = progressive && isVisible() && ZoomedLaidOut();
    const bool grid = s.view.GridShown(s.session.GridWanted());
    for (const PixelRect& r : missing) {
        for (std::int32_t top = r.top; top < r.bottom; top += 10) {
            const PixelRect band{r.left, top, r.right, std::min(top + 10, r.bottom)};
            RenderFramePart(s.document, heldFrame_, s.viewBitmap, band);
            // For the first 16 ms the bands are rendered silently; after that each band is
            // enlarged and repainted at once. With left 40, scrollX 30 and zoom 3, a band repaints
            // from x = 30.
            if (!showProgress || Clock::now() - start < kRefresh) continue;
            DrawZoomedPart(s.viewBitmap, s.view, grid, band, zoomBitmap);
            const std::int32_t z = s.view.zoomFactor;
            ui_.zoomedView->repaint((band.left - s.view.scrollX) * z, (band.top - s.view.scrollY) * z,
                                    (band.right - band.left) * z, (band.bottom - band.top) * z);
        }
    }
    // Overlays are drawn after every band, so progressive repaints show the bare frame until the
    // caller redraws.
    for (const PixelRect& r : missing) DrawOverFrame(r);
    // heldArea_ becomes just the visible area, so parts rendered earlier but now out of view count
    // as missing again.
    heldArea_ = visible;
}

void ViewWindow::DrawZoomedView(const Bitmap24& bitmap, const ViewArea& area) {
    const ViewState& v = editor_.state.view;
    const bool grid = v.GridShown(editor_.state.session.GridWanted());
    const std::int32_t w = ui_.zoomedView->width();
    const std::int32_t h = ui_.zoomedView->height();
    // The view's own case, each picture pixel a whole square of the paint box, is enlarged row by
    // row; anything else is stretched.
    const bool squares = area == v.Visible() && area.left + area.width <= bitmap.width() &&
                         area.top + area.height <= bitmap.height() && PaintBoxFitsVisible();
    if (!squares) {
        zra::DrawZoomedView(bitmap, area, v.zoomFactor, grid, w, h, zoomBitmap);
        return;
    }
    // zoomBitmap is resized only when the paint box's size differs from it.
    if (zoomBitmap.width() != w || zoomBitmap.height() != h) zoomBitmap.SetSize(w, h);
    DrawZoomedPart(bitmap, v, grid, VisiblePicture(v), zoomBitmap);
}

bool ViewWindow::PaintBoxFitsVisible() const {
    const ViewState& v = editor_.state.view;
    // For example, zoom 4 with 100 visible columns needs a paint box exactly 400 pixels wide.
    return v.zoomFactor >= 1 && ui_.zoomedView->width() == v.zoomFactor * v.visibleCols &&
           ui_.zoomedView->height() == v.zoomFactor * v.visibleRows;
}

bool ViewWindow::ZoomedLaidOut() const {
    return PaintBoxFitsVisible() && zoomBitmap.width() == ui_.zoomedView->width() &&
           zoomBitmap.height() == ui_.zoomedView->height();
}

void ViewWindow::DrawOverZoomed() {
    DrawSelectionAnts();
    // Handles are drawn only over the preview's composite.
    if (editor_.state.session.Preview().shown) handles_->Draw(zoomBitmap);
}

void ViewWindow::RedrawView() {
    // The order is fixed: the missing frame parts are rendered, the visible area is enlarged, ants
    // and handles go on top, and only then is zoomedCurrent_ set and the box painted.
    RenderVisible(false);
    DrawZoomedView(editor_.state.viewBitmap, editor_.state.view.Visible());
    DrawOverZoomed();
    zoomedCurrent_ = true;
    ui_.zoomedView->repaint();
}

void ViewWindow::ScrollView(std::int32_t oldX, std::int32_t oldY) {
    EditorState& s = editor_.state;
    const ViewState& v = s.view;
    const std::int32_t z = v.zoomFactor;
    // dx is positive when the view scrolled left. From scrollX 30 to 27 at zoom 4 it is 12, so the
    // old pixels move 12 to the right.
    const std::int32_t dx = (oldX - v.scrollX) * z;
    const std::int32_t dy = (oldY - v.scrollY) * z;
    // Moving what is in view pays only for a frame picture already enlarged as the view is laid out.
    const bool moves = zoomedCurrent_ && heldFrame_ >= 0 && !s.session.Preview().shown && ZoomedLaidOut() &&
                       std::abs(dx) < zoomBitmap.width() && std::abs(dy) < zoomBitmap.height();
    if (!moves) {
        RedrawView();
        return;
    }
    RenderVisible(false);
    ShiftPixels(zoomBitmap, dx, dy);
    // The previous visible area in picture pixels; only the strips of the new view outside it are
    // enlarged.
    const PixelRect before{oldX, oldY, oldX + v.visibleCols, oldY + v.visibleRows};
    const bool grid = v.GridShown(s.session.GridWanted());
    for (const PixelRect& r : AreaOutside(VisiblePicture(v), before)) DrawZoomedPart(s.viewBitmap, v, grid, r, zoomBitmap);
    DrawOverZoomed();
    // The screen's pixels move too; only what moved in is painted.
    ui_.zoomedView->scroll(dx, dy);
}

void ViewWindow::FocusPicture() { ui_.zoomedView->setFocus(Qt::OtherFocusReason); }

void ViewWindow::SetZoom(std::int32_t factor) {
    editor_.state.view.zoomFactor = ClampZoom(factor);
    LayoutView();
    // The zoom is reported after clamping, so the shown factor is the one in use.
    editor_.ShowZoom(editor_.state.view.zoomFactor);
}

void ViewWindow::LayoutView() {
    ViewState& v = editor_.state.view;
    const ViewLayout l = ComputeLayout(v, ViewAreaWidth(), ViewAreaHeight());
    ApplyLayout(v, l);
    // A new layout leaves zoomBitmap out of step, so the next scroll redraws the whole view
    // instead of shifting it.
    zoomedCurrent_ = false;
    // The state is already consistent; the bars only show it, so their signals stay quiet.
    const QSignalBlocker blockH(ui_.horizontalBar);
    const QSignalBlocker blockV(ui_.verticalBar);
    // A page step moves by a view less one column (row), so the edge stays in sight.
    ui_.horizontalBar->setVisible(l.horizontal.visible);
    if (l.horizontal.visible) {
        ui_.horizontalBar->setGeometry(l.horizontal.left, l.horizontal.top, l.horizontal.length, kScrollBarSize);
        ui_.horizontalBar->setMaximum(l.horizontal.maximum);
        // For example, 50 visible columns give a page step of 49.
        ui_.horizontalBar->setPageStep(std::max(l.visibleCols - 1, 1));
        ui_.horizontalBar->setValue(v.scrollX);
    }
    ui_.verticalBar->setVisible(l.vertical.visible);
    if (l.vertical.visible) {
        ui_.verticalBar->setGeometry(l.vertical.left, l.vertical.top, kScrollBarSize, l.vertical.length);
        ui_.verticalBar->setMaximum(l.vertical.maximum);
        ui_.verticalBar->setPageStep(std::max(l.visibleRows - 1, 1));
        ui_.verticalBar->setValue(v.scrollY);
    }
    ui_.zoomedView->setGeometry(0, 0, l.paintWidth, l.paintHeight);
}

ViewArea ViewWindow::CenterViewOn(std::int32_t x, std::int32_t y, std::int32_t oldFactor) {
    ViewState& v = editor_.state.view;
    const ViewArea area = zra::CenterViewOn(v, x, y, oldFactor);
    // Blocked because these setValue calls would otherwise reach HorizontalScrolled with an old
    // position already overwritten.
    const QSignalBlocker blockH(ui_.horizontalBar);
    const QSignalBlocker blockV(ui_.verticalBar);
    ui_.horizontalBar->setValue(v.scrollX);
    ui_.verticalBar->setValue(v.scrollY);
    return area;
}

void ViewWindow::PaintZoomedPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    const ViewState& v = editor_.state.view;
    const PixelRect r =
        zra::PaintZoomedPixel(v, v.GridShown(editor_.state.session.GridWanted()), x, y, colour, zoomBitmap);
    // PixelRect's right and bottom are exclusive and QRect's corner points are inclusive, hence
    // the - 1.
    ui_.zoomedView->PaintNow(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
}

void ViewWindow::UpdateViewCursor() {
    switch (editor_.state.session.Tool()) {
        case ToolKind::Cursor: ui_.zoomedView->setCursor(Qt::ArrowCursor); break;
        case ToolKind::Eyedropper: ui_.zoomedView->setCursor(eyedropperCursor_); break;
        case ToolKind::Pen: ui_.zoomedView->setCursor(penCursor_); break;
        case ToolKind::Zoom: ui_.zoomedView->setCursor(zoomCursor_); break;
        case ToolKind::Line:
        case ToolKind::Rectangle:
        case ToolKind::FilledRectangle:
        case ToolKind::Fill:
        case ToolKind::Marquee: ui_.zoomedView->setCursor(Qt::CrossCursor); break;
    }
}

bool ViewWindow::ScrollTo(std::int32_t x, std::int32_t y) {
    ViewState& v = editor_.state.view;
    const std::int32_t oldX = v.scrollX;
    const std::int32_t oldY = v.scrollY;
    // With viewWidth 200 and 50 visible columns, scrollX is held to 0..150; a picture narrower
    // than the view pins it at 0.
    v.scrollX = std::clamp(x, 0, std::max(v.viewWidth - v.visibleCols, 0));
    v.scrollY = std::clamp(y, 0, std::max(v.viewHeight - v.visibleRows, 0));
    // When nothing moves it returns false and draws nothing, so callers such as ZoomKeepingCentre
    // redraw for themselves.
    if (v.scrollX == oldX && v.scrollY == oldY) return false;
    const QSignalBlocker blockH(ui_.horizontalBar);
    const QSignalBlocker blockV(ui_.verticalBar);
    ui_.horizontalBar->setValue(v.scrollX);
    ui_.verticalBar->setValue(v.scrollY);
    ScrollView(oldX, oldY);
    return true;
}

void ViewWindow::ZoomKeepingCentre(std::int32_t factor) {
    ViewState& v = editor_.state.view;
    // The centre is taken before the zoom. For example, scroll 10 with 40 columns gives centre 30;
    // at 20 columns after zooming, the scroll becomes 20.
    const std::int32_t cx = v.scrollX + v.visibleCols / 2;
    const std::int32_t cy = v.scrollY + v.visibleRows / 2;
    SetZoom(factor);
    if (!ScrollTo(cx - v.visibleCols / 2, cy - v.visibleRows / 2)) RedrawView();
}

void ViewWindow::ZoomStep(int delta) {
    const std::int32_t old = editor_.state.view.zoomFactor;
    const std::int32_t factor = ClampZoom(old + delta);
    if (factor == old) return;
    // lastPointer_ is (-1, -1) after the pointer leaves, which falls outside the box, so the zoom
    // then keeps the centre.
    if (ui_.zoomedView->rect().contains(lastPointer_)) {
        ZoomAboutPointer(factor, lastPointer_.x(), lastPointer_.y());
    } else {
        ZoomKeepingCentre(factor);
    }
}

void ViewWindow::wheelEvent(QWheelEvent* event) {
    const ViewState& v = editor_.state.view;
    const QPoint at = ui_.zoomedView->mapFrom(this, event->position().toPoint());
    const int vertical = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        // Zoom about the pointer, a step a notch.
        wheelRest_ += vertical;
        const std::int32_t old = v.zoomFactor;
        const std::int32_t factor = ClampZoom(old + wheelRest_ / 120);
        wheelRest_ %= 120;
        if (factor != old) {
            if (ui_.zoomedView->rect().contains(at)) {
                lastPointer_ = at;
                ZoomAboutPointer(factor, at.x(), at.y());
            } else {
                ZoomKeepingCentre(factor);
            }
        }
        event->accept();
        return;
    }
    // A notch moves an eighth of the view; Shift turns the wheel across.
    const bool across = (event->modifiers() & Qt::ShiftModifier) != 0;
    // With Shift, the vertical wheel scrolls sideways; a wheel that gives only a horizontal delta
    // still scrolls sideways.
    const int amount = across && vertical != 0 ? vertical : (across ? event->angleDelta().x() : vertical);
    const int sideways = across ? amount : event->angleDelta().x();
    const int downwards = across ? 0 : amount;
    const std::int32_t stepX = std::max(v.visibleCols / 8, 1);
    const std::int32_t stepY = std::max(v.visibleRows / 8, 1);
    // With 80 visible rows the step is 10, so a notch of -120 moves the view down 10 rows; small
    // trackpad deltas can round to no move.
    ScrollTo(v.scrollX - sideways * stepX / 120, v.scrollY - downwards * stepY / 120);
    event->accept();
}

void ViewWindow::HorizontalScrolled() {
    ViewState& v = editor_.state.view;
    const std::int32_t oldX = v.scrollX;
    v.scrollX = ui_.horizontalBar->value();
    ScrollView(oldX, v.scrollY);
}

void ViewWindow::VerticalScrolled() {
    ViewState& v = editor_.state.view;
    const std::int32_t oldY = v.scrollY;
    v.scrollY = ui_.verticalBar->value();
    ScrollView(v.scrollX, oldY);
}

void ViewWindow::Relayout() {
    LayoutView();
    RedrawView();
}

void ViewWindow::resizeEvent(QResizeEvent*) {
    // The panel is placed even while hidden, but the view is laid out again only when it is
    // visible.
    PlacePanel();
    if (isVisible()) Relayout();
}

// Playback stops whenever the window is hidden, including when it is closed.
void ViewWindow::hideEvent(QHideEvent*) { StopPlayback(); }

bool ViewWindow::eventFilter(QObject* watched, QEvent* event) {
    // Keys zoom about the pointer only while it is over the view.
    if (watched == ui_.zoomedView && event->type() == QEvent::Leave) lastPointer_ = QPoint(-1, -1);
    return QWidget::eventFilter(watched, event);
}

void ViewWindow::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the preview; any other key, or Escape without a preview, goes to QWidget.
    if (event->key() == Qt::Key_Escape && editor_.state.session.Preview().shown) {
        LeavePreview();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zra
