#pragma once
// The view window: the current frame enlarged by the zoom factor with an optional grid, scroll
// bars when it does not fit, and the sequence panel on the right.
//
// Nothing here lets other window messages run in the middle of its work: the progressive
// display while a frame renders is painted synchronously, so no event can change the sizes the
// code below it relies on.

#include <memory>
#include <string>

#include <QWidget>

#include "view/layout.h"
#include "view/render.h"

class QFrame;
class QScrollBar;
class QStatusBar;

namespace zra {

class Editor;
class PaintBox;
class TSequencePanel;
class WindowTimer;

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

    // "Save Seq Dat": the sequence rectangles to a text file (fUnit2_sequences.cpp).
    void SaveSeqDat1Click();

    // The composite preview and playback (fUnit2_preview.cpp).
    // Composes cut-out frame `frame` (0 .. 11) of the selected sequence into the view, laid out
    // for the composite's size. Other frames, or no sequence in use, leave the view as it is; so
    // does an error, which is shown in the error box.
    void ShowCompositeFrame(std::int32_t frame);
    // One playback step: the next frame, plain or as a composite. A composite that cannot be
    // drawn stops playback and says why once.
    void Timer1Timer();
    // Stops the timer and puts the main window's timer button back to "Timer (go)".
    void StopPlayback();

    // The pixel tools (fUnit2_tools.cpp).
    void PaintBox1MouseDown(Qt::MouseButton button, std::int32_t x, std::int32_t y);
    void PaintBox1MouseMove(std::int32_t x, std::int32_t y);
    void DrawMouseMove(std::int32_t x, std::int32_t y);
    void PaintBox1MouseUp(Qt::MouseButton button, std::int32_t x, std::int32_t y);
    // Takes back the newest edit on the undo ring (the draw tool's right button).
    void UndoLastEdit();
    bool Drawing() const { return drawing_; }

    std::int32_t MouseFrameX = 0;
    std::int32_t MouseFrameY = 0;

    // The area left of the sequence panel.
    int ViewAreaWidth() const;

    PaintBox* PaintBox1;
    QScrollBar* ScrollBar1;
    QScrollBar* ScrollBar2;
    QFrame* Panel1;
    QStatusBar* StatusBar1;
    WindowTimer* Timer1;
    std::unique_ptr<TSequencePanel> SeqPanel;  // on Panel1
    Bitmap24 ZoomBitmap;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PlacePanel();
    // Composes cut-out frame `frame` (0 .. 11) of the selected sequence, which must be in use,
    // into ViewBitmap.
    void ComposeSelected(std::int32_t frame);
    void ZoomAbout(std::int32_t factor, std::int32_t x, std::int32_t y);
    void ShowReadout(const std::string& text, bool inStatusBar);

    Editor& editor_;
    int panelWidth_ = kSequencePanelWidth;
    bool drawing_ = false;  // a pen stroke lasts
    QCursor* cursors_[4] = {};
};

}  // namespace zra
