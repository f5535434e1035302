/*
 * Builds the view window and keeps its zoomed picture, scroll bars and side panel in step with the
 * editor's view state. The window owns ZoomBitmap, which PaintBox1 displays. RenderFrame fills a
 * Bitmap24 from the document, and RedrawView scales the visible part of ViewBitmap into ZoomBitmap
 * and repaints it. Zoom and layout changes write editor_.state.view first and then set the scroll
 * bars with their signals blocked. User scrolling goes the other way, from a bar into ScrollX or
 * ScrollY followed by a redraw. A resize always re-places the side panel but lays out the view
 * only while the window is visible, and hiding the window stops playback.
 */
#include "windows/fUnit2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

#include "platform/qt/widgets.h"
#include "resources/pictures.h"
#include "sequence/overlay.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2_panel.h"

namespace zra {

TForm2::TForm2(Editor& editor) : editor_(editor) {
    setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it
    QFont sans("Sans Serif");
    sans.setPixelSize(11);
    setFont(sans);
    resize(626, 502);
    move(92, 59);

    // The paint box starts with no size. LayoutView gives it its real geometry once a layout has
    // been computed.
    PaintBox1 = new PaintBox(this);
    PaintBox1->setGeometry(0, 0, 0, 0);
    PaintBox1->SetBitmap(&ZoomBitmap);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar2 = new QScrollBar(Qt::Vertical, this);
    // Both bars step by one and start hidden. LayoutView shows each bar only when its direction
    // does not fit.
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        bar->setMinimum(0);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->hide();
    }
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int) { ScrollBar1Change(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this](int) { ScrollBar2Change(); });

    PaintBox1->onMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };
    // While a pen stroke lasts, mouse moves go to DrawMouseMove. Otherwise they go to
    // PaintBox1MouseMove.
    PaintBox1->onMouseMove = [this](Qt::MouseButtons, int x, int y) {
        if (drawing_) {
            DrawMouseMove(x, y);
        } else {
            PaintBox1MouseMove(x, y);
        }
    };
    PaintBox1->onMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseUp(b, x, y); };

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    StatusBar1 = new QStatusBar(Panel1);
    StatusBar1->setSizeGripEnabled(false);
    Timer1 = new WindowTimer(this, 200);
    Timer1->onTimer = [this] { Timer1Timer(); };
    // The panel is created after StatusBar1 because its PlaceSections reads StatusBar1's top edge.
    // StatusBar1 is then raised so the sections placed under it do not cover it.
    SeqPanel = std::make_unique<TSequencePanel>(editor_, *this, Panel1);
    StatusBar1->raise();
    PlacePanel();

    // The cursors are indexed 1 to 3 as UpdateViewCursor uses them. Slot 0 stays null and stands
    // for the arrow cursor; deleting it in the destructor does nothing.
    cursors_[1] = new QCursor(ToCursor(ToolCursor("EYEDROP")));
    cursors_[2] = new QCursor(ToCursor(ToolCursor("DRAWPEN")));
    cursors_[3] = new QCursor(ToCursor(ToolCursor("ZOOMCUR")));
}

TForm2::~TForm2() {
    for (QCursor* c : cursors_) delete c;
}

// With the initial width of 626 and a panel width of 290, this gives 336.
int TForm2::ViewAreaWidth() const { return width() - panelWidth_; }

void TForm2::PlacePanel() {
    // The panel fills the right-hand strip at full height, and a width of 0 hides it. StatusBar1
    // is a child of Panel1, so its x of 0 is the panel's left edge; it spans the panel's width
    // across the bottom 20 pixels.
    Panel1->setGeometry(width() - panelWidth_, 0, panelWidth_, height());
    Panel1->setVisible(panelWidth_ > 0);
    StatusBar1->setGeometry(0, height() - 20, panelWidth_, 20);
    if (SeqPanel) SeqPanel->PlaceSections();
}

void TForm2::SetSequencePanelWidth(int width) {
    panelWidth_ = width;
    PlacePanel();
}

void TForm2::SetViewSize(std::int32_t width, std::int32_t height) {
    EditorState& s = editor_.state;
    zra::SetViewSize(s.view, s.ViewBitmap, s.document.palette, width, height);
}

void TForm2::RenderFrame(Bitmap24& bitmap, std::int32_t frame, bool refresh) {
    EditorState& s = editor_.state;
    UpdateViewCursor();
    show();
    raise();
    // Setting the current factor again clamps it and lays the view out for the current size before
    // any rows are drawn.
    SetZoom(s.view.ZoomFactor);
    RenderFrameRows(s.document, frame, bitmap, [&](std::int32_t y) {
        // During rendering, when refresh is set, every tenth row that lies within the visible rows
        // triggers a redraw. With ScrollY 20 and VisibleRows 100, rows 20, 30 and so on up to 110
        // do. Without refresh, nothing is redrawn here at all.
        if (!refresh || y % 10 != 0 || y < s.view.ScrollY || y >= s.view.ScrollY + s.view.VisibleRows) return;
        RedrawView();
    });
    if (!refresh) return;
    if (s.sequences.SequenceCount > 0) DrawSequenceRects(bitmap, s.sequences, s.sequences.SequenceCount);
    RedrawView();
}

void TForm2::DrawZoomedView(const Bitmap24& bitmap, const ViewArea& area) {
    const ViewState& v = editor_.state.view;
    // Whether the grid is drawn depends on the view state together with Form1's CheckBox1.
    zra::DrawZoomedView(bitmap, area, v.ZoomFactor, v.GridShown(editor_.Form1->CheckBox1->isChecked()),
                        PaintBox1->width(), PaintBox1->height(), ZoomBitmap);
}

void TForm2::RedrawView() {
    DrawZoomedView(editor_.state.ViewBitmap, editor_.state.view.Visible());
    PaintBox1->repaint();
}

void TForm2::SetZoom(std::int32_t factor) {
    // The label in Form1's combo box shows the clamped factor, so a factor of 4 reads "Zoom 1:4".
    editor_.state.view.ZoomFactor = ClampZoom(factor);
    LayoutView();
    editor_.Form1->ComboBox2->setEditText(QString("Zoom 1:%1").arg(editor_.state.view.ZoomFactor));
}

void TForm2::LayoutView() {
    ViewState& v = editor_.state.view;
    // ComputeLayout works from the area left of the panel and the full height. ApplyLayout writes
    // its results into the view state before the bars read ScrollX and ScrollY back.
    const ViewLayout l = ComputeLayout(v, ViewAreaWidth(), height());
    ApplyLayout(v, l);
    // The state is already consistent; the bars only show it, so their signals stay quiet.
    const QSignalBlocker blockH(ScrollBar1);
    const QSignalBlocker blockV(ScrollBar2);
    ScrollBar1->setVisible(l.horizontal.visible);
    if (l.horizontal.visible) {
        ScrollBar1->setGeometry(l.horizontal.left, l.horizontal.top, l.horizontal.length, kScrollBarSize);
        ScrollBar1->setMaximum(l.horizontal.maximum);
        ScrollBar1->setValue(v.ScrollX);
    }
    ScrollBar2->setVisible(l.vertical.visible);
    if (l.vertical.visible) {
        ScrollBar2->setGeometry(l.vertical.left, l.vertical.top, kScrollBarSize, l.vertical.length);
        ScrollBar2->setMaximum(l.vertical.maximum);
        ScrollBar2->setValue(v.ScrollY);
    }
    PaintBox1->setGeometry(0, 0, l.paintWidth, l.paintHeight);
}

ViewArea TForm2::CenterViewOn(std::int32_t x, std::int32_t y, std::int32_t oldFactor) {
    ViewState& v = editor_.state.view;
    // The free function computes new scroll offsets from the point and the old factor. The bars
    // only mirror them, so their signals are blocked.
    const ViewArea area = zra::CenterViewOn(v, x, y, oldFactor);
    const QSignalBlocker blockH(ScrollBar1);
    const QSignalBlocker blockV(ScrollBar2);
    ScrollBar1->setValue(v.ScrollX);
    ScrollBar2->setValue(v.ScrollY);
    return area;
}

void TForm2::PaintZoomedPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    const ViewState& v = editor_.state.view;
    const PixelRect r =
        zra::PaintZoomedPixel(v, v.GridShown(editor_.Form1->CheckBox1->isChecked()), x, y, colour, ZoomBitmap);
    // PixelRect's right and bottom are exclusive, while a QRect built from two points includes
    // both of them, hence the -1. For example, left 8 and right 16 repaint pixels 8 to 15.
    PaintBox1->PaintNow(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
}

void TForm2::UpdateViewCursor() {
    const TForm1& f = *editor_.Form1;
    int number = 0;
    // The buttons are checked in this order and the first one found down wins: SpeedButton6 gives
    // cursor 3, SpeedButton7 gives 1 and SpeedButton9 gives 2.
    if (f.SpeedButton6->Down()) {
        number = 3;
    } else if (f.SpeedButton7->Down()) {
        number = 1;
    } else if (f.SpeedButton9->Down()) {
        number = 2;
    }
    if (number == 0) {
        PaintBox1->setCursor(Qt::ArrowCursor);
    } else {
        PaintBox1->setCursor(*cursors_[number]);
    }
}

void TForm2::ScrollBar1Change() {
    // This runs only when the user moves a bar. LayoutView and CenterViewOn block the signal when
    // they set values themselves.
    editor_.state.view.ScrollX = ScrollBar1->value();
    RedrawView();
}

void TForm2::ScrollBar2Change() {
    editor_.state.view.ScrollY = ScrollBar2->value();
    RedrawView();
}

void TForm2::FormResize() {
    LayoutView();
    RedrawView();
}

void TForm2::FormHide() { StopPlayback(); }

void TForm2::resizeEvent(QResizeEvent*) {
    // The panel is re-placed on every resize, even while hidden. Layout and redraw happen only
    // while the window is visible.
    PlacePanel();
    if (isVisible()) FormResize();
}

void TForm2::hideEvent(QHideEvent*) { FormHide(); }

}  // namespace zra
