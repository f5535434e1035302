/*
 * Edits the weapon and shield attachment points of the selected preview frame straight in the view
 * window. With the cursor tool, a press picks a handle and copies the frame's attachments into
 * dragged_. Drags move that copy, and the release stores it through the attachment boxes. With the
 * pen tool, each click places the next point of an item in PlacementOrder, and the last click
 * stores the whole item. Tab and the arrow keys select and nudge handles. Every path checks
 * Editable first, and FrameChanged or Reset drop the drag and placement state.
 */
#include "windows/handle_editor.h"

#include <algorithm>
#include <limits>

#include <QCheckBox>

#include "platform/checked.h"
#include "sequence/rect_file.h"
#include "windows/attachment_editor.h"
#include "windows/editor.h"
#include "windows/sequence_panel.h"
#include "windows/view_window.h"

namespace zra {

namespace {

const char* PointCaption(PointName point) {
    switch (point) {
        case PointName::A1: return "a1";
        case PointName::A2: return "a2";
        case PointName::B1: return "b1";
        case PointName::B2: return "b2";
    }
    // This is reached only for a value outside the four named points.
    return "";
}

}  // namespace

HandleEditor::HandleEditor(Editor& editor, ViewWindow& view) : editor_(editor), view_(view) {}

// Each coordinate goes through FloorToKept with the document width, so a point only takes values
// that the sheet's files keep.
PointOffset HandleEditor::KeptOffset(PointOffset p) const {
    const std::int32_t width = editor_.state.document.header.width;
    return {FloorToKept(p.x, width), FloorToKept(p.y, width)};
}

bool HandleEditor::Editable() const {
    const SequencePanel& panel = view_.Panel();
    // Editing needs the preview shown, playback off, a sequence in use, and a selected frame below
    // kAttachmentFrames.
    return editor_.state.session.Preview().shown && !view_.PlaybackOn() && panel.SequenceInUse(panel.SelectedSequence()) &&
           panel.SelectedFrame() >= 0 && panel.SelectedFrame() < kAttachmentFrames;
}

FrameAttachments HandleEditor::Current() const {
    const SequencePanel& panel = view_.Panel();
    return AttachmentsOf(editor_.state.sequences, editor_.state.attachments, panel.SelectedSequence(),
                         panel.SelectedFrame());
}

FrameAttachments HandleEditor::Shown(std::int32_t seq, std::int32_t frame) const {
    const SequencePanel& panel = view_.Panel();
    // During a drag, the selected frame is drawn from the dragged copy rather than from the stored
    // attachments.
    if (dragged_ && seq == panel.SelectedSequence() && frame == panel.SelectedFrame()) return *dragged_;
    return AttachmentsOf(editor_.state.sequences, editor_.state.attachments, seq, frame);
}

bool HandleEditor::Press(Qt::MouseButton button, std::int32_t x, std::int32_t y) {
    if (button != Qt::LeftButton || !Editable()) return false;
    const ToolKind tool = editor_.state.session.Tool();
    if (tool == ToolKind::Pen) {
        // A pen press is taken as handled even if placing the point fails.
        editor_.Guarded([&] { PlaceAt(x, y); });
        return true;
    }
    if (tool != ToolKind::Cursor) return false;
    const FrameAttachments at = Current();
    // A press away from every handle clears the selection, and the redraw below removes its mark.
    selected_ = HandleAt(editor_.state.view, at, x, y);
    if (selected_) {
        dragged_ = at;
        // The grab pixel and the handle's starting point are kept so the handle moves by the
        // pointer's travel instead of jumping to the pointer.
        grabPixel_ = MouseToFrame(editor_.state.view, x, y);
        grabPoint_ = PointOf(at, *selected_);
        view_.Panel().Attachments().ShowRecord(at, selected_->kind);
    }
    view_.RedrawView();
    return true;
}

bool HandleEditor::Drag(std::int32_t x, std::int32_t y) {
    if (!dragged_ || !selected_) return false;
    const FramePoint p = MouseToFrame(editor_.state.view, x, y);
    const auto moved = [](std::int32_t from, std::int32_t grab, std::int32_t now) {
        // The sum is done in 64 bits and clamped to int32, so it cannot overflow: from 10, grabbed
        // at 100, with the pointer now at 130, the result is 40.
        const std::int64_t v = std::int64_t{from} + now - grab;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
    };
    const PointOffset to = KeptOffset({moved(grabPoint_.x, grabPixel_.x, p.x), moved(grabPoint_.y, grabPixel_.y, p.y)});
    // If the kept value did not change, for example a move smaller than one kept step, nothing is
    // redrawn.
    if (to == PointOf(*dragged_, *selected_)) return true;
    SetPoint(*dragged_, *selected_, to);
    view_.Panel().Attachments().ShowPoint(*selected_, to);
    view_.ShowCompositeFrame(view_.Panel().SelectedFrame());
    return true;
}

bool HandleEditor::Release(Qt::MouseButton button) {
    if (button == Qt::RightButton && placing_ != AttachmentKind::None) {
        // The pen's right button gives up the item under way before it takes back anything.
        placing_ = AttachmentKind::None;
        placed_.clear();
        view_.Panel().Attachments().SetPointTexts(boxesBeforePlacing_);
        view_.RedrawView();
        view_.RefreshReadout();
        return true;
    }
    if (button != Qt::LeftButton || !dragged_ || !selected_) return false;
    const FrameAttachments at = *dragged_;
    dragged_.reset();
    // The copy is stored only if the frame is still editable and the point really moved; otherwise
    // redrawing the composite drops the dragged copy.
    if (Editable() && PointOf(at, *selected_) != PointOf(Current(), *selected_)) {
        Store(at, selected_->kind);
    } else {
        view_.ShowCompositeFrame(view_.Panel().SelectedFrame());
    }
    return true;
}

bool HandleEditor::Key(int key) {
    // Keys are ignored while a drag is under way, so a nudge cannot race the dragged copy.
    if (!Editable() || dragged_) return false;
    FrameAttachments at = Current();
    const std::vector<Handle> handles = FrameHandles(at);
    const auto current = selected_ ? std::find(handles.begin(), handles.end(), *selected_) : handles.end();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (handles.empty()) return false;
        const auto count = static_cast<std::ptrdiff_t>(handles.size());
        // With no handle selected, Tab starts from -1 and Backtab from 0, so three handles give 0
        // and 2. The double modulo turns -1 into count - 1.
        std::ptrdiff_t index = current == handles.end() ? (key == Qt::Key_Tab ? -1 : 0) : current - handles.begin();
        index = ((index + (key == Qt::Key_Tab ? 1 : -1)) % count + count) % count;
        selected_ = handles[static_cast<std::size_t>(index)];
        view_.Panel().Attachments().ShowRecord(at, selected_->kind);
        view_.RedrawView();
        return true;
    }
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    switch (key) {
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        default: return false;
    }
    // The arrows move only a selected handle that exists in this frame.
    if (current == handles.end()) return false;
    editor_.Guarded([&] {
        // On a sheet whose files halve the points, a step of one would be lost on saving.
        const std::int32_t step = IsHalfScale(editor_.state.document.header.width) ? 2 : 1;
        const PointOffset p = PointOf(at, *selected_);
        SetPoint(at, *selected_, KeptOffset({CheckedAdd(p.x, dx * step), CheckedAdd(p.y, dy * step)}));
        Store(at, selected_->kind);
    });
    return true;
}

// Showing the record in the boxes first makes StorePoints save it the same way the boxes' own OK
// does.
void HandleEditor::Store(const FrameAttachments& at, AttachmentKind kind) {
    AttachmentEditor& boxes = view_.Panel().Attachments();
    boxes.ShowRecord(at, kind);
    boxes.StorePoints();
}

void HandleEditor::PlaceAt(std::int32_t x, std::int32_t y) {
    AttachmentEditor& boxes = view_.Panel().Attachments();
    // The first click fixes the item's kind from the weapon check and keeps the box texts that a
    // right-button release puts back.
    if (placing_ == AttachmentKind::None) {
        placing_ = boxes.Ui().weaponCheck->isChecked() ? AttachmentKind::Weapon : AttachmentKind::Shield;
        placed_.clear();
        boxesBeforePlacing_ = boxes.PointTexts();
    }
    const std::vector<Handle> order = PlacementOrder(placing_);
    const PointOffset p = KeptOffset(OffsetOfPixel(Current().seq, MouseToFrame(editor_.state.view, x, y)));
    placed_.push_back(p);
    // placed_.size() - 1 is the index in the placement order of the point just clicked.
    boxes.ShowPoint(order[placed_.size() - 1], p);
    if (placed_.size() < order.size()) {
        view_.RedrawView();
        view_.RefreshReadout();
        return;
    }
    // The last point: the boxes hold the item, stored as OK stores it with the user's "draw
    // item first".
    const AttachmentKind kind = placing_;
    placing_ = AttachmentKind::None;
    placed_.clear();
    // The check is set back to the kind chosen at the first click, since it may have been toggled
    // while the points were placed.
    boxes.Ui().weaponCheck->setChecked(kind == AttachmentKind::Weapon);
    boxes.StorePoints();
    // The last placed point stays selected, ready for Tab or the arrows.
    selected_ = order.back();
    view_.RedrawView();
    view_.RefreshReadout();
}

void HandleEditor::Draw(Bitmap24& zoomBitmap) const {
    if (!Editable()) return;
    const SequencePanel& panel = view_.Panel();
    const FrameAttachments shown = Shown(panel.SelectedSequence(), panel.SelectedFrame());
    DrawHandles(zoomBitmap, editor_.state.view, shown, selected_);
    // The points of an item under way, where the clicks put them.
    const std::vector<Handle> order = PlacementOrder(placing_);
    // The placed points are drawn on a copy, so the stored attachments stay as they were until the
    // item is complete.
    FrameAttachments placed = shown;
    for (std::size_t i = 0; i < placed_.size() && i < order.size(); ++i) {
        SetPoint(placed, order[i], placed_[i]);
        DrawHandle(zoomBitmap, HandleCentre(editor_.state.view, placed, order[i]), order[i], false);
    }
}

bool HandleEditor::HandleUnder(std::int32_t x, std::int32_t y) const {
    return Editable() && editor_.state.session.Tool() == ToolKind::Cursor &&
           HandleAt(editor_.state.view, Current(), x, y).has_value();
}

// Drag and placement are dropped, but the selection is kept; Reset also clears it.
void HandleEditor::FrameChanged() {
    dragged_.reset();
    placing_ = AttachmentKind::None;
    placed_.clear();
}

void HandleEditor::Reset() {
    FrameChanged();
    selected_.reset();
}

std::string HandleEditor::PlacementPrompt() const {
    if (!Editable() || editor_.state.session.Tool() != ToolKind::Pen) return {};
    const AttachmentKind kind =
        placing_ != AttachmentKind::None
            ? placing_
            : (view_.Panel().Attachments().Ui().weaponCheck->isChecked() ? AttachmentKind::Weapon
                                                                          : AttachmentKind::Shield);
    const std::vector<Handle> order = PlacementOrder(kind);
    // Once every point of the item is placed there is nothing to prompt for; a finished item
    // clears placed_, so the next prompt starts at the first point again.
    if (placed_.size() >= order.size()) return {};
    // For a weapon with no point placed yet, the prompt reads "Click the weapon's " followed by
    // the caption of the first point in its order.
    return std::string("Click the ") + (kind == AttachmentKind::Weapon ? "weapon's " : "shield's ") +
           PointCaption(order[placed_.size()].point);
}

}  // namespace zra
