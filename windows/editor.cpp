#include "windows/editor.h"

#include "sprite/names.h"
#include "view/pixel_tools.h"
#include "windows/color_table_window.h"
#include "windows/extra_info_dialog.h"
#include "windows/main_window.h"
#include "windows/new_file_dialog.h"
#include "windows/view_window.h"

namespace zra {

void EditorState::SetCurrentFrame(std::int32_t index) {
    CurrentFrame = FrameStart(document, index);
    CurrentFrameIndex = index;
}

std::string EditorState::DocumentName() const {
    if (!documentPath.empty()) return std::string(FileNameOf(documentPath));
    return document.header.width > 0 ? "New ZRA" : std::string();
}

Editor::Editor(Dialogs& d) : dialogs(d), messages(d) {
    mainWindow = std::make_unique<MainWindow>(*this);
    viewWindow = std::make_unique<ViewWindow>(*this);
    colorTable = std::make_unique<ColorTableWindow>(*this);
    newFileDialog = std::make_unique<NewFileDialog>(*this);
    extraInfoDialog = std::make_unique<ExtraInfoDialog>(*this);
    // The keys for files, history, frames, zoom, tools and playback work in the view as well.
    viewWindow->addActions(mainWindow->SharedActions());
}

Editor::~Editor() {
    extraInfoDialog.reset();
    newFileDialog.reset();
    colorTable.reset();
    viewWindow.reset();
    mainWindow.reset();
}

void Editor::ShowError(const char* text) { dialogs.Error(text); }

void Editor::MarkChanged() {
    state.changedOutsideHistory = true;
    mainWindow->UpdateTitles();
}

}  // namespace zra
