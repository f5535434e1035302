#pragma once
// The new-file dialog: width, height and frame count of a new document.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zra {

class Editor;

class NewFileDialog : public QDialog {
public:
    explicit NewFileDialog(Editor& editor);

    // OK: a new document of the typed size replaces the open one and the dialog closes. A size
    // that cannot be made is said, its box is marked, and the dialog stays open over the
    // document as it was; false then.
    bool CreateDocument();
    // Cancel, Esc or the close button: the boxes go back to the values of the last document made
    // (or the first proposal), so that the next New does not offer a size that was given up.
    void Cancel();
    void reject() override;
    // The box that made the last OK fail, until it is edited; else null.
    const QLineEdit* MarkedBox() const { return marked_; }

    // The widgets, for the tests and the screenshot program.
    struct Controls {
        QLabel* widthLabel;
        QLabel* heightLabel;
        QLabel* framesLabel;
        QLineEdit* widthEdit;
        QLineEdit* heightEdit;
        QLineEdit* framesEdit;
        QPushButton* okButton;
        QPushButton* cancelButton;
    };
    const Controls& Ui() const { return ui_; }

private:
    struct Size {
        std::int32_t width, height, frames;
        std::size_t bytes;
    };
    std::optional<Size> CheckedSize();
    void Refuse(QLineEdit* box, const std::string& text);
    void ClearMark();

    Editor& editor_;
    Controls ui_{};
    QLineEdit* marked_ = nullptr;
    std::array<QString, 3> accepted_{"256", "256", "1"};  // width, height, frames
};

}  // namespace zra
