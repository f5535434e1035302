/*
 * Lets the mouse and keys edit the previewed frame's weapon and shield points, through a host that
 * owns the session, view and point boxes. A Cursor press picks a handle and drags a private copy
 * (dragged_), which Shown serves in place of the records until release stores it. Arrow keys nudge
 * the selected point and store at once. Pen clicks collect an item's points in PlacementOrder and
 * store the item after the last one. Stored changes go through the host's boxes, then StoreShown.
 */
#include "editing/preview_points.h"

#include <algorithm>
#include <limits>

#include "platform/checked.h"
#include "sequence/rect_file.h"
#include "view/pixel_tools.h"

namespace zra {

namespace {

const char* PointCaption(PointName point) {
    switch (point) {
        case PointName::A1: return "a1";
        case PointName::A2: return "a2";
        case PointName::B1: return "b1";
        case PointName::B2: return "b2";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace

// Both coordinates are floored with the header width, so any point shown or stored is one the
// sheet's files keep.
PointOffset PreviewPoints::KeptOffset(PointOffset p) const {
    const std::int32_t width = host_.Session().model.document.header.width;
    return {FloorToKept(p.x, width), FloorToKept(p.y, width)};
}

bool PreviewPoints::Editable() const {
    const EditSession& session = host_.Session();
    const PreviewState& preview = session.Preview();
    const SequenceSet& set = session.model.sequences;
    // Only a sequence in use has points to show or store.
    const bool inUse = preview.sequence >= 0 && preview.sequence < set.sequenceCount && preview.sequence < kMaxSequences;
    // Press, Key, Draw, HandleUnder and PlacementPrompt refuse when this is false. Release checks
    // it again before storing.
    return preview.shown && !session.Playing() && inUse && preview.frame >= 0 && preview.frame < kAttachmentFrames;
}

FrameAttachments PreviewPoints::Current() const {
    const EditSession& session = host_.Session();
    return AttachmentsOf(session.model.sequences, session.model.attachments, session.Preview().sequence,
                         session.Preview().frame);
}

FrameAttachments PreviewPoints::Shown(std::int32_t seq, std::int32_t frame) const {
    const EditSession& session = host_.Session();
    // During a drag the preview's own frame shows the copy, so the composite follows the mouse
    // before anything is stored.
    if (dragged_ && seq == session.Preview().sequence && frame == session.Preview().frame) return *dragged_;
    return AttachmentsOf(session.model.sequences, session.model.attachments, seq, frame);
}

bool PreviewPoints::Press(PointerButton button, ToolKind tool, std::int32_t x, std::int32_t y) {
    if (button != PointerButton::Left || !Editable()) return false;
    if (tool == ToolKind::Pen) {
        host_.Guarded([&] { PlaceAt(x, y); });
        return true;
    }
    if (tool != ToolKind::Cursor) return false;
    const FrameAttachments at = Current();
    selected_ = HandleAt(host_.View(), at, x, y);
    if (selected_) {
        // The drag works on a copy. grabPixel_ and grabPoint_ keep where the press hit and where
        // the point then was, so the point moves by the mouse's travel instead of jumping under
        // the cursor.
        dragged_ = at;
        grabPixel_ = MouseToFrame(host_.View(), x, y);
        grabPoint_ = PointOf(at, *selected_);
        host_.ShowRecord(at, selected_->kind);
    }
    // Redrawn even when no handle was hit, since selected_ was just cleared.
    host_.Redraw();
    return true;
}

bool PreviewPoints::Drag(std::int32_t x, std::int32_t y) {
    if (!dragged_ || !selected_) return false;
    const FramePoint p = MouseToFrame(host_.View(), x, y);
    const auto moved = [](std::int32_t from, std::int32_t grab, std::int32_t now) {
        // A point at 10 grabbed at pixel 50, with the mouse now at 53: 10 + 53 - 50 = 13. The
        // result is clamped to 32 bits, then floored by KeptOffset.
        const std::int64_t v = std::int64_t{from} + now - grab;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    };
    const PointOffset to = KeptOffset({moved(grabPoint_.x, grabPixel_.x, p.x), moved(grabPoint_.y, grabPixel_.y, p.y)});
    // Nothing to show when the kept value has not changed, such as when the mouse moves within one
    // picture pixel.
    if (to == PointOf(*dragged_, *selected_)) return true;
    SetPoint(*dragged_, *selected_, to);
    host_.ShowPoint(*selected_, to);
    host_.ShowComposite();
    return true;
}

bool PreviewPoints::Release(PointerButton button) {
    if (button == PointerButton::Right && placing_ != AttachmentKind::None) {
        // The pen's right button gives up the item under way before it takes back anything.
        placing_ = AttachmentKind::None;
        placed_.clear();
        // Puts back the box texts saved at the item's first click, dropping the points the clicks
        // put there.
        host_.SetPointTexts(boxesBeforePlacing_);
        host_.Redraw();
        host_.RefreshReadout();
        return true;
    }
    if (button != PointerButton::Left || !dragged_ || !selected_) return false;
    const FrameAttachments at = *dragged_;
    // Cleared before storing, so from here on Shown reads the stored records.
    dragged_.reset();
    // A drag ending where the point was, or once the preview is no longer editable, stores nothing
    // and only redraws the composite.
    if (Editable() && PointOf(at, *selected_) != PointOf(Current(), *selected_)) {
        Store(at, selected_->kind);
    } else {
        host_.ShowComposite();
    }
    return true;
}

bool PreviewPoints::Key(PointKey key) {
    if (!Editable() || dragged_) return false;
    FrameAttachments at = Current();
    const std::vector<Handle> handles = FrameHandles(at);
    const auto current = selected_ ? std::find(handles.begin(), handles.end(), *selected_) : handles.end();
    if (key == PointKey::Tab || key == PointKey::Backtab) {
        if (handles.empty()) return false;
        const bool forward = key == PointKey::Tab;
        const auto count = static_cast<std::ptrdiff_t>(handles.size());
        // With no selection, Tab starts before the first handle and Backtab at the first, so one
        // step lands on the first or the last. The double modulo keeps the index non-negative: 4
        // handles, from 0 backwards, gives ((0-1)%4+4)%4 = 3.
        std::ptrdiff_t index = current == handles.end() ? (forward ? -1 : 0) : current - handles.begin();
        index = ((index + (forward ? 1 : -1)) % count + count) % count;
        selected_ = handles[static_cast<std::size_t>(index)];
        host_.ShowRecord(at, selected_->kind);
        host_.Redraw();
        return true;
    }
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    switch (key) {
        case PointKey::Left: dx = -1; break;
        case PointKey::Right: dx = 1; break;
        case PointKey::Up: dy = -1; break;
        case PointKey::Down: dy = 1; break;
        // Handled above; listed so the switch names every key.
        case PointKey::Tab:
        case PointKey::Backtab: return false;
    }
    // Arrows act only on a selection among this frame's handles, e.g. not on a shield handle on a
    // weapon-only sequence.
    if (current == handles.end()) return false;
    // Run within host_.Guarded, like the pen's placing, since CheckedAdd can throw at the ends of
    // the 32-bit range.
    host_.Guarded([&] {
        // On a sheet whose files halve the points, a step of one would be lost on saving.
        const std::int32_t step = IsHalfScale(host_.Session().model.document.header.width) ? 2 : 1;
        const PointOffset p = PointOf(at, *selected_);
        SetPoint(at, *selected_, KeptOffset({CheckedAdd(p.x, dx * step), CheckedAdd(p.y, dy * step)}));
        Store(at, selected_->kind);
    });
    return true;
}

void PreviewPoints::Store(const FrameAttachments& at, AttachmentKind kind) {
    host_.ShowRecord(at, kind);
    host_.StoreShown();
}

void PreviewPoints::PlaceAt(std::int32_t x, std::int32_t y) {
    // The item's first click fixes its kind from the host's choice and saves the box texts for the
    // right button to restore.
    if (placing_ == AttachmentKind::None) {
        placing_ = host_.ChosenItem();
        placed_.clear();
        boxesBeforePlacing_ = host_.PointTexts();
    }
    const std::vector<Handle> order = PlacementOrder(placing_);
    // Mouse to picture pixel, to an offset from the standing point, floored to a kept value.
    // OffsetOfPixel throws before anything is recorded.
    const PointOffset p = KeptOffset(OffsetOfPixel(Current().seq, MouseToFrame(host_.View(), x, y)));
    placed_.push_back(p);
    // The index of the point just clicked, so each click fills the next handle; the shield's third
    // click sets b2.
    host_.ShowPoint(order[placed_.size() - 1], p);
    if (placed_.size() < order.size()) {
        host_.Redraw();
        host_.RefreshReadout();
        return;
    }
    // The last point: the boxes hold the item, stored as OK stores it with the user's "draw
    // item first".
    const AttachmentKind kind = placing_;
    placing_ = AttachmentKind::None;
    placed_.clear();
    host_.ChooseItem(kind);
    host_.StoreShown();
    // The last placed point stays selected, so the arrows move it straight away.
    selected_ = order.back();
    host_.Redraw();
    host_.RefreshReadout();
}

void PreviewPoints::Draw(Bitmap24& zoomBitmap) const {
    if (!Editable()) return;
    const PreviewState& preview = host_.Session().Preview();
    const FrameAttachments shown = Shown(preview.sequence, preview.frame);
    DrawHandles(zoomBitmap, host_.View(), shown, selected_);
    // The points of an item under way, where the clicks put them.
    const std::vector<Handle> order = PlacementOrder(placing_);
    // Placed points are set on a copy of the shown records, so HandleCentre puts them by the
    // frame's standing point; they are drawn unselected over the stored handles.
    FrameAttachments placed = shown;
    for (std::size_t i = 0; i < placed_.size() && i < order.size(); ++i) {
        SetPoint(placed, order[i], placed_[i]);
        DrawHandle(zoomBitmap, HandleCentre(host_.View(), placed, order[i]), order[i], false);
    }
}

bool PreviewPoints::HandleUnder(std::int32_t x, std::int32_t y) const {
    // True exactly when a left Cursor press here would select a handle, by the same HandleAt test
    // Press uses.
    return Editable() && host_.Session().Tool() == ToolKind::Cursor &&
           HandleAt(host_.View(), Current(), x, y).has_value();
}

void PreviewPoints::FrameChanged() {
    // Drops the drag copy and any item under way, which belong to the old frame. The selection is
    // kept, so Tab and the arrows go on with the same point; Reset clears it too.
    dragged_.reset();
    placing_ = AttachmentKind::None;
    placed_.clear();
}

void PreviewPoints::Reset() {
    FrameChanged();
    selected_.reset();
}

std::string PreviewPoints::PlacementPrompt() const {
    if (!Editable() || host_.Session().Tool() != ToolKind::Pen) return {};
    const AttachmentKind kind = placing_ != AttachmentKind::None ? placing_ : host_.ChosenItem();
    const std::vector<Handle> order = PlacementOrder(kind);
    // No prompt once every point is placed. Otherwise it names the next point, e.g. "Click the
    // shield's b2" after two shield clicks.
    if (placed_.size() >= order.size()) return {};
    return std::string("Click the ") + (kind == AttachmentKind::Weapon ? "weapon's " : "shield's ") +
           PointCaption(order[placed_.size()].point);
}

}  // namespace zra
