/*
 * Shows the palette as a table drawn into tableBitmap and copied to the screen, with a three-part
 * status bar, and turns mouse input into pen choices, entry drags, where-marks and context menu
 * actions. Palette edits other than picking the pen go through the editor's PaletteWork, which
 * this window reaches by reference. A colour changed through the dialog goes into the undo history
 * as a PaletteCommand. The window subscribes to the session's notices, so pen, palette, document
 * and where-mark changes made elsewhere repaint it, and it unsubscribes when destroyed. The drag
 * state is kept in dragFrom_ and dropTarget_, each -1 while there is no drag or no target.
 */
#include "windows/color_table_window.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

#include "platform/format.h"
#include "qt/widgets.h"
#include "sprite/color.h"
#include "editing/commands.h"
#include "view/color_table.h"
#include "view/color_table_marks.h"
#include "sprite/palette_order.h"
#include "windows/editor.h"
#include "windows/palette_work.h"

namespace zra {

namespace {

// The status bar's height; the bar is laid along the bottom of the client area in the constructor
// and again on each resize.
constexpr int kStatusBarHeight = 25;
// The smallest client size PrepareToShow allows before the window shows.
constexpr int kMinClientWidth = 360;
constexpr int kMinClientHeight = 300;
constexpr int kProtectedEntry = 255;  // holds the colour mode, never edited here

// Packs a QColor as a palette word, red in the low byte, then green, then blue: (0x10, 0x20, 0x30)
// gives 0x302010. ShowColorInfo unpacks palette entries in the same order.
std::uint32_t ColourWord(const QColor& c) {
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

}  // namespace

// work_ binds to the editor's paletteWork, so the Editor must have made that before this window.
ColorTableWindow::ColorTableWindow(Editor& editor)
    : editor_(editor), work_(*editor.paletteWork) {
    setWindowTitle("Color Table");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing it only hides it
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse tracking delivers moves with no button held, so the status and tooltip follow the
    // pointer.
    setMouseTracking(true);
    QFont serif("Serif");
    serif.setPixelSize(13);
    setFont(serif);
    // Qt sizes the client area only; the designed outer size stands for it, as in the view window.
    resize(370, 334);
    move(428, 256);

    ui_.statusBar = new QStatusBar(this);
    ui_.statusBar->setSizeGripEnabled(false);
    // The colour part takes the rest of the bar: its texts are wider than its 50 pixels.
    QLabel** parts[3] = {&ui_.penStatus, &ui_.indexStatus, &ui_.colourStatus};
    const int widths[3] = {100, 100, 50};
    for (int i = 0; i < 3; ++i) {
        QLabel* part = *parts[i] = new QLabel(ui_.statusBar);
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 2) {
            part->setFixedWidth(widths[i]);
        } else {
            part->setMinimumWidth(widths[i]);
        }
        ui_.statusBar->addWidget(part, i < 2 ? 0 : 1);
    }
    ui_.statusBar->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
    // A pen taken elsewhere (the eyedropper), colours changed anywhere and the entry marked from
    // the usage view show here.
    subscription_ = editor_.state.session.Subscribe([this](const Notice& notice) {
        // A pen or palette change shows the pen's own entry in the index and colour parts as well
        // as in the pen part.
        if (notice.Has(Notice::kPen) || notice.Has(Notice::kPalette)) ShowColorInfo(editor_.state.session.Pen(), true);
        if (notice.Has(Notice::kPen) || notice.Has(Notice::kPalette) || notice.Has(Notice::kDocument) ||
            notice.Has(Notice::kWhereMarks)) {
            update();
        }
    });
}

// Unsubscribing keeps the session from calling the lambda, which captures this, after the window
// is gone.
ColorTableWindow::~ColorTableWindow() { editor_.state.session.Unsubscribe(subscription_); }

QString ColorTableWindow::StatusText(int i) const {
    const QLabel* parts[3] = {ui_.penStatus, ui_.indexStatus, ui_.colourStatus};
    // An i outside 0..2 gives an empty string instead of reading past the array.
    return i >= 0 && i < 3 ? parts[i]->text() : QString();
}

void ColorTableWindow::DrawTable() {
    const EditorState& s = editor_.state;
    // The table is rebuilt for the current client size on each call, with the button colour for
    // the margins; the palette work's marks and the current drop target are then drawn over it.
    DrawColorTable(s.document.palette, s.session.Pen(), ColourWord(palette().color(QPalette::Button)), width(),
                   height(), tableBitmap);
    ColorTableMarks marks = work_.Marks();
    marks.dropTarget = dropTarget_;
    DrawColorTableMarks(s.document.palette, marks, tableBitmap);
}

void ColorTableWindow::ShowColorInfo(int index, bool withPen) {
    const EditorState& s = editor_.state;
    // Any index outside 0..255, such as the -1 given off the grid, empties the index and colour
    // parts.
    if (index < 0 || index > 255) {
        ui_.indexStatus->clear();
        ui_.colourStatus->clear();
    } else {
        ui_.indexStatus->setText(QString("Index: %1").arg(index));
        const std::uint32_t c = s.document.palette[static_cast<std::size_t>(index)];
        // Entries 0 and 255 show no RGB: 0 is named the transparent colour, and 255 shows the
        // document's colour mode as four hex digits.
        if (index == 0) {
            ui_.colourStatus->setText("transparent color");
        } else if (index == kProtectedEntry) {
            ui_.colourStatus->setText(
                QString::fromStdString(StrPrintf("Color Mode: %4X", unsigned{s.document.colorMode})));
        } else {
            ui_.colourStatus->setText(
                QString("R: %1, G: %2, B: %3").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF));
        }
    }
    // PointerMoved passes withPen false, so moving the pointer leaves the pen part as it is.
    if (!withPen) return;
    ui_.penStatus->setText(QString("Pen: %1").arg(s.session.Pen()));
}

void ColorTableWindow::PointerMoved(int x, int y) {
    const std::int32_t index = ColorIndexAt(x, y);
    ShowColorInfo(index, false);
    setToolTip(QString::fromStdString(work_.EntryText(index)));
}

void ColorTableWindow::StartDrag(int x, int y) {
    const std::int32_t index = ColorIndexAt(x, y);
    // A drag starts only from an entry IsColourEntry accepts and only while a document is open;
    // otherwise dragFrom_ stays -1 and DragTo and EndDrag do nothing.
    dragFrom_ = IsColourEntry(index) && work_.HasDocument() ? index : -1;
    dropTarget_ = -1;
}

void ColorTableWindow::DragTo(int x, int y) {
    if (dragFrom_ < 0) return;
    const std::int32_t index = ColorIndexAt(x, y);
    // The source cell itself and any cell IsColourEntry rejects are no target.
    const std::int32_t target = IsColourEntry(index) && index != dragFrom_ ? index : -1;
    // The repaint happens only when the target changes, not on every pointer move.
    if (target == dropTarget_) return;
    dropTarget_ = target;
    update();
}

void ColorTableWindow::EndDrag(int x, int y, bool move) {
    // dragFrom_ is read first, and the release point goes through DragTo, so the target is the
    // cell under the release rather than the last move's.
    const std::int32_t from = dragFrom_;
    DragTo(x, y);
    const std::int32_t to = dropTarget_;
    // Both are cleared before the palette changes, so the repaint that follows no longer draws the
    // drop mark.
    dragFrom_ = -1;
    dropTarget_ = -1;
    // A release with no source or no valid target still repaints to take any drop mark away.
    if (from < 0 || to < 0) {
        update();
        return;
    }
    if (move) {
        work_.Move(from, to);
    } else {
        work_.Swap(from, to);
    }
    // The status is read again for the cell under the pointer, whose entry the swap or move has
    // just changed.
    ShowColorInfo(ColorIndexAt(x, y), true);
    repaint();
}

void ColorTableWindow::ShowWhereAt(int x, int y) {
    const std::int32_t index = ColorIndexAt(x, y);
    if (index < 0) return;
    // Ctrl+clicking the entry already shown passes -1, which stops showing it; any other entry
    // replaces it.
    work_.ShowWhere(index == work_.ShownIndex() ? -1 : index);
    repaint();
}

std::unique_ptr<QMenu> ColorTableWindow::EntryMenu(int x, int y) {
    auto menu = std::make_unique<QMenu>(this);
    const std::int32_t index = ColorIndexAt(x, y);
    const std::int32_t pen = editor_.state.session.Pen();
    const bool document = work_.HasDocument();
    // The merge and where items appear only over a cell; the sorts and the usage view are always
    // listed, disabled without a document.
    if (index >= 0) {
        QAction* merge = menu->addAction(QString("Merge %1 into the pen's entry %2").arg(index).arg(pen));
        // Merging needs two different entries that IsColourEntry accepts, so it is disabled when
        // the cell is the pen itself.
        merge->setEnabled(document && IsColourEntry(index) && IsColourEntry(pen) && index != pen);
        // The lambda captures index and pen as they were when the menu was built; Merge takes the
        // pen's entry first and the clicked one second.
        connect(merge, &QAction::triggered, this, [this, index, pen] { work_.Merge(pen, index); });
        QAction* where = menu->addAction(QString("Where Are the Pixels of %1").arg(index));
        where->setEnabled(document);
        connect(where, &QAction::triggered, this, [this, index] { work_.ShowWhere(index); });
        menu->addSeparator();
    }
    const std::pair<const char*, PaletteSortKey> sorts[] = {{"Sort by Usage", PaletteSortKey::Usage},
                                                            {"Sort by Luminance", PaletteSortKey::Luminance},
                                                            {"Sort by Hue", PaletteSortKey::Hue}};
    for (const auto& sort : sorts) {
        const PaletteSortKey key = sort.second;
        QAction* action = menu->addAction(sort.first);
        action->setEnabled(document);
        connect(action, &QAction::triggered, this, [this, key] { work_.Sort(key); });
    }
    menu->addSeparator();
    QAction* usage = menu->addAction("Palette Usage...");
    usage->setEnabled(document);
    connect(usage, &QAction::triggered, this, [this] { work_.ShowUsageView(); });
    return menu;
}

void ColorTableWindow::PickPenAt(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton) return;
    const std::int32_t index = ColorIndexAt(x, y);
    // A point off the grid (-1) and entry 255 leave the pen unchanged.
    if (index < 0 || index == kProtectedEntry) return;
    editor_.state.session.SetPen(index);
    ShowColorInfo(index, true);
    repaint();
}

void ColorTableWindow::EditPenColour() {
    EditorState& s = editor_.state;
    const std::int32_t pen = s.session.Pen();
    // Only pens 0..254 can be edited; a negative pen and entry 255 return before the dialog opens.
    if (pen < 0 || pen >= kProtectedEntry) return;
    std::uint32_t& entry = s.document.palette[static_cast<std::size_t>(pen)];
    const auto chosen = editor_.dialogs.PickColour(entry);
    // A cancelled dialog changes nothing and records nothing.
    if (!chosen) return;

    // The whole palette is copied before the entry changes, so the command and TellNewCollisions
    // can compare old and new.
    const Palette before = s.document.palette;
    // The chosen colour is quantized for the document's colour mode before it is stored.
    entry = QuantizeColor(*chosen, s.document.colorMode);
    // The windows show the new colour, the view the frame or the composite in it.
    editor_.Record(PaletteCommand::Between(before, s.document.palette));
    work_.TellNewCollisions(before);
    repaint();
}

void ColorTableWindow::PrepareToShow() {
    ShowColorInfo(-1, true);
    // A side below its least size is raised to it; a larger window keeps its size.
    resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight));
    // KeepPlace sets placed_, so a window whose geometry was restored is not moved here.
    if (placed_) return;
    // The first time beside the view, or beside the main window while there is no view.
    placed_ = true;
    editor_.PlaceBesideOthers(*this, width());
}

void ColorTableWindow::Activated() { update(); }

void ColorTableWindow::paintEvent(QPaintEvent* event) {
    // The whole table is drawn for each paint, and only the rectangle Qt asks for is copied.
    DrawTable();
    QPainter painter(this);
    DrawBitmap(painter, tableBitmap, event->rect());
}

void ColorTableWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    PointerMoved(p.x(), p.y());
    if (event->buttons() & Qt::LeftButton) DragTo(p.x(), p.y());
}

void ColorTableWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Ctrl with the left button only toggles the where-marks; it neither picks the pen nor starts
    // a drag.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        ShowWhereAt(p.x(), p.y());
        return;
    }
    PickPenAt(event->button(), p.x(), p.y());
    // A plain left press both makes the cell the pen and takes it as the drag source.
    if (event->button() == Qt::LeftButton) StartDrag(p.x(), p.y());
}

void ColorTableWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    // Shift held at the release, not at the press, chooses a move over a swap.
    EndDrag(p.x(), p.y(), (event->modifiers() & Qt::ShiftModifier) != 0);
}

void ColorTableWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is built for the cell under the pointer; exec blocks until it closes, and the
    // unique_ptr frees it afterwards.
    const std::unique_ptr<QMenu> menu = EntryMenu(event->pos().x(), event->pos().y());
    menu->exec(event->globalPos());
}

// Qt sends this instead of the second press, whose cell the first press has already made the
// pen; not passing it on as a press keeps a second mouse down away from the opening dialog.
void ColorTableWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) EditPenColour();
}

void ColorTableWindow::showEvent(QShowEvent* event) {
    // Spontaneous shows, which come from the window system, skip the preparation, so the status
    // and the place stay as they were.
    if (!event->spontaneous()) PrepareToShow();
}

void ColorTableWindow::changeEvent(QEvent* event) {
    // Only gaining activation repaints; the event is passed on to QWidget either way.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated();
    QWidget::changeEvent(event);
}

void ColorTableWindow::resizeEvent(QResizeEvent*) {
    // Keeps the status bar across the bottom kStatusBarHeight pixels at the new width.
    ui_.statusBar->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

}  // namespace zra
