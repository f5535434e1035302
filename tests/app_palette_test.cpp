// The palette options of the command line, read and then run in the built program: --palette FILE
// with -i, and --palette-out FILE input.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/long_options.h"
#include "image/bitmap.h"
#include "platform/file_io.h"
#include "sprite/color.h"
#include "sprite/palette_file.h"
#include "sprite/zra_file.h"
#include "support/run_program.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;

// The path of the built program, taken from the build macro ZRA_READER_PATH; every RunProgram call
// in this file starts that program.
const std::string kProgram = ZRA_READER_PATH;

std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

// Reads argument lists directly with ReadLongOptions, without starting the program; args[0] is
// only a program name.
TEST(LongOptions, PaletteFiles) {
    struct Case {
        std::vector<std::string> args;
        // std::nullopt means the option never appeared, while an empty string means it appeared
        // without a file, which is what each error case for that option records.
        std::optional<std::string> palette, paletteOut;
        // An empty error means the argument list is accepted.
        std::string error;
    };
    // The cases cover several rules: the value after '=' is kept even when it starts with dashes;
    // a separate word starting with "--" is not taken as the file; "--palette=" counts as missing;
    // "--palettes" is refused rather than matched as a prefix; and with --open the --palette-out
    // file is still read although the list as a whole is refused.
    const std::vector<Case> cases{
        {{"p", "-i", "--palette", "a.gpl", "x"}, "a.gpl", std::nullopt, ""},
        {{"p", "-i", "--palette=b.pal", "x"}, "b.pal", std::nullopt, ""},
        {{"p", "--palette-out", "o.act", "x"}, std::nullopt, "o.act", ""},
        {{"p", "--palette-out=o.hex", "x"}, std::nullopt, "o.hex", ""},
        {{"p", "--palette=--odd.pal", "-i", "x"}, "--odd.pal", std::nullopt, ""},
        {{"p", "-i", "x", "--palette"}, "", std::nullopt, "--palette needs a file: --palette FILE"},
        {{"p", "--palette", "--png", "-i", "x"}, "", std::nullopt, "--palette needs a file: --palette FILE"},
        {{"p", "--palette=", "-i", "x"}, "", std::nullopt, "--palette needs a file: --palette FILE"},
        {{"p", "--palette-out"}, std::nullopt, "", "--palette-out needs a file: --palette-out FILE"},
        {{"p", "--palettes", "a"}, std::nullopt, std::nullopt, "unknown option --palettes"},
        {{"p", "--open", "a", "--palette-out", "o.pal"}, std::nullopt, "o.pal",
         "--open starts the editor and takes no other arguments"},
    };
    for (const Case& c : cases) {
        // The arguments are joined with spaces for SCOPED_TRACE, so a failure names the case it
        // came from.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const LongOptions o = ReadLongOptions(c.args);
        EXPECT_EQ(o.palette, c.palette);
        EXPECT_EQ(o.paletteOut, c.paletteOut);
        EXPECT_EQ(o.error, c.error);
    }
    // The file after --palette is the option's, not a path of the designed options.
    const std::vector<std::string> args{"p", "-i", "--palette", "a.gpl", "x"};
    // ShortArguments drops both "--palette" and the separate word that is its file, and keeps the
    // other arguments in their order.
    EXPECT_EQ(ShortArguments(args), (std::vector<std::string>{"p", "-i", "x"}));
}

// Each test runs in a temporary directory, dir_, which Path(name) resolves into; Files() is
// compared before and after a run to show that a failed run wrote nothing.
class PaletteCommands : public testing::TempDirTest {
protected:
    // Two 8-bit BMP frames whose own palette is the sample palette.
    void WriteFrames() {
        // The 6 x 4 frame holds 24 pixels; k * 11 runs from 0 to 253, so no value wraps past a
        // byte.
        std::vector<std::uint8_t> pixels(6 * 4);
        for (std::size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<std::uint8_t>(k * 11);
        SaveBmpRows(pixels, 6, 4, testing::SamplePalette(), Path("walk_f1.bmp"));
        // Reversing the pixels makes the second frame differ from the first; the names end in 1
        // and 2 after the walk_f prefix that the -i2 runs are given.
        std::reverse(pixels.begin(), pixels.end());
        SaveBmpRows(pixels, 6, 4, testing::SamplePalette(), Path("walk_f2.bmp"));
    }
    // Loads a sprite through a RecordingSink and expects it to stay empty, so any message the
    // loader reports fails the calling test; the document is returned by value.
    SpriteDocument Load(const std::string& name) {
        SpriteDocument doc;
        RecordingSink sink;
        LoadSpriteFile(doc, Path(name), sink);
        EXPECT_TRUE(sink.messages.empty());
        return doc;
    }
    // The names are sorted so that a comparison does not depend on the order the directory lists
    // them in.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PaletteCommands, PackTakesThePaletteFromAPaletteFile) {
    WriteFrames();
    // Six colours, made by hand, with low bits each mode cuts.
    const std::string gimp = "GIMP Palette\nName: six\n#\n  0   0   0\tnot used\n255 255 255\n 13  14  15\n"
                             "200 100  50\n  7   6   5\n 66  77  88\n";
    WriteWholeFile(Path("six.gpl"), std::vector<std::uint8_t>(gimp.begin(), gimp.end()));
    // The colours the GIMP text should yield, in file order; entry 0 is never checked, because the
    // loop below starts at index 1.
    const std::vector<std::uint32_t> six = {0, Rgb(255, 255, 255), Rgb(13, 14, 15), Rgb(200, 100, 50), Rgb(7, 6, 5),
                                            Rgb(66, 77, 88)};
    struct Case {
        std::vector<std::string> args;
        // The colour mode the packed file should record: the plain --palette run expects
        // kColorMode565, and the run with -c7 expects kColorMode555.
        std::uint16_t mode;
    };
    const std::vector<Case> cases = {
        {{"-i2", "--palette", Path("six.gpl"), Path("walk_f"), Path("a")}, kColorMode565},
        {{"--palette=" + Path("six.gpl"), "-c7", "-i2", Path("walk_f1.bmp"), Path("b")}, kColorMode555},
    };
    // The same frames packed without --palette give the reference pixels, since a palette file
    // must change only the palette and never the pixel indices.
    const SpriteDocument plain = [&] {
        const auto r = RunProgram(kProgram, {"-i2", Path("walk_f"), Path("plain")});
        EXPECT_EQ(r.exitCode, 0);
        return Load("plain.zra");
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto r = RunProgram(kProgram, c.args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out + r.err, "");
        // The output is read as the last argument's file name plus ".zra", so output "a" is
        // expected to have been written as a.zra.
        const SpriteDocument doc = Load(fs::path(c.args.back()).filename().string() + ".zra");
        // The pixels keep their indices; entries 1-5 are the file's, cut to the mode, the rest black.
        EXPECT_EQ(doc.frames.bytes, plain.frames.bytes);
        EXPECT_EQ(doc.colorMode, c.mode);
        // Indices 1 to 254 are checked. For example, k = 3 expects QuantizeColor(Rgb(200, 100,
        // 50), mode), and every k from 6 on expects 0.
        for (std::size_t k = 1; k < 255; ++k) {
            const std::uint32_t wanted = k < six.size() ? QuantizeColor(six[k], c.mode) : 0;
            // ASSERT stops at the first wrong entry instead of reporting up to 254 failures.
            ASSERT_EQ(doc.palette[k], wanted) << k;
        }
    }
}

TEST_F(PaletteCommands, PaletteOutWritesTheFormatOfItsExtension) {
    SpriteDocument sprite = testing::MakeSampleSprite(7, 5, 2);
    SaveSpriteFile(sprite, Path("walk.zra"));
    // The expected colours come from a reload of the saved file, so they are what the reader gives
    // back and not what MakeSampleSprite built.
    const SpriteDocument loaded = Load("walk.zra");
    const PaletteColours all(loaded.palette.begin(), loaded.palette.end());
    for (const std::string out : {"w.pal", "w.gpl", "w.act", "w.hex"}) {
        SCOPED_TRACE(out);
        // An input without an extension is the ZRA file.
        const auto r = RunProgram(kProgram, {"--palette-out", Path(out), Path("walk")});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out + r.err, "");
        // Reading the file back gives every colour of the sprite, whatever the format.
        EXPECT_EQ(ReadPaletteFile(Path(out)), all);
        // The bytes must also match what BuildPaletteFile writes for the format that
        // PaletteSourceOf picks from the extension, so each format is checked down to its exact
        // layout.
        EXPECT_EQ(ReadWholeFile(Path(out)), BuildPaletteFile(loaded.palette, *PaletteSourceOf(out)));
    }
    // From one palette file to another, and from a picture.
    auto r = RunProgram(kProgram, {Path("w.act"), "--palette-out=" + Path("copy.hex")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ReadPaletteFile(Path("copy.hex")), all);
    // A 2 x 2 BMP whose four pixels all use index 1; its whole palette is still expected to be
    // written, not only the colours the pixels use.
    SaveBmpRows(std::vector<std::uint8_t>(4, 1), 2, 2, testing::SamplePalette(), Path("f.bmp"));
    r = RunProgram(kProgram, {"--palette-out", Path("f.pal"), Path("f.bmp")});
    EXPECT_EQ(r.exitCode, 0);
    const Palette sample = testing::SamplePalette();
    EXPECT_EQ(ReadPaletteFile(Path("f.pal")), PaletteColours(sample.begin(), sample.end()));
}

TEST_F(PaletteCommands, ErrorsNameTheFileAndWriteNothing) {
    WriteFrames();
    SaveSpriteFile(testing::MakeSampleSprite(7, 5, 2), Path("walk.zra"));
    const std::string bad = "JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n4 5\r\n";
    WriteWholeFile(Path("bad.pal"), std::vector<std::uint8_t>(bad.begin(), bad.end()));
    const std::vector<std::string> before = Files();
    // Only the last case expects the help text: a long option read wrongly prints the program
    // name, the message, a blank line and the help, while the other errors print the message
    // alone.
    const std::string help = HelpText("zra-reader");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"-i2", "--palette", Path("bad.pal"), Path("walk_f"), Path("out")},
         "bad.pal, line 5: a colour line holds three numbers, red, green and blue\n"},
        {{"-i2", "--palette", Path("none.gpl"), Path("walk_f"), Path("out")},
         "Cannot open file " + Path("none.gpl") + ": No such file or directory\n"},
        {{"-x", "--palette", Path("bad.pal"), Path("walk"), Path("out")}, "--palette goes with -i\n"},
        {{"--palette", Path("bad.pal"), Path("walk")}, "--palette goes with -i\n"},
        {{"--palette-out", Path("out.png"), Path("walk")},
         "Cannot write a palette to " + Path("out.png") + ": palettes are written as .pal, .gpl, .act or .hex files\n"},
        {{"--palette-out", Path("out.pal"), Path("walk.txt")},
         Path("walk.txt") + " is not a palette file: palettes are read from .pal, .gpl, .act, .hex, .zra, .buf, "
                            ".bmp and .png files\n"},
        {{"--palette-out", Path("out.pal"), Path("bad.pal")},
         "bad.pal, line 5: a colour line holds three numbers, red, green and blue\n"},
        {{"--palette-out", Path("out.pal"), "-i", Path("walk")},
         "--palette-out writes the palette of one file and takes no -i, -x, -u or --gif\n"},
        {{"--palette-out", Path("out.pal"), "--gif", Path("walk")},
         "--palette-out writes the palette of one file and takes no -i, -x, -u or --gif\n"},
        {{"--palette-out", Path("out.pal"), Path("walk"), Path("other")},
         "--palette-out needs the one file to take the palette from\n"},
        {{"--palette-out", Path("out.pal")}, "--palette-out needs the one file to take the palette from\n"},
        {{"-i", Path("walk_f"), "--palette"}, "zra-reader: --palette needs a file: --palette FILE\n\n" + help},
    };
    // Every refusal must exit with 1, print nothing on standard output, print exactly the expected
    // error, and leave the directory as it was before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const auto r = RunProgram(kProgram, c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(Files(), before);
    }
}

}  // namespace
}  // namespace zra
