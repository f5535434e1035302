#include "editing/editor_history.h"

namespace zra {

void EditorHistory::ForgetStaleRedo() {
    if (!undone_.empty() && RedoStale()) undone_.clear();
}

void EditorHistory::Record(const PointEdit& edit) {
    pixels.End();
    pixels.ForgetUndone();
    undone_.clear();
    done_.push_back({edit, pixels.State()});
    if (done_.size() > kHistorySteps) done_.pop_front();
}

HistoryStep EditorHistory::Undo() {
    pixels.End();
    ForgetStaleRedo();
    // A point step made on top of the pixel state that stands now is the newest step; so is any
    // point step once the pixel steps are used up.
    if (!done_.empty() && (done_.back().pixelState == pixels.State() || pixels.UndoSteps() == 0)) {
        undone_.push_back(done_.back());
        done_.pop_back();
        pushesAtUndo_ = pixels.Pushes();
        return {nullptr, &undone_.back().edit};
    }
    return {pixels.Undo(), nullptr};
}

HistoryStep EditorHistory::Redo() {
    pixels.End();
    ForgetStaleRedo();
    if (!undone_.empty() && (undone_.back().pixelState == pixels.State() || pixels.RedoSteps() == 0)) {
        done_.push_back(undone_.back());
        undone_.pop_back();
        return {nullptr, &done_.back().edit};
    }
    return {pixels.Redo(), nullptr};
}

bool EditorHistory::CanUndo() const { return !done_.empty() || pixels.UndoSteps() > 0 || pixels.InStep(); }

bool EditorHistory::CanRedo() const { return (!undone_.empty() && !RedoStale()) || pixels.RedoSteps() > 0; }

void EditorHistory::Clear() {
    pixels.Clear();
    done_.clear();
    undone_.clear();
}

}  // namespace zra
