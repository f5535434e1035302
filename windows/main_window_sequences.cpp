// The Special menu of the main tool window: loading, clearing and saving sequence rectangles.
#include <QAction>

#include "sequence/menu_state.h"
#include "sequence/rect_file.h"
#include "windows/action_editor.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/sequence_panel.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

namespace zra {

void MainWindow::UpdateSpecialMenu() {
    const EditorState& s = editor_.state;
    const SpecialMenuState m =
        SpecialMenuEnabled(s.sequences.SequenceCount, s.document.header.frameCount, s.PreviewShown);
    ui_.loadRectanglesAction->setEnabled(m.loadAnimeRect);
    ui_.clearRectanglesAction->setEnabled(m.clearAnimeRect);
    ui_.saveRectanglesAction->setEnabled(m.saveAnimeRect);
}

void MainWindow::LoadRectangles() {
    const auto path = AskOpen(3, "Load Rectangles");
    if (!path) return;
    EditorState& s = editor_.state;
    editor_.Guarded([&] {
        LoadSequenceFile(s.sequences, *path, s.document.header.width);
        ShowSelectedFrame();
    });
    // Also after a file that stopped halfway: what was read before the error is kept.
    SequencePanel& panel = editor_.viewWindow->Panel();
    panel.Thumbnails().Show();
    panel.Actions().ShowList();
}

void MainWindow::ClearRectangles() {
    editor_.state.sequences.SequenceCount = 0;
    ShowSelectedFrame();
}

void MainWindow::SaveRectangles() {
    const auto path = AskSave(4, "Save Rectangles", {});
    if (!path) return;
    const EditorState& s = editor_.state;
    editor_.Guarded([&] { SaveSequenceFile(s.sequences, *path, s.document.header.width); });
}

}  // namespace zra
