/*
 * Reads palettes from JASC-PAL, GIMP, hex text, Adobe colour tables, ZRA heads, 8-bit BMP and
 * indexed PNG files, and writes the four palette formats. PaletteSourceOf picks the format from
 * the extension, and ReadPaletteFile sends the path to the matching reader. The text readers walk
 * lines with ForEachLine and throw LineError. ReadPaletteText turns that error into a
 * PlatformError naming the file and the line. BuildPaletteFile builds the bytes of a written
 * palette, and SavePaletteFile writes them.
 */
#include "sprite/palette_file.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "image/bitmap.h"
#include "image/png_file.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "platform/replacing_file.h"
#include "sprite/names.h"
#include "sprite/zra_file.h"

namespace zra {

namespace {

// 256 colours of three bytes, red first.
constexpr std::size_t kActColourBytes = 768;
// The 768 colour bytes plus a big-endian 16-bit colour count and two more bytes.
constexpr std::size_t kActLongBytes = 772;
// 512 bytes of palette plus five 4-byte header words.
constexpr std::size_t kSpriteHeadBytes = 532;
// Far more than any palette text needs (256 lines with names and comments); a larger file is
// refused before it is read.
constexpr std::int64_t kMaxPaletteTextBytes = std::int64_t{1} << 20;

// An error on one line of a palette text; the reader puts the file's name and the line in front.
// REFACTOR: sequence/text_lines.h walks lines the same way, one layer up; the two could share a
// walker in platform/.
class LineError : public PlatformError {
public:
    // Carries the line number apart from the reason, so that ReadPaletteText can put the file name
    // in front.
    LineError(std::int32_t line, const std::string& reason) : PlatformError(reason), line_(line) {}
    std::int32_t Line() const { return line_; }

private:
    std::int32_t line_;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps tolower away from negative char values, which it does not
    // accept.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trimmed(std::string_view text) {
    // CR and LF are missing here because ForEachLine has already split on them.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The pieces of a line between runs of spaces and tabs.
std::vector<std::string_view> Pieces(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at == line.size()) break;
        // For the last piece find_first_of gives npos, and min turns that into the line's end.
        // Example: "  10\t20  30" gives 10, 20, 30.
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        pieces.push_back(line.substr(at, end - at));
        at = end;
    }
    return pieces;
}

// Each line with its number from 1; CR LF, LF and CR end lines, and a last line without an end
// counts too.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
    std::int32_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        onLine(text.substr(start, end - start), ++number);
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

std::uint8_t ColourValue(std::string_view piece, std::int32_t line) {
    std::int32_t value = 0;
    try {
        // StrToInt's own message is kept and tagged with the line.
        value = StrToInt(piece);
    } catch (const PlatformError& error) {
        throw LineError(line, error.what());
    }
    if (value < 0 || value > 255) {
        throw LineError(line, StrPrintf("'%s' is not a colour value from 0 to 255", std::string(piece).c_str()));
    }
    return static_cast<std::uint8_t>(value);
}

std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Same layout as a Palette entry, with the flags byte 0.
    return std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16);
}

// "R G B" from the first three pieces of a colour line.
std::uint32_t ColourOfPieces(const std::vector<std::string_view>& pieces, std::int32_t line) {
    // Pieces after the third are allowed here, which lets GIMP lines carry a name.
    if (pieces.size() < 3) {
        throw LineError(line, "a colour line holds three numbers, red, green and blue");
    }
    return Rgb(ColourValue(pieces[0], line), ColourValue(pieces[1], line), ColourValue(pieces[2], line));
}

void AddColour(PaletteColours& colours, std::uint32_t colour, std::int32_t line) {
    // The check runs before push_back, so the error names the first line that is one too many.
    if (colours.size() == kMaxPaletteColours) {
        throw LineError(line, StrPrintf("the palette has more than %zu colours", kMaxPaletteColours));
    }
    colours.push_back(colour);
}

PaletteColours ReadJasc(std::string_view text) {
    PaletteColours colours;
    std::size_t count = 0;
    std::int32_t lastLine = 0;
    ForEachLine(text, [&](std::string_view raw, std::int32_t line) {
        lastLine = line;
        const std::string_view trimmed = Trimmed(raw);
        if (line == 1) {
            if (trimmed != "JASC-PAL") throw LineError(line, "not a JASC-PAL palette: the first line is not JASC-PAL");
            return;
        }
        if (line == 2) {
            if (trimmed != "0100") {
                throw LineError(line, StrPrintf("'%s' is not the JASC-PAL version 0100", std::string(trimmed).c_str()));
            }
            return;
        }
        if (line == 3) {
            std::int32_t n = 0;
            try {
                n = StrToInt(trimmed);
            } catch (const PlatformError& error) {
                throw LineError(line, error.what());
            }
            // The count is bounded here, so the colour lines below need no AddColour check.
            if (n < 1 || n > static_cast<std::int32_t>(kMaxPaletteColours)) {
                throw LineError(line, StrPrintf("a palette holds 1 to %zu colours, not %d", kMaxPaletteColours, n));
            }
            count = static_cast<std::size_t>(n);
            return;
        }
        // Blank lines after the header are skipped and do not count as colours.
        if (trimmed.empty()) return;
        // The test comes before parsing, so a surplus line is reported even if it would not parse.
        if (colours.size() == count) {
            throw LineError(line, StrPrintf("the palette has more colours than the %zu its third line gives", count));
        }
        const auto pieces = Pieces(trimmed);
        if (pieces.size() > 4) throw LineError(line, "a colour line holds three numbers, red, green and blue");
        const std::uint32_t colour = ColourOfPieces(pieces, line);
        if (pieces.size() == 4) ColourValue(pieces[3], line);  // alpha, checked and not kept
        colours.push_back(colour);
    });
    // lastLine stays 0 only for an empty text, because ForEachLine calls nothing then.
    if (lastLine == 0) throw LineError(1, "not a JASC-PAL palette: the file is empty");
    if (lastLine < 3) throw LineError(lastLine + 1, "the palette ends before its colour count");
    if (colours.size() < count) {
        // The error points one past the last line, where the missing colours should begin.
        throw LineError(lastLine + 1, StrPrintf("the palette ends after %zu of the %zu colours its third line gives",
                                                colours.size(), count));
    }
    return colours;
}

bool IsFieldLine(std::string_view trimmed) {
    const std::size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    // Example: "Columns: 16" is a field line, while "10 20 30" has no colon and ":x" has an empty
    // name, so neither is.
    return std::all_of(trimmed.begin(), trimmed.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

PaletteColours ReadGimp(std::string_view text) {
    PaletteColours colours;
    ForEachLine(text, [&](std::string_view raw, std::int32_t line) {
        const std::string_view trimmed = Trimmed(raw);
        if (line == 1) {
            if (trimmed != "GIMP Palette") {
                throw LineError(line, "not a GIMP palette: the first line is not GIMP Palette");
            }
            return;
        }
        if (trimmed.empty() || trimmed.front() == '#') return;
        // Field lines are skipped only before the first colour. After it, a Name: line fails as a
        // colour line.
        if (colours.empty() && IsFieldLine(trimmed)) return;  // Name:, Columns:
        AddColour(colours, ColourOfPieces(Pieces(trimmed), line), line);
    });
    if (text.empty()) throw LineError(1, "not a GIMP palette: the file is empty");
    return colours;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

PaletteColours ReadHex(std::string_view text) {
    PaletteColours colours;
    ForEachLine(text, [&](std::string_view raw, std::int32_t line) {
        const std::string_view trimmed = Trimmed(raw);
        if (trimmed.empty()) return;
        std::string_view digits = trimmed;
        // One leading '#' is optional.
        if (digits.front() == '#') digits.remove_prefix(1);
        std::uint32_t value = 0;
        // Exactly six digits. Example: "#ff8000" gives 0xFF8000, which is red 0xFF, green 0x80,
        // blue 0x00, stored as entry 0x0080FF.
        bool ok = digits.size() == 6;
        for (std::size_t k = 0; ok && k < 6; ++k) {
            const int d = HexDigit(digits[k]);
            ok = d >= 0;
            // On a bad digit ok ends the loop, and the partial value is never used.
            value = value << 4 | static_cast<std::uint32_t>(d < 0 ? 0 : d);
        }
        if (!ok) {
            throw LineError(line, StrPrintf("'%s' is not a colour of six hexadecimal digits",
                                            std::string(trimmed).c_str()));
        }
        AddColour(colours, Rgb(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                               static_cast<std::uint8_t>(value)),
                  line);
    });
    return colours;
}

PaletteColours ColoursOfTable(const BitmapPalette& table, int entries) {
    PaletteColours colours;
    // The flags byte is dropped and at most 256 entries are taken.
    for (int k = 0; k < entries && k < 256; ++k) colours.push_back(table[static_cast<std::size_t>(k)] & 0xFFFFFF);
    return colours;
}

PaletteColours ReadSpritePalette(const std::string& path) {
    InputFile file(path);
    // Only the palette and header are read, not the frames.
    std::array<std::uint8_t, kSpriteHeadBytes> head{};
    if (file.Read(head) < head.size()) {
        throw PlatformError(StrPrintf("%s is not a ZRA file: it is shorter than the 532 bytes of palette and header",
                                      path.c_str()));
    }
    SpriteDocument doc;
    ReadFileHead(doc, head);
    // All 256 entries come back as ReadFileHead left them, flags bytes included.
    return PaletteColours(doc.palette.begin(), doc.palette.end());
}

PaletteColours ReadBmpPalette(const std::string& path) {
    const RawBytes bytes = ReadWholeFileRaw(path);
    const BmpLayout layout = ReadBmpLayout(bytes, path);
    // Only 8-bit BMPs are accepted; other depths throw here.
    if (!layout.is8Bit) {
        throw PlatformError(StrPrintf("%s holds no palette: it is a BMP file of %d bits a pixel, not 8", path.c_str(),
                                      layout.bitsPerPixel));
    }
    if (layout.paletteEntries < 1) {
        throw PlatformError(StrPrintf("%s holds no palette: its colour table is empty", path.c_str()));
    }
    return ColoursOfTable(layout.palette, layout.paletteEntries);
}

PaletteColours ReadPngPalette(const std::string& path) {
    const Bitmap8 picture = LoadPngFile(path);
    BitmapPalette table{};
    const int entries = picture.GetPalette(table);
    // A picture that is not 8-bit, or that has an empty table, is refused.
    if (!picture.is8Bit() || entries < 1) {
        throw PlatformError(StrPrintf("%s holds no palette: it is not an indexed PNG file", path.c_str()));
    }
    return ColoursOfTable(table, entries);
}

// The bytes of a file that may hold at most limit of them; a larger one is refused unread.
Bytes ReadSmallFile(const std::string& path, std::int64_t limit, const char* what, const char* sizes) {
    InputFile file(path);
    // The size is checked before any buffer is allocated. sizes adds the accepted sizes to the
    // message.
    if (file.Size() > limit) {
        throw PlatformError(StrPrintf("%s is not %s: it has %lld bytes%s", path.c_str(), what,
                                      static_cast<long long>(file.Size()), sizes));
    }
    Bytes bytes(static_cast<std::size_t>(file.Size()));
    // Trimmed to the bytes actually read in case the file gives fewer than its size.
    bytes.resize(file.Read(bytes));
    return bytes;
}

void AppendLine(std::string& text, std::string_view line, std::string_view end) {
    text += line;
    text += end;
}

}  // namespace

std::optional<PaletteSource> PaletteSourceOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    // The last dot of the file name only, compared without case. "Walk.PAL" is JASC, and
    // "dir.pal/x" has no extension.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string extension = Lower(name.substr(dot));
    if (extension == ".pal") return PaletteSource::Jasc;
    if (extension == ".gpl") return PaletteSource::Gimp;
    if (extension == ".act") return PaletteSource::Act;
    if (extension == ".hex") return PaletteSource::Hex;
    if (extension == ".zra" || extension == ".buf") return PaletteSource::Sprite;
    if (extension == ".bmp") return PaletteSource::Bmp;
    if (extension == ".png") return PaletteSource::Png;
    return std::nullopt;
}

bool IsPaletteFileFormat(PaletteSource source) {
    // These four are the formats BuildPaletteFile can write.
    return source == PaletteSource::Jasc || source == PaletteSource::Gimp || source == PaletteSource::Act ||
           source == PaletteSource::Hex;
}

PaletteColours ReadPaletteText(std::string_view text, PaletteSource format, std::string_view name) {
    PaletteColours colours;
    try {
        switch (format) {
            case PaletteSource::Jasc: colours = ReadJasc(text); break;
            case PaletteSource::Gimp: colours = ReadGimp(text); break;
            case PaletteSource::Hex: colours = ReadHex(text); break;
            // This error is not a LineError, so it passes through the catch below unchanged.
            default: throw PlatformError(std::string(name) + " is not a palette text file");
        }
    } catch (const LineError& error) {
        throw PlatformError(StrPrintf("%s, line %d: %s", std::string(FileNameOf(name)).c_str(), error.Line(),
                                      error.what()));
    }
    // This catches texts that parse but hold no colour, such as a GIMP header alone or a blank hex
    // file.
    if (colours.empty()) {
        throw PlatformError(StrPrintf("%s holds no colour", std::string(name).c_str()));
    }
    return colours;
}

PaletteColours ReadActBytes(std::span<const std::uint8_t> file, std::string_view name) {
    const std::string n(name);
    if (file.size() != kActColourBytes && file.size() != kActLongBytes) {
        throw PlatformError(StrPrintf("%s is not an Adobe colour table: it has %zu bytes, not 768 or 772", n.c_str(),
                                      file.size()));
    }
    std::size_t count = 256;
    if (file.size() == kActLongBytes) {
        // Big-endian count in bytes 768-769. Example: 0x00 0x10 gives 16, and only the first 48
        // colour bytes are read. Bytes 770-771 are not read.
        count = static_cast<std::size_t>(file[768] << 8 | file[769]);
        if (count < 1 || count > 256) {
            throw PlatformError(StrPrintf(
                "%s is not an Adobe colour table: it gives a count of %zu colours, not 1 to 256", n.c_str(), count));
        }
    }
    PaletteColours colours;
    for (std::size_t k = 0; k < count; ++k) colours.push_back(Rgb(file[3 * k], file[3 * k + 1], file[3 * k + 2]));
    return colours;
}

PaletteColours ReadPaletteFile(const std::string& path) {
    const std::optional<PaletteSource> source = PaletteSourceOf(path);
    if (!source) {
        throw PlatformError(StrPrintf("%s is not a palette file: palettes are read from .pal, .gpl, .act, .hex, "
                                      ".zra, .buf, .bmp and .png files",
                                      path.c_str()));
    }
    switch (*source) {
        case PaletteSource::Sprite: return ReadSpritePalette(path);
        case PaletteSource::Bmp: return ReadBmpPalette(path);
        case PaletteSource::Png: return ReadPngPalette(path);
        case PaletteSource::Act: {
            // A limit of 772 refuses any larger table before it is read; smaller wrong sizes are
            // refused by ReadActBytes.
            const Bytes bytes = ReadSmallFile(path, kActLongBytes, "an Adobe colour table", ", not 768 or 772");
            return ReadActBytes(bytes, path);
        }
        default: {
            // Only JASC, GIMP and hex reach this point, under a 1 MiB limit.
            const Bytes bytes = ReadSmallFile(path, kMaxPaletteTextBytes, "a palette file", "");
            return ReadPaletteText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), *source,
                                   path);
        }
    }
}

std::vector<std::uint8_t> BuildPaletteFile(const Palette& palette, PaletteSource format) {
    const auto red = [](std::uint32_t c) { return static_cast<int>(c & 0xFF); };
    const auto green = [](std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); };
    const auto blue = [](std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); };
    std::string text;
    // All 256 entries are written and the flags bytes are dropped. JASC lines end in CR LF, GIMP
    // and hex lines in LF.
    switch (format) {
        case PaletteSource::Jasc:
            AppendLine(text, "JASC-PAL", "\r\n");
            AppendLine(text, "0100", "\r\n");
            AppendLine(text, "256", "\r\n");
            for (const std::uint32_t c : palette) {
                AppendLine(text, StrPrintf("%d %d %d", red(c), green(c), blue(c)), "\r\n");
            }
            break;
        case PaletteSource::Gimp:
            AppendLine(text, "GIMP Palette", "\n");
            for (std::size_t k = 0; k < palette.size(); ++k) {
                const std::uint32_t c = palette[k];
                // Example line: "255   0   0\tIndex 1".
                AppendLine(text, StrPrintf("%3d %3d %3d\tIndex %zu", red(c), green(c), blue(c), k), "\n");
            }
            break;
        case PaletteSource::Hex:
            for (const std::uint32_t c : palette) {
                // Lower-case digits without '#', for example ff0000.
                AppendLine(text, StrPrintf("%02x%02x%02x", red(c), green(c), blue(c)), "\n");
            }
            break;
        case PaletteSource::Act: {
            std::vector<std::uint8_t> bytes;
            bytes.reserve(kActLongBytes);
            for (const std::uint32_t c : palette) {
                bytes.push_back(static_cast<std::uint8_t>(red(c)));
                bytes.push_back(static_cast<std::uint8_t>(green(c)));
                bytes.push_back(static_cast<std::uint8_t>(blue(c)));
            }
            // 256 colours, and index 0 transparent as it is in every sprite.
            for (const std::uint8_t b : {0x01, 0x00, 0x00, 0x00}) bytes.push_back(b);
            return bytes;
        }
        default: throw PlatformError("Palettes are written as .pal, .gpl, .act or .hex files");
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void SavePaletteFile(const Palette& palette, const std::string& path) {
    const std::optional<PaletteSource> source = PaletteSourceOf(path);
    // The format is checked before anything is built, so a .zra, .bmp or unknown name leaves the
    // disk untouched.
    if (!source || !IsPaletteFileFormat(*source)) {
        throw PlatformError(StrPrintf("Cannot write a palette to %s: palettes are written as .pal, .gpl, .act or "
                                      ".hex files",
                                      path.c_str()));
    }
    WriteWholeFile(path, BuildPaletteFile(palette, *source));
}

}  // namespace zra
