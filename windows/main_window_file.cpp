// The File and Extra menus of the main tool window, the shared file dialogs, and the question
// before unsaved work is dropped.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "editing/selection_edit.h"
#include "image/bitmap.h"
#include "platform/format.h"
#include "qt/widgets.h"
#include "editing/commands.h"
#include "sprite/animation_gif.h"
#include "sprite/bitmap_exchange.h"
#include "sprite/names.h"
#include "sprite/zra_file.h"
#include "windows/editor.h"
#include "windows/palette_work.h"
#include "windows/main_window.h"
#include "windows/placement.h"

namespace zra {

namespace {

// Makes a frame import one step of the history when the frames it may change fit the history's
// budget; otherwise, as the steps before it would undo into pixels the files replaced, the
// history starts afresh. Finished by hand or, after an error, when it goes out of scope.
class FrameImportRecorder {
public:
    // The snapshot is taken here, before any pixels change, so the recorder must be built before
    // the import runs. Frames first up to but not including last are covered: one frame for
    // ImportFrame, 0 .. frameCount for ImportAllFrames.
    FrameImportRecorder(Editor& editor, std::int32_t first, std::int32_t last)
        : editor_(editor), snapshot_(editor.state.document, first, last, editor.state.history.Budget()) {}
    // Finishing in the destructor means an exception thrown out of the import still leaves the
    // history either recording the partial change or started afresh. finished_ keeps an explicit
    // Finish from counting twice.
    ~FrameImportRecorder() { Finish(); }
    FrameImportRecorder(const FrameImportRecorder&) = delete;
    FrameImportRecorder& operator=(const FrameImportRecorder&) = delete;

    void Finish() {
        if (finished_) return;
        finished_ = true;
        // The frames did not fit the budget, so no step can restore them, and the older steps are
        // dropped instead.
        if (!snapshot_.Taken()) {
            editor_.StartHistoryAfresh();
            return;
        }
        // When CommandFor yields no command, nothing is recorded.
        if (auto command = snapshot_.CommandFor(editor_.state.document)) editor_.Record(std::move(command));
    }

private:
    Editor& editor_;
    FrameImportSnapshot snapshot_;
    bool finished_ = false;
};

// Only '/' separates folders: "/a/b.zra" gives "/a", "/b.zra" gives "/", and a bare "b.zra" gives
// "", which StartFolder and Ask both treat as no folder.
std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The extension of a filter entry's first pattern ("*.zra; *.buf" gives ".zra"); own for "*.*".
std::string FilterExtension(std::string_view filter, std::int32_t index, std::string_view own) {
    // Entries are description|pattern pairs, so entry index begins after 2*index-1 bars. With
    // "Sprite|*.zra;*.buf|All|*.*", index 1 skips one bar and lands on "*.zra;*.buf", giving
    // ".zra". Index 2 skips three bars, lands on "*.*" and falls back to own. Running out of bars
    // also gives own.
    std::size_t start = 0;
    for (std::int32_t part = 0; part < 2 * index - 1; ++part) {
        const std::size_t bar = filter.find('|', start);
        if (bar == std::string_view::npos) return std::string(own);
        start = bar + 1;
    }
    // In the last entry find returns npos, and substr clamps the overlong count to the end of the
    // string.
    std::string_view patterns = filter.substr(start, filter.find('|', start) - start);
    patterns = patterns.substr(0, patterns.find(';'));
    const std::size_t dot = patterns.find('.');
    if (dot == std::string_view::npos) return std::string(own);
    const std::string_view extension = patterns.substr(dot);
    // A pattern still holding a wildcard after its dot, such as "*.b*", cannot name an extension,
    // so own is used.
    return extension == ".*" || extension.find('*') != std::string_view::npos ? std::string(own)
                                                                              : std::string(extension);
}

// The entries of the frame formats in kFrameOpenFilter and kFrameSaveFilter.
constexpr std::int32_t kBmpFilter = 1;
// These must match the order of the entries in the frame filters; FrameFilter maps the last format
// used onto them.
constexpr std::int32_t kPngFilter = 2;

// Passes the core's messages on and counts them.
class CountingSink final : public MessageSink {
public:
    // OpenPath reads count afterwards: any message from the decoder marks the loaded document as
    // damaged.
    explicit CountingSink(MessageSink& sink) : sink_(sink) {}
    void Show(std::string_view text) override {
        ++count;
        sink_.Show(text);
    }
    int count = 0;

private:
    MessageSink& sink_;
};

}  // namespace

// Order: the last folder used for this kind, then the open document's folder, then the home
// folder.
std::string MainWindow::StartFolder(FileKind kind) const {
    const std::string& last = lastFolders_[static_cast<std::size_t>(kind)];
    if (!last.empty()) return last;
    const std::string document = FolderOfPath(editor_.state.documentPath);
    if (!document.empty()) return document;
    return QDir::homePath().toStdString();
}

// The request objects are shared by every caller, so each field is set anew on each call. After a
// choice, the folder is remembered for this kind, and the entry the user actually selected is
// written back. AskSave then takes its extension from that entry, not from the one proposed.
std::optional<std::string> MainWindow::Ask(FileDialogRequest& request, FileKind kind, const char* filter,
                                           std::int32_t filterIndex, const char* title, const std::string& fileName,
                                           bool save) {
    request.filter = filter;
    request.filterIndex = filterIndex;
    request.fileName = std::string(FileNameOf(fileName));
    request.directory = StartFolder(kind);
    request.title = title;
    const auto choice = save ? editor_.dialogs.SaveFile(request) : editor_.dialogs.OpenFile(request);
    if (!choice) return std::nullopt;
    const std::string folder = FolderOfPath(choice->path);
    if (!folder.empty()) lastFolders_[static_cast<std::size_t>(kind)] = folder;
    request.filterIndex = choice->filterIndex;
    return choice->path;
}

std::optional<std::string> MainWindow::AskOpen(FileKind kind, const char* filter, std::int32_t filterIndex,
                                               const char* title, const std::string& fileName) {
    return Ask(openRequest_, kind, filter, filterIndex, title, fileName, false);
}

std::optional<std::string> MainWindow::AskSave(FileKind kind, const char* filter, std::int32_t filterIndex,
                                               const char* title, const std::string& fileName,
                                               const char* ownExtension) {
    auto path = Ask(saveRequest_, kind, filter, filterIndex, title, fileName, true);
    // Only the file name is checked for a dot, so "/a.b/pic" still gets an extension.
    // FilterExtension reads the filter and index Ask just stored.
    if (path && FileNameOf(*path).find('.') == std::string_view::npos) {
        *path += FilterExtension(saveRequest_.filter, saveRequest_.filterIndex, ownExtension);
    }
    return path;
}

// The document question comes first. A failed or cancelled save there stops everything. The
// sequence question follows even after Discard, and only its Cancel answer keeps the document.
bool MainWindow::MayDropDocument() {
    EditorState& s = editor_.state;
    // A floating piece is part of the work the question is about.
    PutDownFloating(s.session);
    if (s.DocumentChanged()) {
        const std::string question = StrPrintf("Save changes to %s?", s.DocumentName().c_str());
        switch (editor_.dialogs.Ask(question, true)) {
            case Answer::Cancel: return false;
            case Answer::Save:
                if (!SaveSprite()) return false;
                break;
            case Answer::Discard: break;
        }
    }
    if (s.sequenceChanges.Any() &&
        editor_.dialogs.Ask("The animation sequences have changes that are not saved", false) == Answer::Cancel) {
        return false;
    }
    return true;
}

// Open and New stay enabled with or without a document.
void MainWindow::UpdateFileMenu() {
    const EditorState& s = editor_.state;
    const bool frames = s.document.header.frameCount > 0;
    ui_.saveAction->setEnabled(frames);
    ui_.saveAsAction->setEnabled(frames);
    // Frames go in and out only while the view shows one that stays.
    const bool exchange = frames && !FramesBusy();
    for (QAction* a : {ui_.importFrameAction, ui_.extractFrameAction, ui_.importAllAction, ui_.extractAllAction}) {
        a->setEnabled(exchange);
    }
    ui_.exportAnimationAction->setEnabled(frames);
    ui_.openAction->setEnabled(true);
    ui_.newAction->setEnabled(true);
}

void MainWindow::UpdateExtraMenu() {
    const EditorState& s = editor_.state;
    ui_.viewExtraAction->setEnabled(s.document.extraPresent);
    // Setting the extra info is refused while the preview is shown.
    ui_.setExtraAction->setEnabled(s.document.header.frameCount > 0 && !s.session.Preview().shown);
}

// The question comes before the dialog, so cancelling the dialog leaves the current document in
// place.
void MainWindow::OpenSprite() {
    if (!MayDropDocument()) return;
    const auto path = AskOpen(FileKind::Sprite, kSpriteOpenFilter, 1, "Open ZRA (buf)");
    if (path) OpenPath(*path);
}

void MainWindow::OpenPath(const std::string& given) {
    // The whole path, so that the document's folder is known however the file was named.
    const std::string path = QFileInfo(QString::fromStdString(given)).absoluteFilePath().toStdString();
    // Read into a document of its own: a file that cannot be read changes nothing.
    SpriteDocument loaded;
    CountingSink sink(editor_.messages);
    try {
        // Any exception leaves `loaded` to be discarded, and the editor state is untouched.
        LoadSpriteFile(loaded, path, sink);
    } catch (const std::exception& error) {
        // The error names the file, also where the reason alone would not.
        const std::string reason = error.what();
        // A reason that already contains the path is shown as it is; otherwise the path is
        // prepended.
        editor_.dialogs.Error(reason.find(path) == std::string::npos ? path + ": " + reason : reason);
        return;
    }

    EditorState& s = editor_.state;
    // The old history and sequence changes refer to the replaced document, so both are reset along
    // with it.
    s.sequenceChanges = {};
    s.document = std::move(loaded);
    s.documentPath = path;
    s.history.Clear();
    // What the decoder could not read is lost: a change, saved only under a name the user picks.
    s.saveAsFirst = sink.count > 0;
    if (s.saveAsFirst) s.history.MarkUnsaved();
    editor_.ShowNewDocument();
}

// An empty document is not saved. This false also makes MayDropDocument cancel when the user
// answers Save.
bool MainWindow::SaveSprite() {
    const EditorState& s = editor_.state;
    if (s.document.header.frameCount <= 0) return false;
    if (s.documentPath.empty() || s.saveAsFirst) return SaveSpriteAs();
    return SaveTo(s.documentPath);
}

bool MainWindow::SaveSpriteAs() {
    const EditorState& s = editor_.state;
    if (s.document.header.frameCount <= 0) return false;
    // An untitled document proposes its name plus ".zra". Otherwise the whole path is passed, and
    // Ask keeps only its file name. The filter opens on entry 2 when the document carries extra
    // info.
    const std::string proposed = s.documentPath.empty() ? s.DocumentName() + ".zra" : s.documentPath;
    const auto path = AskSave(FileKind::Sprite, kSpriteSaveFilter, s.document.extraPresent ? 2 : 1, "Save ZRA (buf)",
                              proposed, ".zra");
    // A cancelled dialog counts as not saved.
    return path && SaveTo(*path);
}

bool MainWindow::SaveTo(const std::string& path) {
    EditorState& s = editor_.state;
    // The file holds what the user sees, a floating piece too.
    PutDownFloating(s.session);
    editor_.paletteWork->WarnBeforeSave();
    // Guarded gives false when the write throws; the document's path and saved mark then stay as
    // they were.
    if (!editor_.Guarded([&] { SaveSpriteFile(s.document, path); })) return false;
    s.documentPath = path;
    s.saveAsFirst = false;
    s.session.MarkSaved();
    return true;
}

void MainWindow::NewSprite() {
    if (!MayDropDocument()) return;
    editor_.AskNewDocument();
}

bool MainWindow::FramesBusy() const { return editor_.state.session.FramesBusy(); }

// The recorder covers only the current frame. The format is taken from the chosen path's extension
// before the import runs.
void MainWindow::ImportFrame() {
    EditorState& s = editor_.state;
    if (FramesBusy()) return;
    const auto path = AskOpen(FileKind::Frame, kFrameOpenFilter, FrameFilter(), "Import BMP");
    if (!path) return;
    const FrameFormat format = KeepFrameFormat(*path);
    FrameImportRecorder record(editor_, s.session.CurrentFrame(), s.session.CurrentFrame() + 1);
    editor_.Guarded([&] {
        const Bitmap8 bitmap = LoadFramePicture(*path, format);
        NamedSink named(*path, editor_.messages);
        MessageSink& messages = FrameMessages(format, named, editor_.messages);
        CopyBitmapToFrame(s.document, s.session.CurrentFrame(), bitmap, messages);
        // The bitmap's palette is adopted only when the document has no valid palette yet.
        if (!s.document.paletteValid) ReadBitmapPalette(s.document, bitmap, messages);
        // Finished before the view is redrawn. If anything above throws, the recorder's destructor
        // finishes instead.
        record.Finish();
        ShowImportedFrames();
    });
}

void MainWindow::ShowImportedFrames() {
    EditorState& s = editor_.state;
    // The transparent index shows in the marker colour whatever entry 0 a bitmap's palette gave it.
    s.document.palette[0] = kTransparentMarker;
    s.session.ShowFrame(s.session.CurrentFrame());
}

// The proposed name is the document name without extension, the 1-based frame number and the last
// format's extension. Frame 0 proposes number 1.
void MainWindow::ExtractFrame() {
    EditorState& s = editor_.state;
    if (FramesBusy()) return;
    const auto path = AskSave(
        FileKind::Frame, kFrameSaveFilter, FrameFilter(), "Extract One as BMP",
        FrameFileName(StripExtension(s.DocumentName()), s.session.CurrentFrame() + 1, FrameExtension(lastFrameFormat_)),
        FrameExtension(lastFrameFormat_).data());
    if (!path) return;
    // The extension the user ends up with decides the format written and the entry proposed next
    // time.
    const FrameFormat format = KeepFrameFormat(*path);
    editor_.Guarded([&] { SaveFrame(s.document, s.session.CurrentFrame(), *path, format); });
}

void MainWindow::ImportAllFrames() {
    EditorState& s = editor_.state;
    if (FramesBusy()) return;
    const auto path = AskOpen(FileKind::Frame, kFrameOpenFilter, FrameFilter(), "Import All Frames");
    if (!path) return;
    // The series is read in the format of the file picked.
    const FrameFormat format = KeepFrameFormat(*path);
    std::int32_t found = 0;
    FrameImportRecorder record(editor_, 0, s.document.header.frameCount);
    const bool imported = editor_.Guarded([&] {
        // The part of the chosen path before "_f" is passed as the series' stem.
        found =
            ImportFrames(s.document, TextBefore("_f", *path), s.document.header.frameCount, editor_.messages, format);
    });
    // Also after a file that failed part way: what was read before it is one step.
    record.Finish();
    if (!imported) return;
    ShowImportedFrames();
    editor_.dialogs.Message(StrPrintf("Importing %d Files Completed !", found));
}

void MainWindow::ExtractAllFrames() {
    EditorState& s = editor_.state;
    if (FramesBusy()) return;
    const auto path = AskSave(FileKind::Frame, kFrameSaveFilter, FrameFilter(), "Extract All as BMPs",
                              StripExtension(s.DocumentName()), FrameExtension(lastFrameFormat_).data());
    if (!path) return;
    const FrameFormat format = KeepFrameFormat(*path);
    // The stem is the chosen path without its extension. The message reports the document's frame
    // count, not a count of written files.
    editor_.Guarded([&] {
        ExportFrames(s.document, StripExtension(*path), s.document.header.frameCount, format);
        editor_.dialogs.Message(StrPrintf("Extracting %d Frames Completed !", s.document.header.frameCount));
    });
}

void MainWindow::ExportAnimation() {
    EditorState& s = editor_.state;
    if (s.document.header.frameCount <= 0) return;
    const auto path = AskSave(FileKind::Frame, kAnimationSaveFilter, 1, "Export Animation as GIF",
                              StripExtension(s.DocumentName()) + ".gif", ".gif");
    if (!path) return;
    const int interval = editor_.state.session.PlaybackInterval();
    // An interval of 0 or less falls back to kDefaultAnimationInterval; for example, a paused
    // timer at 0 exports at that default.
    const int milliseconds = interval > 0 ? interval : kDefaultAnimationInterval;
    editor_.Guarded([&] {
        // In the composite preview the composites playback shows are written instead of the
        // frames.
        if (s.session.Preview().shown) {
            SavePicturesGif(editor_.CompositeFrames(), *path, milliseconds);
        } else {
            SaveFramesGif(s.document, *path, milliseconds);
        }
    });
}

std::int32_t MainWindow::FrameFilter() const { return lastFrameFormat_ == FrameFormat::Png ? kPngFilter : kBmpFilter; }

// Recording the format here is what makes FrameFilter propose it in the next frame dialog.
FrameFormat MainWindow::KeepFrameFormat(const std::string& path) {
    lastFrameFormat_ = FrameFormatOf(path);
    return lastFrameFormat_;
}

void MainWindow::ShowExtraInfo() {
    const SpriteDocument& d = editor_.state.document;
    std::string text;
    // The start is mentioned only when it is not 0.
    if (d.extraStart != 0) text = StrPrintf("Extra info begins at %d,", d.extraStart);
    text += StrPrintf("%d bytes total\n\rFirst integer: %d", d.extraLength, d.extraValue);
    editor_.dialogs.Message(text);
}

void MainWindow::AskExtraInfo() { editor_.AskExtraInfo(); }

}  // namespace zra
