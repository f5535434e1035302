#include "editing/editor_history.h"

namespace zra {

namespace {

std::uint32_t FlagOf(AttachmentKind kind) { return kind == AttachmentKind::Weapon ? WeaponFlag : ShieldFlag; }

}  // namespace

bool PointEdit::Changes() const {
    if (flagBefore != flagAfter) return true;
    if (kind == AttachmentKind::Weapon) return weaponBefore != weaponAfter;
    if (kind == AttachmentKind::Shield) return shieldBefore != shieldAfter;
    return false;
}

PointEdit PointEditAt(const SequenceSet& set, const AttachmentTables& tables, std::int32_t sequence,
                      std::int32_t frame, AttachmentKind kind) {
    const auto s = static_cast<std::size_t>(sequence);
    const auto f = static_cast<std::size_t>(frame);
    PointEdit edit;
    edit.sequence = sequence;
    edit.frame = frame;
    edit.kind = kind;
    edit.weaponBefore = edit.weaponAfter = tables.weapons.at(s).at(f);
    edit.shieldBefore = edit.shieldAfter = tables.shields.at(s).at(f);
    edit.flagBefore = edit.flagAfter = kind != AttachmentKind::None && (set.Sequences.at(s).Flags & FlagOf(kind)) != 0;
    return edit;
}

void ApplyPointEdit(SequenceSet& set, AttachmentTables& tables, const PointEdit& edit, bool undo) {
    if (edit.kind == AttachmentKind::None || edit.sequence < 0 || edit.sequence >= kMaxSequences || edit.frame < 0 ||
        edit.frame >= kAttachmentFrames) {
        return;
    }
    const auto s = static_cast<std::size_t>(edit.sequence);
    const auto f = static_cast<std::size_t>(edit.frame);
    if (edit.kind == AttachmentKind::Weapon) {
        tables.weapons[s][f] = undo ? edit.weaponBefore : edit.weaponAfter;
    } else {
        tables.shields[s][f] = undo ? edit.shieldBefore : edit.shieldAfter;
    }
    std::uint32_t& flags = set.Sequences[s].Flags;
    if (undo ? edit.flagBefore : edit.flagAfter) {
        flags |= FlagOf(edit.kind);
    } else {
        flags &= ~FlagOf(edit.kind);
    }
}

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
