#include "windows/new_file_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "sprite/zra_file.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/sequence_panel.h"
#include "windows/view_window.h"

namespace zra {

namespace {

// Width, height and frame count of a new document, checked before anything changes.
struct NewSize {
    std::int32_t width, height, frames;
    std::size_t bytes;
};

NewSize CheckedNewSize(const QLineEdit* w, const QLineEdit* h, const QLineEdit* f) {
    NewSize size{StrToInt(w->text().toStdString()), StrToInt(h->text().toStdString()),
                 StrToInt(f->text().toStdString()), 0};
    if (size.width <= 0 || size.height <= 0 || size.frames <= 0) {
        throw PlatformError(StrPrintf("Width, height and frames must be at least 1, not %d, %d and %d", size.width,
                                      size.height, size.frames));
    }
    size.bytes = static_cast<std::size_t>(FrameBufferBytes(size.width, size.height, size.frames));
    return size;
}

}  // namespace

NewFileDialog::NewFileDialog(Editor& editor) : QDialog(editor.mainWindow.get()), editor_(editor) {
    setWindowTitle("New ZRA file");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(200, 150);
    const char* captions[] = {"Width", "Height", "Frames"};
    const char* texts[] = {"256", "256", "1"};
    QLabel** labels[] = {&ui_.widthLabel, &ui_.heightLabel, &ui_.framesLabel};
    QLineEdit** edits[] = {&ui_.widthEdit, &ui_.heightEdit, &ui_.framesEdit};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(captions[i], this);
        (*labels[i])->setGeometry(16, 14 + 32 * i, 60, 24);
        *edits[i] = new QLineEdit(texts[i], this);
        (*edits[i])->setGeometry(84, 14 + 32 * i, 100, 24);
    }
    ui_.okButton = new QPushButton("OK", this);
    ui_.okButton->setGeometry(16, 114, 80, 26);
    ui_.okButton->setDefault(true);
    ui_.cancelButton = new QPushButton("Cancel", this);
    ui_.cancelButton->setGeometry(104, 114, 80, 26);
    connect(ui_.okButton, &QPushButton::clicked, this, [this] { CreateDocument(); });
    connect(ui_.cancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

void NewFileDialog::CreateDocument() {
    accept();
    editor_.Guarded([&] {
        // A size that cannot be made leaves the open document as it was.
        const NewSize size = CheckedNewSize(ui_.widthEdit, ui_.heightEdit, ui_.framesEdit);
        EditorState& s = editor_.state;
        s.document.extraPresent = false;
        s.history.Clear();
        s.documentPath.clear();
        s.saveAsFirst = false;
        s.sequenceChanges = {};
        std::vector<std::uint8_t>& frames = s.document.frames.bytes;
        if (size.width != s.document.header.width) {
            frames.assign(size.bytes, 0);
        } else {
            frames.resize(size.bytes, 0);
        }
        InitHeader(s.document, size.width, size.height, size.frames);
        ViewWindow& view = *editor_.viewWindow;
        view.SetViewSize(size.width, size.height);
        view.setWindowTitle("New ZRA");
        s.PreviewShown = false;
        view.Panel().ResetSequencePanel();
        editor_.mainWindow->ShowNewDocument();
        // A new document is a change: nothing holds it yet.
        editor_.MarkChanged();
    });
}

void NewFileDialog::Cancel() { reject(); }

}  // namespace zra
