/*
 * Draws one cell per frame across a horizontally scrolled strip, which keeps a cached picture and
 * a stale flag for each frame. Session notices mark one frame or all frames stale and scroll the
 * strip to the current frame. Paint then remakes only the stale pictures of visible cells. A press
 * chooses a frame at once. Moving more than kDragDistance turns the press into a drag with a red
 * drop marker, and the release runs MoveFrame through the editor. The scroll bar's value is a
 * pixel offset into the row of 64-pixel cells.
 */
#include "windows/frame_strip.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "editing/frame_commands.h"
#include "windows/editor.h"

namespace zra {

namespace {

// This is the Manhattan distance, in pixels, the pointer must travel from the press before a drag
// begins.
constexpr int kDragDistance = 6;
constexpr int kPictureTop = 3;

// Frame `frame` of doc fitted into side x side pixels, sampled at the nearest pixel.
QImage FramePicture(const SpriteDocument& doc, std::int32_t frame, int side) {
    // Frames lie back to back, w * h one-byte palette indexes each, and an empty image is returned
    // when there is no document or the bytes stop before the end of this frame.
    const std::int64_t w = doc.header.width;
    const std::int64_t h = doc.header.height;
    if (w <= 0 || h <= 0 || static_cast<std::int64_t>(doc.frames.bytes.size()) < (frame + 1) * w * h) return {};
    // The scale never goes above 1, so small frames are not enlarged; a 96 x 48 frame with side 48
    // gets 0.5 and becomes 48 x 24.
    const double scale = std::min({1.0, double(side) / double(w), double(side) / double(h)});
    // The minimum of 1 keeps very thin frames visible: 1000 x 10 scales to 48 x 0.48 and so gets
    // one row.
    const int pw = std::max(1, int(double(w) * scale));
    const int ph = std::max(1, int(double(h) * scale));
    QImage picture(pw, ph, QImage::Format_RGB32);
    const std::uint8_t* pixels = doc.frames.bytes.data() + frame * w * h;
    for (int y = 0; y < ph; ++y) {
        // Nearest-pixel sampling; the clamp keeps the rounded source row and column inside the
        // frame.
        const std::int64_t sy = std::min<std::int64_t>(h - 1, std::int64_t(double(y) / scale));
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < pw; ++x) {
            const std::int64_t sx = std::min<std::int64_t>(w - 1, std::int64_t(double(x) / scale));
            const std::uint32_t c = doc.palette[pixels[sy * w + sx]];
            line[x] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
        }
    }
    return picture;
}

}  // namespace

FrameStrip::FrameStrip(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    bar_ = new QScrollBar(Qt::Horizontal, this);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int) { update(); });
    setFocusPolicy(Qt::NoFocus);
    subscription_ = editor_.state.session.Subscribe([this](const Notice& notice) {
        // Whole-document, frame-list and palette changes, and a pixel change with frame < 0,
        // invalidate every picture. A pixel change in one known frame invalidates and repaints
        // only that cell, and a frame past the cache is ignored.
        if (notice.Has(Notice::kDocument) || notice.Has(Notice::kFrames) || notice.Has(Notice::kPalette) ||
            (notice.Has(Notice::kPixels) && notice.frame < 0)) {
            MarkAllStale();
        } else if (notice.Has(Notice::kPixels) && notice.frame < static_cast<std::int32_t>(stale_.size())) {
            stale_[static_cast<std::size_t>(notice.frame)] = true;
            update(CellOf(notice.frame));
        }
        // Changes to the current frame or to the frame list may move the current cell out of
        // sight, so the strip scrolls to it.
        if (notice.Has(Notice::kCurrentFrame) || notice.Has(Notice::kFrames) || notice.Has(Notice::kDocument)) {
            FollowCurrent();
            update();
        }
    });
}

// Unsubscribing here stops the session from calling this lambda after the widget is gone.
FrameStrip::~FrameStrip() { editor_.state.session.Unsubscribe(subscription_); }

std::int32_t FrameStrip::FrameCount() const {
    const SpriteDocument& d = editor_.state.document;
    // Without a document, width 0 or less, the strip is empty, and a negative frame count also
    // counts as 0.
    return d.header.width > 0 ? std::max(d.header.frameCount, 0) : 0;
}

void FrameStrip::MarkAllStale() {
    const auto count = static_cast<std::size_t>(FrameCount());
    // Resizing keeps the images that already exist, but every flag is set, so each picture is made
    // again when next drawn.
    pictures_.resize(count);
    stale_.assign(count, true);
    UpdateBar();
    update();
}

void FrameStrip::UpdateBar() {
    const int total = FrameCount() * kCellWidth;
    // The range stops where the last cell meets the right edge: 10 frames are 640 pixels, so with
    // width 400 the range is 0 to 240.
    bar_->setRange(0, std::max(0, total - width()));
    bar_->setPageStep(std::max(width(), 1));
    bar_->setSingleStep(kCellWidth);
}

void FrameStrip::FollowCurrent() {
    UpdateBar();
    const std::int32_t current = editor_.state.session.CurrentFrame();
    if (current < 0 || current >= FrameCount()) return;
    const int left = current * kCellWidth;
    // The strip scrolls only as far as needed: with width 400 and value 0, frame 7 (left 448) sets
    // the value to 448 + 64 - 400 = 112.
    if (left < bar_->value()) {
        bar_->setValue(left);
    } else if (left + kCellWidth > bar_->value() + width()) {
        bar_->setValue(left + kCellWidth - width());
    }
}

QRect FrameStrip::CellOf(std::int32_t frame) const {
    return {frame * kCellWidth - bar_->value(), 0, kCellWidth, kHeight - kBarHeight};
}

std::optional<std::int32_t> FrameStrip::FrameAt(QPoint p) const {
    if (p.y() < 0 || p.y() >= kHeight - kBarHeight || p.x() < 0) return std::nullopt;
    // The x coordinate is shifted by the scroll offset: x = 10 with value 100 gives 110 / 64 =
    // frame 1.
    const std::int32_t frame = (p.x() + bar_->value()) / kCellWidth;
    if (frame >= FrameCount()) return std::nullopt;
    return frame;
}

void FrameStrip::ChooseFrame(std::int32_t frame) {
    if (frame >= 0 && frame < FrameCount()) editor_.state.session.ShowFrame(frame);
}

std::int32_t FrameStrip::DropIndex(int x) const {
    // A drop left of the first cell goes to 0 and one past the last goes to the last frame.
    return std::clamp((x + bar_->value()) / kCellWidth, 0, std::max(FrameCount() - 1, 0));
}

const QImage& FrameStrip::Picture(std::int32_t frame) {
    const auto k = static_cast<std::size_t>(frame);
    // Only stale pictures are made again; picturesMade_ counts each one that is.
    if (stale_[k]) {
        pictures_[k] = FramePicture(editor_.state.document, frame, kPictureSide);
        stale_[k] = false;
        ++picturesMade_;
    }
    return pictures_[k];
}

void FrameStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The frame count can change without a matching notice, so a cache of the wrong size is
    // rebuilt here before anything is drawn.
    if (pictures_.size() != static_cast<std::size_t>(FrameCount())) MarkAllStale();
    const std::int32_t count = FrameCount();
    if (count == 0) return;
    // Only the cells the scroll offset brings into view are walked, so pictures of frames out of
    // sight are not made.
    const std::int32_t first = std::max(0, bar_->value() / kCellWidth);
    const std::int32_t last = std::min(count - 1, (bar_->value() + width()) / kCellWidth);
    const std::int32_t current = editor_.state.session.CurrentFrame();
    for (std::int32_t f = first; f <= last; ++f) {
        const QRect cell = CellOf(f);
        if (!cell.intersects(event->rect())) continue;
        if (f == current) painter.fillRect(cell.adjusted(1, 1, -1, -1), palette().highlight());
        const QImage& picture = Picture(f);
        const int x = cell.left() + (kCellWidth - picture.width()) / 2;
        const int y = kPictureTop + (kPictureSide - picture.height()) / 2;
        painter.drawImage(x, y, picture);
        painter.setPen(f == current ? palette().highlightedText().color() : palette().windowText().color());
        painter.drawText(QRect(cell.left(), kPictureTop + kPictureSide, kCellWidth, 14), Qt::AlignCenter,
                         QString::number(f + 1));
    }
    if (dragging_ && dropAt_ >= 0) {
        // Where the frame lands: before the cell under the pointer when moving earlier, after it
        // when moving later.
        const QRect cell = CellOf(dropAt_);
        const int x = pressed_ && dropAt_ > *pressed_ ? cell.right() : cell.left();
        painter.fillRect(x - 1, 0, 3, kHeight - kBarHeight, Qt::red);
    }
}

void FrameStrip::resizeEvent(QResizeEvent*) {
    bar_->setGeometry(0, kHeight - kBarHeight, width(), kBarHeight);
    // A new width changes both the scroll range and which cells fit, so the current frame is
    // brought back into view.
    FollowCurrent();
}

void FrameStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = FrameAt(event->position().toPoint());
    pressAt_ = event->position().toPoint();
    dragging_ = false;
    // The press chooses its frame at once, even when it turns into a drag.
    if (pressed_) ChooseFrame(*pressed_);
}

void FrameStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint p = event->position().toPoint();
    // The distance counts only before the drag starts; once dragging, every move updates the drop
    // index.
    if (!dragging_ && (p - pressAt_).manhattanLength() < kDragDistance) return;
    dragging_ = true;
    dropAt_ = DropIndex(p.x());
    // Near either end the strip scrolls along.
    if (p.x() < kCellWidth / 2) bar_->setValue(bar_->value() - kCellWidth / 4);
    if (p.x() > width() - kCellWidth / 2) bar_->setValue(bar_->value() + kCellWidth / 4);
    update();
}

void FrameStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const std::optional<std::int32_t> from = pressed_;
    const bool dropped = dragging_;
    // The drag state is cleared before any early return, so the repaint always removes the drop
    // marker.
    pressed_.reset();
    dragging_ = false;
    update();
    if (!from || !dropped) return;
    // The target is worked out from the release position rather than taken from dropAt_.
    const std::int32_t to = DropIndex(event->position().toPoint().x());
    if (to == *from) return;
    editor_.RunFrameCommand([&] { MoveFrame(editor_.state.session, *from, to); });
}

void FrameStrip::contextMenuEvent(QContextMenuEvent* event) {
    // The frame under the pointer is chosen first, so the menu's commands act on it; a click on
    // empty space keeps the current frame.
    if (const auto frame = FrameAt(event->pos())) ChooseFrame(*frame);
    editor_.OpenFrameMenu(event->globalPos());
}

void FrameStrip::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    // Each 120 units of delta scroll one cell, and integer division drops the rest: +240 moves the
    // value back by 128 pixels, while a delta under 120 does nothing.
    bar_->setValue(bar_->value() - steps / 120 * kCellWidth);
    event->accept();
}

}  // namespace zra
