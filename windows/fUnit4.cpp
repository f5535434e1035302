/*
 * Asks for the width, height and frame count of a new document and replaces the open one with a
 * blank document of that size. OK first closes the dialog and then does all the work inside
 * editor_.Guarded. CheckedNewSize reads and checks the three boxes before any state changes, so
 * bad input throws and leaves the document as it was. After that the undo history and the extra
 * info are dropped, the frame bytes and header are rebuilt, and the view, sequence panel and main
 * window are reset, in that order.
 */
#include "windows/fUnit4.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "sprite/zra_file.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit2_panel.h"

namespace zra {

namespace {

// Width, height and frame count of a new document, checked before anything changes.
struct NewSize {
    std::int32_t width, height, frames;
    // The buffer size FrameBufferBytes gives for all the frames, so Button1Click can size the byte
    // vector before it writes the header.
    std::size_t bytes;
};

NewSize CheckedNewSize(const QLineEdit* w, const QLineEdit* h, const QLineEdit* f) {
    NewSize size{StrToInt(w->text().toStdString()), StrToInt(h->text().toStdString()),
                 StrToInt(f->text().toStdString()), 0};
    // Zero or negative values are refused together: for instance 256, 0 and 1 gives "...not 256, 0
    // and 1".
    if (size.width <= 0 || size.height <= 0 || size.frames <= 0) {
        throw PlatformError(StrPrintf("Width, height and frames must be at least 1, not %d, %d and %d", size.width,
                                      size.height, size.frames));
    }
    size.bytes = static_cast<std::size_t>(FrameBufferBytes(size.width, size.height, size.frames));
    return size;
}

}  // namespace

TForm4::TForm4(Editor& editor) : QDialog(editor.Form1.get()), editor_(editor) {
    setWindowTitle("New ZRA file");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(200, 150);
    const char* captions[] = {"Width", "Height", "Frames"};
    const char* texts[] = {"256", "256", "1"};
    QLabel** labels[] = {&Label1, &Label2, &Label3};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3};
    // Label and box i sit 32 pixels apart, at y = 14, 46 and 78, and the buttons go below them at
    // y = 114.
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(captions[i], this);
        (*labels[i])->setGeometry(16, 14 + 32 * i, 60, 24);
        *edits[i] = new QLineEdit(texts[i], this);
        (*edits[i])->setGeometry(84, 14 + 32 * i, 100, 24);
    }
    Button1 = new QPushButton("OK", this);
    Button1->setGeometry(16, 114, 80, 26);
    // The default button is the one Enter presses from any of the boxes.
    Button1->setDefault(true);
    Button2 = new QPushButton("Cancel", this);
    Button2->setGeometry(104, 114, 80, 26);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm4::Button1Click() {
    // The dialog closes before the document is touched, so any error from Guarded shows with the
    // dialog already gone.
    accept();
    editor_.Guarded([&] {
        // A size that cannot be made leaves the open document as it was.
        const NewSize size = CheckedNewSize(Edit1, Edit2, Edit3);
        EditorState& s = editor_.state;
        s.document.extraPresent = false;
        // Old undo records describe the previous document, so they are dropped before its bytes
        // change.
        s.undo.Clear();
        std::vector<std::uint8_t>& frames = s.document.frames.bytes;
        // A new width zeroes every byte. With the same width, resize keeps the existing bytes up
        // to the new size and zeroes only the added ones: going from 256 x 256 x 1 to 256 x 256 x
        // 2 keeps frame 1 and adds a blank frame 2.
        if (size.width != s.document.header.width) {
            frames.assign(size.bytes, 0);
        } else {
            frames.resize(size.bytes, 0);
        }
        // The header is written only after the bytes, so both describe the new size together.
        InitHeader(s.document, size.width, size.height, size.frames);
        editor_.Form2->SetViewSize(size.width, size.height);
        editor_.Form2->setWindowTitle("New ZRA");
        s.PreviewShown = false;
        editor_.Form2->SeqPanel->ResetSequencePanel();
        TForm1& f = *editor_.Form1;
        f.UpdateDocumentInfo();
        f.UpdatePenLabel();
        f.ComboBox1->setCurrentIndex(0);
        // This is called directly, so frame 0 is shown even when the combo already had index 0
        // selected.
        f.ComboBox1Click();
        f.EnableDocumentControls();
    });
}

void TForm4::Button2Click() { reject(); }

}  // namespace zra
