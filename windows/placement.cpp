/*
 * Computes window places from rectangles alone and then applies them to widgets. PlaceBeside
 * collects eight places around the anchor and then around each other window, takes the first that
 * lies on the screen and overlaps no window, else a place on the anchor's right narrowed to the
 * room there, else the place moved onto the screen that overlaps least. MoveBeside and
 * MoveCentredOn turn client sizes into frame sizes and back using the anchor's frame thickness.
 * ZoomToFit and MakeRoomOnTheRight stand alone.
 */
#include "windows/placement.h"

#include <algorithm>
#include <cstdint>

#include <QScreen>
#include <QWidget>

namespace zra {

namespace {

// QRect::bottom is one less than top plus height, hence the +1. The start is pulled up so the span
// ends on the screen, then down so it starts on it: a span taller than the screen keeps the
// screen's top. E.g. screen 0..1079, height 300, top 900 gives min(900, 780) = 780.
int FitTop(int top, int height, const QRect& screen) {
    return std::max(screen.top(), std::min(top, screen.bottom() + 1 - height));
}

int FitLeft(int left, int width, const QRect& screen) {
    return std::max(screen.left(), std::min(left, screen.right() + 1 - width));
}

// The places beside r in the order they are tried: right, left (top edges level, else bottom
// edges), below, above (left edges level, else right edges).
std::vector<QRect> PlacesAround(const QRect& r, QSize size, const QRect& screen) {
    const int w = size.width();
    const int h = size.height();
    const int right = r.right() + 1 + kWindowGap;
    const int left = r.left() - kWindowGap - w;
    const int below = r.bottom() + 1 + kWindowGap;
    const int above = r.top() - kWindowGap - h;
    const int top = FitTop(r.top(), h, screen);
    // Bottom edges level: the place's top is r's bottom edge less the place's height, then fitted
    // to the screen.
    const int bottomLevel = FitTop(r.bottom() + 1 - h, h, screen);
    const int leftLevel = FitLeft(r.left(), w, screen);
    const int rightLevel = FitLeft(r.right() + 1 - w, w, screen);
    return {QRect(right, top, w, h),        QRect(right, bottomLevel, w, h), QRect(left, top, w, h),
            QRect(left, bottomLevel, w, h), QRect(leftLevel, below, w, h),   QRect(rightLevel, below, w, h),
            QRect(leftLevel, above, w, h),  QRect(rightLevel, above, w, h)};
}

// Sums overlap area rather than counting windows; a place over two overlapping windows counts
// their shared part twice. 64-bit sums keep large areas from overflowing.
std::int64_t Covered(const QRect& place, const std::vector<QRect>& windows) {
    std::int64_t area = 0;
    for (const QRect& w : windows) {
        const QRect common = place.intersected(w);
        if (!common.isEmpty()) area += std::int64_t{common.width()} * common.height();
    }
    return area;
}

}  // namespace

QRect PlaceBeside(const QRect& anchor, QSize size, const QRect& screen, int minWidth,
                  const std::vector<QRect>& others) {
    // The anchor comes first, so its places are tried before those of any other window.
    std::vector<QRect> windows{anchor};
    windows.insert(windows.end(), others.begin(), others.end());
    std::vector<QRect> places;
    for (const QRect& w : windows) {
        const std::vector<QRect> around = PlacesAround(w, size, screen);
        places.insert(places.end(), around.begin(), around.end());
    }
    for (const QRect& p : places) {
        // The windows list holds the anchor as well, so a chosen place never overlaps it either.
        if (screen.contains(p) && Covered(p, windows) == 0) return p;
    }
    // Fallback: the same height, but only the width between the anchor's right gap and the
    // screen's right edge; e.g. anchor right 999, gap 10, screen right 1279 gives left 1010 and
    // room 270.
    const int right = anchor.right() + 1 + kWindowGap;
    const int room = screen.right() + 1 - right;
    const QRect narrowed(right, FitTop(anchor.top(), size.height(), screen), room, size.height());
    if (room >= minWidth && Covered(narrowed, windows) == 0) return narrowed;
    // No room anywhere: each place moved into the screen, the one that covers least.
    const QSize fitting(std::min(size.width(), screen.width()), size.height());
    QRect best;
    // -1 marks no candidate yet; on equal overlap the earlier place is kept.
    std::int64_t least = -1;
    for (const QRect& p : places) {
        const QRect inside(FitLeft(p.left(), fitting.width(), screen), FitTop(p.top(), fitting.height(), screen),
                           fitting.width(), fitting.height());
        const std::int64_t covered = Covered(inside, windows);
        if (least < 0 || covered < least) {
            best = inside;
            least = covered;
        }
    }
    return best;
}

void MoveBeside(QWidget& window, const QWidget& anchor, int minWidth, const std::vector<const QWidget*>& others) {
    // The frame's extra size is taken from the anchor because the window may have no frame yet; it
    // is added to the client size to plan and taken off again to resize.
    const QSize frame = anchor.frameGeometry().size() - anchor.geometry().size();
    std::vector<QRect> shown;
    for (const QWidget* w : others) {
        // Null entries, the window itself, the anchor and hidden windows are skipped; the anchor
        // is added by PlaceBeside anyway.
        if (w != nullptr && w != &window && w != &anchor && w->isVisible()) shown.push_back(w->frameGeometry());
    }
    const QRect place = PlaceBeside(anchor.frameGeometry(), window.size() + frame, anchor.screen()->availableGeometry(),
                                    minWidth, shown);
    window.move(place.topLeft());
    // Resizing is needed because the narrowed and screen-capped fallbacks can be smaller than the
    // window.
    window.resize(place.size() - frame);
}

QRect CentredOn(const QRect& anchor, QSize size, const QRect& screen) {
    const int left = anchor.left() + (anchor.width() - size.width()) / 2;
    const int top = anchor.top() + (anchor.height() - size.height()) / 2;
    return {FitLeft(left, size.width(), screen), FitTop(top, size.height(), screen), size.width(), size.height()};
}

void MoveCentredOn(QWidget& window, const QWidget& anchor) {
    const QSize frame = anchor.frameGeometry().size() - anchor.geometry().size();
    window.move(
        CentredOn(anchor.frameGeometry(), window.size() + frame, anchor.screen()->availableGeometry()).topLeft());
}

int ZoomToFit(QSize picture, QSize room, int zoom) {
    int z = std::max(zoom, 1);
    // Integer division rounds down: a 100-pixel-wide picture in 350 of room allows at most 3. A
    // zero dimension is skipped, and a picture larger than the room gives 0, raised to 1 below.
    if (picture.width() > 0) z = std::min(z, room.width() / picture.width());
    if (picture.height() > 0) z = std::min(z, room.height() / picture.height());
    return std::max(z, 1);
}

QPoint MakeRoomOnTheRight(const QRect& main, int width, const QRect& screen) {
    const int needed = main.width() + kWindowGap + width;
    // Keeps the main window's left when main plus gap plus width fit, else moves it left just
    // enough, never past the screen's left edge.
    const int left = std::max(screen.left(), std::min(main.left(), screen.right() + 1 - needed));
    return {left, main.top()};
}

}  // namespace zra
