/*
 * Qt controls and helpers for the windows. PaintBox paints through onPaint when that is set;
 * otherwise it copies the requested part of its borrowed Bitmap24 with DrawBitmap, and it forwards
 * mouse events to its callbacks. ElidingStatusBar paints its one message itself, elided to
 * MessageArea, and resets its tool tip whenever the message or the width changes. WindowTimer
 * restarts its QTimer on each change of enabled state or interval, and drops a tick that arrives
 * while another is still running.
 */
#include "qt/widgets.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "resources/pictures.h"

namespace zra {

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    // Clicking the button does not take keyboard focus away from the window.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void SpeedButton::SetGroup(QButtonGroup* group) {
    // The button is made checkable first so that it has a down state. QButtonGroup is exclusive by
    // default, so checking one button unchecks the others in its group.
    setCheckable(true);
    group->addButton(this);
}

void SpeedButton::SetGlyph(const QPixmap& glyph) {
    setIcon(QIcon(glyph));
    // The icon size follows the pixmap, so a 32 x 32 glyph is shown at 32 x 32 rather than at the
    // style's default icon size.
    setIconSize(glyph.size());
}

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Qt clears no background before paintEvent, which is what avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Tracking delivers moves even with no button held, so onMouseMove also sees hovering, with
    // empty buttons.
    setMouseTracking(true);
}

QAction* AddMenuCommand(QMenu* menu, const char* caption, std::initializer_list<QKeySequence> keys) {
    QAction* action = menu->addAction(caption);
    action->setShortcuts(QList<QKeySequence>(keys));
    return action;
}

namespace {
// Where a status bar of one text puts it: in from the left, and clear of the corner on the right.
QRect MessageArea(const QWidget& bar) { return QRect(6, 0, std::max(bar.width() - 18, 0), bar.height()); }
}  // namespace

ElidingStatusBar::ElidingStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    connect(this, &QStatusBar::messageChanged, this, [this] { FollowMessage(); });
}

QString ElidingStatusBar::Shown(const QString& text) const {
    // Elides to the width of MessageArea: a bar 218 pixels wide leaves 200 pixels, and a bar
    // narrower than 18 pixels leaves 0.
    return fontMetrics().elidedText(text, Qt::ElideRight, MessageArea(*this).width());
}

void ElidingStatusBar::FollowMessage() {
    const QString message = currentMessage();
    // The tool tip is empty when nothing is cut off, so a short message shows no tool tip.
    setToolTip(Shown(message) == message ? QString() : message);
}

void ElidingStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    // A new width can change what is cut off, so the tool tip is judged again after the base
    // resize.
    FollowMessage();
}

void ElidingStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // QStatusBar's own painting is not called, so the text drawn is exactly Shown(), the same
    // value FollowMessage compares against.
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    painter.setPen(palette().windowText().color());
    painter.drawText(MessageArea(*this), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     Shown(currentMessage()));
}

void DrawBitmap(QPainter& painter, const Bitmap24& bitmap, const QRect& area) {
    if (bitmap.width() == 0 || bitmap.height() == 0) return;
    // QImage reads the bitmap's rows without copying them. Passing the stride keeps rows with
    // padding in line.
    const QImage image(bitmap.data(), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                       QImage::Format_BGR888);
    // Area 50,50 100 x 100 over a 120 x 80 bitmap is cut to 70 x 30 at 50,50, drawn at the same
    // place.
    const QRect clipped = area.intersected(image.rect());
    if (!clipped.isEmpty()) painter.drawImage(clipped.topLeft(), image, clipped);
}

// repaint paints before it returns, whereas update would wait for the event loop.
void PaintBox::PaintNow(const QRect& area) { repaint(area); }

void PaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (onPaint) {
        onPaint(painter);
        return;
    }
    if (bitmap_ != nullptr) DrawBitmap(painter, *bitmap_, event->rect());
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    // buttons() gives every button held during the move, whereas press and release pass only the
    // button that changed.
    if (onMouseMove) onMouseMove(event->buttons(), event->position().toPoint().x(), event->position().toPoint().y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) onMouseUp(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onDoubleClick) {
        onDoubleClick();
    } else {
        // Qt sends this in place of the second press: without a use of its own, it is that press.
        mousePressEvent(event);
    }
}

QPixmap ToPixmap(const Picture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Pixels are read row by row at index y * width + x: in a picture 32 wide, (3, 2) is
            // index 67, taken as an 0xAARRGGBB value.
            image.setPixel(x, y, picture.pixels[static_cast<std::size_t>(y * picture.width + x)]);
        }
    }
    return QPixmap::fromImage(image);
}

QCursor ToCursor(const CursorPicture& cursor) { return QCursor(ToPixmap(cursor.picture), cursor.hotX, cursor.hotY); }

void ProcessWaitingMessages() { QApplication::processEvents(); }

// The QTimer is a child of this object and is deleted with it. The timer starts disabled, so
// nothing ticks before SetEnabled(true).
WindowTimer::WindowTimer(QObject* parent, int interval) : QObject(parent), timer_(new QTimer(this)), interval_(interval) {
    QObject::connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void WindowTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void WindowTimer::SetInterval(int interval) {
    interval_ = interval;
    Restart();
}

bool WindowTimer::Firing() const { return timer_->isActive(); }

void WindowTimer::Restart() {
    // Stopping first makes every change count the interval afresh. An interval of 0 or less leaves
    // the timer stopped.
    timer_->stop();
    if (enabled_ && interval_ > 0) timer_->start(interval_);
}

void WindowTimer::Tick() {
    // If onTimer lets waiting events run (ProcessWaitingMessages) and the timer fires meanwhile,
    // that nested tick is dropped. Done clears the flag however Tick is left, an exception
    // included.
    if (inTick_ || !onTimer) return;
    inTick_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inTick_};
    onTimer();
}

}  // namespace zra
