#pragma once
// The animation sequences of one sprite sheet: rectangles of the frame with a standing point,
// and actions ("walk", "run", ...) that give each of four view angles one sequence.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zra {

// Bits of SequenceRect::Flags.
inline constexpr std::uint32_t kRotateFlag = 1;    // the frame holds the upright image turned clockwise
inline constexpr std::uint32_t kWeaponFlag = 16;   // weapon points were entered or read
inline constexpr std::uint32_t kShieldFlag = 256;  // shield points were entered or read

inline constexpr std::int32_t kMaxSequences = 60;
inline constexpr std::int32_t kMaxActions = 10;
inline constexpr std::int32_t kAngles = 4;

// One sequence: the same rectangle in every frame of the sheet. Right and Bottom are exclusive;
// the standing point is in upright coordinates (see upright.h).
struct SequenceRect {
    std::uint32_t flags = 0;
    std::int32_t standX = 0;
    std::int32_t standY = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const SequenceRect&) const = default;
};

// The default names of actions 0 to 5.
inline constexpr std::array<std::string_view, 6> kActionNames{"walk", "run", "stand", "die", "fight", "charge"};

// The name the rectangle reader gives action `index` when a data line opens it:
// kActionNames[index] for the first six, "Action %d" with the index after them.
std::string AutomaticActionName(std::int32_t index);

// The whole sequence state, owned by the caller. Sequences 0 .. sequenceCount - 1 are in use;
// slots beyond keep old values that mean nothing. actionTable row i, slot k holds the sequence
// number counted from 1 for angle k of action i, 0 for an empty angle; rows at and beyond
// actionCount are empty. actionNames[i] names row i and has actionCount entries.
struct SequenceSet {
    std::array<SequenceRect, kMaxSequences> sequences{};
    std::int32_t sequenceCount = 0;
    std::array<std::array<std::int32_t, kAngles>, kMaxActions> actionTable{};
    std::int32_t actionCount = 0;
    std::vector<std::string> actionNames;

    bool operator==(const SequenceSet&) const = default;
};

// What opening a file or a new document does: no sequences, no actions, the table and the
// names emptied. The slots keep their old values.
void ClearSequenceSet(SequenceSet& set);

// Adds an action with an empty row, named kActionNames[index] for the first six and
// "action %d" after them. Returns its row, or nothing when all kMaxActions rows are in use.
std::optional<std::int32_t> AppendAction(SequenceSet& set);

// Swaps actions i and j, their rows and their names. Returns false, changing nothing, unless
// both are actions in use.
bool SwapActions(SequenceSet& set, std::int32_t i, std::int32_t j);

}  // namespace zra
