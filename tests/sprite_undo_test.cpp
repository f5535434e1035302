/*
 * Checks the undo ring through PushUndo, PopUndo and Clear. A push fills the next of 255 slots and
 * moves UndoPos to it, starting from slot 1, and a pop returns records newest first. Once the ring
 * is full, each push overwrites the oldest record while UndoCount stays at 255.
 */
#include <vector>

#include <gtest/gtest.h>

#include "sprite/undo.h"

namespace zra {
namespace {

TEST(UndoRing, SlotsGoRoundFromOne) {
    UndoRing ring;
    std::vector<std::int32_t> slots;
    for (int i = 0; i < 257; ++i) {
        PushUndo(ring).X = i;
        slots.push_back(ring.UndoPos);
    }
    EXPECT_EQ(slots[0], 1);
    EXPECT_EQ(slots[253], 254);
    // After slot 254 the position wraps to 0, so the slots run 0 to 254.
    EXPECT_EQ(slots[254], 0);
    EXPECT_EQ(slots[255], 1);
    EXPECT_EQ(ring.UndoCount, 255);
}

TEST(UndoRing, ThreeHundredEditsUndoTheNewest255NewestFirst) {
    UndoRing ring;
    for (int i = 0; i < 300; ++i) {
        UndoRecord& r = PushUndo(ring);
        r.X = i;
        r.Y = -i;
        r.OldIndex = std::uint8_t(i);
        r.NewIndex = std::uint8_t(i + 1);
    }
    for (int i = 299; i >= 45; --i) {
        const auto r = PopUndo(ring);
        ASSERT_TRUE(r.has_value()) << i;
        EXPECT_EQ(r->X, i);
        EXPECT_EQ(r->Y, -i);
        EXPECT_EQ(r->OldIndex, std::uint8_t(i));
    }
    // The 45 oldest pushes were overwritten, so further pops find nothing and the count stays at
    // 0.
    for (int i = 0; i < 45; ++i) EXPECT_FALSE(PopUndo(ring).has_value());
    EXPECT_EQ(ring.UndoCount, 0);

    // A push after popping reuses the slots popped last.
    PushUndo(ring).X = 1000;
    EXPECT_EQ(PopUndo(ring)->X, 1000);
    ring.Clear();
    EXPECT_FALSE(PopUndo(ring).has_value());
    PushUndo(ring);
    // Clear puts the position back so the next push lands in slot 1 again, as on a new ring.
    EXPECT_EQ(ring.UndoPos, 1);
}

}  // namespace
}  // namespace zra
