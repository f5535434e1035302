/*
 * Converts palette entries between 32-bit words (red in the low byte) and the file's 16-bit colour
 * words, and gamma-corrects a palette. PackColor keeps the top 5 or 6 bits of each channel.
 * UnpackColor puts those bits back at the top of each byte. QuantizeColor clears the same low bits
 * in place, so a colour can be shown as the file will hold it. ApplyGamma works out one exponent
 * through GammaExponent, with values rounded to 40 significant bits, and then runs every channel
 * of entries 1 to 254 through GammaCorrectChannel.
 */
#include "sprite/color.h"

#include <cmath>

#include "platform/error.h"
#include "sprite/document.h"

namespace zra {

namespace {

// Both 5-6-5 modes keep green in bits 5-10 of the word. In 0xFFDF its lowest bit is written as 0,
// and it is still read with the six-bit layout.
bool IsSixBitGreen(std::uint16_t mode) { return mode == kColorMode565 || mode == kColorMode565NoLowGreen; }

// A 6-byte real has exponents 2^-128 to 2^126 and no denormals.
bool FitsReal48(long double x) { return x >= 0x1p-128L && x <= 0x1.fffffffffep126L; }

}  // namespace

std::uint16_t PackColor(std::uint32_t entry, std::uint16_t colorMode) {
    const std::uint32_t r = entry & 0xFF;
    const std::uint32_t g = (entry >> 8) & 0xFF;
    const std::uint32_t b = (entry >> 16) & 0xFF;
    std::uint32_t word;
    // Example in 0xFFFF: red 0xFF, green 0x80, blue 0x10 give 0xF800 | 0x0400 | 0x0002 = 0xFC02.
    if (colorMode == kColorMode565) {
        word = ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3);
    } else if (colorMode == kColorMode565NoLowGreen) {
        word = ((r & 0xF8) << 8) | ((g & 0xF8) << 3) | (b >> 3);
    } else {
        // Red goes to bits 10-14 and green to bits 5-9, so bit 15 stays 0; red 0xF8 alone gives
        // 0x7C00.
        word = ((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3);
    }
    return static_cast<std::uint16_t>(word);
}

std::uint32_t UnpackColor(std::uint16_t word, std::uint16_t colorMode) {
    const std::uint32_t w = word;
    if (IsSixBitGreen(colorMode)) {
        // Each field goes back to the top of its byte, so 0xFC02 unpacks to red 0xF8, green 0x80,
        // blue 0x10. The fields do not overlap, so + works like |.
        return ((w & 0xF800) >> 8) + ((w & 0x07E0) << 5) + ((w & 0x001F) << 19);
    }
    return ((w & 0x7C00) >> 7) + ((w & 0x03E0) << 6) + ((w & 0x001F) << 19);
}

std::uint32_t QuantizeColor(std::uint32_t entry, std::uint16_t colorMode) {
    const std::uint32_t green = IsSixBitGreen(colorMode) ? 0xFC : 0xF8;
    // The top byte of the mask keeps the flags.
    return entry & (0xFF000000u | (0xF8u << 16) | (green << 8) | 0xF8u);
}

long double RoundTo40Bits(long double x) {
    if (x == 0 || !std::isfinite(x)) return x;
    int exponent;
    // The fraction lies in [0.5, 1), so scaling it by 2^64 gives a value below 2^64 that fits the
    // cast.
    const long double fraction = std::frexp(std::fabs(x), &exponent);
    // The 64-bit mantissa as an integer; round away its low 24 bits without depending on the
    // current rounding mode.
    const auto bits = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    constexpr int kDropped = 64 - 40;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDropped - 1);
    std::uint64_t kept = bits >> kDropped;
    const std::uint64_t rest = bits & ((std::uint64_t{1} << kDropped) - 1);
    // Ties go to even: a rest of exactly half rounds up only when kept is odd. If kept becomes
    // 2^40, the ldexp below still gives the correct power of two.
    if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
    // kept is about the fraction times 2^40, so scaling by 2^(exponent - 40) restores the size of
    // x.
    const long double rounded = std::ldexp(static_cast<long double>(kept), exponent - 40);
    return std::signbit(x) ? -rounded : rounded;
}

long double GammaExponent(double gamma) {
    // Zero is tested before the sign so that it raises FloatDivisionByZero. !(gamma > 0) also
    // catches NaN.
    if (gamma == 0) throw FloatDivisionByZero();
    if (!(gamma > 0)) throw PlatformError("Gamma must be greater than 0");
    const long double held = RoundTo40Bits(gamma);
    const long double exponent = RoundTo40Bits(1.0L / held);
    // The range test comes after rounding, because either the value or its reciprocal can fall
    // outside 2^-128 to just under 2^127.
    if (!FitsReal48(held) || !FitsReal48(exponent)) throw PlatformError("Gamma is out of range");
    return exponent;
}

std::uint8_t GammaCorrectChannel(std::uint8_t value, long double exponent) {
    // The exact result is an integer only for 0, 255 or an exponent of 1. pow(0, e) and
    // pow(1, e) are exact; an exponent of 1 must not lose value to rounding and truncate to
    // value - 1.
    if (exponent == 1) return value;
    // The cast truncates. Example: value 128 with exponent 0.5 gives 255 * sqrt(128 / 255) ≈
    // 180.67, stored as 180.
    const long double raised = 255.0L * std::pow(static_cast<long double>(value) / 255.0L, exponent);
    return static_cast<std::uint8_t>(raised);
}

void ApplyGamma(Palette& palette, double gamma, std::uint16_t colorMode) {
    const long double exponent = GammaExponent(gamma);
    // The exponent is computed before the loop, so a bad gamma throws before any entry changes.
    for (std::size_t k = 1; k < 255; ++k) {
        std::uint32_t entry = palette[k];
        // The shifts 0, 8 and 16 cover red, green and blue and leave bits 24-31 untouched.
        for (int shift = 0; shift < 24; shift += 8) {
            const auto channel = static_cast<std::uint8_t>(entry >> shift);
            entry = (entry & ~(0xFFu << shift)) |
                    (std::uint32_t{GammaCorrectChannel(channel, exponent)} << shift);
        }
        palette[k] = QuantizeColor(entry, colorMode);
    }
}

}  // namespace zra
