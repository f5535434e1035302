#pragma once
// The state the windows share and the windows of one run, created in their fixed order. Tests
// make a fresh Editor with scripted dialogs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
#include "windows/file_kinds.h"
#include "windows/panel_host.h"

class QPoint;
class QString;
class QWidget;

namespace zra {

class MainWindow;
class ViewWindow;
class ColorTableWindow;
class AnglesWindow;
class NewFileDialog;
class ExtraInfoDialog;
class KeyRouter;
class PaletteWork;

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
    Bitmap24 viewBitmap;

    EditorState() = default;
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    // Whether the document differs from its file (or is new and changed).
    bool DocumentChanged() const { return session.DocumentChanged(); }
    // The document's name as titles show it: its file's name, "New ZRA", or "" with no document.
    std::string DocumentName() const { return session.DocumentName(); }
};

class Editor final : public PanelHost {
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
    // The palette work the Palette menu, the colour table and the usage view share.
    std::unique_ptr<PaletteWork> paletteWork;
    std::unique_ptr<ColorTableWindow> colorTable;
    std::unique_ptr<AnglesWindow> anglesWindow;
    std::unique_ptr<NewFileDialog> newFileDialog;
    std::unique_ptr<ExtraInfoDialog> extraInfoDialog;

    EditSession& Session() override { return state.session; }
    Dialogs& UserDialogs() override { return dialogs; }
    // Runs a handler; an error that ends it is shown in the error box, and the program goes on.
    // Returns false after an error.
    bool Guarded(const std::function<void()>& handler) override;
    // The document changed in a way the history cannot take back; the titles follow.
    void MarkChanged();
    // A command whose change is in the document or the sequences already: one step of the
    // history; when it does not fit the history's budget, the history starts afresh and the
    // status line says so.
    void Record(std::unique_ptr<Command> command) override;
    // The sequences changed from before to what they are now (with the points, when given what
    // they were): one step of the history, none when nothing changed.
    void RecordSequences(const SequenceSet& before, const AttachmentTables* pointsBefore = nullptr) override;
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
    bool HandlePointKey(int key, bool shift = false);
    // Esc: back from the preview to the frame, else the picture's (a drag cancelled, a floating
    // piece dropped, the selection given up).
    void EscapeKey();
    // A change too large for the history: it starts afresh, the document counts as changed, and
    // the status line says so.
    void StartHistoryAfresh();

    // A frame command of the Frame menu or the frame strip, on the frames as they are: it rests
    // while FramesBusy and without a document, and a floating piece is put down first.
    void RunFrameCommand(const std::function<void()>& command);
    // The Frame menu at a point of the screen, as the frame strip's context menu.
    void OpenFrameMenu(const QPoint& at);

    // What one window asks of another goes through here, the one place that knows them all.
    // An opened or new document: every window shows it afresh, from its first frame.
    void ShowNewDocument();
    // Undo or redo, shown where the step was made.
    void StepHistory(bool undo);
    void ZoomStep(int delta);
    void ZoomKeepingCentre(std::int32_t factor);
    void LeavePreview();
    void OpenAllAngles() override;
    void ShowViewWindow();
    void ShowColorTable();
    void EditPenColour();
    void ShowSequencePanel(bool shown);
    void AskNewDocument();
    void AskExtraInfo();
    // The read-out beside the picture (the main window's) and the view's status line.
    void ShowReadout(const QString& text);
    void ShowZoom(std::int32_t factor);
    void ShowStatus(const std::string& text);
    // The preview's frame (0 to 11) shown and chosen in the point editor.
    void ShowPreviewFrame(std::int32_t frame);
    // A new set of rectangles and actions: nothing selected, the frame shown without the old ones.
    void ShowNewSequences();
    void SaveRectangles() override;
    // Action chosen in the action list and its angle's sequence shown in the preview.
    void PreviewActionAngle(std::int32_t action, std::int32_t angle);
    // The file dialogs, starting in the folder last used for the kind of file.
    std::optional<std::string> AskOpen(FileKind kind, const char* filter, std::int32_t filterIndex, const char* title,
                                       const std::string& fileName = {}) override;
    std::optional<std::string> AskSave(FileKind kind, const char* filter, std::int32_t filterIndex, const char* title,
                                       const std::string& fileName, const char* ownExtension) override;
    // The main window as a widget: what dialogs belong to and windows are placed beside.
    QWidget& MainWidget() const;
    // The composite of every frame of the sequence shown in the preview.
    std::vector<Bitmap24> CompositeFrames() const;

private:
    void ShowError(const char* text);
    void RestoreSettings();
    void KeepSettings();

    std::unique_ptr<KeyRouter> keyRouter_;  // over the whole application while the editor lasts
};

}  // namespace zra
