#pragma once
// What the undoable commands change: the document, the sequences with their weapon and shield
// points, and which of the sequence files no longer hold what is here.

#include "sequence/attachments.h"
#include "sequence/sequence_set.h"
#include "sprite/document.h"

namespace zra {

// Which parts of the sequence data have changes that no file holds: the rectangles and actions
// (the rectangle file), the weapon and the shield points (their files, one per action).
struct SequenceChanges {
    bool rectangles = false;
    bool weapons = false;
    bool shields = false;
    bool Any() const { return rectangles || weapons || shields; }
};

struct EditModel {
    SpriteDocument document;
    SequenceSet sequences;
    // Weapon and shield points live as long as the program: opening a file keeps them.
    AttachmentTables attachments;
    SequenceChanges sequenceChanges;
};

}  // namespace zra
