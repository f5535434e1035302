// Pieces as the clipboard carries them: out as an indexed picture with the palette and as colours,
// in with their indices kept when the colour table is the palette, else matched colour by colour
// with the pixels that had no exact match counted.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editing/clipboard_piece.h"

namespace zra {
namespace {

// Every entry a colour of its own (red is the index), with flags bytes that must not count.
Palette TestPalette() {
    Palette p{};
    for (std::uint32_t k = 0; k < 256; ++k) p[k] = k | ((255 - k) << 8) | (((k * 3) & 0xFF) << 16) | (k << 24);
    return p;
}

constexpr std::uint32_t kColourBits = 0xFFFFFF;

TEST(ClipboardPiece, AnIndexedPictureWithThePalettesColoursKeepsEveryIndex) {
    const Palette palette = TestPalette();
    const IndexPiece piece{4, 5, 3, 2, {0, 1, 200, 255, 17, 0}};
    const Bitmap8 indexed = PieceAsIndexedPicture(piece, palette);
    BitmapPalette table{};
    ASSERT_EQ(indexed.GetPalette(table), 256);
    for (std::size_t k = 0; k < 256; ++k) EXPECT_EQ(table[k], palette[k] & kColourBits);
    EXPECT_EQ(std::vector<std::uint8_t>(indexed.pixels().begin(), indexed.pixels().end()), piece.pixels);

    const PastedPiece back = PieceFromIndexedPicture(indexed, palette);
    EXPECT_TRUE(back.indicesKept);
    EXPECT_EQ(back.inexact, 0);
    EXPECT_EQ(back.piece.pixels, piece.pixels);
    EXPECT_EQ(back.piece.width, 3);
    EXPECT_EQ(back.piece.height, 2);

    const Bitmap24 colours = PieceAsPicture(piece, palette);
    EXPECT_EQ(colours.Pixel(2, 0), palette[200] & kColourBits);
    EXPECT_EQ(colours.Pixel(0, 1), palette[255] & kColourBits);
}

TEST(ClipboardPiece, AnotherColourTableIsMatchedColourByColour) {
    Palette palette = TestPalette();
    BitmapPalette table{};
    for (std::size_t k = 0; k < 256; ++k) table[k] = palette[k] & kColourBits;
    table[1] = palette[6] & kColourBits;               // exact, at another index
    table[2] = (palette[6] & kColourBits) ^ 0x010000;  // one step of blue off
    table[3] = palette[255] & kColourBits;             // 255 is never matched
    Bitmap8 picture(4, 1);
    picture.SetPalette(table);
    const std::vector<std::uint8_t> indices{1, 2, 3, 9};
    std::copy(indices.begin(), indices.end(), picture.row(0).begin());
    const PastedPiece pasted = PieceFromIndexedPicture(picture, palette);
    EXPECT_FALSE(pasted.indicesKept);
    EXPECT_EQ(pasted.piece.pixels, (std::vector<std::uint8_t>{6, 6, 254, 9}));
    EXPECT_EQ(pasted.inexact, 2);
}

TEST(ClipboardPiece, ColoursTakeTheNearestEntryTheFirstOfEqualsAndTransparencyIndex0) {
    Palette palette = TestPalette();
    palette[40] = 0x000010;
    palette[41] = 0x000030;
    palette[100] = palette[3];
    struct Case {
        const char* what;
        std::uint32_t colour;
        bool transparent;
        std::uint8_t index;
        bool exact;
    };
    const std::vector<Case> cases{
        {"an exact colour", palette[10] & kColourBits, false, 10, true},
        {"a near colour", (palette[10] & kColourBits) ^ 0x000100, false, 10, false},
        {"half-way between two entries takes the first", 0x000020, false, 40, false},
        {"a colour twice in the palette takes the first", palette[3] & kColourBits, false, 3, true},
        {"the transparent index's colour", palette[0] & kColourBits, false, 0, true},
        {"entry 255's colour is not taken", palette[255] & kColourBits, false, 254, false},
        {"a transparent pixel is index 0 whatever its colour", palette[77] & kColourBits, true, 0, true},
    };
    Bitmap24 picture(static_cast<std::int32_t>(cases.size()), 1);
    std::vector<std::uint8_t> transparent;
    std::int64_t inexact = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        picture.SetPixel(static_cast<std::int32_t>(k), 0, cases[k].colour);
        transparent.push_back(cases[k].transparent ? 1 : 0);
        inexact += cases[k].exact ? 0 : 1;
    }
    const PastedPiece pasted = PieceFromPicture(picture, transparent, palette);
    for (std::size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(pasted.piece.pixels[k], cases[k].index) << cases[k].what;
    EXPECT_EQ(pasted.inexact, inexact);
    EXPECT_FALSE(pasted.indicesKept);
    EXPECT_EQ(PasteStatus(pasted),
              "Pasted 7 x 1 pixels: 3 of them had no exact colour in the palette and took the nearest");
    // Without a transparency mask every pixel is matched by its colour.
    EXPECT_EQ(PieceFromPicture(picture, {}, palette).piece.pixels.back(), 77);
    EXPECT_EQ(PasteStatus(PieceFromPicture(Bitmap24(2, 3), {}, palette)),
              "Pasted 2 x 3 pixels: 6 of them had no exact colour in the palette and took the nearest");
}

}  // namespace
}  // namespace zra
