/*
 * Turns text-art rows into a Picture: the first row fixes the width, every row is checked against
 * it, and each character is looked up in the legend and appended as one ARGB pixel, top row first.
 */
#include "resources/text_art.h"

#include <stdexcept>
#include <string>

namespace zra {

Picture ParseTextArt(std::span<const std::string_view> rows, std::span<const Ink> legend) {
    Picture picture{0, static_cast<int>(rows.size()), {}};
    // With no rows the picture is 0 x 0 with no pixels, and nothing throws.
    if (!rows.empty()) picture.width = static_cast<int>(rows.front().size());
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != static_cast<std::size_t>(picture.width)) {
            throw std::invalid_argument("text art row " + std::to_string(y) + " has " +
                                        std::to_string(rows[y].size()) + " characters, not " +
                                        std::to_string(picture.width));
        }
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const Ink* found = nullptr;
            for (const Ink& ink : legend) {
                // The search does not stop at the first match, so when a symbol appears twice in
                // the legend the later entry's colour is used.
                if (ink.symbol == c) found = &ink;
            }
            if (!found) {
                throw std::invalid_argument("text art character '" + std::string(1, c) +
                                            "' at row " + std::to_string(y) + ", column " +
                                            std::to_string(x) + " is not in the legend");
            }
            picture.pixels.push_back(found->argb);
        }
    }
    return picture;
}

}  // namespace zra
