// The sequence commands of the view window.
#include "sequence/rect_file.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"

namespace zra {

// Asks for a path through the main window's save dialog, set to filter 4 with an empty name. A
// cancel writes nothing; otherwise the sequences are saved with the header width.
void TForm2::SaveSeqDat1Click() {
    TForm1& f = *editor_.Form1;
    f.SaveDialog1.filterIndex = 4;
    f.SaveDialog1.fileName.clear();
    f.SaveDialog1.title = "Save Rectangles";
    const auto path = editor_.dialogs.SaveFile(f.SaveDialog1);
    if (!path) return;
    const EditorState& s = editor_.state;
    editor_.Guarded([&] { SaveSequenceFile(s.sequences, *path, s.document.header.width); });
}

}  // namespace zra
