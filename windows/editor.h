#pragma once
// The state the windows share and the windows of one run, created in their fixed order. Tests
// make a fresh Editor with scripted dialogs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "editing/editor_history.h"
#include "platform/bitmap24.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/settings.h"
#include "sprite/document.h"
#include "sequence/attachments.h"
#include "sequence/sequence_set.h"
#include "view/view_state.h"

namespace zra {

class MainWindow;
class ViewWindow;
class ColorTableWindow;
class AnglesWindow;
class NewFileDialog;
class ExtraInfoDialog;
class KeyRouter;

// Which parts of the sequence data have changes that no file holds: the rectangles and actions
// (the rectangle file), the weapon and the shield points (their files, one per action).
struct SequenceChanges {
    bool rectangles = false;
    bool weapons = false;
    bool shields = false;
    bool Any() const { return rectangles || weapons || shields; }
};

struct EditorState {
    SpriteDocument document;
    ViewState view;
    Bitmap24 ViewBitmap;
    // Pixel and colour steps of the document and steps of the weapon and shield points.
    EditorHistory history;
    // The file the document came from or was last saved to; empty for a new document.
    std::string documentPath;
    // Changes since the last save that the history cannot take back: frame imports, extra info,
    // a new document, one loaded with damage.
    bool changedOutsideHistory = false;
    // A document loaded with damage is saved under a name the user chooses, so that the damaged
    // original is never overwritten unasked.
    bool saveAsFirst = false;
    SequenceChanges sequenceChanges;
    std::int32_t PenIndex = 0;
    std::size_t CurrentFrame = 0;  // start of the frame the pixel tools edit
    std::int32_t CurrentFrameIndex = 0;
    bool PreviewShown = false;
    SequenceSet sequences;
    // Weapon and shield points live as long as the program: opening a file keeps them.
    AttachmentTables attachments;
    double ExtendFactor = 0;     // the weapon's extension in the preview; 0 or less: none
    bool ShowNeighbours = false;  // the preview draws the items of the frames before and after
    std::int32_t PlayFrame = 0;  // the frame playback showed last

    // Makes frame index the one the pixel tools edit.
    void SetCurrentFrame(std::int32_t index);
    // Whether the document differs from its file (or is new).
    bool DocumentChanged() const { return changedOutsideHistory || !history.pixels.AtSaved(); }
    // The document's name as titles show it: its file's name, "New ZRA", or "" with no document.
    std::string DocumentName() const;
};

class Editor {
public:
    // The windows take their places, the zoom and the last folders from settings, and give them
    // back when the editor ends.
    Editor(Dialogs& dialogs, Settings& settings);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    EditorState state;
    Dialogs& dialogs;
    Settings& settings;
    DialogSink messages;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ViewWindow> viewWindow;
    std::unique_ptr<ColorTableWindow> colorTable;
    std::unique_ptr<AnglesWindow> anglesWindow;
    std::unique_ptr<NewFileDialog> newFileDialog;
    std::unique_ptr<ExtraInfoDialog> extraInfoDialog;

    // Runs a handler; an error that ends it is shown in the error box, and the program goes on.
    // Returns false after an error.
    template <typename F>
    bool Guarded(F&& handler);
    // The document changed in a way the history cannot take back; the titles follow.
    void MarkChanged();

private:
    void ShowError(const char* text);
    void RestoreSettings();
    void KeepSettings();

    std::unique_ptr<KeyRouter> keyRouter_;  // over the whole application while the editor lasts
};

template <typename F>
bool Editor::Guarded(F&& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowError(error.what());
        return false;
    }
}

}  // namespace zra
