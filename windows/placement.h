#pragma once
// Where a window opens beside another on a screen, clear of the editor's other windows: to the
// anchor's right, its left, below it or above it, then beside one of the other windows, each the
// first place that lies within the screen and covers no window. Without such a place: narrowed to
// the room on the anchor's right (not below minWidth), else the place within the screen that covers
// the least of the other windows.

#include <vector>

#include <QRect>
#include <QSize>

class QWidget;

namespace zra {

inline constexpr int kWindowGap = 10;

QRect PlaceBeside(const QRect& anchor, QSize size, const QRect& screen, int minWidth,
                  const std::vector<QRect>& others = {});

// Places window beside anchor as PlaceBeside does, frames included, clear of the shown windows
// among others: a window not yet shown is taken to get the frame the anchor has.
void MoveBeside(QWidget& window, const QWidget& anchor, int minWidth, const std::vector<const QWidget*>& others = {});

// A window of the given size centred on anchor, moved into the screen where it would stand out.
QRect CentredOn(const QRect& anchor, QSize size, const QRect& screen);
void MoveCentredOn(QWidget& window, const QWidget& anchor);

// The largest zoom, at most `zoom` and at least 1, at which a picture of the given size fits room.
int ZoomToFit(QSize picture, QSize room, int zoom);

// Where the main window goes so that a window of width `width` fits to its right: where it is when
// there is room, else as far left as that needs, but not past the screen's left edge.
QPoint MakeRoomOnTheRight(const QRect& main, int width, const QRect& screen);

}  // namespace zra
