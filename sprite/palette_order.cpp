/*
 * Builds index maps that reorder palette entries 1 to 254: swaps, moves, sorts, and a
 * nearest-colour map for after a palette change. Each map starts as the identity, so entries 0 and
 * 255 and every untouched entry keep their index. A map gives each old index its new one.
 * Reordered puts entry u at map[u], so the same permutation applied to pixels and palette leaves
 * every pixel its colour.
 */
#include "sprite/palette_order.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/error.h"
#include "platform/format.h"

namespace zra {

namespace {

void CheckColourEntry(std::int32_t k) {
    if (!IsColourEntry(k)) {
        throw PlatformError(StrPrintf("Entry %d keeps its place: only entries 1 to 254 are reordered", k));
    }
}

int Red(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
int Green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

// 1000 times 0.299 R + 0.587 G + 0.114 B, in integers so that ties are exact.
int Luminance(std::uint32_t c) { return 299 * Red(c) + 587 * Green(c) + 114 * Blue(c); }

// The hue in 1/1000 degrees from 0 to under 360000, or -1 for a grey; integer arithmetic, so that
// equal colours give equal hues whatever the compiler.
std::int64_t Hue(std::uint32_t c) {
    // Example: 255,128,0 has red highest and span 255, so sixths is 128 and the hue is 128 * 60000
    // / 255 = 30117, about 30 degrees.
    const int r = Red(c), g = Green(c), b = Blue(c);
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    const std::int64_t span = high - low;
    if (span == 0) return -1;
    std::int64_t sixths;  // hue in units of 60000 / span
    if (high == r) {
        sixths = g - b;
        // With red highest and blue above green the hue is negative. Adding a full circle, 6 *
        // span (360000 after scaling), keeps it from 0 to under 360000.
        if (sixths < 0) sixths += 6 * span;
    } else if (high == g) {
        // With green highest this lands from span to 3 span, 60 to 180 degrees; blue highest gives
        // 180 to 300.
        sixths = b - r + 2 * span;
    } else {
        sixths = r - g + 4 * span;
    }
    return sixths * 60000 / span;
}

}  // namespace

bool IsColourEntry(std::int32_t k) { return k >= kFirstColourEntry && k <= kLastColourEntry; }

IndexMap IdentityMap() {
    IndexMap map{};
    std::iota(map.begin(), map.end(), std::uint8_t{0});
    return map;
}

IndexMap SwapMap(std::int32_t a, std::int32_t b) {
    CheckColourEntry(a);
    CheckColourEntry(b);
    IndexMap map = IdentityMap();
    std::swap(map[static_cast<std::size_t>(a)], map[static_cast<std::size_t>(b)]);
    return map;
}

IndexMap MoveMap(std::int32_t from, std::int32_t to) {
    CheckColourEntry(from);
    CheckColourEntry(to);
    IndexMap map = IdentityMap();
    // The entries between shift one place towards `from`.
    const std::int32_t step = from < to ? -1 : 1;
    // The loop also writes map[from], which can be 0 or 255 at the ends, but the next statement
    // overwrites it. Example: from 2, to 5 gives map 3→2, 4→3, 5→4, 2→5.
    for (std::int32_t k = std::min(from, to); k <= std::max(from, to); ++k) {
        map[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + step);
    }
    map[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(to);
    return map;
}

IndexMap SortMap(const Palette& palette, const PaletteUsage& usage, PaletteSortKey key) {
    std::vector<std::size_t> order(kLastColourEntry - kFirstColourEntry + 1);
    std::iota(order.begin(), order.end(), std::size_t{kFirstColourEntry});
    // Stable sorting makes equal keys keep their ascending index order.
    const auto before = [&](std::size_t a, std::size_t b) {
        switch (key) {
            case PaletteSortKey::Usage: return usage[a] > usage[b];
            case PaletteSortKey::Luminance: return Luminance(palette[a]) < Luminance(palette[b]);
            case PaletteSortKey::Hue: {
                const std::int64_t ha = Hue(palette[a]);
                const std::int64_t hb = Hue(palette[b]);
                if (ha != hb) return ha < hb;
                return Luminance(palette[a]) < Luminance(palette[b]);
            }
        }
        return false;
    };
    std::stable_sort(order.begin(), order.end(), before);
    IndexMap map = IdentityMap();
    for (std::size_t place = 0; place < order.size(); ++place) {
        // order[place] is the old index that ends at position place; place 0 is entry 1.
        map[order[place]] = static_cast<std::uint8_t>(place + kFirstColourEntry);
    }
    return map;
}

Palette Reordered(const Palette& palette, const IndexMap& map) {
    Palette out = palette;
    for (std::size_t u = 0; u < palette.size(); ++u) out[map[u]] = palette[u];
    return out;
}

IndexMap NearestColourMap(const Palette& before, const Palette& now, const PaletteUsage& usage) {
    IndexMap map = IdentityMap();
    for (std::int32_t u = kFirstColourEntry; u <= kLastColourEntry; ++u) {
        // An unused index keeps its identity entry, so it never costs a search.
        if (usage[static_cast<std::size_t>(u)] == 0) continue;
        const std::uint32_t wanted = before[static_cast<std::size_t>(u)];
        const auto distance = [&](std::int32_t v) {
            const std::uint32_t c = now[static_cast<std::size_t>(v)];
            const int dr = Red(c) - Red(wanted), dg = Green(c) - Green(wanted), db = Blue(c) - Blue(wanted);
            // At most 3 * 255 * 255 = 195075, so an int holds it.
            return dr * dr + dg * dg + db * db;
        };
        // Starting from u and replacing only on a strictly smaller distance keeps u on a tie.
        // Otherwise the lowest nearer entry wins; a distance of 0 ends the search.
        std::int32_t best = u;
        int bestDistance = distance(u);
        for (std::int32_t v = kFirstColourEntry; v <= kLastColourEntry && bestDistance > 0; ++v) {
            const int d = distance(v);
            if (d < bestDistance) {
                best = v;
                bestDistance = d;
            }
        }
        map[static_cast<std::size_t>(u)] = static_cast<std::uint8_t>(best);
    }
    return map;
}

}  // namespace zra
