#pragma once
// The edit history of the document: steps of pixel and palette changes, undone newest first and
// redone until a new edit is made. A pen stroke, a colour change and a gamma correction are one
// step each; the newest kHistorySteps steps are kept, whatever their size. The history also knows
// whether the document is as it was when last saved.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "sprite/document.h"

namespace zra {

struct PixelChange {
    std::int32_t frame = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t before = 0;
    std::uint8_t after = 0;
};

// A palette entry's whole word, flags byte included, before and after.
struct ColourChange {
    std::uint8_t index = 0;
    std::uint32_t before = 0;
    std::uint32_t after = 0;
};

struct EditStep {
    std::vector<PixelChange> pixels;
    std::vector<ColourChange> colours;
    std::uint64_t serial = 0;  // tells the document states apart

    bool Empty() const { return pixels.empty() && colours.empty(); }
    // The frame the step's first pixel change is in, -1 for a step of colours only.
    std::int32_t Frame() const { return pixels.empty() ? -1 : pixels.front().frame; }
};

inline constexpr std::size_t kHistorySteps = 255;

class EditHistory {
public:
    // Opens a step: the changes recorded until End belong to it.
    void Begin();
    // A change recorded outside an open step is a step of its own.
    void Record(const PixelChange& change);
    void Record(const ColourChange& change);
    // Closes the open step. A step with changes forgets what was undone; an empty one is dropped.
    void End();
    bool InStep() const { return inStep_; }

    // The newest step (an open one is closed first), moved to the redo side; null when there is none.
    const EditStep* Undo();
    // The step undone last, back on the undo side; null when there is none.
    const EditStep* Redo();
    std::size_t UndoSteps() const { return done_.size(); }
    std::size_t RedoSteps() const { return undone_.size(); }

    // Nothing to undo or redo, and the document as saved (after Open and New).
    void Clear();
    // Drops the steps that could be redone, as a new edit of another kind made after them does.
    void ForgetUndone() { undone_.clear(); }
    // Tells the document states apart: the same value means the same pixels and colours.
    std::uint64_t State() const { return Current(); }
    // Grows with every new step, never with undo or redo.
    std::uint64_t Pushes() const { return nextSerial_; }
    void MarkSaved() { saved_ = Current(); }
    // Whether undo and redo have brought the document back to the state last marked saved.
    bool AtSaved() const { return Current() == saved_; }

private:
    // A change joins the open step, or is a step of its own when none is open.
    template <typename Change>
    void Add(std::vector<Change> EditStep::*list, const Change& change);
    void Push(EditStep step);
    std::uint64_t Current() const { return done_.empty() ? base_ : done_.back().serial; }

    std::deque<EditStep> done_;
    std::vector<EditStep> undone_;
    EditStep open_;
    bool inStep_ = false;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t base_ = 0;  // the state below the oldest step kept
    std::uint64_t saved_ = 0;
};

// Undoes (the before values, newest change first) or redoes (the after values, in order) a step.
// Changes outside the document's frames or palette are passed over.
void ApplyStep(SpriteDocument& doc, const EditStep& step, bool undo);

}  // namespace zra
