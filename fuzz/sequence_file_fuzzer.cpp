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
    if (number <= 0 || number > set.SequenceCount) return {};
    return set.Sequences[number - 1];
}

bool HasEmptyAngle(const SequenceSet& set) {
    for (std::int32_t i = 0; i < set.ActionCount; ++i)
        for (std::int32_t number : set.ActionTable[i])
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
    Check(first.ActionCount >= 0 && first.ActionCount <= zra::kMaxActions);
    Check(first.SequenceCount >= 0 && first.SequenceCount <= zra::kMaxSequences);
    Check(static_cast<std::int32_t>(first.actionNames.size()) == first.ActionCount);
    Check(first.SequenceCount == 0 || first.ActionCount > 0);

    const std::string saved = zra::FormatSequenceText(first, sheetWidth);
    SequenceSet second;
    zra::LoadSequenceText(second, saved, sheetWidth);  // a PlatformError here escapes: a finding

    Check(second.actionNames == first.actionNames);
    Check(second.ActionCount == first.ActionCount);
    for (std::int32_t i = 0; i < first.ActionCount; ++i) {
        for (std::int32_t k = 0; k < zra::kAngles; ++k) {
            Check(InAngle(second, second.ActionTable[i][k]) == InAngle(first, first.ActionTable[i][k]));
        }
    }
    if (!HasEmptyAngle(first)) {
        Check(second.SequenceCount == first.SequenceCount);
        Check(second.ActionTable == first.ActionTable);
        for (std::int32_t i = 0; i < first.SequenceCount; ++i) Check(second.Sequences[i] == first.Sequences[i]);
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
