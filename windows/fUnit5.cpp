/*
 * A small window that sets the 32-bit extra value stored with the document. OK hides the window,
 * marks the extra as present at start 0 with length 4, and converts the box's text into
 * extraValue.
 */
#include "windows/fUnit5.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/convert.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"

namespace zra {

TForm5::TForm5(Editor& editor) : QWidget(editor.Form1.get(), Qt::Window), editor_(editor) {
    setWindowTitle("Extra info (set a number)");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(240, 50);
    Edit1 = new QLineEdit("0", this);
    Edit1->setGeometry(12, 13, 130, 24);
    Button1 = new QPushButton("ok", this);
    Button1->setGeometry(152, 12, 76, 26);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm5::Button1Click() {
    hide();
    SpriteDocument& d = editor_.state.document;
    d.extraPresent = true;
    d.extraStart = 0;
    d.extraLength = 4;
    // An empty box counts as 0 instead of failing to convert.
    if (Edit1->text().isEmpty()) Edit1->setText("0");
    editor_.Guarded([&] { d.extraValue = StrToInt(Edit1->text().toStdString()); });
}

}  // namespace zra
