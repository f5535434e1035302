/*
 * Builds the three-box thumbnail strip and keeps it in step with one scroll position: box k always
 * shows sequence sequenceScroll + k, drawn by the panel's ShowSequenceInBox. A click goes through
 * the host's Guarded wrapper to SequencePanel::SelectSequence, and a drag start tells the session
 * which sequence is being carried. The arrows move sequenceScroll through StepScroll and redraw
 * the row, while ScrollTo sets the scroll and the arrows' position together so the two agree.
 */
#include "windows/thumbnail_row.h"

#include <QFrame>
#include <QGroupBox>

#include "windows/panel_host.h"
#include "windows/panel_widgets.h"
#include "windows/sequence_panel.h"

namespace zra {

ThumbnailRow::ThumbnailRow(PanelHost& host, SequencePanel& panel, QWidget* parent) : host_(host), panel_(panel) {
    ui_.row = new QFrame(parent);
    ui_.row->setFrameStyle(QFrame::Panel | QFrame::Raised);
    for (int k = 0; k < 3; ++k) {
        // Boxes 84 wide are laid every 86 pixels from x = 2, at 2, 88 and 174, so the third ends
        // at 258 and the arrows placed at x = 260 sit just to its right.
        QGroupBox* box = GroupBoxAt(ui_.row, QString("Seq%1").arg(k + 1), 2 + 86 * k, 2, 84, 95);
        ui_.boxes[static_cast<std::size_t>(k)] = box;
        auto* picture = new PanelPicture(box, k, 80, 75);
        // Only the click runs inside host_.Guarded; the drag start calls StartDrag directly.
        picture->onClick = [this, k] { host_.Guarded([&] { Click(k); }); };
        picture->onStartDrag = [this, k] { StartDrag(k); };
        ui_.pictures[static_cast<std::size_t>(k)] = picture;
    }
    ui_.arrows = new ScrollArrows(ui_.row);
    ui_.arrows->move(260, 40);
    ui_.arrows->onClick = [this](bool right) { Scroll(right); };
}

void ThumbnailRow::Place(int width) { ui_.row->setGeometry(0, 0, width, kThumbnailRowHeight); }

void ThumbnailRow::Show() {
    for (int k = 0; k < 3; ++k) {
        const std::int32_t n = sequenceScroll + k;
        const std::size_t i = static_cast<std::size_t>(k);
        // The caption is built from the sequence number, not the box, so a scroll of 4 gives SEQ
        // 4, SEQ 5 and SEQ 6.
        panel_.ShowSequenceInBox(*ui_.pictures[i], *ui_.boxes[i], n, QString("SEQ %1").arg(n));
    }
}

void ThumbnailRow::Scroll(bool right) {
    // The row is redrawn only when StepScroll reports that the position moved within the session's
    // sequence count.
    if (StepScroll(sequenceScroll, host_.Session().model.sequences.sequenceCount, right)) Show();
}

void ThumbnailRow::ScrollTo(std::int32_t first) {
    sequenceScroll = first;
    ui_.arrows->position = first;
    Show();
}

void ThumbnailRow::Click(int box) { panel_.SelectSequence(sequenceScroll + box); }

// The same box-plus-scroll mapping as Click, so the sequence dragged is the one the box shows.
void ThumbnailRow::StartDrag(int box) { host_.Session().ChooseSequence(box + sequenceScroll); }

void ThumbnailRow::SetDraggable(bool draggable) {
    for (PanelPicture* picture : ui_.pictures) picture->draggable = draggable;
}

}  // namespace zra
