#pragma once
// New orders of the palette and maps of pixel indices, as pure functions of palettes: the pixels
// are remapped by editing/palette_edits.h.
//
// Entries 0 and 255 never move and no other entry moves onto them: index 0 is the transparent
// index of every frame (the line codec's skip runs), and entry 255 is the file's colour-mode word,
// whose colour cannot be stored. So swaps, moves and sorts work on entries 1 to 254, and a
// nearest-colour map neither sends a pixel to 0 or 255 nor changes pixels of 0 or 255.

#include <array>
#include <cstdint>

#include "sprite/document.h"
#include "sprite/palette_usage.h"

namespace zra {

inline constexpr std::int32_t kFirstColourEntry = 1;
inline constexpr std::int32_t kLastColourEntry = 254;

// Whether entry k may be reordered, merged or loaded from a palette file: 1 to 254.
bool IsColourEntry(std::int32_t k);

// For each old index its new index: pixel u becomes map[u].
using IndexMap = std::array<std::uint8_t, 256>;

IndexMap IdentityMap();

// a and b trade places. Throws for an entry that is not 1-254.
IndexMap SwapMap(std::int32_t a, std::int32_t b);

// Entry `from` goes to place `to`, the entries between shift one place towards `from`. Throws for
// an entry that is not 1-254.
IndexMap MoveMap(std::int32_t from, std::int32_t to);

// Entries 1-254 sorted, ties kept in their order:
//   Usage      most pixels first, so the unused entries end up last;
//   Luminance  darkest first (0.299 R + 0.587 G + 0.114 B);
//   Hue        greys first by luminance, then by hue from red through yellow, green, blue and
//              magenta, equal hues by luminance.
enum class PaletteSortKey { Usage, Luminance, Hue };
IndexMap SortMap(const Palette& palette, const PaletteUsage& usage, PaletteSortKey key);

// The palette whose entry map[u] is entry u of palette, for a map that is a permutation.
Palette Reordered(const Palette& palette, const IndexMap& map);

// For each index that pixels use (usage), the entry 1-254 of `now` nearest in colour (squared
// distance of red, green and blue) to its colour in `before`: itself on a tie, else the lowest.
// Unused indices, 0 and 255 map to themselves.
IndexMap NearestColourMap(const Palette& before, const Palette& now, const PaletteUsage& usage);

// Whether two entries show the same colour (red, green and blue; the flags byte aside).
inline bool SameColour(std::uint32_t a, std::uint32_t b) { return ((a ^ b) & 0xFFFFFF) == 0; }

}  // namespace zra
