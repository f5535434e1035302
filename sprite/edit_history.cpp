/*
 * Keeps the undo and redo stacks of edit steps. Push stamps each step with a serial, so the
 * document's state is the serial of the newest done step, or base_ when none is left. Begin,
 * Record and End group changes into a step. Undo and Redo move steps between done_ and undone_ and
 * return them for ApplyStep to write into the document.
 */
#include "sprite/edit_history.h"

#include <utility>

namespace zra {

void EditHistory::Begin() {
    // A step still open is closed rather than lost.
    if (inStep_) End();
    inStep_ = true;
    open_ = EditStep{};
}

template <typename Change>
void EditHistory::Add(std::vector<Change> EditStep::*list, const Change& change) {
    if (inStep_) {
        (open_.*list).push_back(change);
        return;
    }
    EditStep step;
    (step.*list).push_back(change);
    Push(std::move(step));
}

void EditHistory::Record(const PixelChange& change) { Add(&EditStep::pixels, change); }

void EditHistory::Record(const ColourChange& change) { Add(&EditStep::colours, change); }

void EditHistory::End() {
    if (!inStep_) return;
    inStep_ = false;
    // An empty step takes no serial and leaves the redo side as it was.
    if (!open_.Empty()) Push(std::move(open_));
    open_ = EditStep{};
}

void EditHistory::Push(EditStep step) {
    step.serial = nextSerial_++;
    // Any new step makes the undone steps unreachable.
    undone_.clear();
    done_.push_back(std::move(step));
    if (done_.size() > kHistorySteps) {
        // The dropped step's serial becomes base_. Example: after 256 pushes, step 1 goes, base_
        // becomes 1, and undoing everything reports state 1.
        base_ = done_.front().serial;
        done_.pop_front();
    }
}

const EditStep* EditHistory::Undo() {
    // An open stroke is closed first so that Undo reverses it.
    End();
    if (done_.empty()) return nullptr;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return &undone_.back();
}

const EditStep* EditHistory::Redo() {
    End();
    if (undone_.empty()) return nullptr;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return &done_.back();
}

void EditHistory::Clear() {
    done_.clear();
    undone_.clear();
    open_ = EditStep{};
    inStep_ = false;
    // nextSerial_ is not reset, so later steps never reuse a serial from before.
    base_ = saved_ = 0;
}

void ApplyStep(SpriteDocument& doc, const EditStep& step, bool undo) {
    const SpriteHeader& h = doc.header;
    const auto set = [&](const PixelChange& c, std::uint8_t value) {
        // Frames past the end are caught by the size test below.
        if (c.frame < 0 || c.x < 0 || c.y < 0 || c.x >= h.width || c.y >= h.height) return;
        const std::size_t at = (static_cast<std::size_t>(c.frame) * static_cast<std::size_t>(h.height) +
                                static_cast<std::size_t>(c.y)) * static_cast<std::size_t>(h.width) +
                               static_cast<std::size_t>(c.x);
        if (at < doc.frames.bytes.size()) doc.frames.bytes[at] = value;
    };
    if (undo) {
        // Reverse order means a pixel changed twice in one step ends with its earliest before
        // value.
        for (auto c = step.pixels.rbegin(); c != step.pixels.rend(); ++c) set(*c, c->before);
        for (auto c = step.colours.rbegin(); c != step.colours.rend(); ++c) doc.palette[c->index] = c->before;
    } else {
        for (const PixelChange& c : step.pixels) set(c, c.after);
        for (const ColourChange& c : step.colours) doc.palette[c.index] = c.after;
    }
}

}  // namespace zra
