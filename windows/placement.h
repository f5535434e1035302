#pragma once
// Where a window opens beside another on a screen: to its right when it fits there, else to its
// left, else narrowed to the room on the right (not below minWidth), else against the screen's
// right edge. Always within the screen where the window's size allows.

#include <QRect>
#include <QSize>

class QWidget;

namespace zra {

inline constexpr int kWindowGap = 10;

QRect PlaceBeside(const QRect& anchor, QSize size, const QRect& screen, int minWidth);

// Places window beside anchor as PlaceBeside does, frames included: a window not yet shown is
// taken to get the frame the anchor has.
void MoveBeside(QWidget& window, const QWidget& anchor, int minWidth);

// A window of the given size centred on anchor, moved into the screen where it would stand out.
QRect CentredOn(const QRect& anchor, QSize size, const QRect& screen);
void MoveCentredOn(QWidget& window, const QWidget& anchor);

// Where the main window goes so that a window of width `width` fits to its right: where it is when
// there is room, else as far left as that needs, but not past the screen's left edge.
QPoint MakeRoomOnTheRight(const QRect& main, int width, const QRect& screen);

}  // namespace zra
