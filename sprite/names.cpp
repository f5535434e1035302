/*
 * Cuts paths into folder, file name and base name, and builds frame file names such as walk_f3.bmp
 * from prefix walk and k = 3.
 */
#include "sprite/names.h"

namespace zra {

std::string TextBefore(std::string_view marker, std::string_view text) {
    // The search starts at the file-name part, so a marker inside a folder name is never found.
    const std::size_t at = text.find(marker, text.size() - FileNameOf(text).size());
    if (at == std::string_view::npos || at < 2) return std::string(text);
    return std::string(text.substr(0, at));
}

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string StripExtension(std::string_view text) { return TextBefore(".", text); }

std::string FrameFileName(std::string_view prefix, std::int32_t k, std::string_view extension) {
    return std::string(prefix) + "_f" + std::to_string(k) + std::string(extension);
}

}  // namespace zra
