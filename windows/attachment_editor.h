#pragma once
// The weapon and shield section of the sequence panel: the strip of the selected sequence's
// twelve upright frames, whose click shows that frame as the composite preview, the frame's
// weapon or shield points in the a1 .. b2 boxes stored with OK, and "Extend weapon".

#include <array>
#include <cstdint>

#include <QString>

#include "editing/point_handles.h"
#include "sequence/attachments.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zra {

class PanelHost;
class PanelPicture;
class ScrollArrows;
class SequencePanel;
class SpeedButton;
class ViewWindow;

class AttachmentEditor {
public:
    AttachmentEditor(PanelHost& host, SequencePanel& panel, ViewWindow& view, QFrame* body);
    AttachmentEditor(const AttachmentEditor&) = delete;
    AttachmentEditor& operator=(const AttachmentEditor&) = delete;

    std::int32_t frameScroll = 0;  // the frame in the first box of the strip

    // The strip shows the cut-out frames when n is a sequence, else empty boxes.
    void ShowStrip(std::int32_t n);
    void ScrollStrip(bool right);
    // The strip back at its first frame.
    void ResetStrip();
    // Strip box `box` (0 .. 2) was clicked: its frame of a sequence in use becomes the
    // composite preview.
    void SelectStripFrame(int box, AttachmentKind preferred = AttachmentKind::None);
    // Frame `frame` (0 .. 11) of the sequence in use becomes the composite preview, the strip
    // scrolled to show it.
    void ShowFrame(int frame, AttachmentKind preferred = AttachmentKind::None);
    // The status line and the points of frame `frame` of sequence `seq`: those of the preferred
    // kind when the sequence has them, else the shield's when it has shield points, else the
    // weapon's; empty for a sequence not in use.
    void ShowStatus(std::int32_t seq, std::int32_t frame, AttachmentKind preferred = AttachmentKind::None);
    // After the points changed under the boxes (a file read): the preview and the boxes show
    // what is stored now.
    void ShowStored(AttachmentKind preferred);
    void ShowPoints(std::int32_t seq, std::int32_t frame, AttachmentKind kind);
    // The points of kind from at in the boxes, "weapon" ticked for the weapon, and "draw item
    // first" as its drawAfter says.
    void ShowRecord(const FrameAttachments& at, AttachmentKind kind);
    // Point h's boxes show p.
    void ShowPoint(Handle h, PointOffset p);
    // The texts of the eight point boxes, to be put back.
    std::array<QString, 8> PointTexts() const;
    void SetPointTexts(const std::array<QString, 8>& texts);
    // The user ticked or unticked "weapon". The edits show the points of the kind chosen, or stay
    // empty when the sequence has none of that kind, and the box keeps the user's choice, so the
    // points of a kind the sequence does not have yet can be typed in and stored with OK.
    void WeaponToggled();
    // OK: the points to the selected frame's weapon or shield record, as one step of the undo
    // history, then the composite again. Mouse and key edits of the points store through here.
    void StorePoints();
    // "Show neighbours" clicked: the preview draws the items of the frames before and after.
    void NeighboursToggled();
    // "Extend weapon" clicked: the factor is read now, or cleared when unticked.
    void ExtendToggled();

    struct Controls {
        QFrame* body;
        std::array<QGroupBox*, 3> frameBoxes;
        std::array<PanelPicture*, 3> framePictures;
        ScrollArrows* frameArrows;
        QLabel* status;
        std::array<QGroupBox*, 4> pointBoxes;  // a1, a2, b1, b2
        std::array<QLineEdit*, 8> pointEdits;  // x and y of each
        QCheckBox* drawFirstCheck;             // "draw item first"
        QCheckBox* weaponCheck;                // "weapon"
        SpeedButton* okButton;
        QCheckBox* extendCheck;  // "Extend weapon"
        QLineEdit* extendEdit;   // its factor
        QCheckBox* neighboursCheck;  // "Show neighbours"
        SpeedButton* backButton;  // leaves the composite preview
    };
    const Controls& Ui() const { return ui_; }

private:
    void BuildPointFields();
    // The status line alone; returns the sequence when it is in use and the frame one of its twelve.
    const SequenceRect* ShowStatusLine(std::int32_t seq, std::int32_t frame);

    PanelHost& host_;
    SequencePanel& panel_;
    ViewWindow& view_;
    Controls ui_{};
};

}  // namespace zra
