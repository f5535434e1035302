#pragma once
// The row of three sequence thumbnails at the top of the sequence panel, with its arrows. A
// click selects the sequence; while the action section is open a thumbnail can be dragged onto
// an angle.

#include <array>
#include <cstdint>

class QFrame;
class QGroupBox;
class QWidget;

namespace zra {

class PanelHost;
class PanelPicture;
class ScrollArrows;
class SequencePanel;

class ThumbnailRow {
public:
    ThumbnailRow(PanelHost& host, SequencePanel& panel, QWidget* parent);
    ThumbnailRow(const ThumbnailRow&) = delete;
    ThumbnailRow& operator=(const ThumbnailRow&) = delete;

    std::int32_t sequenceScroll = 0;  // the sequence in the first box

    void Show();
    void Scroll(bool right);
    // The first box shows sequence `first`; the arrows follow.
    void ScrollTo(std::int32_t first);
    // Box `box` (0 .. 2) was clicked: its sequence is selected.
    void Click(int box);
    // A drag starts from box `box`: its sequence is the one dropped.
    void StartDrag(int box);
    void SetDraggable(bool draggable);
    void Place(int width);

    struct Controls {
        QFrame* row;
        std::array<QGroupBox*, 3> boxes;
        std::array<PanelPicture*, 3> pictures;
        ScrollArrows* arrows;
    };
    const Controls& Ui() const { return ui_; }

private:
    PanelHost& host_;
    SequencePanel& panel_;
    Controls ui_{};
};

}  // namespace zra
