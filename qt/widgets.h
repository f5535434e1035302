#pragma once
// The few controls the windows need beyond plain Qt widgets: a flat speed button with a group
// and a down state, a paint box that shows one of our 24-bit bitmaps, and picture conversion.

#include <functional>
#include <initializer_list>

#include <QCursor>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>

#include "image/bitmap24.h"

class QAction;
class QButtonGroup;
class QKeySequence;
class QMenu;
class QTimer;

namespace zra {

struct Picture;
struct CursorPicture;

// A flat button. Buttons given the same group are exclusive: exactly one of them is down.
class SpeedButton : public QToolButton {
public:
    explicit SpeedButton(QWidget* parent);
    void SetGroup(QButtonGroup* group);
    bool Down() const { return isChecked(); }
    void SetDown(bool down) { setChecked(down); }
    void SetGlyph(const QPixmap& glyph);
};

// Shows a Bitmap24 at its top-left corner and never erases itself first, so repainting it does
// not flicker. Mouse events go to the callbacks in paint box coordinates; a double click is a
// second press unless onDoubleClick is set.
class PaintBox : public QWidget {
public:
    explicit PaintBox(QWidget* parent);

    // The bitmap shown; the paint box does not own it. Null shows nothing.
    void SetBitmap(const Bitmap24* bitmap) { bitmap_ = bitmap; }

    std::function<void(QPainter&)> onPaint;  // replaces the default bitmap copy when set
    std::function<void(Qt::MouseButton, int x, int y)> onMouseDown;
    std::function<void(Qt::MouseButtons, int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton, int x, int y)> onMouseUp;
    std::function<void()> onDoubleClick;

    // Paints the given rectangle of the bitmap at once, without waiting for the event loop.
    void PaintNow(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const Bitmap24* bitmap_ = nullptr;
};

// A command added to menu with its keys (none: no key).
QAction* AddMenuCommand(QMenu* menu, const char* caption, std::initializer_list<QKeySequence> keys = {});

// A status bar of one text that, when the text is wider than the bar, ends what it shows with an
// ellipsis and gives the whole text as its tool tip, rather than cutting it off unmarked.
class ElidingStatusBar : public QStatusBar {
public:
    explicit ElidingStatusBar(QWidget* parent);
    // What the bar shows of text at its width.
    QString Shown(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FollowMessage();
};

// Draws bitmap's area onto painter at the same place.
void DrawBitmap(QPainter& painter, const Bitmap24& bitmap, const QRect& area);

QPixmap ToPixmap(const Picture& picture);
QCursor ToCursor(const CursorPicture& cursor);

// Lets the window system handle the events that are waiting.
void ProcessWaitingMessages();

// A window timer: while enabled it calls onTimer every Interval milliseconds. An interval of 0
// or less keeps it enabled but silent, so it never fires as fast as it can; a later positive
// interval wakes it. A tick is never delivered while the previous one is still running.
class WindowTimer : public QObject {
public:
    explicit WindowTimer(QObject* parent, int interval);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int interval);
    // Whether ticks arrive: enabled with a positive interval.
    bool Firing() const;

    std::function<void()> onTimer;

private:
    void Restart();
    void Tick();

    QTimer* timer_;
    int interval_;
    bool enabled_ = false;
    bool inTick_ = false;
};

}  // namespace zra
