#pragma once
// Palette entries that a ZRA file cannot tell apart: entries whose colours pack to the same
// 16-bit word in the document's colour mode (PackColor). Two colours that differ on screen may be
// one in the file: red 8 and red 15 pack alike in every mode, green 0 and green 4 only in 0xFFDF
// and the 5-5-5 modes. Only entries 1 to 254 are colours of the file: entry 0 is written as 0
// for the transparent index and entry 255 is the mode word itself.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sprite/document.h"
#include "sprite/palette_usage.h"

namespace zra {

// Entries (two or more, ascending) that pack to word.
struct CollisionGroup {
    std::uint16_t word = 0;
    std::vector<std::uint8_t> entries;
    bool operator==(const CollisionGroup&) const = default;
};

// Every group of entries 1 to 254 that share a word, ordered by their first entry.
std::vector<CollisionGroup> FindCollisions(const Palette& palette, std::uint16_t colorMode);

// For the colour table: true for each entry that shares its word with another.
std::array<bool, 256> CollisionMarks(const Palette& palette, std::uint16_t colorMode);

// The groups of `after` that hold two entries which did not share a word in `before`: what a
// colour edit, a gamma correction or a palette load has made collide.
std::vector<CollisionGroup> NewCollisions(const Palette& before, const Palette& after, std::uint16_t colorMode);

// The groups in which pixels use two or more entries: after a save their pixels look alike. Each
// group keeps only its used entries.
std::vector<CollisionGroup> UsedCollisions(const Palette& palette, std::uint16_t colorMode, const PaletteUsage& usage);

// "entries 3 and 17 (word 0800)", groups joined by "; ", the first four of them and how many more.
std::string DescribeCollisions(const std::vector<CollisionGroup>& groups);

}  // namespace zra
