#pragma once
// The weapon and shield points of the composite preview's frame, worked on with the mouse and
// the keys: a handle grabbed and dragged with the cursor, moved with the arrow keys, chosen with
// Tab; an item placed point by point with the pen. What it shows and stores goes through its
// host, the view with its point editor.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/edit_session.h"
#include "editing/point_handles.h"
#include "editing/tool_kind.h"
#include "image/bitmap24.h"
#include "view/view_state.h"

namespace zra {

enum class PointKey { Left, Right, Up, Down, Tab, Backtab };

class PreviewPointsHost {
public:
    virtual ~PreviewPointsHost() = default;
    virtual EditSession& Session() = 0;
    virtual const ViewState& View() const = 0;
    // The point editor: the record shown in its boxes, one point shown, what the boxes show
    // stored as its OK stores it.
    virtual void ShowRecord(const FrameAttachments& at, AttachmentKind kind) = 0;
    virtual void ShowPoint(Handle handle, PointOffset point) = 0;
    virtual void StoreShown() = 0;
    // The eight point boxes' texts, kept while an item is placed and put back when it is given up.
    virtual std::array<std::string, 8> PointTexts() const = 0;
    virtual void SetPointTexts(const std::array<std::string, 8>& texts) = 0;
    // The item the point editor has chosen (weapon or shield), and choosing it.
    virtual AttachmentKind ChosenItem() const = 0;
    virtual void ChooseItem(AttachmentKind kind) = 0;
    // The composite drawn again with the points as they are shown; the view repainted; the
    // read-out shown again.
    virtual void ShowComposite() = 0;
    virtual void Redraw() = 0;
    virtual void RefreshReadout() = 0;
    // Runs work; an error that ends it is shown, and the editor goes on.
    virtual void Guarded(const std::function<void()>& work) = 0;
};

class PreviewPoints {
public:
    explicit PreviewPoints(PreviewPointsHost& host) : host_(host) {}
    PreviewPoints(const PreviewPoints&) = delete;
    PreviewPoints& operator=(const PreviewPoints&) = delete;

    // The records of sequence seq's frame as the preview shows them: with a drag under way, the
    // dragged point where the mouse has it.
    FrameAttachments Shown(std::int32_t seq, std::int32_t frame) const;

    // A press at view pixel (x, y) with tool: the cursor grabs the handle under it, the pen
    // places the next point of an item. Whether the press was taken.
    bool Press(PointerButton button, ToolKind tool, std::int32_t x, std::int32_t y);
    // The grabbed handle follows the mouse; whether a drag is under way.
    bool Drag(std::int32_t x, std::int32_t y);
    // The drag ends and stores the moved point; the right button gives up an item being placed.
    // Whether the release was taken.
    bool Release(PointerButton button);
    // Tab and Shift+Tab choose the next or previous handle, the arrows move the chosen one (two
    // pixels a step at half scale). Whether the key was taken.
    bool Key(PointKey key);

    void Draw(Bitmap24& zoomBitmap) const;
    bool HandleUnder(std::int32_t x, std::int32_t y) const;
    // Another frame or sequence: a drag or placement under way is dropped; the choice stays.
    void FrameChanged();
    void Reset();

    std::optional<Handle> Selected() const { return selected_; }
    bool Dragging() const { return dragged_.has_value(); }
    const std::vector<PointOffset>& Placed() const { return placed_; }
    // What the pen's next click places, for the read-out ("Click the weapon's a2"); empty when
    // the pen places nothing.
    std::string PlacementPrompt() const;

private:
    bool Editable() const;
    FrameAttachments Current() const;
    void Store(const FrameAttachments& at, AttachmentKind kind);
    void PlaceAt(std::int32_t x, std::int32_t y);
    PointOffset KeptOffset(PointOffset p) const;

    PreviewPointsHost& host_;
    std::optional<Handle> selected_;
    std::optional<FrameAttachments> dragged_;  // the frame's records with the dragged point moved
    FramePoint grabPixel_;                     // the picture pixel where the drag began
    PointOffset grabPoint_;                    // and the point then
    AttachmentKind placing_ = AttachmentKind::None;
    std::vector<PointOffset> placed_;
    std::array<std::string, 8> boxesBeforePlacing_;  // put back when a placement is given up
};

}  // namespace zra
