#pragma once
// The undo ring: the 255 newest pixel and palette edits, taken back newest first. There is no
// redo; pushing onto a full ring drops the oldest record.

#include <array>
#include <cstdint>
#include <optional>

namespace zra {

// A pixel edit has X >= 0: pixel (X, Y) of frame Frame held OldIndex and got NewIndex. A palette
// edit has X == -1: palette entry OldIndex held the colour word Y.
struct UndoRecord {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::uint8_t OldIndex = 0;
    std::uint8_t NewIndex = 0;
    // The frame a pixel edit was made in, so that undoing it after a frame change still restores
    // the right pixel.
    std::int32_t Frame = 0;
};

inline constexpr std::int32_t kUndoSlots = 255;

struct UndoRing {
    std::array<UndoRecord, kUndoSlots> records{};
    std::int32_t UndoPos = 0;    // slot of the newest record
    std::int32_t UndoCount = 0;  // records that can still be undone

    void Clear() {
        UndoPos = 0;
        UndoCount = 0;
    }
};

// The slot for a new record, which the caller fills.
UndoRecord& PushUndo(UndoRing& ring);

// The newest record not yet undone, or nothing when none is left.
std::optional<UndoRecord> PopUndo(UndoRing& ring);

}  // namespace zra
