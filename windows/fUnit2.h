#pragma once
// The view window: the current frame enlarged by the zoom factor with an optional grid, scroll
// bars when it does not fit, and the sequence panel on the right.
//
// Nothing here lets other window messages run in the middle of its work: the progressive
// display while a frame renders is painted synchronously, so no event can change the sizes the
// code below it relies on.

#include <QWidget>

#include "view/layout.h"
#include "view/render.h"

class QFrame;
class QScrollBar;
class QStatusBar;
class QTimer;

namespace zra {

class Editor;
class PaintBox;

inline constexpr int kSequencePanelWidth = 290;

class TForm2 : public QWidget {
public:
    explicit TForm2(Editor& editor);
    ~TForm2() override;

    void SetViewSize(std::int32_t width, std::int32_t height);
    void RenderFrame(Bitmap24& bitmap, std::int32_t frame, bool refresh);
    void DrawZoomedView(const Bitmap24& bitmap, const ViewArea& area);
    // DrawZoomedView of the visible area of ViewBitmap, then a repaint of the paint box.
    void RedrawView();
    void SetZoom(std::int32_t factor);
    void LayoutView();
    ViewArea CenterViewOn(std::int32_t x, std::int32_t y, std::int32_t oldFactor);
    void PaintZoomedPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
    void UpdateViewCursor();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void FormResize();
    void FormHide();
    void SetSequencePanelWidth(int width);

    // The area left of the sequence panel.
    int ViewAreaWidth() const;

    PaintBox* PaintBox1;
    QScrollBar* ScrollBar1;
    QScrollBar* ScrollBar2;
    QFrame* Panel1;
    QStatusBar* StatusBar1;
    QTimer* Timer1;
    Bitmap24 ZoomBitmap;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PlacePanel();

    Editor& editor_;
    int panelWidth_ = kSequencePanelWidth;
    QCursor* cursors_[4] = {};
};

}  // namespace zra
