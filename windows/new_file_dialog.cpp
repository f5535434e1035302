/*
 * A modal dialog that asks for width, height and frame count and, on OK, replaces the editor's
 * document with a blank one of that size. CheckedSize reads the boxes and stops at the first one
 * that is not a number, is below 1, or gives a size that FrameBufferBytes refuses. Refuse reports
 * the error, gives that box a red border and puts the cursor in it, and an edit to any box clears
 * the mark. accepted_ keeps the texts of the last size made; reject writes them back, so an
 * abandoned size does not come back.
 */
#include "windows/new_file_dialog.h"

#include <optional>
#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/error.h"
#include "platform/format.h"
#include "sprite/zra_file.h"
#include "windows/editor.h"
#include "windows/fields.h"

namespace zra {

std::optional<NewFileDialog::Size> NewFileDialog::CheckedSize() {
    QLineEdit* boxes[] = {ui_.widthEdit, ui_.heightEdit, ui_.framesEdit};
    const char* places[] = {"Width", "Height", "Frames"};
    std::int32_t values[3] = {};
    for (int i = 0; i < 3; ++i) {
        try {
            values[i] = IntegerIn(*boxes[i], places[i]);
        } catch (const std::exception& error) {
            Refuse(boxes[i], error.what());
            return std::nullopt;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (values[i] <= 0) {
            // The message quotes all three values, while only the first box below 1 is marked.
            Refuse(boxes[i], StrPrintf("Width, height and frames must be at least 1, not %d, %d and %d", values[0],
                                       values[1], values[2]));
            return std::nullopt;
        }
    }
    try {
        return Size{values[0], values[1], values[2],
                    static_cast<std::size_t>(FrameBufferBytes(values[0], values[1], values[2]))};
    } catch (const std::exception& error) {
        // Too much for one frame, or for all of them.
        Refuse(values[2] > 1 ? ui_.framesEdit : ui_.widthEdit, error.what());
        return std::nullopt;
    }
}

void NewFileDialog::Refuse(QLineEdit* box, const std::string& text) {
    editor_.dialogs.Error(text);
    marked_ = box;
    box->setStyleSheet("QLineEdit { border: 2px solid #c00000; }");
    box->setFocus();
    box->selectAll();
}

void NewFileDialog::ClearMark() {
    if (marked_) marked_->setStyleSheet(QString());
    marked_ = nullptr;
}

// Fixed layout: the three rows start at y 14, 46 and 78 (14 + 32 × i). The boxes open with
// accepted_, which at first holds 256, 256 and 1.
NewFileDialog::NewFileDialog(Editor& editor) : QDialog(&editor.MainWidget()), editor_(editor) {
    setWindowTitle("New ZRA file");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(200, 150);
    const char* captions[] = {"Width", "Height", "Frames"};
    QLabel** labels[] = {&ui_.widthLabel, &ui_.heightLabel, &ui_.framesLabel};
    QLineEdit** edits[] = {&ui_.widthEdit, &ui_.heightEdit, &ui_.framesEdit};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(captions[i], this);
        (*labels[i])->setGeometry(16, 14 + 32 * i, 60, 24);
        *edits[i] = new QLineEdit(accepted_[static_cast<std::size_t>(i)], this);
        (*edits[i])->setGeometry(84, 14 + 32 * i, 100, 24);
    }
    ui_.okButton = new QPushButton("OK", this);
    ui_.okButton->setGeometry(16, 114, 80, 26);
    ui_.okButton->setDefault(true);
    ui_.cancelButton = new QPushButton("Cancel", this);
    ui_.cancelButton->setGeometry(104, 114, 80, 26);
    connect(ui_.okButton, &QPushButton::clicked, this, [this] { CreateDocument(); });
    for (QLineEdit* box : {ui_.widthEdit, ui_.heightEdit, ui_.framesEdit}) {
        connect(box, &QLineEdit::textEdited, this, [this] { ClearMark(); });
    }
    connect(ui_.cancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

// The checks come first. accepted_ is updated only once the size passed them, and the dialog
// closes before the document is rebuilt. The result is Guarded's, so it is false when the rebuild
// throws.
bool NewFileDialog::CreateDocument() {
    ClearMark();
    // A size that cannot be made leaves the open document as it was, and the dialog open.
    const std::optional<Size> checked = CheckedSize();
    if (!checked) return false;
    const Size size = *checked;
    accepted_ = {ui_.widthEdit->text(), ui_.heightEdit->text(), ui_.framesEdit->text()};
    accept();
    return editor_.Guarded([&] {
        EditorState& s = editor_.state;
        s.document.extraPresent = false;
        s.history.Clear();
        s.documentPath.clear();
        s.saveAsFirst = false;
        s.sequenceChanges = {};
        std::vector<std::uint8_t>& frames = s.document.frames.bytes;
        // A new width zeroes the whole buffer. With the same width, resize keeps the existing
        // bytes up to the new length and zero-fills any growth.
        if (size.width != s.document.header.width) {
            frames.assign(size.bytes, 0);
        } else {
            frames.resize(size.bytes, 0);
        }
        InitHeader(s.document, size.width, size.height, size.frames);
        // Nothing drawn yet, nothing to lose: the first change marks it, as in an opened file.
        s.history.Clear();
        editor_.ShowNewDocument();
    });
}

void NewFileDialog::Cancel() { reject(); }

void NewFileDialog::reject() {
    // The red mark is removed before the boxes are reset, so reopening shows no stale error.
    ClearMark();
    ui_.widthEdit->setText(accepted_[0]);
    ui_.heightEdit->setText(accepted_[1]);
    ui_.framesEdit->setText(accepted_[2]);
    QDialog::reject();
}

}  // namespace zra
