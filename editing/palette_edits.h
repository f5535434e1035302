#pragma once
// The palette edits that move pixels with them, each one undo step: loading a palette (keeping
// the indices or the colours), swapping and moving entries, sorting, and merging one entry into
// another. Each function changes the document and returns the command that holds the change (to
// be recorded in the history) with what the status line says about it.
//
// Swaps, moves and sorts remap every pixel of every frame with its entry, so each frame shows what
// it showed before. A merge leaves entry b unused and its pixels showing a's colour: the picture
// changes only where the two colours differ (it does not when the two pack to one word and the
// file is what counts). Entries 0 and 255 keep their places and colours throughout (see
// sprite/palette_order.h); a palette file sets entries 1 to 254 only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editing/commands.h"
#include "sprite/palette_collisions.h"
#include "sprite/palette_file.h"
#include "sprite/palette_order.h"
#include "sprite/palette_usage.h"

namespace zra {

// Every pixel remapped through an index map, with the palette and its paletteValid flag before and
// after. Its undo gives back the exact bytes. Storage: the map and the two palettes, and for the
// pixels of an index that several used indices were mapped to (a merge, a nearest-colour load)
// which of them each was, in as few bits as that takes (1 bit a pixel for a merge); a permutation
// stores no pixel at all. A nearest-colour load onto a few colours can take up to 8 bits a pixel;
// the history drops a command larger than its budget, and the change then stays without an undo.
class PaletteRemapCommand final : public Command {
public:
    // Remaps doc's pixels through map and gives it palette and paletteValid: the change is made
    // here. usage is doc's usage before (CountUsage).
    PaletteRemapCommand(SpriteDocument& doc, const IndexMap& map, const Palette& palette, bool paletteValid,
                        const PaletteUsage& usage);
    void Apply(EditModel& model, bool undo) const override;
    StepPlace Place() const override { return {StepPlace::Kind::Palette, -1, -1}; }
    std::size_t Bytes() const override { return sizeof(*this) + ranks_.capacity() * sizeof(std::uint64_t); }
    Notice Changed() const override;
    // Bits kept for each pixel whose index several used indices went to: 0 for a permutation.
    int RankBits() const { return rankBits_; }

private:
    void Remap(SpriteDocument& doc) const;
    void Restore(SpriteDocument& doc) const;

    IndexMap map_;
    bool identity_ = true;
    // For each new index: the old index when only one used index went to it; else its preimages
    // start at preimageStart_ in preimages_ and each of its pixels has a rank in ranks_.
    IndexMap inverse_{};
    std::array<bool, 256> ambiguous_{};
    std::array<std::uint16_t, 256> preimageStart_{};
    std::array<std::uint8_t, 256> preimages_{};
    int rankBits_ = 0;
    std::vector<std::uint64_t> ranks_;
    std::size_t pixels_ = 0;
    Palette before_;
    Palette after_;
    bool validBefore_;
    bool validAfter_;
};

// What a palette edit did: its command (null when nothing changed) and what the status line says.
struct PaletteEdit {
    std::unique_ptr<Command> command;
    // Where each index's pixels went (identity when no pixel moved): for what the windows keep
    // by index, such as the pen.
    IndexMap map = IdentityMap();
    // Pixels that show another colour than before.
    std::uint64_t pixelsRecoloured = 0;
    // Entries that now share a 16-bit word with another they did not share one with.
    std::vector<CollisionGroup> newCollisions;
    std::string status;
};

PaletteEdit SwapEntries(SpriteDocument& doc, std::int32_t a, std::int32_t b);
PaletteEdit MoveEntry(SpriteDocument& doc, std::int32_t from, std::int32_t to);
PaletteEdit SortEntries(SpriteDocument& doc, PaletteSortKey key);
// Entry b's pixels become a; b keeps its colour and is left unused.
PaletteEdit MergeEntries(SpriteDocument& doc, std::int32_t a, std::int32_t b);

enum class PaletteLoadWay {
    KeepIndices,  // the entries change, the pixels keep their indices
    KeepColours,  // each pixel goes to the new palette's entry nearest its colour
};

// Colour k of a palette file becomes entry k, for k 1 to 254, cut to the document's colour mode;
// entries the file does not have, 0 and 255 stay. A load that changes anything leaves the palette
// counted as set (paletteValid), so that a later frame import keeps it; one that changes nothing
// makes no command and leaves the flag alone.
PaletteEdit LoadPalette(SpriteDocument& doc, const PaletteColours& colours, PaletteLoadWay way);

// The status line's word after any palette change (a colour edit, a gamma correction): which
// entries now pack to one word; empty when none newly do.
std::string CollisionStatus(const Palette& before, const Palette& after, std::uint16_t colorMode);

// The one warning before a save when pixels use two entries of one word: the text to show, or
// empty when there is no such pair or the same pairs were warned about already.
class SaveCollisionWarning {
public:
    std::string Check(const SpriteDocument& doc);
    // A new document: its collisions are warned about afresh.
    void Forget() { warned_.clear(); }

private:
    std::vector<CollisionGroup> warned_;
};

}  // namespace zra
