#pragma once
// The tools of the picture as objects: each takes the mouse's presses, moves and releases in
// picture pixels and says its status text; what it changes goes through the session, and what it
// needs of the view (a pixel repainted, a zoom, the pen) it asks of its host. The view only turns
// mouse events into picture pixels and hands them to the active tool.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/edit_overlay.h"
#include "editing/edit_session.h"
#include "editing/preview_points.h"
#include "editing/selection_edit.h"
#include "editing/tool_kind.h"
#include "view/pixel_tools.h"

namespace zra {

struct ToolEvent {
    PointerButton button = PointerButton::Left;
    FramePoint pixel;  // the picture pixel under the pointer
    // Where the pointer is in the view, for what keeps a place of the view (a zoom about it).
    std::int32_t viewX = 0;
    std::int32_t viewY = 0;
    // Shift held: a line keeps to 45-degree steps, a fill goes through corners.
    bool shift = false;
};

// What a tool asks of the view it works in.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    virtual EditSession& Session() = 0;
    // The frame the pixel tools edit.
    virtual std::int32_t EditedFrame() const = 0;
    // Whether the pixels can be worked on now: not over the composite preview, not while
    // playback changes the frame under the pointer.
    virtual bool PixelsEditable() const = 0;
    virtual bool PreviewShown() const = 0;
    virtual std::uint8_t Pen() const = 0;
    virtual void TakePen(std::uint8_t index) = 0;
    // The pixel was painted with index: the view shows it.
    virtual void PixelPainted(FramePoint pixel, std::uint8_t index) = 0;
    // The read-out of pixel while the pen draws over it.
    virtual void ShowPenAt(FramePoint pixel) = 0;
    virtual std::int32_t Zoom() const = 0;
    virtual void ZoomCentredOn(std::int32_t factor, const ToolEvent& event) = 0;
    virtual void Undo() = 0;
    // The weapon and shield points of the composite preview.
    virtual PreviewPoints& Points() = 0;
    // The tool's overlay (Tool::Overlay) changed within area, which holds where it was and where it
    // is: the view renders that part of the frame anew and draws the overlay over it.
    virtual void OverlayChanged(PixelBounds /*area*/) {}
    // A read-out of the tool's own, such as the selection's place and size while it is dragged.
    virtual void ShowReadout(const std::string& /*text*/) {}
};

class Tool {
public:
    virtual ~Tool() = default;
    virtual void Press(ToolHost&, const ToolEvent&) {}
    virtual void Move(ToolHost&, const ToolEvent&) {}
    virtual void Release(ToolHost&, const ToolEvent&) {}
    // Whether the tool holds the mouse (a stroke under way): moves go to it, not to the read-out.
    virtual bool Holding() const { return false; }
    virtual std::string StatusText() const = 0;
    // A key for the picture: the selection's keys (PressSelectionKey) work under every tool where
    // the pixels can be edited. Returns whether the key did something.
    virtual bool Key(ToolHost& host, SelectionKey key, bool shift);
    // The pixels the tool would paint now, drawn by the view over the frame.
    virtual ToolOverlay Overlay() const { return {}; }
};

// Shows the pixel under the pointer. Over the composite preview it grabs the handle of a weapon
// or shield point and drags it; the point is stored when the button comes up.
class CursorTool final : public Tool {
public:
    void Press(ToolHost& host, const ToolEvent& event) override;
    void Move(ToolHost& host, const ToolEvent& event) override;
    void Release(ToolHost& host, const ToolEvent& event) override;
    std::string StatusText() const override { return "Cursor: shows the pixel under the mouse"; }
};

// A left click zooms in about the pixel clicked, a right click out.
class ZoomTool final : public Tool {
public:
    void Release(ToolHost& host, const ToolEvent& event) override;
    std::string StatusText() const override { return "Zoom: left click in, right click out"; }
};

// A left click takes the index of the pixel clicked as the pen.
class EyedropperTool final : public Tool {
public:
    void Release(ToolHost& host, const ToolEvent& event) override;
    std::string StatusText() const override { return "Eyedropper: click a pixel to take its index"; }
};

// Paints with the pen while the left button is held: the whole way from one reported pixel to the
// next, within the selection when there is one, one step of the history per stroke. The right
// button takes back the newest step. Over the composite preview it places a weapon or shield point
// by point; the right button gives up an item under way before it takes back anything.
class PenTool final : public Tool {
public:
    void Press(ToolHost& host, const ToolEvent& event) override;
    void Move(ToolHost& host, const ToolEvent& event) override;
    void Release(ToolHost& host, const ToolEvent& event) override;
    bool Holding() const override { return drawing_; }
    std::string StatusText() const override { return "Pen: paints with the pen, right click undoes"; }

private:
    void PaintTo(ToolHost& host, FramePoint pixel);

    bool drawing_ = false;
    std::optional<FramePoint> last_;
    PixelBounds clip_;
};

// A shape dragged from one pixel to another and painted with the pen when the mouse is released,
// one step of the history; while it is dragged the view shows it (Overlay). It paints only within
// the frame and the selection. The right button cancels a drag, and otherwise takes back the
// newest step, as the pen's does; Esc cancels a drag too.
class ShapeTool : public Tool {
public:
    void Press(ToolHost& host, const ToolEvent& event) override;
    void Move(ToolHost& host, const ToolEvent& event) override;
    void Release(ToolHost& host, const ToolEvent& event) override;
    bool Holding() const override { return dragging_; }
    bool Key(ToolHost& host, SelectionKey key, bool shift) override;
    ToolOverlay Overlay() const override;

protected:
    // The shape's pixels from start to end, before clipping.
    virtual std::vector<PixelSpan> Shape(FramePoint start, FramePoint end) const = 0;
    // Where the shape ends for the pointer at pixel.
    virtual FramePoint EndAt(FramePoint /*start*/, FramePoint pixel, bool /*shift*/) const { return pixel; }

private:
    void Cancel(ToolHost& host);

    bool dragging_ = false;
    FramePoint start_;
    FramePoint end_;
    PixelBounds clip_;
    std::uint8_t pen_ = 0;
};

class LineTool final : public ShapeTool {
public:
    std::string StatusText() const override {
        return "Line: drag from end to end to draw with the pen, Shift keeps to 45-degree steps";
    }

private:
    std::vector<PixelSpan> Shape(FramePoint start, FramePoint end) const override { return LineSpans(start, end); }
    FramePoint EndAt(FramePoint start, FramePoint pixel, bool shift) const override {
        return shift ? SnapTo45(start, pixel) : pixel;
    }
};

class RectangleTool final : public ShapeTool {
public:
    explicit RectangleTool(bool filled) : filled_(filled) {}
    std::string StatusText() const override {
        return filled_ ? "Filled rectangle: drag from corner to corner to fill with the pen"
                       : "Rectangle: drag from corner to corner to outline with the pen";
    }

private:
    std::vector<PixelSpan> Shape(FramePoint start, FramePoint end) const override {
        return RectangleSpans(start, end, filled_);
    }
    bool filled_;
};

// A left click fills the area of the clicked pixel's index with the pen: the pixels connected to
// it through their edges (with Shift through their corners as well), within the frame and the
// selection; one step of the history. The right button takes back the newest step.
class FillTool final : public Tool {
public:
    void Press(ToolHost& host, const ToolEvent& event) override;
    void Release(ToolHost& host, const ToolEvent& event) override;
    std::string StatusText() const override {
        return "Fill: click an area to fill it with the pen, Shift fills through corners too";
    }
};

// Drags a rectangle to select it; a press inside the selection lifts its pixels and drags them
// (what they leave is index 0 once they are put down); a press outside puts a floating piece down
// and starts a new rectangle; a click without a drag deselects. The read-out shows the
// selection's place and size while it is dragged.
class MarqueeTool final : public Tool {
public:
    void Press(ToolHost& host, const ToolEvent& event) override;
    void Move(ToolHost& host, const ToolEvent& event) override;
    void Release(ToolHost& host, const ToolEvent& event) override;
    bool Holding() const override { return mode_ != Mode::Idle; }
    std::string StatusText() const override {
        return "Select: drag a rectangle, drag inside it to move its pixels (arrows: 1 pixel, Shift: 10), "
               "Enter puts them down, Esc drops them";
    }

private:
    enum class Mode { Idle, Selecting, Moving };
    void DragTo(ToolHost& host, FramePoint pixel);

    Mode mode_ = Mode::Idle;
    FramePoint anchor_;
    bool dragged_ = false;
};

// The tool object of each kind.
std::unique_ptr<Tool> MakeTool(ToolKind kind);

}  // namespace zra
