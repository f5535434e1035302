// The Special menu of the main tool window: loading, clearing and saving sequence rectangles.
#include <QAction>

#include "editing/menu_state.h"
#include "sequence/attachments.h"
#include "sequence/rect_file.h"
#include "windows/editor.h"
#include "windows/main_window.h"

namespace zra {

void MainWindow::UpdateSpecialMenu() {
    const EditorState& s = editor_.state;
    const SpecialMenuState m =
        SpecialMenuEnabled(s.sequences.sequenceCount, s.document.header.frameCount, s.session.Preview().shown);
    ui_.loadRectanglesAction->setEnabled(m.loadAnimeRect);
    ui_.clearRectanglesAction->setEnabled(m.clearAnimeRect);
    ui_.saveRectanglesAction->setEnabled(m.saveAnimeRect);
}

void MainWindow::LoadRectangles() {
    const auto path = AskOpen(FileKind::Rectangles, kTextOpenFilter, 1, "Load Rectangles");
    if (!path) return;
    EditorState& s = editor_.state;
    // Read aside and taken only whole: a file that fails part way changes nothing.
    SequenceSet loaded = s.sequences;
    if (!editor_.Guarded([&] { LoadSequenceFile(loaded, *path, s.document.header.width); })) return;
    const SequenceSet before = s.sequences;
    const AttachmentTables pointsBefore = s.attachments;
    s.sequences = std::move(loaded);
    // The slots it filled start without the points of whatever used them before.
    for (std::int32_t n = 0; n < s.sequences.sequenceCount; ++n) ClearAttachments(s.attachments, n);
    editor_.RecordSequences(before, &pointsBefore);
    s.sequenceChanges.rectangles = false;
    ShowNewSequences();
}

void MainWindow::ClearRectangles() {
    EditorState& s = editor_.state;
    const SequenceSet before = s.sequences;
    ClearSequenceSet(s.sequences);
    s.sequenceChanges.rectangles = true;
    editor_.RecordSequences(before);
    ShowNewSequences();
}

void MainWindow::ShowNewSequences() { editor_.ShowNewSequences(); }

void MainWindow::SaveRectangles() {
    const auto path = AskSave(FileKind::Rectangles, kTextSaveFilter, 1, "Save Rectangles", {}, ".txt");
    if (!path) return;
    EditorState& s = editor_.state;
    if (editor_.Guarded([&] { SaveSequenceFile(s.sequences, *path, s.document.header.width); })) {
        s.sequenceChanges.rectangles = false;
    }
}

}  // namespace zra
