#pragma once
// Pictures written as text: one string per row from the top, one character per pixel, and a
// legend that gives each character its colour.

#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "resources/pictures.h"

namespace zra {

// One legend entry: the character and its colour, 0xAARRGGBB.
struct Ink {
    char symbol;
    std::uint32_t argb;
};

// True when there are exactly `size` rows of exactly `size` characters and every character is
// in the legend. Usable in static_assert, so a mistyped drawing does not compile.
constexpr bool IsSquareArt(std::span<const std::string_view> rows, int size,
                           std::span<const Ink> legend) {
    if (std::ssize(rows) != size) return false;
    for (std::string_view row : rows) {
        if (std::ssize(row) != size) return false;
        for (char c : row) {
            bool known = false;
            for (const Ink& ink : legend) known = known || ink.symbol == c;
            if (!known) return false;
        }
    }
    return true;
}

// The picture the rows draw. Throws std::invalid_argument naming the row and column when the
// rows differ in length or a character is not in the legend.
Picture ParseTextArt(std::span<const std::string_view> rows, std::span<const Ink> legend);

}  // namespace zra
