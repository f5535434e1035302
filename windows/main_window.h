#pragma once
// The main tool window: document summary, frame and zoom selectors, the four tools and the pen,
// the options, and the menus. Closing it ends the program. It owns the open and save dialogs the
// other windows share.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QMainWindow>

#include "editing/tool_kind.h"
#include "qt/dialogs.h"
#include "windows/file_kinds.h"
#include "sprite/bitmap_exchange.h"

class QAction;
class QCloseEvent;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QWidget;

namespace zra {

class Editor;
class PaintBox;
class PictureCommands;
class SpeedButton;

// What the mouse does in the view.
// The kinds of file the dialogs remember a folder for.

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(Editor& editor);
    ~MainWindow() override;

    // What the other windows ask of it.
    ToolKind ActiveTool() const;
    // Whether the grid is wanted over a zoomed view.
    bool GridWanted() const;
    // The frame picked in the frame selector; -1 while none is.
    int ChosenFrame() const;
    // Shows the view's zoom in the zoom selector, also a factor past its list ("Zoom 1:17").
    void ShowZoom(std::int32_t factor);
    // A read-out of the view: the pixel under the pointer, or its place in the composite.
    void ShowReadout(const QString& text);
    // Playback was stopped elsewhere: the play button offers to start it again.
    void PlaybackStopped();
    // "Timer (go)" while stopped, "Timer (stop)" while it plays, "Timer (paused)" at an interval
    // of 0 or less.
    void UpdatePlayButton();
    void UpdatePenLabel();
    // The shared open dialog with the given filters (one of the lists above) on entry filterIndex
    // (1-based), title and proposed name, started in the last folder used for that kind of file,
    // else the document's folder, else the home folder.
    std::optional<std::string> AskOpen(FileKind kind, const char* filter, std::int32_t filterIndex, const char* title,
                                       const std::string& fileName = {});
    // The shared save dialog, started as AskOpen starts. A name chosen without an extension gets
    // that of the filter selected, or ownExtension (".txt") when that has none.
    std::optional<std::string> AskSave(FileKind kind, const char* filter, std::int32_t filterIndex, const char* title,
                                       const std::string& fileName, const char* ownExtension);
    // Before the document and the sequence data are dropped (closing, Open, New): asks about
    // unsaved changes. False when the user cancels or a save asked for fails.
    bool MayDropDocument();
    // The main window shows the document's name and whether it has changes; the view its name.
    void UpdateTitles();
    // The folder the dialogs for a kind of file start in next, kept between runs.
    const std::string& LastFolder(FileKind kind) const { return lastFolders_[static_cast<std::size_t>(kind)]; }
    void SetLastFolder(FileKind kind, std::string folder) {
        lastFolders_[static_cast<std::size_t>(kind)] = std::move(folder);
    }
    // Chooses frame `frame` in the frame selector and shows it.
    void ChooseFrame(std::int32_t frame);
    // After a document was read or made: its summary, the pen, its first frame, and the controls
    // that need a document.
    void ShowNewDocument();
    // The frame selector follows the session's current frame.
    void FollowCurrentFrame();

    void UpdateDocumentInfo();
    // The selectors, the tools and the options.
    void ShowSelectedFrame();
    void ApplySelectedZoom();
    // A tool button was pressed: the view takes that tool's cursor.
    void ToolChanged();
    void ShowColorTable();
    void EditPenColour();
    void ToolPageChanged();
    void GridToggled();
    void ToggleSequencePanel();
    void ApplyGammaCorrection();
    // The playback interval from its box, and start or stop.
    void ApplyPlaybackInterval();
    void TogglePlayback();

    // The File and Extra menus (main_window_file.cpp).
    void UpdateFileMenu();
    void OpenSprite();
    // Opens the file at path as Open does after its dialog (the program's --open).
    void OpenPath(const std::string& path);
    // Save: to the document's file; a new document, or one loaded with damage, asks for a name.
    // True once saved.
    bool SaveSprite();
    // Save As: to a file the user chooses, which becomes the document's. True once saved.
    bool SaveSpriteAs();
    void NewSprite();
    // The frame exchange commands take BMP and PNG files alike: the chosen file's extension
    // decides, and the next dialog proposes the format used last.
    void ImportFrame();
    void ExtractFrame();
    void ImportAllFrames();
    void ExtractAllFrames();
    // Writes what playback shows as an animated GIF: the frames, or in the composite preview the
    // composites playback shows, at the playback interval (200 ms when that is 0 or less).
    void ExportAnimation();
    void UpdateExtraMenu();
    void ShowExtraInfo();
    void AskExtraInfo();
    // The View and Help menus: the keys for frames, zoom, tools and playback, shared with the view
    // window (main_window_view.cpp). In the composite preview the frame keys step through the
    // sequence's twelve frames.
    void StepFrame(int delta);
    void GoToFrame(bool last);
    void ShowViewWindow();
    void ShowShortcuts();
    void ShowAbout();
    // The actions whose keys work in the view window too.
    QList<QAction*> SharedActions() const;
    // The Frame menu and the onion skin's View entries (main_window_frames.cpp); the commands work
    // on the current frame and rest while FramesBusy.
    void BuildFrameMenu();
    // Those with keys, which work in the view window too.
    QList<QAction*> FrameActions() const;
    QMenu* FrameMenu() const { return frameUi_.menu; }
    QAction* FrameStripAction() const { return frameUi_.frameStrip; }
    void UpdateFrameMenu();
    // A range asked for in a small dialog, then deleted or reversed.
    void AskFrameRange(bool reverse);
    void ToggleOnionSkin();
    void AskOnionSkin();
    // After frames were added, removed or reordered: the frame list and count anew.
    void FramesChanged();
    // The Special menu: the sequence rectangles (main_window_sequences.cpp).
    void UpdateSpecialMenu();
    void LoadRectangles();
    void ClearRectangles();
    void SaveRectangles();
    // After the sequences were replaced: nothing selected, the panel and the overlay redrawn.
    void ShowNewSequences();

    // The widgets, for the tests and the screenshot program, which drive them as a user would.
    // Other windows ask through the functions above.
    struct Controls {
        QWidget* clientArea;
        QGroupBox* infoBox;
        QLabel* documentSummary;
        QLabel* frameCount;
        QComboBox* frameSelector;
        QComboBox* zoomSelector;
        QLabel* readout;
        QTabWidget* pages;
        QWidget* toolsPage;
        QWidget* optionsPage;
        SpeedButton* cursorTool;
        SpeedButton* zoomTool;
        SpeedButton* eyedropperTool;
        SpeedButton* penTool;
        SpeedButton* colorTableButton;
        QButtonGroup* toolGroup;
        PaintBox* penSwatch;
        QLabel* penLabel;
        QCheckBox* gridCheck;
        SpeedButton* gammaButton;
        QLineEdit* gammaEdit;
        SpeedButton* playButton;
        SpeedButton* intervalButton;
        QLineEdit* intervalEdit;

        QMenu* fileMenu;
        QAction* openAction;
        QAction* saveAction;
        QAction* saveAsAction;
        QAction* newAction;
        QAction* importFrameAction;
        QAction* extractFrameAction;
        QAction* importAllAction;
        QAction* extractAllAction;
        QAction* exportAnimationAction;
        QAction* quitAction;
        QMenu* editMenu;
        QAction* undoAction;
        QAction* redoAction;
        QMenu* viewMenu;
        QAction* showViewAction;
        QAction* nextFrameAction;
        QAction* previousFrameAction;
        QAction* firstFrameAction;
        QAction* lastFrameAction;
        QAction* zoomInAction;
        QAction* zoomOutAction;
        QAction* actualSizeAction;
        QAction* cursorToolAction;
        QAction* zoomToolAction;
        QAction* eyedropperToolAction;
        QAction* penToolAction;
        QAction* playAction;
        QAction* allAnglesAction;
        QAction* backToFrameAction;
        QMenu* specialMenu;
        QAction* loadRectanglesAction;
        QAction* clearRectanglesAction;
        QAction* saveRectanglesAction;
        QAction* hidePanelAction;
        QMenu* extraMenu;
        QAction* viewExtraAction;
        QAction* setExtraAction;
        QMenu* helpMenu;
        QAction* shortcutsAction;
        QAction* aboutAction;
    };
    const Controls& Ui() const { return ui_; }
    // The drawing tools' buttons and the Edit menu's commands on the picture.
    PictureCommands& Picture() const { return *picture_; }
    // Edit > Palette (main_window_palette.cpp).
    struct PaletteControls {
        QMenu* menu;
        QAction* loadAction;
        QAction* saveAction;
        QAction* sortUsageAction;
        QAction* sortLuminanceAction;
        QAction* sortHueAction;
        QAction* usageAction;
    };
    const PaletteControls& PaletteUi() const { return paletteUi_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The frame commands rest while the preview or playback shows other pictures than the frame.
    bool FramesBusy() const;
    void BuildInfoBox();
    void BuildPages();
    void BuildMenus();
    void BuildViewAndHelpMenus();
    void BuildPaletteMenu();
    // No document, an empty view picture, and the tool glyphs.
    void StartWithoutDocument();
    // The zoom selector and the playback buttons, enabled once a document exists.
    void EnableDocumentControls();
    void ShowImportedFrames();

    Editor& editor_;
    std::size_t subscription_ = 0;  // to the session's notices
    Controls ui_{};
    struct FrameMenuControls {
        QMenu* menu;
        QAction* insertAfter;
        QAction* insertBefore;
        QAction* duplicate;
        QAction* remove;
        QAction* removeRange;
        QAction* moveEarlier;
        QAction* moveLater;
        QAction* reverse;
        QAction* onionSkin;
        QAction* onionSettings;
        QAction* frameStrip;
    };
    FrameMenuControls frameUi_{};
    // Where a dialog for a kind of file starts.
    std::string StartFolder(FileKind kind) const;
    std::optional<std::string> Ask(FileDialogRequest& request, FileKind kind, const char* filter,
                                   std::int32_t filterIndex, const char* title, const std::string& fileName, bool save);
    // Writes the document to path, which becomes its file.
    bool SaveTo(const std::string& path);
    // The entry the frame dialogs start on: that of the format used last.
    std::int32_t FrameFilter() const;
    // The format of a chosen frame file, kept for the next dialog.
    FrameFormat KeepFrameFormat(const std::string& path);

    // The dialogs' settings, set before each use.
    FileDialogRequest openRequest_;
    FileDialogRequest saveRequest_;
    std::array<std::string, 4> lastFolders_;  // by FileKind
    FrameFormat lastFrameFormat_ = FrameFormat::Bmp;
    std::unique_ptr<PictureCommands> picture_;
    PaletteControls paletteUi_{};
};

}  // namespace zra
