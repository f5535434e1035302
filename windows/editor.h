#pragma once
// The state the windows share and the windows of one run, created in their fixed order. Tests
// make a fresh Editor with scripted dialogs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editing/edit_session.h"
#include "image/bitmap24.h"
#include "qt/dialogs.h"
#include "qt/settings.h"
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

struct EditorState {
    // What the editor works on and its one history.
    EditSession session;
    // REFACTOR: short names for the session's parts, from before there was a session; the
    // windows are to ask the session itself.
    SpriteDocument& document = session.model.document;
    SequenceSet& sequences = session.model.sequences;
    AttachmentTables& attachments = session.model.attachments;
    SequenceChanges& sequenceChanges = session.model.sequenceChanges;
    CommandHistory& history = session.history;
    std::string& documentPath = session.documentPath;
    bool& saveAsFirst = session.saveAsFirst;

    ViewState view;
    Bitmap24 ViewBitmap;

    EditorState() = default;
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    // Whether the document differs from its file (or is new and changed).
    bool DocumentChanged() const { return session.DocumentChanged(); }
    // The document's name as titles show it: its file's name, "New ZRA", or "" with no document.
    std::string DocumentName() const { return session.DocumentName(); }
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
    // A command whose change is in the document or the sequences already: one step of the
    // history; when it does not fit the history's budget, the history starts afresh and the
    // status line says so.
    void Record(std::unique_ptr<Command> command);
    // The sequences changed from before to what they are now (with the points, when given what
    // they were): one step of the history, none when nothing changed.
    void RecordSequences(const SequenceSet& before, const AttachmentTables* pointsBefore = nullptr);
    // Places a window opening beside the others: beside the view while it shows, else beside the
    // main window, over none of the other windows where the screen has room.
    void PlaceBesideOthers(QWidget& window, int minWidth) const;
    // The windows a window should not cover: the main window, the view and the colour table, less
    // the window itself.
    std::vector<const QWidget*> WindowsBeside(const QWidget& window) const;
    // For the key router: whether window is one of the editor's, whether it is the main window or
    // the view, and the point keys of the preview (arrows, Tab) given to the handles.
    bool IsEditorWindow(const QWidget* window) const;
    bool IsMainOrView(const QWidget* window) const;
    bool HandlePointKey(int key);
    // A change too large for the history: it starts afresh, the document counts as changed, and
    // the status line says so.
    void StartHistoryAfresh();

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
