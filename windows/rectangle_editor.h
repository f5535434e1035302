#pragma once
// The rectangle section of the sequence panel: the rectangle and standing point of the selected
// sequence, in Modify mode for a sequence in use and in Add mode otherwise; its menu saves all
// rectangles.

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace zra {

class PanelHost;
class SequencePanel;
class SpeedButton;
class ViewWindow;

class RectangleEditor {
public:
    RectangleEditor(PanelHost& host, SequencePanel& panel, ViewWindow& view, QFrame* body);
    RectangleEditor(const RectangleEditor&) = delete;
    RectangleEditor& operator=(const RectangleEditor&) = delete;

    // Modify mode for a sequence in use, Add mode for any other n.
    void Show(std::int32_t n);
    // Ok: the fields to a new sequence (Add) or to the selected one (Modify). A bad number ends
    // it; the fields read before it keep their new values.
    void Store();

    struct Controls {
        QFrame* body;
        QMenu* menu;
        QAction* saveAction;  // "Save Seq Dat"
        QLabel* modeLabel;
        std::array<QGroupBox*, 3> pointBoxes;
        std::array<QLineEdit*, 6> fields;  // left, top, right, bottom, standing x and y
        QCheckBox* rotateCheck;
        QCheckBox* addCheck;
        SpeedButton* okButton;
    };
    const Controls& Ui() const { return ui_; }

private:
    PanelHost& host_;
    SequencePanel& panel_;
    ViewWindow& view_;
    Controls ui_{};
};

}  // namespace zra
