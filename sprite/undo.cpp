/*
 * Keeps UndoPos on the newest record: a push moves it forward modulo kUndoSlots and a pop steps it
 * back, while UndoCount, capped at kUndoSlots, bounds pops.
 */
#include "sprite/undo.h"

namespace zra {

UndoRecord& PushUndo(UndoRing& ring) {
    ring.UndoPos = (ring.UndoPos + 1) % kUndoSlots;
    if (ring.UndoCount < kUndoSlots) ++ring.UndoCount;
    return ring.records[static_cast<std::size_t>(ring.UndoPos)];
}

std::optional<UndoRecord> PopUndo(UndoRing& ring) {
    if (ring.UndoCount <= 0) return std::nullopt;
    --ring.UndoCount;
    const UndoRecord record = ring.records[static_cast<std::size_t>(ring.UndoPos)];
    ring.UndoPos = ring.UndoPos == 0 ? kUndoSlots - 1 : ring.UndoPos - 1;
    return record;
}

}  // namespace zra
