#pragma once
// The extra-info dialog: the 32-bit number a file may carry after its frames.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace zra {

class Editor;

class TForm5 : public QWidget {
public:
    explicit TForm5(Editor& editor);

    void Button1Click();

    QLineEdit* Edit1;
    QPushButton* Button1;

private:
    Editor& editor_;
};

}  // namespace zra
