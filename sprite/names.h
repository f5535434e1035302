#pragma once
// Prefixes and base names of paths, cut at the FIRST occurrence of a marker in the file-name part
// (after the last '/' or '\'), never inside a folder: c:\dir.old\walk.zra has the base name
// c:\dir.old\walk. A marker found at the first or second character of the whole text cuts
// nothing, so a.zra and o_f stay as they are.

#include <cstdint>
#include <string>
#include <string_view>

namespace zra {

std::string TextBefore(std::string_view marker, std::string_view text);
std::string StripExtension(std::string_view text);

// The last component of a path; '/' and '\\' both separate folders.
std::string_view FileNameOf(std::string_view path);

// The name of frame file number k (counting from 1) of a series: "%s_f%d.bmp", or with another
// extension.
std::string FrameFileName(std::string_view prefix, std::int32_t k, std::string_view extension = ".bmp");

}  // namespace zra
