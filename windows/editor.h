#pragma once
// The state the windows share and the windows of one run, created in their fixed order. Tests
// make a fresh Editor with scripted dialogs.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/bitmap24.h"
#include "platform/qt/dialogs.h"
#include "sprite/document.h"
#include "sequence/attachments.h"
#include "sequence/sequence_set.h"
#include "sprite/undo.h"
#include "view/view_state.h"

namespace zra {

class MainWindow;
class ViewWindow;
class ColorTableWindow;
class NewFileDialog;
class ExtraInfoDialog;

struct EditorState {
    SpriteDocument document;
    ViewState view;
    Bitmap24 ViewBitmap;
    UndoRing undo;
    std::int32_t PenIndex = 0;
    std::size_t CurrentFrame = 0;  // start of the frame the pixel tools edit
    std::int32_t CurrentFrameIndex = 0;
    bool PreviewShown = false;
    SequenceSet sequences;
    // Weapon and shield points live as long as the program: opening a file keeps them.
    AttachmentTables attachments;
    double ExtendFactor = 0;     // the weapon's extension in the preview; 0 or less: none
    std::int32_t PlayFrame = 0;  // the frame playback showed last

    // Makes frame index the one the pixel tools edit.
    void SetCurrentFrame(std::int32_t index);
};

class Editor {
public:
    explicit Editor(Dialogs& dialogs);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    EditorState state;
    Dialogs& dialogs;
    DialogSink messages;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ViewWindow> viewWindow;
    std::unique_ptr<ColorTableWindow> colorTable;
    std::unique_ptr<NewFileDialog> newFileDialog;
    std::unique_ptr<ExtraInfoDialog> extraInfoDialog;

    // Runs a handler; an error that ends it is shown in the error box, and the program goes on.
    template <typename F>
    void Guarded(F&& handler);

private:
    void ShowError(const char* text);
};

template <typename F>
void Editor::Guarded(F&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
}

}  // namespace zra
