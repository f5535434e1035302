/*
 * Checks the palette colour helpers. They pack 32-bit palette entries (red in the low byte, then
 * green, blue and a flags byte) into 16-bit words for the 5-6-5, 5-6-5-without-low-green and 5-5-5
 * modes and unpack them again. They also quantise entries to what that round trip keeps, round
 * long doubles to 40 bits, and gamma-correct palette entries 1 to 254, with an error text for each
 * unusable gamma. Several cases, and an exhaustive sweep over all 24-bit colours, tie
 * QuantizeColor to PackColor followed by UnpackColor.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "sprite/color.h"
#include "sprite/document.h"

namespace zra {
namespace {

// Builds a palette entry: red in bits 0-7, green 8-15, blue 16-23, flags 24-31.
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
    // Unpacking leaves the low bits zero rather than copying high bits down, and drops the flags,
    // so white in 5-6-5 comes back as 248, 252, 248. The 0x1234 case packs as 5-5-5 does: 0x80>>3
    // = 16 at bit 10 is 0x4000, 0x40>>3 = 8 at bit 5 is 0x100, and 0x20>>3 = 4 gives 0x4.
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
    // Each mode keeps every word except the bits it ignores: bit 15 in 5-5-5, and bit 5 (0x20,
    // green's lowest) in the no-low-green mode.
    for (std::uint32_t w = 0; w <= 0xFFFF; ++w) {
        ASSERT_EQ(PackColor(UnpackColor(std::uint16_t(w), kColorMode565), kColorMode565), w);
        ASSERT_EQ(PackColor(UnpackColor(std::uint16_t(w), kColorMode555), kColorMode555), w & 0x7FFF);
        ASSERT_EQ(PackColor(UnpackColor(std::uint16_t(w), kColorMode565NoLowGreen), kColorMode565NoLowGreen),
                  w & ~0x20u);
    }
}

TEST(Color, QuantizeClearsLowChannelBitsByMode) {
    struct Case {
        std::uint16_t mode;
        std::uint32_t entry;
        std::uint32_t quantized;
    };
    // Quantising keeps the flags byte untouched in every mode.
    const Case cases[] = {
        {kColorMode565, Rgb(0xFF, 0xFF, 0xFF, 0x01), Rgb(0xF8, 0xFC, 0xF8, 0x01)},
        {kColorMode555, Rgb(0xFF, 0xFF, 0xFF, 0x01), Rgb(0xF8, 0xF8, 0xF8, 0x01)},
        // Unlike packing, quantising keeps the sixth green bit in this mode.
        {kColorMode565NoLowGreen, Rgb(0x07, 0x07, 0x07, 0xAB), Rgb(0x00, 0x04, 0x00, 0xAB)},
        {0x1234, Rgb(0x0F, 0xFC, 0x87, 0xFF), Rgb(0x08, 0xF8, 0x80, 0xFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(QuantizeColor(c.entry, c.mode), c.quantized);
    }
}

TEST(Color, QuantizeMatchesPackThenUnpackForEveryColour) {
    // Quantising keeps these flags but packing drops them, so they are ORed back onto the round
    // trip before comparing.
    constexpr std::uint32_t kFlags = 0xA5000000;
    constexpr std::uint32_t kLowGreenBit = 0x000400;
    for (const std::uint16_t mode : {kColorMode565, kColorMode555, kColorMode565NoLowGreen, std::uint16_t{0x1234}}) {
        SCOPED_TRACE(mode);
        // 0xFFDF writes green with 5 bits, but quantising keeps 6.
        const std::uint32_t dropped = mode == kColorMode565NoLowGreen ? kLowGreenBit : 0;
        std::uint32_t firstMismatch = 0;
        bool mismatch = false;
        // The loop stops on the first mismatch, so firstMismatch then names the failing colour.
        for (std::uint32_t rgb = 0; rgb <= 0xFFFFFF && !mismatch; ++rgb) {
            const std::uint32_t viaWord = UnpackColor(PackColor(rgb | kFlags, mode), mode);
            mismatch = (QuantizeColor(rgb | kFlags, mode) & ~dropped) != (viaWord | kFlags);
            firstMismatch = rgb;
        }
        EXPECT_FALSE(mismatch) << std::hex << firstMismatch;
    }
}

TEST(Color, RoundTo40BitsRoundsToNearestTiesToEven) {
    struct Case {
        long double value;
        long double rounded;
    };
    // Values are 40-bit significands times a power of two. 1/3 becomes 0xAAAAAAAAAB * 2^-41. 1 +
    // 2^-40 is a tie and goes to the even 1. 1 + 3*2^-40 lies halfway between 1 + 2^-39 and 1 +
    // 2^-38 and goes to the even latter. An added 2^-63 lifts a tie, so it rounds up.
    const Case cases[] = {
        {1.0L / 3, 0xAAAAAAAAABp-41L},
        {-1.0L / 3, -0xAAAAAAAAABp-41L},
        {0, 0},
        {1, 1},
        {0x1p-128L, 0x1p-128L},
        {0x1p127L, 0x1p127L},
        {1 + 0x1p-39L, 1 + 0x1p-39L},
        {1 + 0x1p-40L, 1},
        {1 + 0x3p-40L, 1 + 0x1p-38L},
        {1 + 0x1p-40L + 0x1p-63L, 1 + 0x1p-39L},
        {2 - 0x1p-41L, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(RoundTo40Bits(c.value), c.rounded);
    }
}

TEST(Color, GammaExponentHoldsGammaAndReciprocalIn40Bits) {
    EXPECT_EQ(GammaExponent(2.0), 0.5L);
    EXPECT_EQ(GammaExponent(3.0), 0xAAAAAAAAABp-41L);
    // Gamma is rounded before its reciprocal is taken: this one becomes exactly 1.
    EXPECT_EQ(GammaExponent(1 + 0x1p-40), 1.0L);
    // 1 + 3*2^-41 lies above halfway and rounds to 1 + 2^-39, whose reciprocal rounds to 1 -
    // 2^-39.
    EXPECT_EQ(GammaExponent(1 + 0x3p-41), 1 - 0x1p-39L);
}

TEST(Color, GammaOfOneKeepsEveryChannelValue) {
    const long double exponent = GammaExponent(1.0);
    for (int v = 0; v <= 255; ++v) {
        EXPECT_EQ(GammaCorrectChannel(std::uint8_t(v), exponent), v);
    }
}

TEST(Color, GammaKeepsBlackAndFullIntensity) {
    // Gammas of 1e-38 and 1e38 are still accepted, while 1e-39 and 1e39 are refused below.
    for (const double gamma : {1e-38, 0.01, 0.3, 0.5, 1 / 2.2, 0.999, 1.001, 1.8, 2.2, 3.0, 10.0, 1e38}) {
        SCOPED_TRACE(gamma);
        const long double exponent = GammaExponent(gamma);
        EXPECT_EQ(GammaCorrectChannel(0, exponent), 0);
        EXPECT_EQ(GammaCorrectChannel(255, exponent), 255);
    }
}

TEST(Color, ApplyGammaRaisesAndQuantisesEntriesOneTo254) {
    struct Case {
        double gamma;
        std::uint16_t mode;
        std::uint32_t entry;
        std::uint32_t corrected;
    };
    const Case cases[] = {
        {1.0, kColorMode565, Rgb(0xFF, 0xFF, 0xFF, 0x01), Rgb(0xF8, 0xFC, 0xF8, 0x01)},
        // Any loss below v would show here: 39 quantises to 32, 35 to 32, 247 to 240.
        {1.0, kColorMode565, Rgb(40, 36, 248, 0x80), Rgb(40, 36, 248, 0x80)},
        // 64 becomes 127.
        {2.0, kColorMode555, Rgb(64, 64, 64), Rgb(120, 120, 120)},
        {2.0, kColorMode565, Rgb(64, 64, 64), Rgb(120, 124, 120)},
        {2.0, kColorMode565NoLowGreen, Rgb(64, 64, 64, 0x02), Rgb(120, 124, 120, 0x02)},
        // 16 becomes 63, 200 becomes 225.
        {2.0, kColorMode565, Rgb(16, 200, 0, 0xFF), Rgb(56, 224, 0, 0xFF)},
        // 128 becomes 64, 1 becomes 0.
        {0.5, kColorMode565, Rgb(128, 255, 1), Rgb(64, 252, 0)},
        // 128 becomes 186, 16 becomes 72.
        {2.2, kColorMode555, Rgb(128, 16, 0), Rgb(184, 72, 0)},
        // 8 becomes 80, 100 becomes 186.
        {3.0, kColorMode565, Rgb(8, 100, 255, 0x40), Rgb(80, 184, 248, 0x40)},
    };
    // Entries 0 and 255 hold other values to show that ApplyGamma leaves them alone, while 1, 128
    // and 254 must all get the corrected value.
    const std::uint32_t first = Rgb(1, 2, 3, 4);
    const std::uint32_t last = Rgb(0xFF, 0x7F, 0x0F, 0xEE);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gamma " << c.gamma << " mode " << c.mode);
        Palette palette{};
        palette.fill(c.entry);
        palette[0] = first;
        palette[255] = last;
        ApplyGamma(palette, c.gamma, c.mode);
        EXPECT_EQ(palette[0], first);
        EXPECT_EQ(palette[1], c.corrected);
        EXPECT_EQ(palette[128], c.corrected);
        EXPECT_EQ(palette[254], c.corrected);
        EXPECT_EQ(palette[255], last);
    }
}

TEST(Color, ApplyGammaRefusesBadGammaWithoutChangingThePalette) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double gamma;
        std::string text;
    };
    // -0.0 must give the division message rather than the sign message, so zero is caught before
    // the sign; NaN fails the greater-than-zero check.
    const Case cases[] = {
        {0.0, "Floating point division by zero"},
        {-0.0, "Floating point division by zero"},
        {-1.0, "Gamma must be greater than 0"},
        {-kInf, "Gamma must be greater than 0"},
        {std::numeric_limits<double>::quiet_NaN(), "Gamma must be greater than 0"},
        {kInf, "Gamma is out of range"},
        {1e39, "Gamma is out of range"},
        {1e-39, "Gamma is out of range"},
        // Held fine, but its reciprocal is too large.
        {5e-39, "Gamma is out of range"},
    };
    Palette original{};
    for (std::uint32_t k = 0; k < 256; ++k) original[k] = Rgb(k, 255 - k, k ^ 0x55, k);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gamma);
        Palette palette = original;
        try {
            ApplyGamma(palette, c.gamma, kColorMode565);
            ADD_FAILURE() << "no error";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.what(), c.text);
        }
        // After each refusal the palette is exactly as it was.
        EXPECT_EQ(palette, original);
    }
}

}  // namespace
}  // namespace zra
