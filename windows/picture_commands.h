#pragma once
// The drawing tools' buttons and keys, the option beside them, and the Edit menu's commands on the
// picture: the selection, the clipboard, flips and turns, pasting into frames and replacing a
// colour. The work itself is the editing layer's (selection_edit.h); this wires it to the menus,
// the clipboard and the dialogs, and says in the status line what happened.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QList>

#include "editing/frame_edits.h"
#include "editing/pixel_ops.h"
#include "editing/tool_kind.h"

class QAction;
class QCheckBox;
class QMenu;

namespace zra {

class Editor;
class FrameRangeDialog;
class MainWindow;
class ReplaceColourDialog;
class SpeedButton;

class PictureCommands {
public:
    // Adds its buttons to the main window's tools page and its commands to the Edit and View menus.
    PictureCommands(Editor& editor, MainWindow& main);
    ~PictureCommands();

    // The button of a drawing tool; null for the main window's own four.
    SpeedButton* ButtonFor(ToolKind tool) const;
    // The keys that choose the drawing tools, shared with the windows the main window's tool keys
    // work in.
    QList<QAction*> ToolActions() const;
    // The Edit menu's commands on the picture, which work in the main window and the view.
    QList<QAction*> EditActions() const;

    void SelectAll();
    void Deselect();
    // The selection (or the floating piece) onto the system clipboard; false with nothing selected.
    bool Copy();
    bool Cut();
    void Delete();
    // The clipboard's picture as a floating piece: at the place it was copied from when this
    // program put it there, else at the view's top-left corner.
    void Paste();
    // The floating piece, else the clipboard's picture, at its place into every frame of range.
    void PasteIntoFrames(FrameRange range);
    void AskPasteIntoFrames();
    // The selection, or the whole frame when nothing is selected, in the current frame or range.
    void Transform(PieceTransform transform, std::optional<FrameRange> range = std::nullopt);
    void AskTransformFrames();
    void AskReplaceColour();

    struct Controls {
        SpeedButton* lineTool;
        SpeedButton* rectangleTool;
        SpeedButton* filledRectangleTool;
        SpeedButton* fillTool;
        SpeedButton* marqueeTool;
        QCheckBox* zeroClearCheck;
        QAction* lineToolAction;
        QAction* rectangleToolAction;
        QAction* filledRectangleToolAction;
        QAction* fillToolAction;
        QAction* marqueeToolAction;
        QAction* selectAllAction;
        QAction* deselectAction;
        QAction* cutAction;
        QAction* copyAction;
        QAction* pasteAction;
        QAction* deleteAction;
        QAction* pasteIntoFramesAction;
        QAction* flipHorizontalAction;
        QAction* flipVerticalAction;
        QAction* rotateClockwiseAction;
        QAction* rotateCounterClockwiseAction;
        QAction* rotateHalfAction;
        QAction* transformFramesAction;
        QAction* replaceColourAction;
    };
    const Controls& Ui() const { return ui_; }
    FrameRangeDialog& RangeDialog() { return *rangeDialog_; }
    FrameRangeDialog& TransformDialog() { return *transformDialog_; }
    ReplaceColourDialog& ReplaceDialog() { return *replaceDialog_; }

private:
    void BuildToolButtons();
    void BuildMenus();
    // Whether the picture can be worked on: a document, the frame shown, no playback.
    bool PixelsEditable() const;
    // The piece the clipboard holds, as indices of the document's palette, and status: its size and
    // how many pixels took the nearest colour. Nothing when it holds no picture (the status line
    // says so).
    std::optional<IndexPiece> ClipboardPiece(std::string& status);

    Editor& editor_;
    MainWindow& main_;
    Controls ui_{};
    std::unique_ptr<FrameRangeDialog> rangeDialog_;
    std::unique_ptr<FrameRangeDialog> transformDialog_;
    std::unique_ptr<ReplaceColourDialog> replaceDialog_;
};

}  // namespace zra
