// What the windows show of the palette: usage read-outs, the usage view's rows, the frames of one
// index, and its pixels marked on a frame's picture.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/palette_view.h"
#include "image/bitmap24.h"
#include "sprite/zra_file.h"

namespace zra {
namespace {

TEST(PaletteView, UsageTextsAndRows) {
    EXPECT_EQ(UsageText(0), "unused");
    EXPECT_EQ(UsageText(1), "1 pixel");
    EXPECT_EQ(UsageText(5000000000ULL), "5000000000 pixels");

    SpriteDocument doc;
    doc.colorMode = kColorMode555;
    for (std::uint32_t k = 0; k < 256; ++k) doc.palette[k] = (k & 0xF8) | 0x4000 | (((k * 8) & 0xF8) << 16);
    doc.palette[12] = 0x101010;
    doc.palette[40] = 0x171717;  // one 5-5-5 word with 12
    doc.palette[41] = 0x101410;  // and with them: green 20 keeps only 16
    PaletteUsage usage{};
    usage[12] = 3;
    usage[255] = 1;
    const std::vector<PaletteEntryUse> rows = PaletteUseTable(doc, usage);
    ASSERT_EQ(rows.size(), 256u);
    EXPECT_EQ(rows[12].sameWord, (std::vector<std::uint8_t>{40, 41}));
    EXPECT_EQ(rows[41].sameWord, (std::vector<std::uint8_t>{12, 40}));
    EXPECT_TRUE(rows[13].sameWord.empty());
    EXPECT_EQ(UsageLine(rows[12]), " 12  R 16, G 16, B 16  3 pixels  one word with 40 and 41");
    EXPECT_EQ(UsageLine(rows[40]), " 40  R 23, G 23, B 23  unused  one word with 12 and 41");
    EXPECT_EQ(UsageLine(rows[0]), "  0  transparent  unused");
    EXPECT_EQ(UsageLine(rows[255]), "255  colour mode  1 pixel");
}

TEST(PaletteView, FramesOfAnIndexListedAndMarked) {
    SpriteDocument doc;
    InitHeader(doc, 4, 3, 2);
    doc.frames.bytes = {1, 1, 1, 1, 1, 7, 1, 1, 1, 1, 1, 1,
                        7, 1, 1, 1, 1, 1, 1, 7, 1, 1, 1, 7};
    const std::vector<IndexInFrame> where = FramesUsingIndex(doc, 7);
    ASSERT_EQ(where.size(), 2u);
    EXPECT_EQ(FrameLine(where[0]), "Frame 1: 1 pixel, x 1 to 1, y 1 to 1");
    EXPECT_EQ(FrameLine(where[1]), "Frame 2: 3 pixels, x 0 to 3, y 0 to 2");

    // On a picture smaller than the frame only the overlap is drawn; a frame that is not there
    // draws nothing.
    Bitmap24 picture(3, 3);
    MarkIndexPixels(doc, 1, 7, 0xFF00FF, picture);
    std::vector<std::uint32_t> shown;
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) shown.push_back(picture.Pixel(x, y));
    }
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{0xFF00FF, 0, 0, 0, 0, 0, 0, 0, 0}));
    MarkIndexPixels(doc, 2, 1, 0xFF00FF, picture);
    MarkIndexPixels(doc, -1, 1, 0xFF00FF, picture);
    EXPECT_EQ(picture.Pixel(1, 0), 0u);

    EXPECT_EQ(MarkColourFor(0x123456), 0xFF00FFu);
    EXPECT_EQ(MarkColourFor(0xF010F0), 0x00FF00u);
}

}  // namespace
}  // namespace zra
