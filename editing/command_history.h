#pragma once
// One history of the editor's undoable commands, in the order they were made: undo takes the
// newest back, redo puts it back until a new command is made. It keeps the newest kHistorySteps
// commands within a memory budget, oldest dropped first, and knows whether the model is as it was
// when last saved (commands of the sequences and points, which have files of their own, leave
// that alone). A pen stroke is built up while it lasts and becomes one command when it ends.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editing/commands.h"

namespace zra {

inline constexpr std::size_t kHistorySteps = 255;
inline constexpr std::size_t kDefaultHistoryBudget = std::size_t{512} << 20;

class CommandHistory {
public:
    explicit CommandHistory(std::size_t budgetBytes = kDefaultHistoryBudget, std::size_t steps = kHistorySteps);

    // A command whose change is already in the model, newer than all: the undone ones are
    // forgotten, an open stroke is ended first. Returns false, with the history emptied, when the
    // command alone is larger than the budget (its change stays: it just cannot be undone).
    bool Push(std::unique_ptr<Command> command);

    // Opens a stroke on frame `frame` of doc (ending one still open). doc must outlive it.
    void BeginStroke(SpriteDocument& doc, std::int32_t frame);
    // Sets pixel (x, y) of the open stroke's frame to index and remembers its old value. Returns
    // whether the pixel changed: not outside the frame, nor when it already had the index, nor
    // without an open stroke.
    bool Paint(std::int32_t x, std::int32_t y, std::uint8_t index);
    // Ends the open stroke: one command when it changed anything, returned; none otherwise.
    const Command* EndStroke();
    bool StrokeOpen() const { return stroke_.has_value(); }

    // The newest command (an open stroke is ended first), undone into model and moved to the
    // redo side; null when there is none.
    const Command* Undo(EditModel& model);
    // The command undone last, redone; null when there is none.
    const Command* Redo(EditModel& model);
    bool CanUndo() const { return !done_.empty() || (stroke_ && !stroke_->before.empty()); }
    bool CanRedo() const { return !undone_.empty(); }
    std::size_t UndoSteps() const { return done_.size(); }
    std::size_t RedoSteps() const { return undone_.size(); }

    // Nothing to undo or redo, and the model as saved (after Open and New).
    void Clear();
    void MarkSaved() { saved_ = Current(); }
    // The model changed in a way no command holds: no undo or redo comes back to the saved state.
    void MarkUnsaved() { saved_ = nextSerial_++; }
    // Whether undo and redo have brought the model back to the state last marked saved.
    bool AtSaved() const { return !StrokeChanged() && Current() == saved_; }

    // What the kept commands, done and undone, hold in memory.
    std::size_t Bytes() const { return bytes_; }
    std::size_t Budget() const { return budget_; }
    void SetBudget(std::size_t budgetBytes);

private:
    struct Entry {
        std::unique_ptr<Command> command;
        std::size_t bytes = 0;
        std::uint64_t documentState = 0;  // tells the document's states apart
    };
    struct Stroke {
        SpriteDocument* doc = nullptr;
        std::int32_t frame = 0;
        std::vector<std::pair<std::uint32_t, std::uint8_t>> before;  // offset in the frame, old value
        std::vector<bool> touched;
    };
    std::uint64_t Current() const { return done_.empty() ? base_ : done_.back().documentState; }
    bool StrokeChanged() const { return stroke_ && !stroke_->before.empty(); }
    void DropOldest();
    void FitLimits();

    std::size_t budget_;
    std::size_t steps_;
    // The newest of `from` applied (undone or redone) and moved onto `to`; null when from is empty.
    const Command* Move(std::deque<Entry>& from, std::deque<Entry>& to, EditModel& model, bool undo);

    std::deque<Entry> done_;
    std::deque<Entry> undone_;
    std::size_t bytes_ = 0;
    std::optional<Stroke> stroke_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t base_ = 0;  // the state below the oldest command kept
    std::uint64_t saved_ = 0;
};

}  // namespace zra
