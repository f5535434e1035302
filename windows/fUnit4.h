#pragma once
// The new-file dialog: width, height and frame count of a new document.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zra {

class Editor;

class TForm4 : public QDialog {
public:
    explicit TForm4(Editor& editor);

    void Button1Click();
    void Button2Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    Editor& editor_;
};

}  // namespace zra
