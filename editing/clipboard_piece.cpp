/*
 * Converts between the document's index pieces and pictures as the clipboard carries them.
 * Outgoing, the piece's indices go either into an 8-bit picture whose colour table is the palette
 * with the top byte of each word cleared, or through the palette into 24-bit colours. Incoming
 * pictures are built by MatchPixels from a per-pixel callback. That callback returns the picture's
 * own indices when its colour table agrees with the palette; otherwise a ColourMatcher maps each
 * colour to a palette entry and counts the pixels with no exact match. PasteStatus turns that
 * count into the status text.
 */
#include "editing/clipboard_piece.h"

#include <array>
#include <functional>
#include <unordered_map>

#include "image/gif_file.h"
#include "platform/format.h"

namespace zra {

namespace {

// The top byte of a palette word is masked off on both sides of every comparison, so two words
// that differ only there count as the same colour.
constexpr std::uint32_t kColourBits = 0xFFFFFF;

// Matches colours to the palette's entries 0..254, each distinct colour once.
class ColourMatcher {
public:
    // The table has 255 slots, so palette entry 255 is never copied in and can never be chosen.
    explicit ColourMatcher(const Palette& palette) {
        for (std::size_t k = 0; k < table_.size(); ++k) table_[k] = palette[k] & kColourBits;
    }
    // NearestColour runs at most once per distinct colour; its answer is cached in found_. inexact
    // grows per pixel, not per colour: 1000 pixels of one off-palette colour call NearestColour
    // once but add 1000.
    std::uint8_t Index(std::uint32_t colour, std::int64_t& inexact) {
        colour &= kColourBits;
        // Pictures run in one colour for long stretches: the colour before is kept at hand.
        if (!known_ || colour != last_) {
            // try_emplace inserts a placeholder only for a new colour; added says the nearest
            // entry still has to be found.
            auto [at, added] = found_.try_emplace(colour, 0);
            if (added) at->second = static_cast<std::uint8_t>(NearestColour(colour, table_));
            known_ = true;
            last_ = colour;
            lastIndex_ = at->second;
        }
        // Both sides are masked (table_ at construction, colour on entry), so only a genuine
        // colour difference counts as inexact.
        if (table_[lastIndex_] != colour) ++inexact;
        return lastIndex_;
    }

private:
    std::array<std::uint32_t, 255> table_{};
    std::unordered_map<std::uint32_t, std::uint8_t> found_;
    // Without known_, a first colour 0 would be taken for a repeat of last_, which starts at 0,
    // and skip the lookup.
    bool known_ = false;
    std::uint32_t last_ = 0;
    std::uint8_t lastIndex_ = 0;
};

// A piece of the picture's size whose pixel k is index(k).
PastedPiece MatchPixels(std::int32_t width, std::int32_t height,
                        const std::function<std::uint8_t(std::size_t)>& index) {
    PastedPiece out;
    out.piece.width = width;
    out.piece.height = height;
    // The size is computed in size_t, so width times height cannot overflow int32.
    out.piece.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Pixels are asked for in row-major order, which keeps equal neighbours consecutive for
    // ColourMatcher's run cache.
    for (std::size_t k = 0; k < out.piece.pixels.size(); ++k) out.piece.pixels[k] = index(k);
    return out;
}

}  // namespace

// Indices are copied unchanged, so a program that keeps indices hands back the same ones.
Bitmap8 PieceAsIndexedPicture(const IndexPiece& piece, const Palette& palette) {
    Bitmap8 picture(piece.width, piece.height);
    BitmapPalette table{};
    for (std::size_t k = 0; k < table.size(); ++k) table[k] = palette[k] & kColourBits;
    picture.SetPalette(table);
    for (std::int32_t y = 0; y < piece.height; ++y) {
        const auto row = picture.row(y);
        for (std::int32_t x = 0; x < piece.width; ++x) row[static_cast<std::size_t>(x)] = piece.At(x, y);
    }
    return picture;
}

Bitmap24 PieceAsPicture(const IndexPiece& piece, const Palette& palette) {
    Bitmap24 picture(piece.width, piece.height);
    for (std::int32_t y = 0; y < piece.height; ++y) {
        for (std::int32_t x = 0; x < piece.width; ++x) picture.SetPixel(x, y, palette[piece.At(x, y)]);
    }
    return picture;
}

// Indices are kept only if every entry the picture's table defines matches the palette's entry of
// that index and every pixel uses a defined entry. Example: 16 matching entries with all pixels
// below 16 keep the indices; one pixel of 20 forces colour matching.
PastedPiece PieceFromIndexedPicture(const Bitmap8& picture, const Palette& palette) {
    BitmapPalette table{};
    const int entries = picture.GetPalette(table);
    const std::span<const std::uint8_t> pixels = picture.pixels();
    bool same = true;
    for (int k = 0; k < entries && same; ++k) {
        same =
            (table[static_cast<std::size_t>(k)] & kColourBits) == (palette[static_cast<std::size_t>(k)] & kColourBits);
    }
    // A pixel at or beyond entries names a colour the picture's table does not define, so its
    // index cannot be kept.
    for (std::size_t k = 0; k < pixels.size() && same; ++k) same = pixels[k] < entries;
    if (same) {
        // inexact stays 0 here, as the header promises for kept indices.
        PastedPiece out = MatchPixels(picture.width(), picture.height(), [&](std::size_t k) { return pixels[k]; });
        out.indicesKept = true;
        return out;
    }
    ColourMatcher matcher(palette);
    std::int64_t inexact = 0;
    PastedPiece out = MatchPixels(picture.width(), picture.height(),
                                  [&](std::size_t k) { return matcher.Index(table[pixels[k]], inexact); });
    out.inexact = inexact;
    return out;
}

PastedPiece PieceFromPicture(const Bitmap24& picture, std::span<const std::uint8_t> transparent,
                             const Palette& palette) {
    ColourMatcher matcher(palette);
    std::int64_t inexact = 0;
    const std::size_t width = static_cast<std::size_t>(picture.width());
    // The mask is used only when it has exactly one byte per pixel; an empty mask or one of any
    // other size is ignored.
    const bool clearKnown = transparent.size() == width * static_cast<std::size_t>(picture.height());
    PastedPiece out = MatchPixels(picture.width(), picture.height(), [&](std::size_t k) -> std::uint8_t {
        // Transparent pixels bypass the matcher, so they are neither matched nor counted as
        // inexact.
        if (clearKnown && transparent[k] != 0) return 0;
        const std::uint8_t* p = picture.data() + 3 * k;  // blue, green, red
        // Red goes in the low byte and blue in the high byte: stored bytes (blue 0x10, green 0x20,
        // red 0x30) give 0x102030.
        return matcher.Index(std::uint32_t{p[2]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16), inexact);
    });
    out.inexact = inexact;
    return out;
}

std::string PasteStatus(const PastedPiece& pasted) {
    std::string text = StrPrintf("Pasted %d x %d pixels", pasted.piece.width, pasted.piece.height);
    // The second clause appears only when some pixel was inexact, e.g. "Pasted 16 x 8 pixels: 5 of
    // them had ...".
    if (pasted.inexact > 0) {
        text += StrPrintf(": %lld of them had no exact colour in the palette and took the nearest",
                          static_cast<long long>(pasted.inexact));
    }
    return text;
}

}  // namespace zra
