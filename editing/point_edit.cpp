/*
 * Builds and applies the undo history's record of one frame's weapon or shield change. PointEditAt
 * copies the current records and sequence flag into both sides, the caller edits the after side,
 * Changes compares the sides, and ApplyPointEdit writes one side back into the tables and the flag
 * bits.
 */
#include "editing/point_edit.h"

namespace zra {

namespace {

// Any kind but Weapon gives kShieldFlag. None never reaches it here: PointEditAt tests for None
// first, and ApplyPointEdit returns before.
std::uint32_t FlagOf(AttachmentKind kind) { return kind == AttachmentKind::Weapon ? kWeaponFlag : kShieldFlag; }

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
    // Both records are copied whatever the kind. An index outside the tables makes .at throw
    // before an edit is returned.
    edit.weaponBefore = edit.weaponAfter = tables.weapons.at(s).at(f);
    edit.shieldBefore = edit.shieldAfter = tables.shields.at(s).at(f);
    edit.flagBefore = edit.flagAfter = kind != AttachmentKind::None && (set.sequences.at(s).flags & FlagOf(kind)) != 0;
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
        // Only the record of edit.kind is written. Kind is Weapon or Shield here, since None
        // returned above.
        tables.weapons[s][f] = undo ? edit.weaponBefore : edit.weaponAfter;
    } else {
        tables.shields[s][f] = undo ? edit.shieldBefore : edit.shieldAfter;
    }
    std::uint32_t& flags = set.sequences[s].flags;
    if (undo ? edit.flagBefore : edit.flagAfter) {
        flags |= FlagOf(edit.kind);
    } else {
        flags &= ~FlagOf(edit.kind);
    }
}

}  // namespace zra
