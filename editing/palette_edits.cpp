/*
 * Carries out palette edits that can move pixel indices: swapping, moving, sorting and merging
 * entries, and loading a palette. Each builds an index map and a palette and hands them to
 * RemapEdit, whose PaletteRemapCommand applies them to the document on construction and keeps what
 * undo needs. Where several used indices map to one, the command stores a small rank per pixel,
 * bit-packed by RankWriter and read back in pixel order by RankReader, telling which one it was.
 * Status text and colour-collision warnings are composed here too.
 */
#include "editing/palette_edits.h"

#include <algorithm>
#include <bit>

#include "platform/error.h"
#include "platform/format.h"
#include "sprite/color.h"

namespace zra {

namespace {

// Ranks of a few bits each, packed into 64-bit words in pixel order.
class RankWriter {
public:
    RankWriter(std::vector<std::uint64_t>& words, int bits) : words_(words), bits_(bits) {}
    void Put(std::uint64_t rank) {
        // Ranks fill each word from its low bits. A rank crossing a word boundary leaves its high
        // bits for the next word: with 3 bits and fill_ at 63, bit 0 ends the word, fill_ becomes
        // 66 then 2, and the next word starts as rank >> 1.
        word_ |= rank << fill_;
        fill_ += bits_;
        if (fill_ >= 64) {
            words_.push_back(word_);
            fill_ -= 64;
            word_ = fill_ > 0 ? rank >> (bits_ - fill_) : 0;
        }
    }
    void Finish() {
        if (fill_ > 0) words_.push_back(word_);
    }

private:
    std::vector<std::uint64_t>& words_;
    int bits_;
    std::uint64_t word_ = 0;
    int fill_ = 0;
};

class RankReader {
public:
    RankReader(const std::vector<std::uint64_t>& words, int bits)
        : words_(words), bits_(bits), mask_((std::uint64_t{1} << bits) - 1) {}
    std::uint64_t Get() {
        // The mirror of Put: a 3-bit rank that began at bit 63 takes its top two bits from the
        // next word's low bits shifted up by one, and the mask drops bits beyond the rank.
        std::uint64_t rank = Word(next_) >> used_;
        used_ += bits_;
        if (used_ >= 64) {
            ++next_;
            used_ -= 64;
            if (used_ > 0) rank |= Word(next_) << (bits_ - used_);
        }
        return rank & mask_;
    }

private:
    // A stream cut short (it cannot be, as undo follows the remap) reads as rank 0.
    std::uint64_t Word(std::size_t k) const { return k < words_.size() ? words_[k] : 0; }

    const std::vector<std::uint64_t>& words_;
    int bits_;
    std::uint64_t mask_;
    std::size_t next_ = 0;
    int used_ = 0;
};

PaletteUsage EveryIndexUsed() {
    PaletteUsage usage;
    // Every index counted as used, so each gets a place in the remap whether or not pixels use it.
    usage.fill(1);
    return usage;
}

std::uint64_t Recoloured(const Palette& before, const Palette& after, const IndexMap& map, const PaletteUsage& usage) {
    std::uint64_t pixels = 0;
    for (std::size_t u = 0; u < 256; ++u) {
        // A pixel of index u shows after[map[u]] once remapped; its count is added when that
        // differs from the before[u] it showed.
        if (!SameColour(before[u], after[map[u]])) pixels += usage[u];
    }
    return pixels;
}

// The edit of map and palette on doc, or nothing when neither changes anything.
PaletteEdit RemapEdit(SpriteDocument& doc, const IndexMap& map, const Palette& palette, bool paletteValid,
                  const PaletteUsage& usage) {
    PaletteEdit edit;
    bool pixelsMove = false;
    // Only a used index that changes moves pixels; a palette change alone still makes a command.
    for (std::size_t u = 0; u < 256; ++u) pixelsMove = pixelsMove || (map[u] != u && usage[u] > 0);
    if (!pixelsMove && palette == doc.palette) return edit;
    // Copied before the command is built, because its constructor writes the new palette into doc.
    const Palette before = doc.palette;
    edit.pixelsRecoloured = Recoloured(before, palette, map, usage);
    // edit.map takes the map only when pixels move, and the command is built from edit.map, not
    // from map.
    if (pixelsMove) edit.map = map;
    edit.command = std::make_unique<PaletteRemapCommand>(doc, edit.map, palette, paletteValid, usage);
    return edit;
}

void AddStatus(std::string& status, const std::string& more) {
    if (more.empty()) return;
    if (!status.empty()) status += ". ";
    status += more;
}

std::string RecolouredText(std::uint64_t pixels) {
    return pixels == 1 ? std::string("1 pixel changed colour")
                       : StrPrintf("%llu pixels changed colour", static_cast<unsigned long long>(pixels));
}

const char* SortKeyName(PaletteSortKey key) {
    switch (key) {
        case PaletteSortKey::Usage: return "usage";
        case PaletteSortKey::Luminance: return "luminance";
        case PaletteSortKey::Hue: return "hue";
    }
    return "";
}

}  // namespace

// Applies the edit to doc at once, palette first, then pixels. pixels_ is the byte count of all
// frames; Remap and Restore do nothing once that count differs.
PaletteRemapCommand::PaletteRemapCommand(SpriteDocument& doc, const IndexMap& map, const Palette& palette,
                                         bool paletteValid, const PaletteUsage& usage)
    : map_(map),
      pixels_(doc.frames.bytes.size()),
      before_(doc.palette),
      after_(palette),
      validBefore_(doc.paletteValid),
      validAfter_(paletteValid) {
    identity_ = map == IdentityMap();
    // The used indices that went to each new index, in order.
    std::array<std::uint8_t, 256> count{};
    // count[v] is how many used indices map to v; preimages_ groups them by v from
    // preimageStart_[v]. start is 16-bit because the sum can reach 256.
    for (std::size_t u = 0; u < 256; ++u) {
        if (usage[u] > 0) ++count[map[u]];
    }
    std::uint16_t start = 0;
    int most = 0;
    for (std::size_t v = 0; v < 256; ++v) {
        preimageStart_[v] = start;
        start = static_cast<std::uint16_t>(start + count[v]);
        // A target reached from several used indices is ambiguous: its pixels alone cannot tell
        // undo where they came from. inverse_ starts as identity, so unused targets restore to
        // themselves.
        ambiguous_[v] = count[v] > 1;
        most = std::max<int>(most, count[v]);
        inverse_[v] = static_cast<std::uint8_t>(v);
    }
    std::array<std::uint8_t, 256> rankOf{};
    std::array<std::uint8_t, 256> placed{};
    std::uint64_t ambiguousPixels = 0;
    for (std::size_t u = 0; u < 256; ++u) {
        if (usage[u] == 0) continue;
        const std::uint8_t v = map[u];
        // rankOf[u] is u's place among used indices sharing its target, counted up from the
        // lowest; for an unambiguous target inverse_ ends as its one source.
        rankOf[u] = placed[v]++;
        preimages_[preimageStart_[v] + rankOf[u]] = static_cast<std::uint8_t>(u);
        inverse_[v] = static_cast<std::uint8_t>(u);
        if (ambiguous_[v]) ambiguousPixels += usage[u];
    }
    // Bits for ranks up to most - 1: most 2 gives 1 bit, 3 or 4 give 2, 5 gives 3; 0 when no
    // target is ambiguous.
    rankBits_ = most > 1 ? std::bit_width(static_cast<unsigned>(most - 1)) : 0;

    doc.palette = after_;
    doc.paletteValid = validAfter_;
    if (identity_) return;
    std::uint8_t* p = doc.frames.bytes.data();
    if (rankBits_ == 0) {
        for (std::size_t k = 0; k < pixels_; ++k) p[k] = map_[p[k]];
        return;
    }
    // Ranks are written only for pixels whose target is ambiguous, in pixel order.
    ranks_.reserve(static_cast<std::size_t>((ambiguousPixels * static_cast<std::uint64_t>(rankBits_) + 63) / 64));
    RankWriter writer(ranks_, rankBits_);
    for (std::size_t k = 0; k < pixels_; ++k) {
        const std::uint8_t u = p[k];
        const std::uint8_t v = map_[u];
        if (ambiguous_[v]) writer.Put(rankOf[u]);
        p[k] = v;
    }
    writer.Finish();
}

void PaletteRemapCommand::Remap(SpriteDocument& doc) const {
    // Redo needs only the forward map; the ranks stay as the constructor wrote them.
    if (identity_ || doc.frames.bytes.size() != pixels_) return;
    std::uint8_t* p = doc.frames.bytes.data();
    for (std::size_t k = 0; k < pixels_; ++k) p[k] = map_[p[k]];
}

void PaletteRemapCommand::Restore(SpriteDocument& doc) const {
    if (identity_ || doc.frames.bytes.size() != pixels_) return;
    std::uint8_t* p = doc.frames.bytes.data();
    if (rankBits_ == 0) {
        for (std::size_t k = 0; k < pixels_; ++k) p[k] = inverse_[p[k]];
        return;
    }
    // Reads a rank only where the target is ambiguous, so pixels are visited as the writer visited
    // them. Merging 9 into 5 with both used gives ranks 0 and 1 in one bit, and a pixel of 5
    // reading 1 goes back to 9. & 0xFF keeps the index below 256.
    RankReader reader(ranks_, rankBits_);
    for (std::size_t k = 0; k < pixels_; ++k) {
        const std::uint8_t v = p[k];
        p[k] = ambiguous_[v] ? preimages_[(preimageStart_[v] + reader.Get()) & 0xFF] : inverse_[v];
    }
}

void PaletteRemapCommand::Apply(EditModel& model, bool undo) const {
    SpriteDocument& doc = model.document;
    if (undo) {
        Restore(doc);
    } else {
        Remap(doc);
    }
    doc.palette = undo ? before_ : after_;
    doc.paletteValid = undo ? validBefore_ : validAfter_;
}

Notice PaletteRemapCommand::Changed() const {
    // Otherwise any frame's pixels may have changed, so no frame or area is named.
    return identity_ ? Notice{Notice::kPalette} : Notice{Notice::kPixels | Notice::kPalette, -1, -1, {}};
}

PaletteEdit SwapEntries(SpriteDocument& doc, std::int32_t a, std::int32_t b) {
    const IndexMap map = SwapMap(a, b);
    // Equal entries give an empty edit: no command and no status.
    if (a == b) return {};
    PaletteEdit edit = RemapEdit(doc, map, Reordered(doc.palette, map), doc.paletteValid, EveryIndexUsed());
    edit.status = StrPrintf("Entries %d and %d swapped, their pixels with them", a, b);
    return edit;
}

PaletteEdit MoveEntry(SpriteDocument& doc, std::int32_t from, std::int32_t to) {
    const IndexMap map = MoveMap(from, to);
    if (from == to) return {};
    PaletteEdit edit = RemapEdit(doc, map, Reordered(doc.palette, map), doc.paletteValid, EveryIndexUsed());
    edit.status = StrPrintf("Entry %d moved to %d, its pixels with it", from, to);
    return edit;
}

PaletteEdit SortEntries(SpriteDocument& doc, PaletteSortKey key) {
    // Pixel counts are needed only to sort by usage; the remap itself treats every index as used.
    const PaletteUsage usage = key == PaletteSortKey::Usage ? CountUsage(doc) : EveryIndexUsed();
    const IndexMap map = SortMap(doc.palette, usage, key);
    PaletteEdit edit = RemapEdit(doc, map, Reordered(doc.palette, map), doc.paletteValid, EveryIndexUsed());
    edit.status = edit.command ? StrPrintf("Entries 1 to 254 sorted by %s", SortKeyName(key))
                               : StrPrintf("Entries 1 to 254 are sorted by %s already", SortKeyName(key));
    return edit;
}

PaletteEdit MergeEntries(SpriteDocument& doc, std::int32_t a, std::int32_t b) {
    if (!IsColourEntry(a) || !IsColourEntry(b)) {
        throw PlatformError(StrPrintf("Entries %d and %d cannot be merged: only entries 1 to 254 are", a, b));
    }
    if (a == b) throw PlatformError(StrPrintf("Entry %d cannot be merged into itself", a));
    // Real usage: an entry b with no pixels yields no command, and with both used a becomes
    // ambiguous, so ranks are stored.
    const PaletteUsage usage = CountUsage(doc);
    IndexMap map = IdentityMap();
    // Only b is redirected, to a; the palette stays, so b's pixels take a's colour.
    map[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(a);
    PaletteEdit edit = RemapEdit(doc, map, doc.palette, doc.paletteValid, usage);
    if (!edit.command) {
        edit.status = StrPrintf("Entry %d has no pixels to merge into %d", b, a);
        return edit;
    }
    const std::uint64_t moved = usage[static_cast<std::size_t>(b)];
    edit.status = moved == 1 ? StrPrintf("Entry %d merged into %d: 1 pixel now uses %d", b, a, a)
                             : StrPrintf("Entry %d merged into %d: %llu pixels now use %d", b, a,
                                         static_cast<unsigned long long>(moved), a);
    if (edit.pixelsRecoloured > 0) AddStatus(edit.status, RecolouredText(edit.pixelsRecoloured));
    return edit;
}

PaletteEdit LoadPalette(SpriteDocument& doc, const PaletteColours& colours, PaletteLoadWay way) {
    Palette palette = doc.palette;
    // Only entries from kFirstColourEntry up to the last colour entry, and no further than the
    // colours given, are replaced, each cut to 24 bits and quantized to the document's colour
    // mode.
    const std::size_t count = std::min<std::size_t>(colours.size(), kLastColourEntry + 1);
    for (std::size_t k = kFirstColourEntry; k < count; ++k) {
        palette[k] = QuantizeColor(colours[k] & 0xFFFFFF, doc.colorMode);
    }
    const Palette before = doc.palette;
    const PaletteUsage usage = CountUsage(doc);
    // KeepColours remaps used indices by NearestColourMap; KeepIndices leaves pixels alone, so
    // their colours follow the new entries.
    const IndexMap map = way == PaletteLoadWay::KeepColours ? NearestColourMap(before, palette, usage) : IdentityMap();
    PaletteEdit edit = RemapEdit(doc, map, palette, true, usage);
    if (!edit.command) {
        edit.status = "The palette loaded is the palette there was";
        return edit;
    }
    if (way == PaletteLoadWay::KeepIndices) {
        int entries = 0;
        for (std::size_t k = 0; k < 256; ++k) entries += before[k] != palette[k] ? 1 : 0;
        edit.status =
            StrPrintf("Palette loaded, indices kept: %d %s changed", entries, entries == 1 ? "entry" : "entries");
    } else {
        edit.status = "Palette loaded, colours kept";
    }
    AddStatus(edit.status, RecolouredText(edit.pixelsRecoloured));
    edit.newCollisions = NewCollisions(before, palette, doc.colorMode);
    if (!edit.newCollisions.empty()) {
        AddStatus(edit.status, "Now one 16-bit colour in the file: " + DescribeCollisions(edit.newCollisions));
    }
    return edit;
}

std::string CollisionStatus(const Palette& before, const Palette& after, std::uint16_t colorMode) {
    const std::vector<CollisionGroup> groups = NewCollisions(before, after, colorMode);
    return groups.empty() ? std::string() : "Now one 16-bit colour in the file: " + DescribeCollisions(groups);
}

std::string SaveCollisionWarning::Check(const SpriteDocument& doc) {
    std::vector<CollisionGroup> groups = UsedCollisions(doc.palette, doc.colorMode, CountUsage(doc));
    // Warns once per set of groups: the set last warned about gives no text, and an empty set is
    // stored so a later set warns again.
    if (groups == warned_) return {};
    warned_ = std::move(groups);
    if (warned_.empty()) return {};
    return "Pixels use entries that the file holds as one 16-bit colour, so their pixels will look alike once "
           "saved: " + DescribeCollisions(warned_);
}

}  // namespace zra
