#pragma once
// The colour table window: the 256 palette entries as a 16 x 16 grid (view/color_table.h) with
// the pen's cell marked. The status bar tells the pen and the index and colour under the mouse;
// a click makes a cell the pen, a double click changes the pen's entry through the colour dialog.
// Entry 255 is never chosen by a click nor changed.
//
// The margins around the grid take the window palette's button colour, so they match the status
// bar under any style. The window paints the whole client area itself and is never erased first.

#include <QWidget>

#include "platform/bitmap24.h"

class QLabel;
class QStatusBar;

namespace zra {

class Editor;

class TForm3 : public QWidget {
public:
    explicit TForm3(Editor& editor);
    ~TForm3() override;

    // Builds TableBitmap for the client size; paintEvent copies it to the screen.
    void FormPaint();
    // index -1 empties the index and colour panels; withPen also rewrites the pen panel and the
    // main window's pen label.
    void ShowColorInfo(int index, bool withPen);
    void FormMouseMove(int X, int Y);
    void FormMouseDown(Qt::MouseButton button, int X, int Y);
    // Changes the pen's entry; the main window's pen box double click runs it too.
    void FormDblClick();
    void FormShow();
    void FormActivate();

    // Panel 0 the pen, 1 the index under the mouse, 2 its colour; "" for any other i.
    QString PanelText(int i) const;

    QStatusBar* StatusBar1;
    Bitmap24 TableBitmap;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Editor& editor_;
    QLabel* panels_[3] = {};
};

}  // namespace zra
