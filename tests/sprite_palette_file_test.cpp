// Palette files: each format read from text and bytes made here by hand, written and read back,
// bad files refused naming the file and the line, and the palettes of sprite and picture files.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap.h"
#include "image/png_file.h"
#include "platform/file_io.h"
#include "sprite/palette_file.h"
#include "sprite/zra_file.h"
#include "support/error_text.h"
#include "support/png_bytes.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

using testing::ErrorText;

// Red goes in the low byte, green in the next and blue in the third, with the top byte zero:
// Rgb(255, 128, 7) is 0x0780FF.
std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

// Every entry a different colour, every channel used in full (low bits too).
Palette Distinct() {
    // Red alone is k, so no two entries are equal. Entry 1 is (1, 254, 10), as the written files
    // below show.
    Palette p{};
    for (std::uint32_t k = 0; k < 256; ++k) p[k] = Rgb(k, 255 - k, (k * 7 + 3) & 0xFF);
    return p;
}

// Copies the built bytes one for one into a string, so text formats can be compared with literals.
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Only the extension of the last path part counts, in any case, so "dir.pal/walk" has none. Both
// .buf and .zra read as a sprite, and unknown extensions give no format.
TEST(PaletteFile, FormatsAreTakenFromTheExtension) {
    EXPECT_EQ(PaletteSourceOf("a/b.PAL"), PaletteSource::Jasc);
    EXPECT_EQ(PaletteSourceOf("x.gpl"), PaletteSource::Gimp);
    EXPECT_EQ(PaletteSourceOf("x.Act"), PaletteSource::Act);
    EXPECT_EQ(PaletteSourceOf("x.hex"), PaletteSource::Hex);
    EXPECT_EQ(PaletteSourceOf("walk.buf"), PaletteSource::Sprite);
    EXPECT_EQ(PaletteSourceOf("dir.pal/walk.zra"), PaletteSource::Sprite);
    EXPECT_EQ(PaletteSourceOf("a.bmp"), PaletteSource::Bmp);
    EXPECT_EQ(PaletteSourceOf("a.png"), PaletteSource::Png);
    EXPECT_EQ(PaletteSourceOf("dir.pal/walk"), std::nullopt);
    EXPECT_EQ(PaletteSourceOf("a.txt"), std::nullopt);
}

// The cases mix CRLF, LF and CR line ends, and some have no end after the last line. A JASC line
// may carry a fourth number. GIMP Name, Columns and '#' lines are skipped, as is the text after
// the numbers. In hex, a leading '#' is optional and digits may be in any case.
TEST(PaletteFile, TextFormatsReadAsOtherProgramsWriteThem) {
    struct Case {
        PaletteSource format;
        std::string text;
        std::vector<std::uint32_t> colours;
    };
    const std::vector<Case> cases = {
        {PaletteSource::Jasc, "JASC-PAL\r\n0100\r\n3\r\n0 0 0\r\n255 128 7\r\n1 2 3\r\n",
         {0, Rgb(255, 128, 7), Rgb(1, 2, 3)}},
        // LF only, no end after the last line, a fourth number (alpha), spaces around, blank end lines.
        {PaletteSource::Jasc, "JASC-PAL\n0100\n2\n  10  20 30 255\n4 5 6", {Rgb(10, 20, 30), Rgb(4, 5, 6)}},
        {PaletteSource::Jasc, "JASC-PAL\r0100\r1\r9 8 7\r\r\r", {Rgb(9, 8, 7)}},
        {PaletteSource::Gimp,
         "GIMP Palette\nName: Sprites\nColumns: 16\n#\n# a comment\n  0   0   0\tBlack\n255 255 255\tWhite\n"
         "\n 12  34  56\tsea blue # not a comment\n",
         {0, Rgb(255, 255, 255), Rgb(12, 34, 56)}},
        {PaletteSource::Gimp, "GIMP Palette\r\n1 2 3\r\n#Columns: 4\r\n4\t5\t6\r\n", {Rgb(1, 2, 3), Rgb(4, 5, 6)}},
        {PaletteSource::Hex, "ff8000\n#00FF7f\n\n010203", {Rgb(255, 128, 0), Rgb(0, 255, 127), Rgb(1, 2, 3)}},
        {PaletteSource::Hex, "abcdef\r\n", {Rgb(0xab, 0xcd, 0xef)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The file name "p" only shows up in error text, so any name serves here.
        EXPECT_EQ(ReadPaletteText(c.text, c.format, "p"), c.colours);
    }
}

TEST(PaletteFile, BadTextNamesTheFileAndTheLine) {
    struct Case {
        PaletteSource format;
        std::string text;
        std::string error;
    };
    std::string tooMany = "GIMP Palette\n";
    for (int k = 0; k < 257; ++k) tooMany += "1 1 1\n";
    std::string jascMore = "JASC-PAL\r\n0100\r\n2\r\n1 1 1\r\n2 2 2\r\n3 3 3\r\n";
    const std::vector<Case> cases = {
        {PaletteSource::Jasc, "", "a.pal, line 1: not a JASC-PAL palette: the file is empty"},
        {PaletteSource::Jasc, "GIMP Palette\n",
         "a.pal, line 1: not a JASC-PAL palette: the first line is not JASC-PAL"},
        {PaletteSource::Jasc, "JASC-PAL\n0110\n1\n", "a.pal, line 2: '0110' is not the JASC-PAL version 0100"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\n", "a.pal, line 3: the palette ends before its colour count"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\nmany\n", "a.pal, line 3: 'many' is not a valid integer value"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\n257\n", "a.pal, line 3: a palette holds 1 to 256 colours, not 257"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\n0\n", "a.pal, line 3: a palette holds 1 to 256 colours, not 0"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n",
         "a.pal, line 6: the palette ends after 2 of the 3 colours its third line gives"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\n2\n1 2 3\n4 300 6\n",
         "a.pal, line 5: '300' is not a colour value from 0 to 255"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\n2\n1 2 3\n4 -1 6\n",
         "a.pal, line 5: '-1' is not a colour value from 0 to 255"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\n1\n1 2\n",
         "a.pal, line 4: a colour line holds three numbers, red, green and blue"},
        {PaletteSource::Jasc, "JASC-PAL\n0100\n1\n1 2 3 4 5\n",
         "a.pal, line 4: a colour line holds three numbers, red, green and blue"},
        {PaletteSource::Jasc, jascMore, "a.pal, line 6: the palette has more colours than the 2 its third line gives"},
        {PaletteSource::Gimp, "", "a.pal, line 1: not a GIMP palette: the file is empty"},
        {PaletteSource::Gimp, "JASC-PAL\n", "a.pal, line 1: not a GIMP palette: the first line is not GIMP Palette"},
        {PaletteSource::Gimp, "GIMP Palette\nName: x\n1 2 3\nColumns: 16\n",
         "a.pal, line 4: a colour line holds three numbers, red, green and blue"},
        {PaletteSource::Gimp, "GIMP Palette\n1 2 x3 Name\n", "a.pal, line 2: 'x3' is not a valid integer value"},
        {PaletteSource::Gimp, tooMany, "a.pal, line 258: the palette has more than 256 colours"},
        {PaletteSource::Gimp, "GIMP Palette\nName: empty\n", "dir/a.pal holds no colour"},
        {PaletteSource::Hex, "ff8000\nff80\n", "a.pal, line 2: 'ff80' is not a colour of six hexadecimal digits"},
        {PaletteSource::Hex, "\n\nff8g00\n", "a.pal, line 3: 'ff8g00' is not a colour of six hexadecimal digits"},
        {PaletteSource::Hex, "0x123456\n", "a.pal, line 1: '0x123456' is not a colour of six hexadecimal digits"},
        {PaletteSource::Hex, "\r\n\r\n", "dir/a.pal holds no colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // ErrorText runs the call and gives back the message it throws.
        EXPECT_EQ(ErrorText([&] { ReadPaletteText(c.text, c.format, "dir/a.pal"); }), c.error);
    }
}

TEST(PaletteFile, AdobeColourTablesOf768And772Bytes) {
    std::vector<std::uint8_t> table(768);
    // Byte k is k*5 cut to 8 bits, so entry 1 (bytes 3 to 5) is (15, 20, 25). Entry 255 is (3825,
    // 3830, 3835) mod 256, that is (241, 246, 251).
    for (std::size_t k = 0; k < 768; ++k) table[k] = static_cast<std::uint8_t>(k * 5);
    const PaletteColours all = ReadActBytes(table, "a.act");
    ASSERT_EQ(all.size(), 256u);
    EXPECT_EQ(all[1], Rgb(15, 20, 25));
    EXPECT_EQ(all[255], Rgb((765 * 5) & 0xFF, (766 * 5) & 0xFF, (767 * 5) & 0xFF));

    // The count is big-endian; the transparent index after it does not change the colours.
    std::vector<std::uint8_t> counted = table;
    // Bytes 0x00 0x10 give a count of 16, high byte first. The 0xFFFF after them is the
    // transparent index, so only the first 16 entries are read.
    for (const std::uint8_t b : {0x00, 0x10, 0xFF, 0xFF}) counted.push_back(b);
    const PaletteColours sixteen = ReadActBytes(counted, "a.act");
    EXPECT_EQ(sixteen, PaletteColours(all.begin(), all.begin() + 16));
    // A count of 0x0100 is 256, so all entries come back, as from a 768-byte table.
    counted[768] = 0x01;
    counted[769] = 0x00;
    EXPECT_EQ(ReadActBytes(counted, "a.act"), all);

    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // 0x0000 gives a count of 0 and 0x0101 a count of 257, both outside 1 to 256.
    std::vector<std::uint8_t> zero = counted, over = counted;
    zero[768] = zero[769] = 0;
    over[769] = 1;
    // Any length other than 768 or 772 is refused, including an empty file.
    const std::vector<Case> bad = {
        {std::vector<std::uint8_t>(767), "d/a.act is not an Adobe colour table: it has 767 bytes, not 768 or 772"},
        {std::vector<std::uint8_t>(770), "d/a.act is not an Adobe colour table: it has 770 bytes, not 768 or 772"},
        {{}, "d/a.act is not an Adobe colour table: it has 0 bytes, not 768 or 772"},
        {zero, "d/a.act is not an Adobe colour table: it gives a count of 0 colours, not 1 to 256"},
        {over, "d/a.act is not an Adobe colour table: it gives a count of 257 colours, not 1 to 256"},
    };
    for (const Case& c : bad) EXPECT_EQ(ErrorText([&] { ReadActBytes(c.bytes, "d/a.act"); }), c.error);
}

TEST(PaletteFile, WrittenAsEachFormatDefinesItAndReadBack) {
    const Palette palette = Distinct();
    const std::string jasc = Text(BuildPaletteFile(palette, PaletteSource::Jasc));
    // JASC uses CRLF lines, version 0100, the count 256 and space-separated decimals, so entry 0
    // is "0 255 3".
    EXPECT_EQ(jasc.substr(0, 40), "JASC-PAL\r\n0100\r\n256\r\n0 255 3\r\n1 254 10\r\n");
    const std::string gimp = Text(BuildPaletteFile(palette, PaletteSource::Gimp));
    // GIMP has no Name or Columns line; numbers are right-aligned to three places, then a tab and
    // "Index k".
    EXPECT_EQ(gimp.substr(0, 44), "GIMP Palette\n  0 255   3\tIndex 0\n  1 254  10");
    const std::string hex = Text(BuildPaletteFile(palette, PaletteSource::Hex));
    // Hex writes six lower-case digits per entry, one per LF line.
    EXPECT_EQ(hex.substr(0, 14), "00ff03\n01fe0a\n");
    const std::vector<std::uint8_t> act = BuildPaletteFile(palette, PaletteSource::Act);
    ASSERT_EQ(act.size(), 772u);
    // After the 768 colour bytes comes the count 0x0100 (256), then two zero bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(act.begin() + 768, act.end()), (std::vector<std::uint8_t>{1, 0, 0, 0}));

    // Each format written from the full palette reads back as all 256 entries.
    const PaletteColours expected(palette.begin(), palette.end());
    EXPECT_EQ(ReadPaletteText(jasc, PaletteSource::Jasc, "a"), expected);
    EXPECT_EQ(ReadPaletteText(gimp, PaletteSource::Gimp, "a"), expected);
    EXPECT_EQ(ReadPaletteText(hex, PaletteSource::Hex, "a"), expected);
    EXPECT_EQ(ReadActBytes(act, "a"), expected);

    // The flags byte is no colour and is not written.
    Palette flagged = palette;
    // The high byte 0x5A is set on every entry, and each format must come out byte for byte as
    // without it.
    for (auto& c : flagged) c |= 0x5A000000;
    for (const PaletteSource f : {PaletteSource::Jasc, PaletteSource::Gimp, PaletteSource::Act, PaletteSource::Hex}) {
        EXPECT_EQ(BuildPaletteFile(flagged, f), BuildPaletteFile(palette, f));
    }
    // "(no error)" is what ErrorText gives when nothing is thrown, so this only asks that PNG
    // output is refused.
    EXPECT_NE(ErrorText([&] { BuildPaletteFile(palette, PaletteSource::Png); }), "(no error)");
}

// Path(name) places a file inside the fixture's temporary folder.
class PaletteFiles : public testing::TempDirTest {};

TEST_F(PaletteFiles, SavedByExtensionAndReadByExtension) {
    const Palette palette = Distinct();
    // "p.GPL" checks that the upper-case extension also picks the format when saving.
    for (const std::string name : {"p.pal", "p.GPL", "p.act", "p.hex"}) {
        SCOPED_TRACE(name);
        SavePaletteFile(palette, Path(name));
        EXPECT_EQ(ReadPaletteFile(Path(name)), PaletteColours(palette.begin(), palette.end()));
    }
    // A name that is no palette format writes nothing.
    EXPECT_EQ(ErrorText([&] { SavePaletteFile(palette, Path("p.png")); }),
              "Cannot write a palette to " + Path("p.png") +
                  ": palettes are written as .pal, .gpl, .act or .hex files");
    // The refused name must not leave a file behind.
    EXPECT_FALSE(FileExists(Path("p.png")));

    // A failed save leaves the file that was there.
    WriteWholeFile(Path("keep.pal"), std::vector<std::uint8_t>{'x'});
    // The folder "missing" does not exist, so the save fails. The keep.pal beside it must still
    // hold its one byte.
    EXPECT_NE(ErrorText([&] { SavePaletteFile(palette, Path("missing/keep.pal")); }), "(no error)");
    EXPECT_EQ(ReadWholeFile(Path("keep.pal")), std::vector<std::uint8_t>{'x'});
}

TEST_F(PaletteFiles, BadFilesAreNamed) {
    WriteWholeFile(Path("bad.pal"), std::vector<std::uint8_t>{'J', 'A', 'S', 'C', '-', 'P', 'A', 'L', '\n', '1'});
    // Here too a line-numbered message names only "bad.pal". The text ends after "1", so the
    // version is read as '1'.
    EXPECT_EQ(ErrorText([&] { ReadPaletteFile(Path("bad.pal")); }),
              "bad.pal, line 2: '1' is not the JASC-PAL version 0100");
    WriteWholeFile(Path("big.act"), std::vector<std::uint8_t>(1000));
    EXPECT_EQ(ErrorText([&] { ReadPaletteFile(Path("big.act")); }),
              Path("big.act") + " is not an Adobe colour table: it has 1000 bytes, not 768 or 772");
    // (1 << 20) + 1 is 1048577 bytes, one over the limit, and the file is refused by size alone.
    WriteWholeFile(Path("huge.gpl"), std::vector<std::uint8_t>((1 << 20) + 1, ' '));
    EXPECT_EQ(ErrorText([&] { ReadPaletteFile(Path("huge.gpl")); }),
              Path("huge.gpl") + " is not a palette file: it has 1048577 bytes");
    EXPECT_EQ(ErrorText([&] { ReadPaletteFile(Path("p.txt")); }),
              Path("p.txt") + " is not a palette file: palettes are read from .pal, .gpl, .act, .hex, .zra, .buf, "
                              ".bmp and .png files");
    // The message ends with the system's text for a missing file.
    EXPECT_EQ(ErrorText([&] { ReadPaletteFile(Path("none.gpl")); }),
              "Cannot open file " + Path("none.gpl") + ": No such file or directory");
    // Pictures without a palette.
    testing::PngPicture rgb;
    rgb.width = 2;
    rgb.height = 1;
    // Colour type 2 is true colour, with three samples per pixel: 2 x 1 pixels need 6 samples.
    rgb.colourType = 2;
    rgb.samples.assign(6, 200);
    WriteWholeFile(Path("rgb.png"), rgb.Build());
    EXPECT_EQ(ErrorText([&] { ReadPaletteFile(Path("rgb.png")); }),
              Path("rgb.png") + " holds no palette: it is not an indexed PNG file");
    // The header reads: 'BM', a file size of 58, a pixel offset of 54, an info header of 40 bytes,
    // width 1, height 1, one plane and 24 bits per pixel. The resize pads it to 58, the 54 header
    // bytes plus one row of 3 pixel bytes rounded up to 4.
    std::vector<std::uint8_t> bmp24 = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                       0, 0, 1, 0, 24, 0};
    bmp24.resize(58, 0);
    WriteWholeFile(Path("true.bmp"), bmp24);
    EXPECT_EQ(ErrorText([&] { ReadPaletteFile(Path("true.bmp")); }),
              Path("true.bmp") + " holds no palette: it is a BMP file of 24 bits a pixel, not 8");
    // 531 bytes is one short of the 532 the palette and header need.
    WriteWholeFile(Path("short.zra"), std::vector<std::uint8_t>(531));
    EXPECT_EQ(ErrorText([&] { ReadPaletteFile(Path("short.zra")); }),
              Path("short.zra") + " is not a ZRA file: it is shorter than the 532 bytes of palette and header");
}

TEST_F(PaletteFiles, SpritesAndPicturesGiveTheirPalettes) {
    // A sprite: its palette as a load gives it, in its own colour mode, without reading the frames.
    SpriteDocument doc = testing::MakeSampleSprite(9, 7, 2);
    // In 5-5-5 mode white loses its three low bits per channel: 255 keeps 31, read back as 31 << 3
    // = 248.
    doc.colorMode = kColorMode555;
    doc.palette[5] = Rgb(255, 255, 255);
    SaveSpriteFile(doc, Path("walk.buf"));
    SpriteDocument loaded;
    RecordingSink sink;
    LoadSpriteFile(loaded, Path("walk.buf"), sink);
    // Reading the palette must give exactly what a full load gives, colour mode applied.
    EXPECT_EQ(ReadPaletteFile(Path("walk.buf")), PaletteColours(loaded.palette.begin(), loaded.palette.end()));
    EXPECT_EQ(ReadPaletteFile(Path("walk.buf"))[5], Rgb(248, 248, 248));

    // An 8-bit BMP and an indexed PNG: their colour tables, as long as they are.
    const Palette palette = Distinct();
    // Twelve pixels of index 3 make a 4 x 3 picture. Both files are saved with the whole 256-entry
    // palette, so all of it is read back.
    const std::vector<std::uint8_t> pixels(12, 3);
    SaveBmpRows(pixels, 4, 3, palette, Path("frame.bmp"));
    EXPECT_EQ(ReadPaletteFile(Path("frame.bmp")), PaletteColours(palette.begin(), palette.end()));
    SavePngRows(pixels, 4, 3, palette, Path("frame.png"));
    EXPECT_EQ(ReadPaletteFile(Path("frame.png")), PaletteColours(palette.begin(), palette.end()));
}

}  // namespace
}  // namespace zra
