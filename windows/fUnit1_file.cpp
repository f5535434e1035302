// The File and Extra menus of the main tool window.
#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "platform/bitmap.h"
#include "platform/format.h"
#include "platform/qt/widgets.h"
#include "sprite/bitmap_exchange.h"
#include "sprite/names.h"
#include "sprite/zra_file.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit2_panel.h"
#include "windows/fUnit4.h"
#include "windows/fUnit5.h"

namespace zra {

// Fills the shared OpenDialog1 request with the given filter and title and clears any earlier file
// name. It returns the chosen path, or nothing when the user cancels.
std::optional<std::string> TForm1::AskOpen(std::int32_t filterIndex, const char* title) {
    OpenDialog1.filterIndex = filterIndex;
    OpenDialog1.fileName.clear();
    OpenDialog1.title = title;
    return editor_.dialogs.OpenFile(OpenDialog1);
}

// Open1Click calls this as the last step of its guarded block, so if a load stops with an error
// these controls keep their previous state.
void TForm1::EnableDocumentControls() {
    ComboBox2->setEnabled(true);
    SpeedButton1->setEnabled(true);
    SpeedButton2->setEnabled(true);
}

// Runs when the File menu opens. Saving needs at least one frame. The four frame import and export
// commands also need the composite preview to be off, because they act on the document frame at
// CurrentFrame. With frameCount 0, only Open and New stay enabled.
void TForm1::File1Click() {
    const EditorState& s = editor_.state;
    const bool frames = s.document.header.frameCount > 0;
    SaveZRA1->setEnabled(frames);
    for (QAction* a : {ImportFramefromBMP1, ExtractFrameasBMP1, ImportAllFrames1, ExtractAllFrames1}) {
        a->setEnabled(frames && !s.PreviewShown);
    }
    Open1->setEnabled(true);
    NewZRA1->setEnabled(true);
}

void TForm1::Extra1Click() {
    const EditorState& s = editor_.state;
    // View Extra Info depends only on extraPresent. Set Extra Info follows the same rule as the
    // frame commands.
    ViewExtraInfo1->setEnabled(s.document.extraPresent);
    SetExtraInfo1->setEnabled(s.document.header.frameCount > 0 && !s.PreviewShown);
}

void TForm1::Open1Click() {
    const auto path = AskOpen(1, "Open ZRA (buf)");
    if (!path) return;
    EditorState& s = editor_.state;
    // The title, preview flag, sequence panel, extra flag and undo ring are all reset before the
    // guarded load starts, so these resets hold even when loading fails.
    editor_.Form2->setWindowTitle(QString::fromStdString(std::string(FileNameOf(*path))));
    s.PreviewShown = false;
    editor_.Form2->SeqPanel->ResetSequencePanel();
    s.document.extraPresent = false;
    s.undo.Clear();
    editor_.Guarded([&] {
        LoadSpriteFile(s.document, *path, editor_.messages);
        // The view takes its size from the newly loaded header before the labels are updated and
        // ComboBox1's handler is run directly for entry 0.
        editor_.Form2->SetViewSize(s.document.header.width, s.document.header.height);
        UpdateDocumentInfo();
        UpdatePenLabel();
        ComboBox1->setCurrentIndex(0);
        ComboBox1Click();
        EnableDocumentControls();
    });
}

void TForm1::SaveZRA1Click() {
    const EditorState& s = editor_.state;
    // Filter 2 is offered when the document carries extra info, otherwise filter 1. The chosen
    // path is stored back in SaveDialog1, so the next Save ZRA dialog opens on it unless an
    // extract command has replaced the name since.
    SaveDialog1.filterIndex = s.document.extraPresent ? 2 : 1;
    SaveDialog1.title = "Save ZRA (buf)";
    const auto path = editor_.dialogs.SaveFile(SaveDialog1);
    if (!path) return;
    SaveDialog1.fileName = *path;
    editor_.Guarded([&] { SaveSpriteFile(s.document, *path); });
}

void TForm1::NewZRA1Click() { editor_.Form4->exec(); }

void TForm1::ImportFramefromBMP1Click() {
    const auto path = AskOpen(2, "Import BMP");
    if (!path) return;
    EditorState& s = editor_.state;
    editor_.Guarded([&] {
        // The bitmap goes into the frame at CurrentFrame, so the frames cursor is moved there
        // before the copy. The bitmap's palette is read only when the document has no valid
        // palette, so an existing palette is kept.
        const Bitmap8 bitmap = LoadBmpFile(*path);
        s.document.frames.position = s.CurrentFrame;
        CopyBitmapToFrame(s.document, bitmap, editor_.messages);
        if (!s.document.paletteValid) ReadBitmapPalette(s.document, bitmap, editor_.messages);
        editor_.Form2->SetViewSize(s.document.header.width, s.document.header.height);
        ComboBox1Click();
    });
}

void TForm1::ExtractFrameasBMP1Click() {
    EditorState& s = editor_.state;
    SaveDialog1.filterIndex = 3;
    // Suggests a name built from the view window title without its extension and a one-based frame
    // number, so CurrentFrameIndex 0 gives number 1.
    SaveDialog1.fileName = FrameFileName(StripExtension(editor_.Form2->windowTitle().toStdString()),
                                         s.CurrentFrameIndex + 1);
    SaveDialog1.title = "Extract One as BMP";
    const auto path = editor_.dialogs.SaveFile(SaveDialog1);
    if (!path) return;
    editor_.Guarded([&] {
        s.document.frames.position = s.CurrentFrame;
        SaveBmpFile(FrameToBitmap(s.document), *path);
    });
}

void TForm1::ImportAllFrames1Click() {
    const auto path = AskOpen(2, "Import All Frames");
    if (!path) return;
    EditorState& s = editor_.state;
    editor_.Guarded([&] {
        // The chosen file stands for the whole series. ImportFrames receives a base taken from its
        // path with "_f" as the separator, plus the header's frameCount, and the count it returns
        // is what the message reports.
        const std::int32_t found =
            ImportFrames(s.document, TextBefore("_f", *path), s.document.header.frameCount, editor_.messages);
        editor_.Form2->SetViewSize(s.document.header.width, s.document.header.height);
        ComboBox1Click();
        editor_.dialogs.Message(StrPrintf("Importing %d Files Completed !", found));
    });
}

void TForm1::ExtractAllFrames1Click() {
    EditorState& s = editor_.state;
    SaveDialog1.filterIndex = 3;
    SaveDialog1.fileName = StripExtension(editor_.Form2->windowTitle().toStdString());
    SaveDialog1.title = "Extract All as BMPs";
    const auto path = editor_.dialogs.SaveFile(SaveDialog1);
    if (!path) return;
    editor_.Guarded([&] {
        ExportFrames(s.document, StripExtension(*path), s.document.header.frameCount);
        // The message reports the header's frameCount, not a count taken from the export itself.
        editor_.dialogs.Message(StrPrintf("Extracting %d Frames Completed !", s.document.header.frameCount));
    });
}

void TForm1::ViewExtraInfo1Click() {
    const SpriteDocument& d = editor_.state.document;
    std::string text;
    // The start offset appears only when it is nonzero. The length and first integer are always
    // shown.
    if (d.extraStart != 0) text = StrPrintf("Extra info begins at %d,", d.extraStart);
    text += StrPrintf("%d bytes total\n\rFirst integer: %d", d.extraLength, d.extraValue);
    editor_.dialogs.Message(text);
}

// Form5 is shown without blocking and brought to the front, unlike Form4 in NewZRA1Click, which
// runs modally through exec.
void TForm1::SetExtraInfo1Click() {
    editor_.Form5->show();
    editor_.Form5->raise();
}

}  // namespace zra
