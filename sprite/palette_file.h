#pragma once
// Palette files of other programs, read and written from their documented layouts, and the
// palettes of the picture and sprite files the program reads.
//
//   .pal  JASC-PAL text: "JASC-PAL", "0100", the colour count, then one "R G B" line a colour
//         (a fourth number, alpha, is read and ignored). Written with CR LF.
//   .gpl  GIMP palette text: "GIMP Palette", then "Name:" and "Columns:" lines, '#' comments and
//         empty lines anywhere before or among the colours, and one "R G B [name]" line a colour.
//         Written with LF and without Name or Columns lines: readers that count those lines as
//         colours then still read every colour in its place.
//   .act  Adobe colour table: 256 RGB triples (768 bytes), optionally followed by a big-endian
//         count of the colours used (1-256) and a big-endian transparent index (772 bytes).
//         Written as 772 bytes: 256 colours, index 0 transparent.
//   .hex  one colour a line as six hexadecimal digits ("ff8000", '#' in front allowed). Written
//         in lower case with LF.
//   .zra, .buf  the palette a load of the sprite file gives (entry 0 the transparent marker,
//         entry 255 the colour of the mode word); only the 532 bytes of palette and header are read.
//   .bmp  an 8-bit BMP file's colour table; .png an indexed PNG's PLTE. Read only.
//
// A palette file holds 1 to 256 colours. Errors name the file; those of a text file name its line
// too, as the program's other text files do ("walk.pal, line 4: '300' is not a colour value from
// 0 to 255").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sprite/document.h"

namespace zra {

enum class PaletteSource { Jasc, Gimp, Act, Hex, Sprite, Bmp, Png };

// The source a path's extension names, case ignored; nothing for any other extension.
std::optional<PaletteSource> PaletteSourceOf(std::string_view path);

// Whether palettes are written in that form (the palette file formats, not the pictures).
bool IsPaletteFileFormat(PaletteSource source);

// Colours of a palette file in order: red in bits 0-7, green 8-15, blue 16-23, flags 0.
using PaletteColours = std::vector<std::uint32_t>;

inline constexpr std::size_t kMaxPaletteColours = 256;

// Reads the text of a .pal, .gpl or .hex file; name goes in front of the errors.
PaletteColours ReadPaletteText(std::string_view text, PaletteSource format, std::string_view name);
// Reads the bytes of a .act file.
PaletteColours ReadActBytes(std::span<const std::uint8_t> file, std::string_view name);

// Reads the colours of any source by its extension. Throws "Cannot open file %s" for a file that
// cannot be read, and a message naming the file for an extension that names no source and for a
// file that is not what its extension says (a BMP that is not 8-bit, a PNG that is not indexed).
PaletteColours ReadPaletteFile(const std::string& path);

// The bytes of all 256 entries of palette as a file of format (Jasc, Gimp, Act or Hex; the flags
// bytes are dropped). Throws for the picture and sprite sources.
std::vector<std::uint8_t> BuildPaletteFile(const Palette& palette, PaletteSource format);

// Writes palette in the format of path's extension, replacing the file only once it is whole.
// Throws, writing nothing, for an extension that is not .pal, .gpl, .act or .hex.
void SavePaletteFile(const Palette& palette, const std::string& path);

}  // namespace zra
