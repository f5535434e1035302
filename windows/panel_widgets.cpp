/*
 * Builds the sequence panel's controls and connects their mouse and drag events to callbacks that
 * the panel sets. A PanelPicture records a left press, and once the mouse has moved the platform's
 * drag distance it starts a copy drag whose data is its place in the row. A receiving PanelPicture
 * accepts only that data type, and only while its onDragOver callback agrees, then hands the
 * source box to onDrop. ScrollArrows reports which arrow was clicked, and StepScroll moves a
 * three-box window along a row.
 */
#include "windows/panel_widgets.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

#include "windows/view_window.h"

namespace zra {

namespace {

// The private data type ties drags to these boxes: a drag carrying any other data is neither
// accepted nor passed on.
constexpr const char* kSequenceDragType = "application/x-zra-sequence-box";

}  // namespace

QGroupBox* GroupBoxAt(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(x, y, w, h);
    return box;
}

// edits must have room for two pointers. Each edit is 62 wide and the second starts at 72, so both
// fit inside the 140-wide box.
QGroupBox* PointPairBox(QWidget* parent, const QString& caption, int x, int y, QLineEdit** edits) {
    QGroupBox* box = GroupBoxAt(parent, caption, x, y, 140, 50);
    for (int i = 0; i < 2; ++i) {
        edits[i] = new QLineEdit(box);
        edits[i]->setGeometry(6 + 66 * i, 20, 62, 22);
    }
    return box;
}

SpeedButton* PanelButton(QWidget* parent, const QString& caption, const QRect& geometry) {
    auto* button = new SpeedButton(parent);
    button->setText(caption);
    button->setCheckable(false);
    button->setAutoRaise(false);
    button->setGeometry(geometry);
    return button;
}

PanelPicture::PanelPicture(QWidget* parent, int placeInRow, int width, int height)
    : PaintBox(parent), place(placeInRow) {
    picture.SetSize(width, height);
    SetBitmap(&picture);
    setGeometry(2, 16, width, height);
    // Only a left press arms a drag or a click. Any other button clears pressed_, so the moves and
    // the release that follow do nothing.
    onMouseDown = [this](Qt::MouseButton button, int x, int y) {
        pressed_ = button == Qt::LeftButton;
        pressedAt_ = QPoint(x, y);
    };
    onMouseMove = [this](Qt::MouseButtons buttons, int x, int y) {
        if (!pressed_ || !draggable || !(buttons & Qt::LeftButton)) return;
        if ((QPoint(x, y) - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
        // pressed_ is cleared before the drag runs. Later moves then cannot start a second drag,
        // and the release after the drag does not count as a click.
        pressed_ = false;
        if (onStartDrag) onStartDrag();
        auto* data = new QMimeData;
        // The place travels as decimal text; for example, place 2 is sent as "2".
        data->setData(kSequenceDragType, QByteArray::number(place));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    };
    onMouseUp = [this](Qt::MouseButton button, int x, int y) {
        // A click needs a left press, a left release and the release inside the box. Releasing
        // outside the box cancels the click.
        const bool click = pressed_ && button == Qt::LeftButton && rect().contains(x, y);
        pressed_ = false;
        if (click && onClick) onClick();
    };
}

void PanelPicture::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kSequenceDragType) && onDragOver && onDragOver()) event->acceptProposedAction();
}

void PanelPicture::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(kSequenceDragType) && onDragOver && onDragOver()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void PanelPicture::dropEvent(QDropEvent* event) {
    // event->source() is the widget that started the drag. A drop from another program (a null
    // source) or from any widget that is not a PanelPicture is ignored. onDragOver is asked again
    // at the drop itself.
    auto* source = dynamic_cast<PanelPicture*>(event->source());
    if (!source || !onDrop || !onDragOver || !onDragOver()) return;
    event->acceptProposedAction();
    onDrop(*source);
}

ScrollArrows::ScrollArrows(QWidget* parent) : QWidget(parent) {
    leftButton = new QToolButton(this);
    leftButton->setArrowType(Qt::LeftArrow);
    rightButton = new QToolButton(this);
    rightButton->setArrowType(Qt::RightArrow);
    leftButton->setGeometry(0, 0, 14, 22);
    rightButton->setGeometry(14, 0, 14, 22);
    resize(28, 22);
    QObject::connect(leftButton, &QToolButton::clicked, this, [this] {
        if (onClick) onClick(false);
    });
    QObject::connect(rightButton, &QToolButton::clicked, this, [this] {
        if (onClick) onClick(true);
    });
}

bool StepScroll(std::int32_t& scroll, std::int32_t count, bool right) {
    const std::int32_t old = scroll;
    // The window shows three boxes, so it moves right only while an item lies beyond the third.
    // With count 5, scroll stops at 2, showing items 2 to 4. With a count of 3 or less it never
    // moves right.
    if (right && scroll + 3 < count) ++scroll;
    if (!right && scroll > 0) --scroll;
    return scroll != old;
}

SectionHeader::SectionHeader(QWidget* parent, int sectionNumber, const QString& caption)
    : QLabel(caption, parent), section(sectionNumber) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setGeometry(0, 0, kSequencePanelWidth, kSectionHeaderHeight);
    setCursor(Qt::PointingHandCursor);
}

void SectionHeader::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onClick) onClick();
}

ActionListView::ActionListView(QWidget* parent) : QTableWidget(0, 1, parent) {
    setHorizontalHeaderLabels({"Action Name"});
    setColumnWidth(0, 170);
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
}

// The base class handles the press first, so the row under the mouse is already selected when the
// callback reads it.
void ActionListView::mousePressEvent(QMouseEvent* event) {
    QTableWidget::mousePressEvent(event);
    if (onMouseDown) onMouseDown(event->button(), event->pos().x(), event->pos().y());
}

}  // namespace zra
