#pragma once
// The view window: the current frame enlarged by the zoom factor with an optional grid, scroll
// bars when it does not fit, and the sequence panel on the right.
//
// Nothing here lets other window messages run in the middle of its work: the progressive
// display while a slow frame renders is painted synchronously, so no event can change the sizes
// the code below it relies on.
//
// Only what the view shows is rendered: viewBitmap has the frame's size, but holds the frame only
// where it has been in view since the frame was drawn (the held area); the rest is rendered as it
// scrolls in. Steps that draw over the frame go in DrawOverFrame, so they reach every part.

#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "editing/preview_points.h"
#include "editing/tools.h"
#include "sequence/attachments.h"
#include "view/layout.h"
#include "view/pixel_tools.h"
#include "view/render.h"

class QFrame;
class QScrollBar;
class QStatusBar;

namespace zra {

class Editor;
class FrameStrip;
class PaintBox;
class SequencePanel;
class WindowTimer;

inline constexpr int kSequencePanelWidth = 290;

class ViewWindow : public QWidget {
public:
    explicit ViewWindow(Editor& editor);
    ~ViewWindow() override;

    void SetViewSize(std::int32_t width, std::int32_t height);
    // Makes frame the one viewBitmap shows and renders what the view shows of it; with refresh the
    // sequences' rectangles go over it and the view is painted (progressively while a frame takes
    // longer than a screen refresh to render).
    void RenderFrame(Bitmap24& bitmap, std::int32_t frame, bool refresh);
    void DrawZoomedView(const Bitmap24& bitmap, const ViewArea& area);
    // The visible part of viewBitmap rendered where it is not held, enlarged, and the zoomed view
    // painted once.
    void RedrawView();
    // The sequences' rectangles drawn over the frame shown (not over the preview).
    void ShowSequenceRects();
    // After a command button of the panel acted: the keys go to the picture again, not to the
    // box last typed in, whose own undo would otherwise take Ctrl+Z.
    void FocusPicture();
    // A word in the view's status line.
    void ShowStatus(const std::string& text);
    void SetZoom(std::int32_t factor);
    void LayoutView();
    ViewArea CenterViewOn(std::int32_t x, std::int32_t y, std::int32_t oldFactor);
    void PaintZoomedPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
    // The cursor of the main window's active tool over the zoomed view.
    void UpdateViewCursor();
    void HorizontalScrolled();
    void VerticalScrolled();
    // One zoom step in or out: about the pointer while it is over the view, else about the
    // view's centre.
    void ZoomStep(int delta);
    // Zooms to factor keeping the picture pixel in the view's centre where it is.
    void ZoomKeepingCentre(std::int32_t factor);
    // Moves the visible part to start at picture pixel (x, y), kept inside the picture, and
    // draws the view again; false, drawing nothing, when it was there already.
    bool ScrollTo(std::int32_t x, std::int32_t y);
    // Lays the view out for the window's present size and draws it again.
    void Relayout();
    // Shows or hides the sequence panel; the view takes the room it leaves.
    void ShowSequencePanel(bool shown);
    void SetSequencePanelWidth(int width);
    SequencePanel& Panel() { return *panel_; }
    const SequencePanel& Panel() const { return *panel_; }
    // The weapon and shield points as handles over the composite preview.
    PreviewPoints& Handles() { return *handles_; }
    const PreviewPoints& Handles() const { return *handles_; }
    // A key for the preview's points (arrows, Tab, Shift+Tab); whether they took it.
    bool HandlePointKey(int key);

    // The composite preview and playback (view_window_playback.cpp).
    // Composes cut-out frame `frame` (0 .. 11) of the selected sequence into the view, laid out
    // for the composite's size. Other frames, or no sequence in use, leave the view as it is; so
    // does an error, which is shown in the error box.
    void ShowCompositeFrame(std::int32_t frame);
    // The composites of the selected sequence that playback shows, in its order: the first
    // min(frames, 12); none without a sequence in use.
    std::vector<Bitmap24> CompositeFrames() const;
    // One playback step: the next frame, plain or as a composite. A composite that cannot be
    // drawn stops playback and says why once.
    void PlayNextFrame();
    bool PlaybackOn() const;
    void StartPlayback();
    // Stops the timer and tells the main window so.
    void StopPlayback();
    // Milliseconds between steps; 0 or less pauses playback without stopping it.
    void SetPlaybackInterval(int milliseconds);
    int PlaybackInterval() const;

    // The mouse over the zoomed view (view_window_tools.cpp): the read-out, the zoom tool, the
    // eyedropper and the pen.
    void PointerPressed(Qt::MouseButton button, std::int32_t x, std::int32_t y);
    void PointerMoved(std::int32_t x, std::int32_t y);
    // A pen stroke goes on to (x, y).
    void DrawPenAt(std::int32_t x, std::int32_t y);
    void PointerReleased(Qt::MouseButton button, std::int32_t x, std::int32_t y);
    // Undoes (the pen's right button, Ctrl+Z) or redoes the newest step of the edit history, of
    // the pixels or of the points, and shows what it changes: the frame, or the composite of the
    // points' frame. Nothing while playback runs.
    void StepHistory(bool undo);
    // Whether a pen stroke is under way.
    bool Drawing() const { return tools_[static_cast<std::size_t>(ToolKind::Pen)]->Holding(); }
    // Back from the composite preview to the current frame, with the pixel tools working on it.
    void LeavePreview();
    // The read-out of the pixel under the pointer, again after the picture changed under it.
    void RefreshReadout();
    void ClearReadout();

    // What is drawn over the frame while pixels are worked on (view_window_overlay.cpp): the
    // tool's pixels, the floating piece and the marching ants, which march while a selection exists.
    // Renders changed, and where the overlay was and is now, of the frame anew with the overlay.
    void RefreshOverlay(PixelBounds changed = {});
    // The overlay onto the 1:1 picture of frame after it was rendered.
    void PaintOverlay(Bitmap24& bitmap, std::int32_t frame);
    // The ants onto the zoomed picture, after it was drawn.
    void DrawSelectionAnts();
    // A change of the pixels the session tells: the part of the frame shown that it changed.
    void ShowPixelChange(const Notice& notice);
    // A floating piece goes into its frame before a step of the history, a save or another frame
    // is shown, so that nothing works on a picture the document does not hold.
    // The selection's keys (arrows, Shift: 10 pixels; Enter; Esc; Delete) for the active tool;
    // whether they did something.
    bool PictureKey(SelectionKey key, bool shift);
    // The ants march only while there is a selection to march around, and not over the preview.
    void MarchAnts();
    // The active tool's line in the status bar.
    void ShowToolStatus();
    std::int32_t AntsPhase() const { return antsPhase_; }

    std::int32_t mouseFrameX = 0;
    std::int32_t mouseFrameY = 0;

    // The area left of the sequence panel.
    int ViewAreaWidth() const;
    // The height above the frame strip, when it is shown.
    int ViewAreaHeight() const;
    // The frame strip under the view, shown or not, as the session keeps it; the view gives it room.
    void ShowFrameStrip(bool shown);
    bool FrameStripShown() const;
    // Where the view first opens: beside the main window, within the screen, the main window
    // moved left where that makes room. A place kept from an earlier run is taken instead.
    void PlaceBesideMainWindow();
    // A new document shows the view clear of the main window: a view shown in this run is placed
    // beside it again where it covers it (after it was made larger, say). A place kept from an
    // earlier run stays.
    void StepAsideFromMainWindow();
    void KeepPlace() { placed_ = true; }
    bool Placed() const { return placed_; }

    Bitmap24 zoomBitmap;

    // The widgets, for the tests and the screenshot program, which drive them as a user would.
    struct Controls {
        PaintBox* zoomedView;
        QScrollBar* horizontalBar;
        QScrollBar* verticalBar;
        QFrame* panelFrame;  // holds the sequence panel and the status bar
        QStatusBar* statusBar;
        WindowTimer* playbackTimer;
        WindowTimer* antsTimer;  // marches the selection's ants
        FrameStrip* frameStrip;  // under the view
    };
    const Controls& Ui() const { return ui_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The pointer leaving the zoomed view. The handles' keys come through the editor's KeyRouter.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PlacePanel();
    // The session's frame strip shown or hidden: the view's room follows.
    void PlaceFrameStrip();
    // What is drawn over the frame's pixels in area of viewBitmap once they are rendered there:
    // the sequences' rectangles.
    void DrawOverFrame(const PixelRect& area);
    // What is drawn over the enlarged picture: the preview's handles.
    void DrawOverZoomed();
    // The paint box holds the visible part of the picture, each pixel a whole square of it.
    bool PaintBoxFitsVisible() const;
    // And zoomBitmap has the paint box's size, as drawn for it.
    bool ZoomedLaidOut() const;
    // Renders the visible part of the frame shown where viewBitmap does not hold it yet; with
    // progressive, a render that outlasts a screen refresh shows the rows done every ten rows.
    void RenderVisible(bool progressive);
    // After the scroll origin moved from (oldX, oldY): what stays in view is moved, and only what
    // moved in is rendered, enlarged and painted.
    void ScrollView(std::int32_t oldX, std::int32_t oldY);
    // What the session's notices ask of the view: the current frame drawn, the picture in new
    // colours, the playback timer as the session says.
    void ShowCurrentFrame();
    void ShowNewColours();
    void FollowPlayback();
    // Composes cut-out frame `frame` (0 .. 11) of the selected sequence, which must be in use,
    // into viewBitmap, with the neighbouring frames' items when they are wanted and no playback
    // runs.
    void ComposeSelected(std::int32_t frame);
    // Shows the composite of the frame whose points a step of the history changed.
    void ShowPointStep(std::int32_t sequence, std::int32_t frame, AttachmentKind kind);
    // After a step of the rectangles and actions: a selection it took away is dropped, and the
    // panel, the overlay or the preview show the sequences as they are now.
    void ShowSequenceStep(bool actionsChanged);
    // The zoom tool's click: the pixel clicked comes to the middle of the view.
    void ZoomCentredOn(std::int32_t factor, std::int32_t x, std::int32_t y);
    // The wheel and the keys over the view: the pixel under the pointer stays under it.
    void ZoomAboutPointer(std::int32_t factor, std::int32_t x, std::int32_t y);
    void ShowReadout(const std::string& text, bool inStatusBar);
    class PixelToolHost;
    Tool& ActivePixelTool();
    ToolEvent EventAt(Qt::MouseButton button, FramePoint pixel, std::int32_t x, std::int32_t y) const;

    Editor& editor_;
    Controls ui_{};
    std::unique_ptr<SequencePanel> panel_;  // on ui_.panelFrame
    class PointsHost;
    std::unique_ptr<PreviewPointsHost> pointsHost_;
    void MakePreviewPoints();
    std::unique_ptr<PreviewPoints> handles_;
    // The picture's tools, one of each kind, and what they ask of this window (view_window_tools.cpp).
    std::array<std::unique_ptr<Tool>, std::size(kToolKinds)> tools_;
    std::unique_ptr<ToolHost> toolHost_;
    std::size_t subscription_ = 0;   // to the session's notices
    std::int32_t heldFrame_ = -1;    // the frame viewBitmap shows; -1: it holds a composite
    PixelRect heldArea_{};           // where viewBitmap holds that frame as the view shows it
    bool zoomedCurrent_ = false;     // zoomBitmap shows viewBitmap's visible part as laid out now
    bool steppingHistory_ = false;   // an undo or redo is under way: StepHistory shows it
    bool steppingPlayback_ = false;  // a playback step has drawn the frame it makes current
    int panelWidth_ = kSequencePanelWidth;
    bool placed_ = false;
    QPoint lastPointer_{-1, -1};     // over the zoomed view, for read-outs after a change
    std::optional<QPoint> panFrom_;  // a middle-button drag: where it began
    QPoint panScroll_;               // and the scroll origin then
    int wheelRest_ = 0;              // wheel movement short of a step
    PixelBounds overlayArea_;   // of the picture, where the overlay was drawn last
    std::int32_t antsPhase_ = 0;
    const QCursor eyedropperCursor_;
    const QCursor penCursor_;
    const QCursor zoomCursor_;
};

}  // namespace zra
