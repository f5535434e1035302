#pragma once
// The tools of the picture as objects: each takes the mouse's presses, moves and releases in
// picture pixels and says its status text; what it changes goes through the session, and what it
// needs of the view (a pixel repainted, a zoom, the pen) it asks of its host. The view only turns
// mouse events into picture pixels and hands them to the active tool.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editing/edit_session.h"
#include "editing/preview_points.h"
#include "editing/tool_kind.h"
#include "view/pixel_tools.h"

namespace zra {

struct ToolEvent {
    PointerButton button = PointerButton::Left;
    FramePoint pixel;  // the picture pixel under the pointer
    // Where the pointer is in the view, for what keeps a place of the view (a zoom about it).
    std::int32_t viewX = 0;
    std::int32_t viewY = 0;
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
// next, one step of the history per stroke. The right button takes back the newest step. Over
// the composite preview it places a weapon or shield point by point; the right button gives up
// an item under way before it takes back anything.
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
};

// The tool object of each kind.
std::unique_ptr<Tool> MakeTool(ToolKind kind);

}  // namespace zra
