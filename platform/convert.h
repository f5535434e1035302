#pragma once
// Text to number conversions as the run time does them, with its error texts.

#include <cstdint>
#include <string_view>

namespace zra {

// Optionally signed decimal integer ("12", "-3", "+7"); anything else, an empty text or a
// value outside the 32-bit signed range throws "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Optionally signed decimal real with an optional fraction and exponent ("1.0", "-.5",
// "2e3"); anything else throws "'%s' is not a valid floating point value".
double StrToFloat(std::string_view text);

}  // namespace zra
