/*
 * Holds the editor's state and tells subscribers what changed: each setter stores its value and
 * notifies with one Notice flag, most of them returning early when nothing changes. Commands
 * change the model before Record is called. Record, Undo and Redo move the current frame to the
 * one the command names, then tell the command's notice together with kHistory.
 */
#include "editing/edit_session.h"

#include <algorithm>
#include <utility>

#include "sprite/names.h"

namespace zra {

std::size_t EditSession::Subscribe(Listener listener) {
    subscribers_.push_back({nextId_, std::move(listener)});
    // Ids start at 1 and rise with each subscription, so an id is never handed out twice;
    // unsubscribing an unknown id removes nothing.
    return nextId_++;
}

void EditSession::Unsubscribe(std::size_t id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void EditSession::Notify(const Notice& notice) {
    // A listener may subscribe or unsubscribe others: it is told from a copy.
    const std::vector<Subscriber> now = subscribers_;
    // Iterating a copy keeps the loop valid when a listener changes subscribers_; a listener
    // removed during the pass is still told this notice.
    for (const Subscriber& s : now) s.listener(notice);
}

void EditSession::TellStep(const Command* command) {
    // Without a command the notice is a default one, to which only kHistory is added.
    Notice notice = command ? command->Changed() : Notice{};
    notice.what |= Notice::kHistory;
    Notify(notice);
}

bool EditSession::Record(std::unique_ptr<Command> command) {
    if (!command) return true;
    const Notice notice = command->Changed();
    // false asks for the frame after the command is done (Redo does the same, Undo passes true); a
    // negative answer leaves the current frame as it is.
    if (const std::int32_t frame = command->CurrentFrameAfter(false); frame >= 0) currentFrame_ = frame;
    const bool kept = history.Push(std::move(command));
    // A command the history could not keep changed the model all the same.
    Notify({notice.what | Notice::kHistory, notice.frame, notice.sequence, notice.area});
    return kept;
}

void EditSession::EndStroke() {
    // A stroke that yields no command still reaches TellStep, which then tells only the history's
    // change.
    if (history.StrokeOpen()) TellStep(history.EndStroke());
}

const Command* EditSession::Undo() {
    // Ending the stroke first makes it a step of its own, so Undo takes back that stroke and not
    // the step before it.
    EndStroke();
    const Command* command = history.Undo(model);
    if (command && command->CurrentFrameAfter(true) >= 0) currentFrame_ = command->CurrentFrameAfter(true);
    if (command) TellStep(command);
    return command;
}

const Command* EditSession::Redo() {
    EndStroke();
    const Command* command = history.Redo(model);
    if (command && command->CurrentFrameAfter(false) >= 0) currentFrame_ = command->CurrentFrameAfter(false);
    if (command) TellStep(command);
    return command;
}

void EditSession::MarkUnsaved() {
    history.MarkUnsaved();
    Notify({Notice::kHistory});
}

void EditSession::MarkSaved() {
    history.MarkSaved();
    Notify({Notice::kHistory});
}

void EditSession::SetTool(ToolKind tool) {
    if (tool == tool_) return;
    tool_ = tool;
    Notify({Notice::kTool});
}

void EditSession::SetGridWanted(bool wanted) {
    if (wanted == gridWanted_) return;
    gridWanted_ = wanted;
    Notify({Notice::kGrid});
}

void EditSession::SetSelection(Selection selection) {
    selection_ = std::move(selection);
    Notify({Notice::kSelection});
}

void EditSession::SetOnionSkin(const OnionSkin& skin) {
    // An unchanged skin, compared field by field, notifies nothing.
    if (skin.shown == onion_.shown && skin.frames == onion_.frames && skin.opacity == onion_.opacity) return;
    onion_ = skin;
    Notify({Notice::kOnionSkin});
}

void EditSession::SetFrameStripShown(bool shown) {
    if (shown == frameStripShown_) return;
    frameStripShown_ = shown;
    Notify({Notice::kFrameStrip});
}

void EditSession::MarkEntry(std::int32_t entry) {
    // Example: MarkEntry(300) or MarkEntry(-5) stores -1, and subscribers are told even when -1
    // was marked already.
    markedEntry_ = entry >= 0 && entry <= 255 ? entry : -1;
    Notify({Notice::kWhereMarks});
}

void EditSession::SetPen(std::int32_t index) {
    if (index == pen_) return;
    pen_ = index;
    Notify({Notice::kPen});
}

void EditSession::SetCurrentFrame(std::int32_t frame) {
    if (frame == currentFrame_) return;
    currentFrame_ = frame;
    Notify({Notice::kCurrentFrame, frame});
}

void EditSession::ShowFrame(std::int32_t frame) {
    currentFrame_ = frame;
    Notify({Notice::kCurrentFrame, frame});
}

void EditSession::SetPlaying(bool playing) {
    if (playing == playing_) return;
    playing_ = playing;
    Notify({Notice::kPlayback});
}

void EditSession::SetPlaybackInterval(std::int32_t milliseconds) {
    if (milliseconds == playbackInterval_) return;
    playbackInterval_ = milliseconds;
    Notify({Notice::kPlayback});
}

void EditSession::SetPreviewShown(bool shown) {
    if (shown == preview_.shown) return;
    preview_.shown = shown;
    Notify({Notice::kPreview});
}

void EditSession::ChooseSequence(std::int32_t sequence) {
    if (sequence == preview_.sequence) return;
    preview_.sequence = sequence;
    // Unlike ChooseAction, the notice names the chosen sequence, with frame -1.
    Notify({Notice::kPreview, -1, sequence});
}

void EditSession::ChooseAction(std::int32_t action) {
    if (action == preview_.action) return;
    preview_.action = action;
    Notify({Notice::kPreview});
}

void EditSession::DocumentReplaced() {
    // A new document is shown from its first frame, outside the preview, with nothing selected
    // (a selection of the old document means nothing in it), and no entry's pixels marked; the
    // selection's option stays.
    currentFrame_ = 0;
    markedEntry_ = -1;
    playFrame_ = 0;
    preview_.shown = false;
    selection_ = Selection{{}, std::nullopt, selection_.zeroClear};
    // The notice names frame 0, the current frame just set.
    Notify({Notice::kDocument | Notice::kHistory | Notice::kCurrentFrame | Notice::kPalette | Notice::kSelection, 0});
}

std::string EditSession::DocumentName() const {
    // With no path and a width of 0 or less there is no document, and the name is empty.
    if (!documentPath.empty()) return std::string(FileNameOf(documentPath));
    return model.document.header.width > 0 ? "New ZRA" : std::string();
}

}  // namespace zra
