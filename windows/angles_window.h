#pragma once
// "Play all angles": the four angles of the sequence panel's selected action side by side
// (sequence/all_angles.h), enlarged by the view's zoom (see Zoom()), all playing the same composite
// frame at the view's playback interval. A left click on an angle's cell selects its sequence in the panel as a
// click on that angle's box does. Without an action, or with one whose angles are all empty, the
// window says so in place of the picture.
//
// The frames are cut out when the window is shown, on Refresh, and when a tick finds that the
// action, its sequences or the sheet changed; a tick only composes frames already cut out. Pixel
// edits show at the next refresh, which coming back to the window brings.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QWidget>

#include "image/bitmap24.h"
#include "sequence/all_angles.h"
#include "sprite/document.h"

class QLabel;
class QScrollArea;

namespace zra {

class Editor;
class PaintBox;
class WindowTimer;

// The enlarged picture holds at most this many pixels: the zoom steps down to stay within it.
inline constexpr std::int64_t kMaxAnglesZoomPixels = std::int64_t{1} << 24;

class AnglesWindow : public QWidget {
public:
    explicit AnglesWindow(Editor& editor);
    ~AnglesWindow() override;

    // Shows the window (the first time placed beside the view, clear of the other windows where the
    // screen has room) and brings it to the front.
    void Open();
    // A place kept from an earlier run is taken instead of the first placing.
    void KeepPlace() { placed_ = true; }
    bool Placed() const { return placed_; }
    // Cuts out the frames of the panel's selected action again and shows the frame of the present
    // step; the zoom and the interval are read again too.
    void Refresh();
    // Refreshes when the window is shown and what it cut out no longer matches the action, its
    // sequences or the sheet.
    void Follow();
    // One timer step: every angle goes on to its next frame, wrapping as playback does.
    void Tick();
    // The timer takes the view's playback interval.
    void SyncInterval();
    // A press at (x, y) of the enlarged picture.
    void PressedAt(Qt::MouseButton button, int x, int y);

    // The action shown, -1 for none; the frame of the present step, -1 for none.
    std::int32_t ShownAction() const { return source_.action; }
    std::int32_t Frame() const { return frame_; }
    // The zoom the picture is enlarged by: the view's, stepped down when the window opens or an
    // action comes until the four angles fit the screen, and by its own zoom keys; less where the
    // picture would be too large. A change of the view's zoom is followed again.
    std::int32_t Zoom() const { return zoom_; }
    // Its own zoom keys: the picture at factor (held in range), the window sized to it.
    void SetZoom(std::int32_t factor);
    // The angles side by side at 1:1, and as shown.
    const Bitmap24& Picture() const { return picture_; }
    Bitmap24 zoomBitmap;

    // The widgets, for the tests and the screenshot program.
    struct Controls {
        QScrollArea* scrollArea;
        PaintBox* pictureBox;  // in the scroll area
        QLabel* message;       // in place of the picture when there is nothing to play
        WindowTimer* timer;
    };
    const Controls& Ui() const { return ui_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the cut-out frames were made from; a difference means they are stale.
    struct Source {
        std::int32_t action = -1;
        std::string name;
        std::array<std::int32_t, kAngles> sequences{};
        std::array<SequenceRect, kAngles> rects{};
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t frameCount = 0;
        Palette palette{};

        bool operator==(const Source&) const = default;
    };
    Source CurrentSource() const;
    // Shown, and what it shows was cut out from something that has changed since.
    bool Stale() const;
    // Composes the present frame and shows it enlarged. An error stops the timer and is said once.
    void Draw();
    void ShowMessage(const QString& text);
    // The wanted zoom becomes the view's when that changed since it was last looked at.
    void FollowViewZoom();
    // The largest zoom up to the view's at which the four angles fit the screen.
    std::int32_t ScreenFitZoom() const;
    // The window takes the size of its picture, or of its message, within the screen; placed
    // beside the view again where the new size covers another window or leaves the screen.
    void SizeToContents();
    void PlaceBesideView();
    // Whether it covers one of the editor's other windows.
    bool CoversAnotherWindow() const;

    Editor& editor_;
    std::size_t subscription_ = 0;  // to the session's notices
    Controls ui_{};
    ActionFrames angles_;
    Source source_;
    Bitmap24 picture_;
    AnglesLayout layout_;
    std::int32_t frame_ = -1;
    std::int32_t zoom_ = 1;
    std::int32_t wantedZoom_ = 1;
    std::int32_t viewZoomSeen_ = 0;
    bool fitNext_ = false;  // the window opens: fit and size as for a new action
    bool opening_ = false;  // refreshed and placed by Open before it shows
    bool playable_ = false;  // an action with at least one angle is cut out
    bool placed_ = false;
};

}  // namespace zra
