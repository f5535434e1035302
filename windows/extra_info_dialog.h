#pragma once
// The extra-info dialog: the 32-bit number a file may carry after its frames.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zra {

class Editor;

class ExtraInfoDialog : public QWidget {
public:
    explicit ExtraInfoDialog(Editor& editor);

    // ok: the document carries extra info from now on, with the typed number ("" counts as 0).
    void StoreNumber();

    // The widgets, for the tests.
    struct Controls {
        QLineEdit* numberEdit;
        QPushButton* okButton;
    };
    const Controls& Ui() const { return ui_; }

private:
    Editor& editor_;
    Controls ui_{};
};

}  // namespace zra
