#include <cstdint>

#include <gtest/gtest.h>

#include "sprite/color.h"
#include "sprite/document.h"

namespace zra {
namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t flags = 0) {
    return r | (g << 8) | (b << 16) | (flags << 24);
}

TEST(Color, PackAndUnpackByMode) {
    struct Case {
        std::uint16_t mode;
        std::uint32_t entry;
        std::uint16_t word;
        std::uint32_t back;
    };
    const Case cases[] = {
        {kColorMode565, Rgb(255, 255, 255, 7), 0xFFFF, Rgb(248, 252, 248)},
        {kColorMode565, Rgb(0, 4, 0), 0x0020, Rgb(0, 4, 0)},
        {kColorMode565NoLowGreen, Rgb(0, 4, 0), 0x0000, Rgb(0, 0, 0)},
        {kColorMode565NoLowGreen, Rgb(255, 255, 255), 0xFFDF, Rgb(248, 248, 248)},
        {kColorMode555, Rgb(255, 255, 255), 0x7FFF, Rgb(248, 248, 248)},
        {kColorMode555, Rgb(8, 16, 24), 0x0443, Rgb(8, 16, 24)},
        {0x1234, Rgb(0x80, 0x40, 0x20), 0x4104, Rgb(0x80, 0x40, 0x20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(PackColor(c.entry, c.mode), c.word);
        EXPECT_EQ(UnpackColor(c.word, c.mode), c.back);
    }
    // Bit 15 means nothing in 5-5-5.
    EXPECT_EQ(UnpackColor(0x8000, kColorMode555), 0u);
}

TEST(Color, EveryWordSurvivesUnpackThenPack) {
    for (std::uint32_t w = 0; w <= 0xFFFF; ++w) {
        ASSERT_EQ(PackColor(UnpackColor(std::uint16_t(w), kColorMode565), kColorMode565), w);
        ASSERT_EQ(PackColor(UnpackColor(std::uint16_t(w), kColorMode555), kColorMode555), w & 0x7FFF);
        ASSERT_EQ(PackColor(UnpackColor(std::uint16_t(w), kColorMode565NoLowGreen), kColorMode565NoLowGreen),
                  w & ~0x20u);
    }
}

}  // namespace
}  // namespace zra
