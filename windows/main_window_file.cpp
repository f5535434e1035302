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
#include "windows/extra_info_dialog.h"
#include "windows/main_window.h"
#include "windows/new_file_dialog.h"
#include "windows/sequence_panel.h"
#include "windows/view_window.h"

namespace zra {

namespace {

FileDialogRequest& Prepare(FileDialogRequest& request, std::int32_t filterIndex, const char* title,
                           const std::string& fileName) {
    request.filterIndex = filterIndex;
    request.fileName = fileName;
    request.title = title;
    return request;
}

}  // namespace

std::optional<std::string> MainWindow::AskOpen(std::int32_t filterIndex, const char* title,
                                               const std::string& fileName) {
    return editor_.dialogs.OpenFile(Prepare(openRequest_, filterIndex, title, fileName));
}

std::optional<std::string> MainWindow::AskSave(std::int32_t filterIndex, const char* title,
                                               const std::string& fileName) {
    return editor_.dialogs.SaveFile(Prepare(saveRequest_, filterIndex, title, fileName));
}

void MainWindow::UpdateFileMenu() {
    const EditorState& s = editor_.state;
    const bool frames = s.document.header.frameCount > 0;
    ui_.saveAction->setEnabled(frames);
    for (QAction* a : {ui_.importFrameAction, ui_.extractFrameAction, ui_.importAllAction, ui_.extractAllAction}) {
        a->setEnabled(frames && !s.PreviewShown);
    }
    ui_.openAction->setEnabled(true);
    ui_.newAction->setEnabled(true);
}

void MainWindow::UpdateExtraMenu() {
    const EditorState& s = editor_.state;
    ui_.viewExtraAction->setEnabled(s.document.extraPresent);
    ui_.setExtraAction->setEnabled(s.document.header.frameCount > 0 && !s.PreviewShown);
}

void MainWindow::OpenSprite() {
    const auto path = AskOpen(1, "Open ZRA (buf)");
    if (!path) return;
    EditorState& s = editor_.state;
    editor_.viewWindow->setWindowTitle(QString::fromStdString(std::string(FileNameOf(*path))));
    s.PreviewShown = false;
    editor_.viewWindow->Panel().ResetSequencePanel();
    s.document.extraPresent = false;
    s.undo.Clear();
    editor_.Guarded([&] {
        LoadSpriteFile(s.document, *path, editor_.messages);
        editor_.viewWindow->SetViewSize(s.document.header.width, s.document.header.height);
        ShowNewDocument();
    });
}

void MainWindow::SaveSprite() {
    const EditorState& s = editor_.state;
    saveRequest_.filterIndex = s.document.extraPresent ? 2 : 1;
    saveRequest_.title = "Save ZRA (buf)";
    const auto path = editor_.dialogs.SaveFile(saveRequest_);
    if (!path) return;
    saveRequest_.fileName = *path;
    editor_.Guarded([&] { SaveSpriteFile(s.document, *path); });
}

void MainWindow::NewSprite() { editor_.newFileDialog->exec(); }

void MainWindow::ImportFrame() {
    const auto path = AskOpen(2, "Import BMP");
    if (!path) return;
    EditorState& s = editor_.state;
    editor_.Guarded([&] {
        const Bitmap8 bitmap = LoadBmpFile(*path);
        s.document.frames.position = s.CurrentFrame;
        CopyBitmapToFrame(s.document, bitmap, editor_.messages);
        if (!s.document.paletteValid) ReadBitmapPalette(s.document, bitmap, editor_.messages);
        editor_.viewWindow->SetViewSize(s.document.header.width, s.document.header.height);
        ShowSelectedFrame();
    });
}

void MainWindow::ExtractFrame() {
    EditorState& s = editor_.state;
    const auto path = AskSave(
        3, "Extract One as BMP",
        FrameFileName(StripExtension(editor_.viewWindow->windowTitle().toStdString()), s.CurrentFrameIndex + 1));
    if (!path) return;
    editor_.Guarded([&] {
        s.document.frames.position = s.CurrentFrame;
        SaveFrameBmp(s.document, *path);
    });
}

void MainWindow::ImportAllFrames() {
    const auto path = AskOpen(2, "Import All Frames");
    if (!path) return;
    EditorState& s = editor_.state;
    editor_.Guarded([&] {
        const std::int32_t found =
            ImportFrames(s.document, TextBefore("_f", *path), s.document.header.frameCount, editor_.messages);
        editor_.viewWindow->SetViewSize(s.document.header.width, s.document.header.height);
        ShowSelectedFrame();
        editor_.dialogs.Message(StrPrintf("Importing %d Files Completed !", found));
    });
}

void MainWindow::ExtractAllFrames() {
    EditorState& s = editor_.state;
    const auto path =
        AskSave(3, "Extract All as BMPs", StripExtension(editor_.viewWindow->windowTitle().toStdString()));
    if (!path) return;
    editor_.Guarded([&] {
        ExportFrames(s.document, StripExtension(*path), s.document.header.frameCount);
        editor_.dialogs.Message(StrPrintf("Extracting %d Frames Completed !", s.document.header.frameCount));
    });
}

void MainWindow::ShowExtraInfo() {
    const SpriteDocument& d = editor_.state.document;
    std::string text;
    if (d.extraStart != 0) text = StrPrintf("Extra info begins at %d,", d.extraStart);
    text += StrPrintf("%d bytes total\n\rFirst integer: %d", d.extraLength, d.extraValue);
    editor_.dialogs.Message(text);
}

void MainWindow::AskExtraInfo() {
    editor_.extraInfoDialog->show();
    editor_.extraInfoDialog->raise();
}

}  // namespace zra
