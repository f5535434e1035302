// Adding actions and moving them in the action list, on the sequence data alone.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sequence/sequence_set.h"

namespace zra {
namespace {

using Row = std::array<std::int32_t, kAngles>;

// AppendAction returns the new row's index, or nullopt once kMaxActions rows are in use; the call
// past the limit gives nullopt and leaves the count at the limit. Names follow the six defaults,
// then "action N" with N the row index.
TEST(SequenceActions, AppendedActionsTakeTheDefaultNamesUntilTheTableIsFull) {
    SequenceSet set;
    set.actionTable[3] = {7, 7, 7, 7};  // left over from an earlier sheet
    std::vector<std::optional<std::int32_t>> rows;
    for (int i = 0; i < kMaxActions + 1; ++i) rows.push_back(AppendAction(set));
    for (int i = 0; i < kMaxActions; ++i) EXPECT_EQ(rows[std::size_t(i)], i);
    EXPECT_EQ(rows.back(), std::nullopt);
    EXPECT_EQ(set.actionCount, kMaxActions);
    EXPECT_EQ(set.actionNames, (std::vector<std::string>{"walk", "run", "stand", "die", "fight", "charge", "action 6",
                                                         "action 7", "action 8", "action 9"}));
    // Row 3's stale values are cleared to zeros when the row becomes an action.
    EXPECT_EQ(set.actionTable[3], (Row{0, 0, 0, 0}));
}

// With two actions in use but three names, the new action at index 2 replaces the leftover third
// name with that index's default and clears its stale row, while row 1 keeps its values.
TEST(SequenceActions, AppendingAfterLoadedActionsDropsStaleNames) {
    SequenceSet set;
    set.actionCount = 2;
    set.actionNames = {"jump", "swim", "stale"};
    set.actionTable[1] = {1, 2, 3, 4};
    set.actionTable[2] = {5, 5, 5, 5};
    EXPECT_EQ(AppendAction(set), 2);
    EXPECT_EQ(set.actionNames, (std::vector<std::string>{"jump", "swim", "stand"}));
    EXPECT_EQ(set.actionTable[1], (Row{1, 2, 3, 4}));
    EXPECT_EQ(set.actionTable[2], (Row{0, 0, 0, 0}));
}

// SwapActions exchanges rows and names only when both indices lie in [0, actionCount); otherwise
// it returns false and changes nothing. Index 3 is refused even though row 3 holds data, and i ==
// j counts as a swap.
TEST(SequenceActions, SwapMovesRowAndNameOfActionsInUseOnly) {
    struct Case {
        std::int32_t i, j;
        bool swapped;
    };
    for (const Case& c : {Case{0, 1, true}, Case{2, 0, true}, Case{1, 1, true}, Case{0, -1, false},
                          Case{2, 3, false}, Case{-1, 0, false}, Case{kMaxActions, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << c.i << " with " << c.j);
        SequenceSet set;
        set.actionCount = 3;
        set.actionNames = {"walk", "run", "stand"};
        set.actionTable[0] = {1, 0, 0, 0};
        set.actionTable[1] = {0, 2, 0, 0};
        set.actionTable[2] = {0, 0, 3, 0};
        set.actionTable[3] = {9, 9, 9, 9};
        // A copy of the whole set, so a refused swap can be shown to change neither the table nor
        // the names.
        const SequenceSet before = set;
        EXPECT_EQ(SwapActions(set, c.i, c.j), c.swapped);
        if (!c.swapped) {
            EXPECT_EQ(set.actionTable, before.actionTable);
            EXPECT_EQ(set.actionNames, before.actionNames);
            continue;
        }
        EXPECT_EQ(set.actionTable[std::size_t(c.i)], before.actionTable[std::size_t(c.j)]);
        EXPECT_EQ(set.actionTable[std::size_t(c.j)], before.actionTable[std::size_t(c.i)]);
        EXPECT_EQ(set.actionNames[std::size_t(c.i)], before.actionNames[std::size_t(c.j)]);
        EXPECT_EQ(set.actionNames[std::size_t(c.j)], before.actionNames[std::size_t(c.i)]);
        // The row past the actions in use is never moved by a swap.
        EXPECT_EQ(set.actionTable[3], (Row{9, 9, 9, 9}));
    }
}

// With one name for three actions, the rows are still swapped and the call returns true, and the
// short name list is left as it was rather than padded or swapped.
TEST(SequenceActions, SwapWithoutNamesForTheRowsKeepsTheNames) {
    SequenceSet set;
    set.actionCount = 3;
    set.actionNames = {"walk"};
    set.actionTable[0] = {1, 0, 0, 0};
    set.actionTable[2] = {0, 0, 3, 0};
    ASSERT_TRUE(SwapActions(set, 0, 2));
    EXPECT_EQ(set.actionTable[0], (Row{0, 0, 3, 0}));
    EXPECT_EQ(set.actionTable[2], (Row{1, 0, 0, 0}));
    EXPECT_EQ(set.actionNames, std::vector<std::string>{"walk"});
}

}  // namespace
}  // namespace zra
