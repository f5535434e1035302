// Reads arbitrary bytes as a rectangle file on a narrow and a half-scale sheet. Whatever loads,
// whole or up to a bad line, must save and load back to the same actions: the same names and, in
// every angle, the same sequence, where an empty angle comes back as an all-zero sequence. A
// set without empty angles must come back exactly, and the second save must equal the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "sequence/rect_file.h"
#include "sequence/sequence_set.h"

namespace {

using zra::SequenceRect;
using zra::SequenceSet;

SequenceRect InAngle(const SequenceSet& set, std::int32_t number) {
    if (number <= 0 || number > set.sequenceCount) return {};
    return set.sequences[number - 1];
}

bool HasEmptyAngle(const SequenceSet& set) {
    for (std::int32_t i = 0; i < set.actionCount; ++i)
        for (std::int32_t number : set.actionTable[i])
            if (number == 0) return true;
    return false;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

void RoundTrip(std::string_view text, std::int32_t sheetWidth) {
    SequenceSet first;
    try {
        zra::LoadSequenceText(first, text, sheetWidth);
    } catch (const zra::PlatformError&) {
        // What was read before the bad line stays, and must save like any other set.
    }
    Check(first.actionCount >= 0 && first.actionCount <= zra::kMaxActions);
    Check(first.sequenceCount >= 0 && first.sequenceCount <= zra::kMaxSequences);
    Check(static_cast<std::int32_t>(first.actionNames.size()) == first.actionCount);
    Check(first.sequenceCount == 0 || first.actionCount > 0);

    const std::string saved = zra::FormatSequenceText(first, sheetWidth);
    SequenceSet second;
    zra::LoadSequenceText(second, saved, sheetWidth);  // a PlatformError here escapes: a finding

    Check(second.actionNames == first.actionNames);
    Check(second.actionCount == first.actionCount);
    for (std::int32_t i = 0; i < first.actionCount; ++i) {
        for (std::int32_t k = 0; k < zra::kAngles; ++k) {
            Check(InAngle(second, second.actionTable[i][k]) == InAngle(first, first.actionTable[i][k]));
        }
    }
    if (!HasEmptyAngle(first)) {
        Check(second.sequenceCount == first.sequenceCount);
        Check(second.actionTable == first.actionTable);
        for (std::int32_t i = 0; i < first.sequenceCount; ++i) Check(second.sequences[i] == first.sequences[i]);
    }
    Check(zra::FormatSequenceText(second, sheetWidth) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip(text, 100);
    RoundTrip(text, 600);
    return 0;
}
