#pragma once
// The weapon and shield points of the composite preview as handles: the cursor tool drags them,
// the pen places a new item's points with clicks, the arrow keys nudge the selected one and Tab
// goes to the next. Every change is stored as OK stores the boxes, one undo step each.

#include <cstdint>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <Qt>

#include "editing/point_handles.h"

namespace zra {

class Editor;
class ViewWindow;

class HandleEditor {
public:
    HandleEditor(Editor& editor, ViewWindow& view);
    HandleEditor(const HandleEditor&) = delete;
    HandleEditor& operator=(const HandleEditor&) = delete;

    // Frame `frame` of sequence seq as the preview shows it: its records, with the dragged
    // point where the mouse has taken it.
    FrameAttachments Shown(std::int32_t seq, std::int32_t frame) const;

    // The mouse over the preview; each returns whether it took the event. A press with the
    // cursor tool takes up the handle under it (or lets go of the selection); one with the pen
    // places the next point of a new item, and the pen's right button gives up a placement
    // under way.
    bool Press(Qt::MouseButton button, std::int32_t x, std::int32_t y);
    bool Drag(std::int32_t x, std::int32_t y);
    bool Release(Qt::MouseButton button);
    // Arrow keys move the selected handle a picture pixel, Tab and Backtab select the next or
    // the previous one.
    bool Key(int key);

    // The handles over the zoomed view, while the preview can be edited.
    void Draw(Bitmap24& zoomBitmap) const;
    // Whether the mouse at (x, y) would take up a handle, for the cursor's shape.
    bool HandleUnder(std::int32_t x, std::int32_t y) const;
    // Another frame is shown: a drag or a placement under way ends without storing; the
    // selection stays, so the same point can be nudged frame after frame.
    void FrameChanged();
    // Back from the preview: nothing selected either.
    void Reset();

    std::optional<Handle> Selected() const { return selected_; }
    bool Dragging() const { return dragged_.has_value(); }
    // The points placed so far of an item under way, in click order.
    const std::vector<PointOffset>& Placed() const { return placed_; }
    // What the next click of a placement places, e.g. "Click the shield's b2"; empty when none
    // is under way.
    std::string PlacementPrompt() const;

private:
    // Whether the preview shows a frame of a sequence in use and no playback runs.
    bool Editable() const;
    FrameAttachments Current() const;
    // The boxes show at's item of h's kind, then OK stores them.
    void Store(const FrameAttachments& at, AttachmentKind kind);
    void PlaceAt(std::int32_t x, std::int32_t y);
    // p as the point files of this sheet keep it.
    PointOffset KeptOffset(PointOffset p) const;

    Editor& editor_;
    ViewWindow& view_;
    std::optional<Handle> selected_;
    std::optional<FrameAttachments> dragged_;  // the frame's records with the dragged point moved
    FramePoint grabPixel_;                     // the picture pixel where the drag began
    PointOffset grabPoint_;                    // and the point then
    AttachmentKind placing_ = AttachmentKind::None;
    std::vector<PointOffset> placed_;
    std::array<QString, 8> boxesBeforePlacing_;  // put back when a placement is given up
};

}  // namespace zra
