#pragma once
// The new-file dialog: width, height and frame count of a new document.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zra {

class Editor;

class NewFileDialog : public QDialog {
public:
    explicit NewFileDialog(Editor& editor);

    // OK: a new document of the typed size replaces the open one; a size that cannot be made
    // is said and leaves the open document as it was.
    void CreateDocument();
    void Cancel();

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
    Editor& editor_;
    Controls ui_{};
};

}  // namespace zra
