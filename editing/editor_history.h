#pragma once
// The editor's undo history: the document's pixel and colour steps (sprite/edit_history.h) and
// the steps that move or place weapon and shield points, taken back and put back in the order
// they were made. The points are not part of the document, so they have steps of their own here,
// above the sprite and sequence code.

#include <cstdint>
#include <deque>
#include <vector>

#include "editing/point_edit.h"
#include "sequence/attachments.h"
#include "sequence/sequence_set.h"
#include "sprite/edit_history.h"

namespace zra {

// What Undo or Redo moved: one of the two, or neither when there was nothing.
struct HistoryStep {
    const EditStep* pixels = nullptr;
    const PointEdit* points = nullptr;
};

class EditorHistory {
public:
    // Pen strokes, colour edits and gamma corrections are recorded here directly.
    EditHistory pixels;

    // A point step, newer than every step made so far; what was undone is forgotten. The newest
    // kHistorySteps point steps are kept.
    void Record(const PointEdit& edit);
    // The newest step of either kind, moved to the redo side.
    HistoryStep Undo();
    // The step undone last, back.
    HistoryStep Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // Nothing to undo or redo (after Open and New).
    void Clear();

private:
    struct Entry {
        PointEdit edit;
        std::uint64_t pixelState = 0;  // the pixel history's state when the step was made
    };
    // Point steps undone before a pixel step was made can no longer be redone.
    void ForgetStaleRedo();
    bool RedoStale() const { return pixels.Pushes() != pushesAtUndo_; }

    std::deque<Entry> done_;
    std::vector<Entry> undone_;
    std::uint64_t pushesAtUndo_ = 0;
};

}  // namespace zra
