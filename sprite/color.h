#pragma once
// The palette's 16-bit colour modes: 0xFFFF is 5-6-5, 0xFFDF is 5-6-5 written without the lowest
// green bit, any other value is 5-5-5.

#include <cstdint>

#include "sprite/document.h"

namespace zra {

std::uint16_t PackColor(std::uint32_t entry, std::uint16_t colorMode);

// Channels come back with their low bits zero; the flags byte is 0.
std::uint32_t UnpackColor(std::uint16_t word, std::uint16_t colorMode);

// Clears the channel bits the mode cannot show: red and blue keep 5 bits, green 6 in 0xFFFF and
// 0xFFDF, else 5. The flags byte is kept.
std::uint32_t QuantizeColor(std::uint32_t entry, std::uint16_t colorMode);

// Nearest value with 40 significant bits, ties to even: what a 6-byte real keeps of x
// (its exponent range aside).
long double RoundTo40Bits(long double x);

// 1 / gamma, with gamma and the result each held as a 6-byte real. Throws
// FloatDivisionByZero for 0, and a PlatformError for a negative or NaN gamma and for a gamma
// whose value or reciprocal a 6-byte real cannot hold.
long double GammaExponent(double gamma);

// Integer part of 255 * (value / 255) ^ exponent, computed in extended precision. exponent > 0,
// as GammaExponent gives it.
std::uint8_t GammaCorrectChannel(std::uint8_t value, long double exponent);

// Raises every channel of entries 1 to 254 to GammaExponent(gamma), then quantises them for the
// mode. Entries 0 and 255 and all flags bytes stay as they are; on an error nothing changes.
void ApplyGamma(Palette& palette, double gamma, std::uint16_t colorMode);

}  // namespace zra
