#pragma once
// A change of one frame's weapon or shield record, as the undo history keeps it.

#include <cstdint>

#include "sequence/attachments.h"
#include "sequence/sequence_set.h"

namespace zra {

// One change of one frame's weapon or shield record: the record and the sequence's kWeaponFlag or
// kShieldFlag before and after. Only the record of `kind` counts.
struct PointEdit {
    std::int32_t sequence = 0;
    std::int32_t frame = 0;
    AttachmentKind kind = AttachmentKind::Weapon;
    WeaponPoints weaponBefore, weaponAfter;
    ShieldPoints shieldBefore, shieldAfter;
    bool flagBefore = false;
    bool flagAfter = false;

    // Whether after differs from before.
    bool Changes() const;
};

// An edit whose before and after are the record of kind at (sequence, frame) as it stands; the
// caller changes the after side. Throws std::out_of_range for a slot or frame outside the tables.
PointEdit PointEditAt(const SequenceSet& set, const AttachmentTables& tables, std::int32_t sequence,
                      std::int32_t frame, AttachmentKind kind);

// Puts the before (undo) or after side of edit into the tables and the sequence's flag. An edit
// outside the tables, or of kind None, changes nothing.
void ApplyPointEdit(SequenceSet& set, AttachmentTables& tables, const PointEdit& edit, bool undo);

}  // namespace zra
