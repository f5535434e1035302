#include "sequence/sequence_set.h"

#include "platform/format.h"

namespace zra {

std::string AutomaticActionName(std::int32_t index) {
    if (index >= 0 && index < static_cast<std::int32_t>(ActionNames.size())) return std::string(ActionNames[index]);
    return StrPrintf("Action %d", index);
}

void ClearSequenceSet(SequenceSet& set) {
    set.SequenceCount = 0;
    set.ActionCount = 0;
    set.ActionTable = {};
    set.actionNames.clear();
}

}  // namespace zra
