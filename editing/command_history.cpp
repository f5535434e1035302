/*
 * Keeps two deques of entries, done_ and undone_, each entry holding a command, its byte size and
 * a serial for the document state after it. Push, and EndStroke through it, append to done_ and
 * drop undone_; Undo and Redo move the newest entry between the deques and apply it. AtSaved
 * compares saved_ with the newest done serial, or with base_ when done_ is empty. Each entry point
 * ends an open stroke first, so its pixels become a command before the history moves.
 */
#include "editing/command_history.h"

namespace zra {

CommandHistory::CommandHistory(std::size_t budgetBytes, std::size_t steps) : budget_(budgetBytes), steps_(steps) {}

bool CommandHistory::Push(std::unique_ptr<Command> command) {
    EndStroke();
    if (!command) return true;
    // Undone bytes are subtracted before clearing so that bytes_ counts only entries still kept.
    for (const Entry& e : undone_) bytes_ -= e.bytes;
    undone_.clear();
    const std::size_t bytes = command->Bytes();
    if (bytes > budget_) {
        // What it changed stays; the commands before it would undo into a model they never saw.
        Clear();
        // Clear alone would set saved_ equal to base_ and claim the model is saved; MarkUnsaved
        // gives it a serial no state can reach.
        MarkUnsaved();
        return false;
    }
    bytes_ += bytes;
    // A command that leaves the sprite file alone reuses the current serial, so undoing or redoing
    // it never changes AtSaved.
    const std::uint64_t state = command->ChangesDocument() ? nextSerial_++ : Current();
    done_.push_back({std::move(command), bytes, state});
    FitLimits();
    return true;
}

// Only done entries are dropped. The loop stops at an empty done_ even when undone entries, still
// counted in bytes_, keep it over budget.
void CommandHistory::FitLimits() {
    while (!done_.empty() && (done_.size() > steps_ || bytes_ > budget_)) DropOldest();
}

void CommandHistory::DropOldest() {
    // base_ inherits the dropped entry's serial, so Current still names the state below the oldest
    // entry kept.
    base_ = done_.front().documentState;
    bytes_ -= done_.front().bytes;
    done_.pop_front();
}

void CommandHistory::BeginStroke(SpriteDocument& doc, std::int32_t frame) {
    EndStroke();
    stroke_ = Stroke{&doc, frame, {}, {}};
}

bool CommandHistory::Paint(std::int32_t x, std::int32_t y, std::uint8_t index) {
    if (!stroke_) return false;
    SpriteDocument& doc = *stroke_->doc;
    const std::int32_t w = doc.header.width;
    const std::int32_t h = doc.header.height;
    if (x < 0 || y < 0 || x >= w || y >= h || stroke_->frame < 0 || stroke_->frame >= doc.header.frameCount) {
        return false;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::size_t offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    const std::size_t at = static_cast<std::size_t>(stroke_->frame) * frameBytes + offset;
    if (at >= doc.frames.bytes.size()) return false;
    std::uint8_t& pixel = doc.frames.bytes[at];
    if (pixel == index) return false;
    // The frame-sized touched map is allocated on the first changed pixel. It records each
    // offset's original value once, however often the stroke repaints it.
    if (stroke_->touched.empty()) stroke_->touched.resize(frameBytes);
    if (!stroke_->touched[offset]) {
        stroke_->touched[offset] = true;
        stroke_->before.emplace_back(static_cast<std::uint32_t>(offset), pixel);
    }
    pixel = index;
    return true;
}

const Command* CommandHistory::EndStroke() {
    if (!stroke_) return nullptr;
    // The stroke is taken out before Push, because Push calls EndStroke again, which then finds no
    // stroke and returns.
    Stroke stroke = std::move(*stroke_);
    stroke_.reset();
    auto patch = FramePatch::FromChangedPixels(*stroke.doc, stroke.frame, stroke.before);
    if (!patch || !Push(std::make_unique<StrokeCommand>(std::move(*patch)))) return nullptr;
    return done_.back().command.get();
}

// Ending the stroke first turns pending pixels into a command, which is then the one undone.
const Command* CommandHistory::Move(std::deque<Entry>& from, std::deque<Entry>& to, EditModel& model, bool undo) {
    EndStroke();
    if (from.empty()) return nullptr;
    to.push_back(std::move(from.back()));
    from.pop_back();
    to.back().command->Apply(model, undo);
    return to.back().command.get();
}

const Command* CommandHistory::Undo(EditModel& model) { return Move(done_, undone_, model, true); }

const Command* CommandHistory::Redo(EditModel& model) { return Move(undone_, done_, model, false); }

void CommandHistory::Clear() {
    stroke_.reset();
    done_.clear();
    undone_.clear();
    bytes_ = 0;
    // Both take one fresh serial, so AtSaved holds and no serial an older command carried can
    // match.
    base_ = saved_ = nextSerial_++;
}

void CommandHistory::SetBudget(std::size_t budgetBytes) {
    budget_ = budgetBytes;
    FitLimits();
}

}  // namespace zra
