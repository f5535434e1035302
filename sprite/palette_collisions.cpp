/*
 * Finds entries 1 to 254 whose colours pack to the same 16-bit word. Groups packs each entry and
 * sorts the (word, index) pairs, which puts equal words side by side with their indices ascending.
 * It then keeps the runs of two or more. The public functions filter these groups, mark them or
 * describe them.
 */
#include "sprite/palette_collisions.h"

#include <algorithm>

#include "platform/format.h"
#include "sprite/color.h"

namespace zra {

namespace {

constexpr std::size_t kFirstColour = 1;
constexpr std::size_t kLastColour = 254;
constexpr std::size_t kGroupsDescribed = 4;

// Entries 1-254 by their word; each group's entries ascending, groups by their first entry.
std::vector<CollisionGroup> Groups(const Palette& palette, std::uint16_t colorMode, const PaletteUsage* usage) {
    std::vector<std::pair<std::uint16_t, std::uint8_t>> words;
    for (std::size_t k = kFirstColour; k <= kLastColour; ++k) {
        // With usage given, entries that no pixel uses are left out, so a group holds only used
        // entries.
        if (usage && (*usage)[k] == 0) continue;
        words.emplace_back(PackColor(palette[k], colorMode), static_cast<std::uint8_t>(k));
    }
    // The pairs sort by word first, then by index.
    std::sort(words.begin(), words.end());
    std::vector<CollisionGroup> groups;
    for (std::size_t i = 0; i < words.size();) {
        std::size_t j = i + 1;
        while (j < words.size() && words[j].first == words[i].first) ++j;
        // A word held by a single entry is not a collision.
        if (j - i > 1) {
            CollisionGroup group;
            group.word = words[i].first;
            for (std::size_t k = i; k < j; ++k) group.entries.push_back(words[k].second);
            groups.push_back(std::move(group));
        }
        i = j;
    }
    // Each entry is in at most one group, so ordering by first entry gives each group its own
    // place.
    std::sort(groups.begin(), groups.end(),
              [](const CollisionGroup& a, const CollisionGroup& b) { return a.entries.front() < b.entries.front(); });
    return groups;
}

}  // namespace

std::vector<CollisionGroup> FindCollisions(const Palette& palette, std::uint16_t colorMode) {
    return Groups(palette, colorMode, nullptr);
}

std::array<bool, 256> CollisionMarks(const Palette& palette, std::uint16_t colorMode) {
    std::array<bool, 256> marks{};
    for (const CollisionGroup& group : FindCollisions(palette, colorMode)) {
        for (const std::uint8_t k : group.entries) marks[k] = true;
    }
    return marks;
}

std::vector<CollisionGroup> NewCollisions(const Palette& before, const Palette& after, std::uint16_t colorMode) {
    std::vector<CollisionGroup> found;
    for (CollisionGroup& group : FindCollisions(after, colorMode)) {
        bool fresh = false;
        // A group counts as new when any two of its members packed differently before. Example: 3
        // and 17 already shared a word and 40 now joins; 40 differs from 3, so the whole group {3,
        // 17, 40} is reported.
        for (std::size_t i = 0; i < group.entries.size() && !fresh; ++i) {
            for (std::size_t j = i + 1; j < group.entries.size() && !fresh; ++j) {
                fresh = PackColor(before[group.entries[i]], colorMode) !=
                        PackColor(before[group.entries[j]], colorMode);
            }
        }
        if (fresh) found.push_back(std::move(group));
    }
    return found;
}

std::vector<CollisionGroup> UsedCollisions(const Palette& palette, std::uint16_t colorMode, const PaletteUsage& usage) {
    return Groups(palette, colorMode, &usage);
}

std::string DescribeCollisions(const std::vector<CollisionGroup>& groups) {
    std::string text;
    for (std::size_t g = 0; g < groups.size() && g < kGroupsDescribed; ++g) {
        const std::vector<std::uint8_t>& entries = groups[g].entries;
        if (g > 0) text += "; ";
        text += "entries ";
        for (std::size_t k = 0; k < entries.size(); ++k) {
            // Gives "3, 17 and 40"; two entries give "3 and 17".
            if (k > 0) text += k + 1 == entries.size() ? " and " : ", ";
            text += std::to_string(entries[k]);
        }
        text += StrPrintf(" (word %04X)", groups[g].word);
    }
    // With six groups, the text ends in "; and 2 more".
    if (groups.size() > kGroupsDescribed) text += StrPrintf("; and %zu more", groups.size() - kGroupsDescribed);
    return text;
}

}  // namespace zra
