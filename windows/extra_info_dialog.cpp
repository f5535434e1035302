/*
 * Builds the small extra-info window over the main widget and, on ok, marks the shared document as
 * carrying a four-byte extra field holding the typed number. The constructor lays out a number
 * field and an ok button, and the button runs StoreNumber.
 */
#include "windows/extra_info_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "windows/editor.h"
#include "windows/fields.h"

namespace zra {

ExtraInfoDialog::ExtraInfoDialog(Editor& editor) : QWidget(&editor.MainWidget(), Qt::Window), editor_(editor) {
    setWindowTitle("Extra info (set a number)");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing this window does not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(240, 50);
    ui_.numberEdit = new QLineEdit("0", this);
    ui_.numberEdit->setGeometry(12, 13, 130, 24);
    ui_.okButton = new QPushButton("ok", this);
    ui_.okButton->setGeometry(152, 12, 76, 26);
    connect(ui_.okButton, &QPushButton::clicked, this, [this] { StoreNumber(); });
}

void ExtraInfoDialog::StoreNumber() {
    hide();
    SpriteDocument& d = editor_.state.document;
    d.extraPresent = true;
    d.extraStart = 0;
    d.extraLength = 4;
    editor_.MarkChanged();
    // An empty field is read as 0.
    if (ui_.numberEdit->text().isEmpty()) ui_.numberEdit->setText("0");
    // When IntegerIn ends with an error, Guarded shows it, and the flags set above stay set.
    editor_.Guarded([&] { d.extraValue = IntegerIn(*ui_.numberEdit, "Extra info"); });
}

}  // namespace zra
