/*
 * Shows the document's 256 palette entries as a grid and lets the user pick the pen or change a
 * colour. Each paint rebuilds TableBitmap from the current palette and pen through DrawColorTable,
 * then copies the asked-for region to the screen. Mouse moves only rewrite the index and colour
 * panels. A left click makes the cell under the pointer the pen. A double click opens the colour
 * dialog for the pen's entry, pushes an undo record, stores the quantized colour and then
 * refreshes either the sequence preview or the frame chosen in the main window. All of this reads
 * and writes the editor's shared state directly.
 */
#include "windows/fUnit3.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

#include "platform/format.h"
#include "platform/qt/widgets.h"
#include "sprite/color.h"
#include "sprite/undo.h"
#include "view/color_table.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit2_panel.h"

namespace zra {

namespace {

constexpr int kStatusBarHeight = 25;
constexpr int kMinClientWidth = 360;
constexpr int kMinClientHeight = 300;
constexpr int kProtectedEntry = 255;  // holds the colour mode, never edited here

// Packs red into the low byte, green into the next and blue into the third, the same layout
// ShowColorInfo unpacks: (255, 128, 0) gives 0x0080FF.
std::uint32_t ColourWord(const QColor& c) {
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

}  // namespace

TForm3::TForm3(Editor& editor) : editor_(editor) {
    setWindowTitle("Color Table");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, mouseMoveEvent would only arrive while a button is held, and the panels
    // would stop following a hovering pointer.
    setMouseTracking(true);
    QFont serif("Serif");
    serif.setPixelSize(13);
    setFont(serif);
    // Qt sizes the client area only; the designed outer size stands for it, as in the view window.
    resize(370, 334);
    move(428, 256);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // The last panel takes the rest of the bar: its colour texts are wider than its 50 pixels.
    const int widths[3] = {100, 100, 50};
    // The first two panels keep fixed widths, and stretch factor 1 lets the third grow, so a long
    // text such as "R: 255, G: 255, B: 255" is not cut off.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(StatusBar1);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 2) {
            panels_[i]->setFixedWidth(widths[i]);
        } else {
            panels_[i]->setMinimumWidth(widths[i]);
        }
        StatusBar1->addWidget(panels_[i], i < 2 ? 0 : 1);
    }
    // The bar is placed by hand at the bottom edge rather than by a layout, so resizeEvent has to
    // repeat this.
    StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

TForm3::~TForm3() = default;

QString TForm3::PanelText(int i) const { return i >= 0 && i < 3 ? panels_[i]->text() : QString(); }

// This runs on every paint, so a palette or pen change shows at the next repaint with no separate
// invalidation step.
void TForm3::FormPaint() {
    const EditorState& s = editor_.state;
    DrawColorTable(s.document.palette, s.PenIndex, ColourWord(palette().color(QPalette::Button)), width(), height(),
                   TableBitmap);
}

void TForm3::ShowColorInfo(int index, bool withPen) {
    const EditorState& s = editor_.state;
    // This covers the -1 that FormShow passes and any index ColorIndexAt gives for a point outside
    // the grid.
    if (index < 0 || index > 255) {
        panels_[1]->clear();
        panels_[2]->clear();
    } else {
        panels_[1]->setText(QString("Index: %1").arg(index));
        const std::uint32_t c = s.document.palette[static_cast<std::size_t>(index)];
        // Entry 0 shows a caption instead of its RGB value, whatever colour it holds.
        if (index == 0) {
            panels_[2]->setText("transparent color");
        } else if (index == kProtectedEntry) {
            // %4X pads the mode to four hex digits, so a mode of 0x10 prints as "  10".
            panels_[2]->setText(
                QString::fromStdString(StrPrintf("Color Mode: %4X", unsigned{s.document.colorMode})));
        } else {
            panels_[2]->setText(QString("R: %1, G: %2, B: %3").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF));
        }
    }
    // Hovering passes false, so only clicks, double clicks and showing the window rewrite the pen
    // panel and the main window's label.
    if (!withPen) return;
    panels_[0]->setText(QString("Pen: %1").arg(s.PenIndex));
    editor_.Form1->UpdatePenLabel();
}

void TForm3::FormMouseMove(int X, int Y) { ShowColorInfo(ColorIndexAt(X, Y), false); }

void TForm3::FormMouseDown(Qt::MouseButton button, int X, int Y) {
    if (button != Qt::LeftButton) return;
    const std::int32_t index = ColorIndexAt(X, Y);
    // A negative index means no cell is under the pointer, and entry 255 can never become the pen.
    if (index < 0 || index == kProtectedEntry) return;
    editor_.state.PenIndex = index;
    ShowColorInfo(index, true);
    // repaint() draws at once rather than queueing, so the mark moves to the new cell before the
    // handler returns.
    repaint();
}

void TForm3::FormDblClick() {
    EditorState& s = editor_.state;
    const std::int32_t pen = s.PenIndex;
    // This also rejects 255, so a pen that was set elsewhere to the protected entry still cannot
    // be edited.
    if (pen < 0 || pen >= kProtectedEntry) return;
    std::uint32_t& entry = s.document.palette[static_cast<std::size_t>(pen)];
    const auto chosen = editor_.dialogs.PickColour(entry);
    // An empty optional, the cancelled dialog, leaves the palette and the undo stack untouched.
    if (!chosen) return;

    UndoRecord& record = PushUndo(s.undo);
    // The record is reset first so no field besides the three set below keeps an earlier value; it
    // holds the old colour word in Y and the entry in OldIndex.
    record = UndoRecord{};
    record.X = -1;
    record.Y = static_cast<std::int32_t>(entry);
    record.OldIndex = static_cast<std::uint8_t>(pen);
    // The picked colour is quantized to the document's colour mode, so the stored word may differ
    // from the one chosen in the dialog.
    entry = QuantizeColor(*chosen, s.document.colorMode);

    repaint();
    ShowColorInfo(pen, true);
    // The view holds the composite while the preview is shown: a plain frame would not fit it.
    if (s.PreviewShown) {
        editor_.Form2->SeqPanel->RefreshPreview();
        return;
    }
    // Index -1 means the combo has no items, and a width of 0 or less means there is no document
    // to draw.
    const int frame = editor_.Form1->ComboBox1->currentIndex();
    if (frame < 0 || s.document.header.width <= 0) return;
    editor_.Guarded([&] { editor_.Form2->RenderFrame(s.ViewBitmap, frame, true); });
}

void TForm3::FormShow() {
    ShowColorInfo(-1, true);
    // This only ever enlarges the window, up to at least 360 x 300, and never shrinks a larger
    // one.
    resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight));
}

void TForm3::FormActivate() { update(); }

void TForm3::paintEvent(QPaintEvent* event) {
    FormPaint();
    QPainter painter(this);
    DrawBitmap(painter, TableBitmap, event->rect());
}

void TForm3::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FormMouseMove(p.x(), p.y());
}

void TForm3::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    FormMouseDown(event->button(), p.x(), p.y());
}

// Qt sends this instead of the second press, whose cell the first press has already made the
// pen; not passing it on as a press keeps a second mouse down away from the opening dialog.
void TForm3::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FormDblClick();
}

void TForm3::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, for example on restoring the window, and they
    // leave the panels as they were.
    if (!event->spontaneous()) FormShow();
}

void TForm3::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QWidget::changeEvent(event);
}

void TForm3::resizeEvent(QResizeEvent*) {
    StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

}  // namespace zra
