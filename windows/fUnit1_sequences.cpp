// The Special menu of the main tool window: loading, clearing and saving sequence rectangles.
#include <QAction>
#include <QComboBox>

#include "sequence/rect_file.h"
#include "sequence/menu_state.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit2_panel.h"

namespace zra {

void TForm1::Special1Click() {
    const EditorState& s = editor_.state;
    const SpecialMenuState m =
        SpecialMenuEnabled(s.sequences.SequenceCount, s.document.header.frameCount, s.PreviewShown);
    LoadAnimeRect1->setEnabled(m.loadAnimeRect);
    ClearAnimeRect1->setEnabled(m.clearAnimeRect);
    SaveAnimeRect1->setEnabled(m.saveAnimeRect);
}

void TForm1::LoadAnimeRect1Click() {
    const auto path = AskOpen(3, "Load Rectangles");
    if (!path) return;
    EditorState& s = editor_.state;
    editor_.Guarded([&] {
        LoadSequenceFile(s.sequences, *path, s.document.header.width);
        ComboBox1Click();
    });
    // Also after a file that stopped halfway: what was read before the error is kept.
    editor_.Form2->SeqPanel->ShowSequenceThumbnails();
    editor_.Form2->SeqPanel->ShowActionList();
}

void TForm1::ClearAnimeRect1Click() {
    editor_.state.sequences.SequenceCount = 0;
    ComboBox1Click();
}

void TForm1::SaveAnimeRect1Click() { editor_.Form2->SaveSeqDat1Click(); }

}  // namespace zra
