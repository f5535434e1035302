/*
 * Creates and owns the editor's windows, dialogs, palette work and key router, shares the main
 * window's actions with the other windows, and keeps window places and some session options in the
 * settings between runs. The order of construction matters: the main window is made and handed to
 * the dialogs first, and the palette work before the colour table, which binds to it. The
 * destructor saves the settings while all the windows still exist, then destroys them one by one,
 * the key router first and the main window last. Most other methods forward a request to the
 * window that carries it out, choosing among them where needed, such as the view only while it is
 * visible. Commands go into the session's undo history through Record, which reports in the status
 * when the history had to be emptied.
 */
#include "windows/editor.h"

#include <array>
#include <limits>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "editing/selection_edit.h"
#include "view/layout.h"
#include "view/pixel_tools.h"
#include "windows/angles_window.h"
#include "windows/color_table_window.h"
#include "windows/extra_info_dialog.h"
#include "view/onion_skin.h"
#include "windows/key_router.h"
#include "windows/main_window.h"
#include "windows/new_file_dialog.h"
#include "windows/palette_work.h"
#include "windows/picture_commands.h"
#include "windows/attachment_editor.h"
#include "windows/placement.h"
#include "windows/rectangle_editor.h"
#include "windows/action_editor.h"
#include "windows/sequence_panel.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

namespace zra {

namespace {

// Shown both when a recorded command emptied the history and when StartHistoryAfresh clears it.
constexpr const char* kHistoryAfresh = "Too large to undo: the undo history starts afresh";

// The settings keys of the last folders: entry k is read and written for static_cast<FileKind>(k),
// so the order must follow FileKind's values 0..3.
constexpr std::array<const char*, 4> kFolderKeys{"folders/sprites", "folders/frames", "folders/rectangles",
                                                 "folders/points"};

}  // namespace

Editor::Editor(Dialogs& d, Settings& s) : dialogs(d), settings(s), messages(d) {
    mainWindow = std::make_unique<MainWindow>(*this);
    dialogs.SetMainWindow(mainWindow.get());
    viewWindow = std::make_unique<ViewWindow>(*this);
    // PaletteWork is made before ColorTableWindow, whose constructor takes a reference to it.
    paletteWork = std::make_unique<PaletteWork>(*this);
    colorTable = std::make_unique<ColorTableWindow>(*this);
    anglesWindow = std::make_unique<AnglesWindow>(*this);
    newFileDialog = std::make_unique<NewFileDialog>(*this);
    extraInfoDialog = std::make_unique<ExtraInfoDialog>(*this);
    // The keys for files, history, frames, zoom, tools and playback work in the view and the
    // colour table as well; the four-angle window zooms itself.
    viewWindow->addActions(mainWindow->SharedActions());
    colorTable->addActions(mainWindow->SharedActions());
    // The drawing tools' keys work where the other tools' do; the picture's commands where the
    // picture is.
    viewWindow->addActions(mainWindow->Picture().ToolActions());
    colorTable->addActions(mainWindow->Picture().ToolActions());
    viewWindow->addActions(mainWindow->Picture().EditActions());
    const MainWindow::Controls& main = mainWindow->Ui();
    // The four-angle window gets every shared action except the three zoom ones.
    for (QAction* action : mainWindow->SharedActions()) {
        if (action != main.zoomInAction && action != main.zoomOutAction && action != main.actualSizeAction) {
            anglesWindow->addAction(action);
        }
    }
    keyRouter_ = std::make_unique<KeyRouter>(*this);
    // As an application-wide event filter, the router sees the events sent to any object before
    // that object does.
    QCoreApplication::instance()->installEventFilter(keyRouter_.get());
    // Settings are read last, once every window they restore exists.
    RestoreSettings();
}

void Editor::RestoreSettings() {
    if (const auto g = settings.Value("geometry/main")) mainWindow->restoreGeometry(*g);
    // A window keeps its restored place only when restoreGeometry accepts the stored bytes;
    // otherwise its first show places it.
    if (const auto g = settings.Value("geometry/view"); g && viewWindow->restoreGeometry(*g)) viewWindow->KeepPlace();
    if (const auto g = settings.Value("geometry/table"); g && colorTable->restoreGeometry(*g)) colorTable->KeepPlace();
    if (const auto g = settings.Value("geometry/angles"); g && anglesWindow->restoreGeometry(*g))
        anglesWindow->KeepPlace();
    if (const auto zoom = settings.Value("view/zoom")) {
        bool number = false;
        const int factor = zoom->toInt(&number);
        // A zoom that parses as a number is clamped rather than passed over.
        if (number) state.view.zoomFactor = ClampZoom(factor);
    }
    // The undo history's memory in MiB; a value that is no whole number of at least 1 is passed over.
    if (const auto budget = settings.Value("history/budgetMiB")) {
        bool number = false;
        const qulonglong mib = budget->toULongLong(&number);
        // The upper bound keeps the shift by 20 from overflowing size_t; 64, for example, becomes
        // 64 << 20 = 67108864 bytes.
        if (number && mib >= 1 && mib <= (std::numeric_limits<std::size_t>::max() >> 20)) {
            state.history.SetBudget(static_cast<std::size_t>(mib) << 20);
        }
    }
    // The onion skin's reach and opacity (not whether it shows), and the frame strip; a value out
    // of its range is passed over.
    OnionSkin skin = state.session.Onion();
    // Writes into only when the key exists, parses as an int and lies in least..most inclusive.
    const auto whole = [&](const char* key, int least, int most, std::int32_t& into) {
        const auto value = settings.Value(key);
        if (!value) return;
        bool number = false;
        const int n = value->toInt(&number);
        if (number && n >= least && n <= most) into = n;
    };
    whole("view/onionFrames", 1, kMostOnionFrames, skin.frames);
    whole("view/onionOpacity", 1, 100, skin.opacity);
    state.session.SetOnionSkin(skin);
    // Only the text "1" turns the strip or zero clear on; anything else leaves them as the session
    // has them.
    if (const auto strip = settings.Value("view/frameStrip"); strip && *strip == "1") {
        state.session.SetFrameStripShown(true);
    }
    if (const auto zeroClear = settings.Value("tools/zeroClear"); zeroClear && *zeroClear == "1") {
        SetZeroClear(state.session, true);
    }
    for (std::size_t k = 0; k < kFolderKeys.size(); ++k) {
        if (const auto folder = settings.Value(kFolderKeys[k])) {
            mainWindow->SetLastFolder(static_cast<FileKind>(k), folder->toStdString());
        }
    }
}

void Editor::KeepSettings() {
    settings.SetValue("geometry/main", mainWindow->saveGeometry());
    // A view never shown has no place of its own yet.
    if (viewWindow->Placed()) settings.SetValue("geometry/view", viewWindow->saveGeometry());
    // The colour table and the four-angle window follow the same rule as the view.
    if (colorTable->Placed()) settings.SetValue("geometry/table", colorTable->saveGeometry());
    if (anglesWindow->Placed()) settings.SetValue("geometry/angles", anglesWindow->saveGeometry());
    // Numbers are written as decimal text, which RestoreSettings parses back with toInt.
    settings.SetValue("view/zoom", QByteArray::number(state.view.zoomFactor));
    settings.SetValue("view/onionFrames", QByteArray::number(state.session.Onion().frames));
    settings.SetValue("view/onionOpacity", QByteArray::number(state.session.Onion().opacity));
    settings.SetValue("view/frameStrip", state.session.FrameStripShown() ? "1" : "0");
    settings.SetValue("tools/zeroClear", state.session.CurrentSelection().zeroClear ? "1" : "0");
    for (std::size_t k = 0; k < kFolderKeys.size(); ++k) {
        const std::string& folder = mainWindow->LastFolder(static_cast<FileKind>(k));
        // An empty folder is not written, so a folder stored in an earlier run stays.
        if (!folder.empty()) settings.SetValue(kFolderKeys[k], QByteArray::fromStdString(folder));
    }
}

Editor::~Editor() {
    // Settings are saved first, while every window whose geometry they read still exists.
    KeepSettings();
    // The router goes before the windows it forwards keys to.
    keyRouter_.reset();
    anglesWindow.reset();
    extraInfoDialog.reset();
    newFileDialog.reset();
    // The colour table goes before the palette work it holds a reference to.
    colorTable.reset();
    paletteWork.reset();
    viewWindow.reset();
    // The dialogs stop using the main window before it is destroyed.
    dialogs.SetMainWindow(nullptr);
    mainWindow.reset();
}

void Editor::ShowError(const char* text) { dialogs.Error(text); }

// Runs handler and turns any std::exception into an error dialog with its text, returning false;
// other exception types reach the caller.
bool Editor::Guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowError(error.what());
        return false;
    }
}

void Editor::MarkChanged() { state.session.MarkUnsaved(); }

void Editor::RecordSequences(const SequenceSet& before, const AttachmentTables* pointsBefore) {
    const EditModel& m = state.session.model;
    // Points are compared only when pointsBefore is given; with null, only the sequences can make
    // a command.
    const bool pointsChanged = pointsBefore && (pointsBefore->weapons != m.attachments.weapons ||
                                                pointsBefore->shields != m.attachments.shields);
    // With nothing changed nothing is recorded, so no empty undo step appears.
    if (before == m.sequences && !pointsChanged) return;
    if (pointsChanged) {
        Record(std::make_unique<SequenceCommand>(before, m.sequences, *pointsBefore, m.attachments));
    } else {
        Record(std::make_unique<SequenceCommand>(before, m.sequences));
    }
}

void Editor::Record(std::unique_ptr<Command> command) {
    // The session has emptied the history already when the command did not fit.
    if (!state.session.Record(std::move(command))) ShowStatus(kHistoryAfresh);
}

void Editor::PlaceBesideOthers(QWidget& window, int minWidth) const {
    // The view is the anchor only while it is visible.
    const QWidget& anchor = viewWindow->isVisible() ? static_cast<const QWidget&>(*viewWindow) : *mainWindow;
    MoveBeside(window, anchor, minWidth, WindowsBeside(window));
}

std::vector<const QWidget*> Editor::WindowsBeside(const QWidget& window) const {
    // The main window, the view and the colour table, minus the window being placed and any not
    // yet made; the four-angle window is not among them.
    std::vector<const QWidget*> others;
    for (const QWidget* w :
         {static_cast<const QWidget*>(mainWindow.get()), static_cast<const QWidget*>(viewWindow.get()),
          static_cast<const QWidget*>(colorTable.get())}) {
        if (w != nullptr && w != &window) others.push_back(w);
    }
    return others;
}

bool Editor::IsEditorWindow(const QWidget* window) const {
    // The colour table and the four-angle window count as well as the main window and the view.
    return IsMainOrView(window) || window == colorTable.get() || window == anglesWindow.get();
}

bool Editor::IsMainOrView(const QWidget* window) const {
    return window == mainWindow.get() || window == viewWindow.get();
}

bool Editor::HandlePointKey(int key, bool shift) {
    // The view's point editing gets the key first; only when it declines do arrows and Enter go to
    // the picture.
    if (viewWindow->HandlePointKey(key)) return true;
    switch (key) {
        case Qt::Key_Left: return viewWindow->PictureKey(SelectionKey::Left, shift);
        case Qt::Key_Right: return viewWindow->PictureKey(SelectionKey::Right, shift);
        case Qt::Key_Up: return viewWindow->PictureKey(SelectionKey::Up, shift);
        case Qt::Key_Down: return viewWindow->PictureKey(SelectionKey::Down, shift);
        case Qt::Key_Return:
        case Qt::Key_Enter: return viewWindow->PictureKey(SelectionKey::Enter, shift);
        // false lets the caller pass the key on.
        default: return false;
    }
}

void Editor::EscapeKey() {
    // Escape leaves the composite preview first; only when there is none does it reach the
    // picture.
    if (state.session.Preview().shown) {
        viewWindow->LeavePreview();
    } else {
        viewWindow->PictureKey(SelectionKey::Escape, false);
    }
}

void Editor::ShowNewDocument() {
    EditorState& s = state;
    // The sequence panel is reset before the view takes the new document's size.
    viewWindow->Panel().ResetSequencePanel();
    // A size the view rejects is shown as an error, and the remaining steps still run.
    Guarded([&] { viewWindow->SetViewSize(s.document.header.width, s.document.header.height); });
    mainWindow->ShowNewDocument();
    viewWindow->ClearReadout();
    // Before the frame shows: a view placed in an earlier run keeps its place.
    viewWindow->StepAsideFromMainWindow();
    // The session is told of the new document last, after the windows are set up for it.
    s.session.DocumentReplaced();
}

void Editor::RunFrameCommand(const std::function<void()>& command) {
    EditSession& s = state.session;
    // No frame command runs while the frames are busy, or when the document's width is 0 or less.
    if (s.FramesBusy() || s.model.document.header.width <= 0) return;
    // A floating piece belongs to the frame it floats over: put down before frames move.
    PutDownFloating(s);
    // An exception from the command is shown as an error.
    Guarded(command);
}

void Editor::OpenFrameMenu(const QPoint& at) {
    // FrameMenu may return null, and then no menu opens.
    if (QMenu* menu = mainWindow->FrameMenu()) menu->exec(at);
}

void Editor::StepHistory(bool undo) { viewWindow->StepHistory(undo); }

void Editor::ZoomStep(int delta) { viewWindow->ZoomStep(delta); }

void Editor::ZoomKeepingCentre(std::int32_t factor) { viewWindow->ZoomKeepingCentre(factor); }

void Editor::LeavePreview() { viewWindow->LeavePreview(); }

void Editor::OpenAllAngles() { anglesWindow->Open(); }

void Editor::ShowViewWindow() {
    viewWindow->show();
    viewWindow->raise();
    viewWindow->activateWindow();
}

void Editor::ShowColorTable() {
    colorTable->show();
    colorTable->raise();
    colorTable->activateWindow();
}

void Editor::EditPenColour() { colorTable->EditPenColour(); }

void Editor::ShowSequencePanel(bool shown) { viewWindow->ShowSequencePanel(shown); }

void Editor::AskNewDocument() { newFileDialog->exec(); }

void Editor::AskExtraInfo() {
    // The dialog is centred on the main window only when it opens; an open one stays where it is.
    if (!extraInfoDialog->isVisible()) MoveCentredOn(*extraInfoDialog, *mainWindow);
    extraInfoDialog->show();
    extraInfoDialog->raise();
}

void Editor::ShowReadout(const QString& text) { mainWindow->ShowReadout(text); }

void Editor::ShowZoom(std::int32_t factor) { mainWindow->ShowZoom(factor); }

void Editor::ShowStatus(const std::string& text) { viewWindow->ShowStatus(text); }

void Editor::ShowPreviewFrame(std::int32_t frame) { viewWindow->Panel().Attachments().ShowFrame(frame); }

void Editor::ShowNewSequences() {
    SequencePanel& panel = viewWindow->Panel();
    // The old selection means nothing in the new set.
    state.session.ChooseAction(-1);
    panel.SelectSequence(-1);
    panel.Rectangles().Show(-1);
    panel.Thumbnails().ScrollTo(0);
    panel.Actions().ShowList();
    // The current frame is shown again so the view matches the new sequence set.
    state.session.ShowFrame(state.session.CurrentFrame());
}

void Editor::SaveRectangles() { mainWindow->SaveRectangles(); }

void Editor::PreviewActionAngle(std::int32_t action, std::int32_t angle) {
    ActionEditor& actions = viewWindow->Panel().Actions();
    // The list shows the action again, whatever row it moved to; the four-angle window follows.
    actions.SelectAction(action);
    // The angle is previewed only when the preview already shows this action.
    if (state.session.Preview().action == action) actions.PreviewAngle(angle);
}

std::optional<std::string> Editor::AskOpen(FileKind kind, const char* filter, std::int32_t filterIndex,
                                           const char* title, const std::string& fileName) {
    return mainWindow->AskOpen(kind, filter, filterIndex, title, fileName);
}

std::optional<std::string> Editor::AskSave(FileKind kind, const char* filter, std::int32_t filterIndex,
                                           const char* title, const std::string& fileName, const char* ownExtension) {
    return mainWindow->AskSave(kind, filter, filterIndex, title, fileName, ownExtension);
}

QWidget& Editor::MainWidget() const { return *mainWindow; }

std::vector<Bitmap24> Editor::CompositeFrames() const { return viewWindow->CompositeFrames(); }

void Editor::StartHistoryAfresh() {
    // Empties the history, marks the document unsaved and reports it in the view's status.
    state.history.Clear();
    MarkChanged();
    viewWindow->ShowStatus(kHistoryAfresh);
}

}  // namespace zra
