/*
 * Keeps the action rows of a SequenceSet and their names in step. Clearing empties both, appending
 * adds an empty row with a name at the same index, and swapping exchanges rows and names together.
 * Sequence slots are never touched here.
 */
#include "sequence/sequence_set.h"

#include <algorithm>
#include <utility>

#include "platform/format.h"

namespace zra {

std::string AutomaticActionName(std::int32_t index) {
    // Index 2 gives "stand". Index 6, past the six defaults, and any negative index both fall
    // through to the printf form.
    if (index >= 0 && index < static_cast<std::int32_t>(kActionNames.size())) return std::string(kActionNames[index]);
    return StrPrintf("Action %d", index);
}

void ClearSequenceSet(SequenceSet& set) {
    set.sequenceCount = 0;
    set.actionCount = 0;
    set.actionTable = {};
    set.actionNames.clear();
}

std::optional<std::int32_t> AppendAction(SequenceSet& set) {
    if (set.actionCount < 0 || set.actionCount >= kMaxActions) return std::nullopt;
    const std::int32_t a = set.actionCount;
    // Lower case, unlike the names the rectangle reader gives.
    std::string name = a < static_cast<std::int32_t>(kActionNames.size())
                           ? std::string(kActionNames[static_cast<std::size_t>(a)])
                           : "action " + std::to_string(a);
    set.actionTable[static_cast<std::size_t>(a)] = {};
    // Trims or pads the names to exactly a entries, so the new name lands at index a, matching its
    // row.
    set.actionNames.resize(static_cast<std::size_t>(a));
    set.actionNames.push_back(std::move(name));
    ++set.actionCount;
    return a;
}

bool SwapActions(SequenceSet& set, std::int32_t i, std::int32_t j) {
    const std::int32_t rows = std::min(set.actionCount, kMaxActions);
    if (i < 0 || j < 0 || i >= rows || j >= rows) return false;
    std::swap(set.actionTable[static_cast<std::size_t>(i)], set.actionTable[static_cast<std::size_t>(j)]);
    if (std::max(i, j) < static_cast<std::int32_t>(set.actionNames.size())) {
        std::swap(set.actionNames[static_cast<std::size_t>(i)], set.actionNames[static_cast<std::size_t>(j)]);
    }
    return true;
}

}  // namespace zra
