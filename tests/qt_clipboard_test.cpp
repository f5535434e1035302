// Pieces through the system clipboard (the offscreen platform's): an indexed piece comes back with
// every index and its place; what another program sees is an indexed PNG and an ordinary image;
// an image from another program is matched to the palette with its inexact pixels counted.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editing/clipboard_piece.h"
#include "qt/clipboard.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

Palette DistinctPalette() {
    Palette p{};
    for (std::uint32_t k = 0; k < 256; ++k) p[k] = k | ((255 - k) << 8) | (((k * 7) & 0xFF) << 16);
    return p;
}

QRgb Rgb(std::uint32_t colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

TEST(Clipboard, AnIndexedPieceComesBackWithEveryIndexAndItsPlace) {
    const Palette palette = DistinctPalette();
    IndexPiece piece{0, 0, 17, 5, {}};
    for (std::size_t k = 0; k < 17 * 5; ++k) piece.pixels.push_back(static_cast<std::uint8_t>(k * 3));
    piece.pixels[0] = 255;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    PutPieceOnClipboard(clipboard, PieceAsIndexedPicture(piece, palette), PieceAsPicture(piece, palette), 12, -3);

    const auto taken = TakePictureFromClipboard(clipboard);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->indexed);
    EXPECT_TRUE(taken->placeKnown);
    EXPECT_EQ(taken->left, 12);
    EXPECT_EQ(taken->top, -3);
    const PastedPiece back = PieceFromIndexedPicture(taken->indices, palette);
    EXPECT_TRUE(back.indicesKept);
    EXPECT_EQ(back.inexact, 0);
    EXPECT_EQ(back.piece.pixels, piece.pixels);
    EXPECT_EQ(back.piece.width, 17);

    // Another program finds an indexed PNG with the palette, and an ordinary image.
    const QMimeData* data = clipboard.mimeData();
    ASSERT_NE(data, nullptr);
    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data("image/png"), "PNG"));
    EXPECT_EQ(png.format(), QImage::Format_Indexed8);
    ASSERT_EQ(png.colorTable().size(), 256);
    EXPECT_EQ(png.colorTable()[9] & 0xFFFFFF, Rgb(palette[9]) & 0xFFFFFF);
    const QImage image = clipboard.image();
    ASSERT_EQ(image.size(), QSize(17, 5));
    EXPECT_NE(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.pixel(1, 0), Rgb(palette[3]));
    EXPECT_EQ(image.pixel(0, 0), Rgb(palette[255]));
}

TEST(Clipboard, AnImageOfAnotherProgramIsMatchedToThePaletteCountingInexactPixels) {
    const Palette palette = DistinctPalette();
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, Rgb(palette[10]));
    image.setPixel(1, 0, Rgb(palette[10] ^ 0x000100));  // one step of green off
    image.setPixel(2, 0, Rgb(palette[200]));
    image.setPixel(0, 1, qRgba(1, 2, 3, 0));  // fully transparent
    image.setPixel(1, 1, Rgb(palette[0]));
    image.setPixel(2, 1, Rgb(palette[255]));  // 255 is not a colour to match
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setImage(image);

    const auto taken = TakePictureFromClipboard(clipboard);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->indexed);
    EXPECT_FALSE(taken->placeKnown);
    const PastedPiece pasted = PieceFromPicture(taken->colours, taken->transparent, palette);
    EXPECT_EQ(pasted.piece.pixels, (std::vector<std::uint8_t>{10, 10, 200, 0, 0, 254}));
    EXPECT_EQ(pasted.inexact, 2);
    EXPECT_EQ(PasteStatus(pasted),
              "Pasted 3 x 2 pixels: 2 of them had no exact colour in the palette and took the nearest");

    // An indexed image with a colour table of its own is matched by its colours too.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({Rgb(palette[50]), Rgb(palette[51] ^ 0x000001)});
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    clipboard.setImage(indexed);
    const auto again = TakePictureFromClipboard(clipboard);
    ASSERT_TRUE(again);
    const PastedPiece matched = again->indexed ? PieceFromIndexedPicture(again->indices, palette)
                                               : PieceFromPicture(again->colours, again->transparent, palette);
    EXPECT_EQ(matched.piece.pixels, (std::vector<std::uint8_t>{51, 50}));
    EXPECT_EQ(matched.inexact, 1);

    // Text is no picture.
    clipboard.setText("walk");
    EXPECT_FALSE(TakePictureFromClipboard(clipboard));
}

}  // namespace
}  // namespace zra
