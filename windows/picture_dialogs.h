#pragma once
// The dialogs of the picture commands: a range of frames (with a choice of what to do over it),
// and the replace-colour window, which stays open so that its indices can be picked from the
// colour table or with the eyedropper from the picture while it shows.

#include <cstdint>
#include <optional>

#include <QDialog>
#include <QStringList>

#include "editing/frame_edits.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zra {

class Editor;

// First and last frame, counted from 1 as the frame selector shows them, and perhaps a choice.
class FrameRangeDialog : public QDialog {
public:
    // choices empty: no choice is shown.
    FrameRangeDialog(QWidget* parent, const QString& title, const QStringList& choices);
    // Asks for a range within 1 .. frameCount, proposing first .. last (0-based); nothing when
    // cancelled.
    std::optional<FrameRange> Ask(std::int32_t frameCount, FrameRange proposed);
    int Choice() const;

    struct Controls {
        QComboBox* choice;  // null without choices
        QSpinBox* first;
        QSpinBox* last;
        QDialogButtonBox* buttons;
    };
    const Controls& Ui() const { return ui_; }

private:
    Controls ui_{};
};

// Where a colour is replaced.
enum class ReplaceScope { Frame, Selection, Range, AllFrames };

class ReplaceColourDialog : public QDialog {
public:
    explicit ReplaceColourDialog(Editor& editor);
    ~ReplaceColourDialog() override;
    // Shows it with both indices the pen's, the scope the selection when there is one.
    void Open();
    // Replaces as the controls say; the status line tells how many pixels changed.
    void Replace();

    struct Controls {
        QSpinBox* from;
        QSpinBox* to;
        QLabel* fromSwatch;
        QLabel* toSwatch;
        QRadioButton* pickFrom;  // which index a pen taken (colour table, eyedropper) goes to
        QRadioButton* pickTo;
        QComboBox* scope;  // in ReplaceScope's order
        QSpinBox* first;
        QSpinBox* last;
        QPushButton* replaceButton;
        QPushButton* closeButton;
    };
    const Controls& Ui() const { return ui_; }

private:
    void ShowSwatches();
    void ShowScope();

    Editor& editor_;
    Controls ui_{};
    std::size_t subscription_ = 0;
};

}  // namespace zra
