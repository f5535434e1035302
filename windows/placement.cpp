#include "windows/placement.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

namespace zra {

namespace {

int FitTop(int top, int height, const QRect& screen) {
    return std::max(screen.top(), std::min(top, screen.bottom() + 1 - height));
}

}  // namespace

QRect PlaceBeside(const QRect& anchor, QSize size, const QRect& screen, int minWidth) {
    const int top = FitTop(anchor.top(), size.height(), screen);
    const int right = anchor.right() + 1 + kWindowGap;
    if (right + size.width() <= screen.right() + 1) return {right, top, size.width(), size.height()};
    const int left = anchor.left() - kWindowGap - size.width();
    if (left >= screen.left()) return {left, top, size.width(), size.height()};
    const int room = screen.right() + 1 - right;
    if (room >= minWidth) return {right, top, room, size.height()};
    const int width = std::min(size.width(), screen.width());
    return {screen.right() + 1 - width, top, width, size.height()};
}

void MoveBeside(QWidget& window, const QWidget& anchor, int minWidth) {
    const QSize frame = anchor.frameGeometry().size() - anchor.geometry().size();
    const QRect place =
        PlaceBeside(anchor.frameGeometry(), window.size() + frame, anchor.screen()->availableGeometry(), minWidth);
    window.move(place.topLeft());
    window.resize(place.size() - frame);
}

QRect CentredOn(const QRect& anchor, QSize size, const QRect& screen) {
    const int left = anchor.left() + (anchor.width() - size.width()) / 2;
    const int top = anchor.top() + (anchor.height() - size.height()) / 2;
    return {std::max(screen.left(), std::min(left, screen.right() + 1 - size.width())),
            FitTop(top, size.height(), screen), size.width(), size.height()};
}

void MoveCentredOn(QWidget& window, const QWidget& anchor) {
    const QSize frame = anchor.frameGeometry().size() - anchor.geometry().size();
    window.move(CentredOn(anchor.frameGeometry(), window.size() + frame, anchor.screen()->availableGeometry()).topLeft());
}

QPoint MakeRoomOnTheRight(const QRect& main, int width, const QRect& screen) {
    const int needed = main.width() + kWindowGap + width;
    const int left = std::max(screen.left(), std::min(main.left(), screen.right() + 1 - needed));
    return {left, main.top()};
}

}  // namespace zra
