#pragma once
// The colour table window: the 256 palette entries as a 16 x 16 grid (view/color_table.h) with
// the pen's cell marked. The status bar tells the pen and the index and colour under the mouse;
// a click makes a cell the pen, a double click changes the pen's entry through the colour dialog.
// Entry 255 is never chosen by a click nor changed.
//
// The palette work: an entry dragged onto another swaps the two (with Shift held at the drop it
// moves there), their pixels following; Ctrl+click shows where an entry's pixels are; the context
// menu sorts, merges and opens the usage view; the tooltip tells an entry's pixels. With a
// document open the cells mark the unused entries and those that pack to one 16-bit word.
//
// The margins around the grid take the window palette's button colour, so they match the status
// bar under any style. The window paints the whole client area itself and is never erased first.

#include <memory>

#include <QWidget>

#include "image/bitmap24.h"

class QLabel;
class QMenu;
class QStatusBar;

namespace zra {

class Editor;
class PaletteWork;

class ColorTableWindow : public QWidget {
public:
    explicit ColorTableWindow(Editor& editor);
    ~ColorTableWindow() override;

    // Builds tableBitmap for the client size; paintEvent copies it to the screen.
    void DrawTable();
    // index -1 empties the index and colour panels; withPen also rewrites the pen panel and the
    // main window's pen label.
    void ShowColorInfo(int index, bool withPen);
    // The pointer moved to (x, y): the status tells the entry under it.
    void PointerMoved(int x, int y);
    // A left press on a cell other than 255 makes it the pen.
    void PickPenAt(Qt::MouseButton button, int x, int y);
    // Changes the pen's entry; the main window's pen box double click runs it too.
    void EditPenColour();
    // Before the window shows: an empty status but for the pen, and at least the smallest size.
    void PrepareToShow();
    // The window became the active one: palette changes made elsewhere show.
    void Activated();

    // The first show places the window beside the view, unless a place kept from an earlier run
    // was given.
    void KeepPlace() { placed_ = true; }
    bool Placed() const { return placed_; }

    // Dragging an entry: a left press on entry 1-254 takes it, the move shows the cell it would
    // land on, the release there swaps the two, or moves the entry when move is set.
    void StartDrag(int x, int y);
    void DragTo(int x, int y);
    void EndDrag(int x, int y, bool move);
    // Ctrl+click: where the entry's pixels are; the entry shown already stops showing.
    void ShowWhereAt(int x, int y);
    // The context menu of the entry at (x, y): merge it into the pen, show where it is, the sorts
    // and the usage view.
    std::unique_ptr<QMenu> EntryMenu(int x, int y);
    // The editor's palette work, which the table shows.
    PaletteWork& Work() { return work_; }

    // Status part 0 the pen, 1 the index under the mouse, 2 its colour; "" for any other i.
    QString StatusText(int i) const;

    Bitmap24 tableBitmap;

    // The widgets, for the tests and the screenshot program.
    struct Controls {
        QStatusBar* statusBar;
        QLabel* penStatus;
        QLabel* indexStatus;
        QLabel* colourStatus;
    };
    const Controls& Ui() const { return ui_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Editor& editor_;
    std::size_t subscription_ = 0;  // to the session's notices
    Controls ui_{};
    bool placed_ = false;
    PaletteWork& work_;
    std::int32_t dragFrom_ = -1;  // the entry being dragged
    std::int32_t dropTarget_ = -1;
};

}  // namespace zra
