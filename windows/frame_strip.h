#pragma once
// The frame strip under the view: a row of small pictures of the frames, the current one marked.
// A click chooses a frame, a drag moves one to where it is dropped, the context menu holds the
// Frame menu's commands. It scrolls to keep the current frame in sight, and makes anew only the
// pictures of frames the session says changed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QImage>
#include <QWidget>

class QScrollBar;

namespace zra {

class Editor;

class FrameStrip : public QWidget {
public:
    static constexpr int kCellWidth = 64;
    static constexpr int kPictureSide = 48;
    static constexpr int kBarHeight = 14;
    static constexpr int kHeight = 66 + kBarHeight;

    FrameStrip(Editor& editor, QWidget* parent);
    ~FrameStrip() override;

    // The frame whose cell holds point p of the strip; none past the last.
    std::optional<std::int32_t> FrameAt(QPoint p) const;
    // Frame `frame`'s cell in the strip's coordinates (may lie outside it).
    QRect CellOf(std::int32_t frame) const;
    // How many frame pictures were made so far, for tests of what is made again.
    std::size_t PicturesMade() const { return picturesMade_; }
    QScrollBar* Bar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::int32_t FrameCount() const;
    // Makes frame the session's current frame; the windows follow its notice.
    void ChooseFrame(std::int32_t frame);
    void MarkAllStale();
    void UpdateBar();
    void FollowCurrent();
    // The index a frame dropped at x goes to.
    std::int32_t DropIndex(int x) const;
    const QImage& Picture(std::int32_t frame);

    Editor& editor_;
    QScrollBar* bar_;
    std::size_t subscription_ = 0;
    std::vector<QImage> pictures_;
    std::vector<bool> stale_;
    std::size_t picturesMade_ = 0;
    std::optional<std::int32_t> pressed_;
    QPoint pressAt_;
    bool dragging_ = false;
    std::int32_t dropAt_ = -1;
};

}  // namespace zra
