// The built program, run as a user would run it.
#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/long_options.h"
#include "platform/file_io.h"
#include "image/png_file.h"
#include "sprite/byte_order.h"
#include "sprite/zra_file.h"
#include "support/gif_read.h"
#include "support/png_bytes.h"
#include "support/run_program.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;

// The built program under test, taken from the build macro ZRA_READER_PATH.
const std::string kProgram = ZRA_READER_PATH;

// Adds nothing to TempDirTest; it gives the tests below the temporary directory dir_ and
// Path(name).
class Program : public testing::TempDirTest {
protected:
};

TEST_F(Program, UsageGoesToStandardOutput) {
    // The backslashes are C++ escapes, so the program prints single backslashes in its example
    // paths.
    const std::string usage =
        "Usage: zra-reader options inputpath [outputpath]\n-i pack bmps into one zra\n-x unpack zra into bmps\n"
        "Ex: zra-reader -i c:\\act_f [c:\\act]\n";
    // A lone path, a command without its path, -c7 alone, -z with a path, and a lone "-" each
    // print the usage on standard output and exit with 0, not with an error.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"c:\\a"}, {"-i"}, {"-x5"}, {"-c7"}, {"-z", "c:\\a"}, {"-"}}) {
        const auto r = RunProgram(kProgram, args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, usage);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(Program, NoArgumentsStartsTheEditorAndAnyArgumentDoesNot) {
    // The editor runs its event loop until its window is closed.
    const auto editor =
        RunProgram(kProgram, {}, {}, 1500, {"QT_QPA_PLATFORM=offscreen", "ZRA_READER_NO_SETTINGS=1"});
    // timedOut means the editor was still running after 1500 ms, so starting it with no arguments
    // did not end the run.
    EXPECT_TRUE(editor.timedOut);
    // With an argument there is no window to wait for, even without any display.
    const auto batch = RunProgram(kProgram, {"-z"}, {}, 10000, {"QT_QPA_PLATFORM=none", "DISPLAY="});
    EXPECT_FALSE(batch.timedOut);
    EXPECT_EQ(batch.exitCode, 0);
}

TEST_F(Program, LongOptionsHelpVersionAndOpen) {
    auto r = RunProgram(kProgram, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, HelpText("zra-reader"));
    // The help must mention each listed option spelling, including the optional [N] and [=MS]
    // forms.
    for (const char* option :
         {"-i[N]", "-x[N]", "-u[N]", "-c7", "--png", "--gif[=MS]", "--open FILE", "--help", "--version"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    r = RunProgram(kProgram, {"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // The version line is built from the ZRA_VERSION macro, so the test follows whatever version
    // the build defines.
    EXPECT_EQ(r.out, std::string("zra-reader ") + ZRA_VERSION + "\n");

    r = RunProgram(kProgram, {"--frobnicate"});
    EXPECT_EQ(r.exitCode, 1);
    // An unknown long option exits with 1 and prints the prefixed message, a blank line and the
    // whole help on standard error.
    EXPECT_EQ(r.err, "zra-reader: unknown option --frobnicate\n\n" + HelpText("zra-reader"));

    // --open without a file is a mistake, said before any window opens.
    r = RunProgram(kProgram, {"--open"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "zra-reader: --open needs a file: --open FILE\n\n" + HelpText("zra-reader"));

    // --open starts the editor, which runs until its window is closed.
    SaveSpriteFile(testing::MakeSampleSprite(4, 4, 1), Path("act.zra"));
    const auto editor = RunProgram(kProgram, {"--open", Path("act.zra")}, {}, 1500,
                                   {"QT_QPA_PLATFORM=offscreen", "ZRA_READER_NO_SETTINGS=1"});
    EXPECT_TRUE(editor.timedOut);
}

// The long options are read before the short ones. When none appear, any is false and the
// short-option reader gets the list unchanged; editor is set by --open even when the list is
// refused.
TEST(LongOptions, ReadBeforeTheDesignedOptions) {
    struct Case {
        std::vector<std::string> args;
        bool any, help, version, editor;
        std::optional<std::string> open;
        std::string error;
    };
    const std::vector<Case> cases{
        {{"p", "-x", "a"}, false, false, false, false, std::nullopt, ""},
        {{"p", "--open", "a.zra"}, true, false, false, true, "a.zra", ""},
        {{"p", "--open=b.zra"}, true, false, false, true, "b.zra", ""},
        {{"p", "--open"}, true, false, false, true, std::nullopt, "--open needs a file: --open FILE"},
        {{"p", "--open", "--png"}, true, false, false, true, std::nullopt, "--open needs a file: --open FILE"},
        {{"p", "--open=--x.zra"}, true, false, false, true, "--x.zra", ""},
        {{"p", "--open="}, true, false, false, true, std::nullopt, ""},  // the desktop's --open=%f without a file
        {{"p", "-x", "--open", "a"}, true, false, false, true, "a",
         "--open starts the editor and takes no other arguments"},
        {{"p", "--help", "-x"}, true, true, false, false, std::nullopt, ""},
        {{"p", "--version"}, true, false, true, false, std::nullopt, ""},
        {{"p", "--frobnicate"}, true, false, false, false, std::nullopt, "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        const LongOptions o = ReadLongOptions(c.args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(o.any, c.any);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
        EXPECT_EQ(o.editor, c.editor);
        EXPECT_EQ(o.open, c.open);
        EXPECT_EQ(o.error, c.error);
    }
}

// png and gif are still recorded when the list is refused, and the option names are
// case-sensitive, so "--PNG" is unknown.
TEST(LongOptions, PngAndGif) {
    struct Case {
        std::vector<std::string> args;
        bool png;
        std::optional<std::int32_t> gif;
        std::string error;
    };
    const std::vector<Case> cases{
        {{"p", "-x", "--png", "a"}, true, std::nullopt, ""},
        {{"p", "--gif", "a"}, false, 200, ""},
        {{"p", "--gif=0", "a"}, false, 0, ""},
        {{"p", "--gif=-40", "a"}, false, -40, ""},
        {{"p", "--gif=+2147483647", "a"}, false, 2147483647, ""},
        {{"p", "--gif=abc", "a"}, false, std::nullopt, "--gif: 'abc' is not a valid integer value"},
        {{"p", "--gif=", "a"}, false, std::nullopt, "--gif: '' is not a valid integer value"},
        {{"p", "--gif=2147483648"}, false, std::nullopt, "--gif: '2147483648' is not a valid integer value"},
        {{"p", "--gif=1 0"}, false, std::nullopt, "--gif: '1 0' is not a valid integer value"},
        {{"p", "--gifs"}, false, std::nullopt, "unknown option --gifs"},
        {{"p", "--PNG", "-x", "a"}, false, std::nullopt, "unknown option --PNG"},
        {{"p", "--open", "a", "--png"}, true, std::nullopt, "--open starts the editor and takes no other arguments"},
        {{"p", "--gif", "--open", "a"}, false, 200, "--open starts the editor and takes no other arguments"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const LongOptions o = ReadLongOptions(c.args);
        // Every case here holds a long option, so any is always true.
        EXPECT_TRUE(o.any);
        EXPECT_EQ(o.png, c.png);
        EXPECT_EQ(o.gif, c.gif);
        EXPECT_EQ(o.error, c.error);
    }
    // What the designed options read: everything but the long options, in order.
    const std::vector<std::string> args{"p", "--png", "-x3", "--gif=5", "a", "b"};
    // --png and --gif=5 are removed, while "-x3" and both paths stay in their order.
    EXPECT_EQ(ShortArguments(args), (std::vector<std::string>{"p", "-x3", "a", "b"}));
}

TEST_F(Program, PngFramesOutAndIn) {
    SaveSpriteFile(testing::MakeSampleSprite(13, 9, 3), Path("walk.zra"));
    // The frames are written into a separate directory, so listing it shows only what -x --png
    // produced.
    fs::create_directory(dir_ / "out");
    auto r = RunProgram(kProgram, {"-x", "--png", Path("walk.zra"), Path("out/walk_f")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(dir_ / "out")) written.push_back(e.path().filename().string());
    std::sort(written.begin(), written.end());
    // One PNG per frame, numbered from 1 after the output prefix.
    EXPECT_EQ(written, (std::vector<std::string>{"walk_f1.png", "walk_f2.png", "walk_f3.png"}));

    SpriteDocument original;
    RecordingSink sink;
    LoadSpriteFile(original, Path("walk.zra"), sink);
    // Each frame is 13 * 9 = 117 bytes, so the second frame is bytes 117 to 233 of frames.bytes.
    const std::size_t frame = 13 * 9;
    const Bitmap8 second = LoadPngFile(Path("out/walk_f2.png"));
    EXPECT_TRUE(std::equal(second.pixels().begin(), second.pixels().end(),
                           original.frames.bytes.begin() + frame, original.frames.bytes.begin() + 2 * frame));

    // Packed back from the PNG files, named after the one path given.
    r = RunProgram(kProgram, {"--png", "-i3", Path("out/walk_f")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
    SpriteDocument packed;
    LoadSpriteFile(packed, Path("out/walk_f.zra"), sink);
    EXPECT_EQ(packed.header.frameCount, 3);
    EXPECT_EQ(packed.frames.bytes, original.frames.bytes);
    // Only entries 1 to 254 are compared; entries 0 and 255 are left out of the round trip.
    EXPECT_TRUE(std::equal(packed.palette.begin() + 1, packed.palette.begin() + 255, original.palette.begin() + 1));
    // The sink was shared by both loads, so an empty list means neither load reported anything.
    EXPECT_TRUE(sink.messages.empty());

    // A PNG that is not indexed is said, with its name, and the run goes on to a file.
    testing::PngPicture rgb;
    rgb.width = 4;
    rgb.height = 2;
    // PNG colour type 2 is RGB truecolour with no palette; 4 x 2 pixels of three samples each make
    // the 24 samples.
    rgb.colourType = 2;
    rgb.samples.assign(24, 200);
    WriteWholeFile(Path("rgb_f1.png"), rgb.Build());
    r = RunProgram(kProgram, {"-i1", "--png", Path("rgb_f1.png"), Path("rgb")});
    EXPECT_EQ(r.exitCode, 0);
    // A picture that is not indexed gives two messages naming it, yet the run exits with 0 and
    // still writes rgb.zra.
    EXPECT_EQ(r.err, Path("rgb_f1.png") + ": Only bmp of 256 colors can be used !!!\n" + Path("rgb_f1.png") +
                         ": Get BMP color palette failed !!!\n");
    EXPECT_TRUE(FileExists(Path("rgb.zra")));

    // A damaged one ends the run.
    const Bytes rgbFile = rgb.Build();
    // The same PNG with its last 20 bytes removed, which is damage rather than an unsuitable
    // format.
    WriteWholeFile(Path("bad_f1.png"), Bytes(rgbFile.begin(), rgbFile.end() - 20));
    r = RunProgram(kProgram, {"-i1", "--png", Path("bad_f1.png"), Path("bad")});
    EXPECT_EQ(r.exitCode, 1);
    // rfind(prefix, 0) == 0 checks only that the message starts with the file and " is damaged: ",
    // leaving the cause text free.
    EXPECT_EQ(r.err.rfind(Path("bad_f1.png") + " is damaged: ", 0), 0u) << r.err;
    EXPECT_FALSE(FileExists(Path("bad.zra")));
}

TEST_F(Program, GifAnimations) {
    SaveSpriteFile(testing::MakeSampleSprite(13, 9, 4), Path("walk.zra"));
    SpriteDocument original;
    RecordingSink sink;
    LoadSpriteFile(original, Path("walk.zra"), sink);
    struct Case {
        std::vector<std::string> args;
        std::string written;
        int delay;
    };
    // With "--gif walk" the .zra extension is added to the input and .gif to the output; 200 ms
    // gives a delay of 20 and 120 ms gives 12. The third case expects a delay of 2 for 5 ms, puts
    // the input before the option, and keeps the output name "fast.out" as given.
    const std::vector<Case> cases = {
        {{"--gif", Path("walk")}, "walk.gif", 20},
        {{"--gif=120", Path("walk.zra"), Path("anim")}, "anim.gif", 12},
        {{Path("walk.zra"), "--gif=5", Path("fast.out")}, "fast.out", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const auto r = RunProgram(kProgram, c.args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out + r.err, "");
        const testing::GifRead gif = testing::ReadGif(Path(c.written));
        ASSERT_EQ(gif.frames.size(), 4u);
        EXPECT_EQ(gif.loops, 0);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(gif.frames[k].delay, c.delay);
            EXPECT_EQ(gif.frames[k].transparent, 0);
            // Frame k is compared with the bytes starting at k * 117, so the GIF keeps the
            // sprite's pixel indices unchanged.
            EXPECT_TRUE(std::equal(gif.frames[k].indices.begin(), gif.frames[k].indices.end(),
                                   original.frames.bytes.begin() + std::ptrdiff_t(k * 13 * 9)));
        }
    }
}

TEST_F(Program, PngAndGifErrors) {
    SpriteDocument wide;
    // One frame 70000 pixels wide and 1 high, too wide for a GIF, whose sides are 16-bit values.
    InitHeader(wide, 70000, 1, 1);
    wide.frames.bytes.assign(70000, 3);
    SaveSpriteFile(wide, Path("wide.zra"));
    const std::string help = HelpText("zra-reader");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--png", "-u7", Path("wide")}, "--png goes with -i or -x\n"},
        {{"--png", Path("wide")}, "--png goes with -i or -x\n"},
        {{"--gif", "-x", Path("wide")}, "--gif makes an animation of a ZRA file and takes no -i, -x or -u\n"},
        {{"--gif"}, "--gif needs the ZRA file to animate\n"},
        {{"--gif=abc", Path("wide")}, "zra-reader: --gif: 'abc' is not a valid integer value\n\n" + help},
        {{"--gif", Path("missing")}, "Cannot open file " + Path("missing.zra") + ": No such file or directory\n"},
        {{"--gif", Path("wide")},
         Path("wide.gif") + ": A GIF file cannot hold frames of 70000 x 1 pixels: its sides end at 65535 pixels\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const auto r = RunProgram(kProgram, c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(dir_)) files.push_back(e.path().filename().string());
        // No sort is needed: after each refusal the only file expected in the directory is
        // wide.zra, so a partly written wide.gif would fail this check.
        EXPECT_EQ(files, std::vector<std::string>{"wide.zra"});
    }
}

TEST_F(Program, ExtraInfoCommand) {
    SaveSpriteFile(testing::MakeSampleSprite(4, 4, 1), Path("act.zra"));
    const auto size = fs::file_size(Path("act.zra"));
    // -u7 with input "act" reads act.zra and writes act.buf: the whole .zra file followed by four
    // more bytes.
    auto r = RunProgram(kProgram, {"-u7", Path("act")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
    const auto buf = ReadWholeFile(Path("act.buf"));
    ASSERT_EQ(buf.size(), size + 4);
    // The four bytes after the copied file read back as the number given after -u.
    EXPECT_EQ(ReadI32(buf.data() + size), 7);

    // -u alone writes the start number, 12.
    r = RunProgram(kProgram, {"-U", Path("act.zra"), Path("twelve")});
    EXPECT_EQ(r.exitCode, 0);
    const auto twelve = ReadWholeFile(Path("twelve.buf"));
    EXPECT_EQ(ReadI32(twelve.data() + size), 12);

    // A missing input under -u is passed over silently, with exit 0 and no output.
    r = RunProgram(kProgram, {"-u7", Path("missing")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
}

TEST_F(Program, ErrorsEndTheRunWithExitCodeOne) {
    auto r = RunProgram(kProgram, {"-uabc", Path("act")});
    EXPECT_EQ(r.exitCode, 1);
    // A bad number on a short option prints the message alone, without the "zra-reader:" prefix
    // and the help that long-option errors carry.
    EXPECT_EQ(r.err, "'abc' is not a valid integer value\n");

    // 100 zero bytes are fewer than the 532 bytes that CraftedHead always writes, so the file
    // cannot hold a header.
    WriteWholeFile(Path("short.zra"), std::vector<std::uint8_t>(100, 0));
    r = RunProgram(kProgram, {"-u3", Path("short.zra"), Path("out.buf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, Path("short.zra") + " is not a ZRA file: it is too short to hold a header\n");
    // The refusal comes before the output is created.
    EXPECT_FALSE(FileExists(Path("out.buf")));
}

// Files a hostile user might hand the program. A run that hangs fails only after a generous
// watchdog; the bounds checked are on the work done, not on time.
constexpr int kWatchdogMs = 60000;

// The header of a ZRA file of width x height x frames with nothing after it, padded to size bytes.
Bytes CraftedHead(std::int32_t width, std::int32_t height, std::int32_t frames, std::size_t size) {
    // A file is never shorter than 532 bytes, so the writes at offsets 512 to 531 always fit; a
    // smaller size is raised to 532.
    Bytes file(std::max<std::size_t>(size, 532), 0);
    WriteI32(file.data() + 512, width);
    WriteI32(file.data() + 516, height);
    WriteI32(file.data() + 524, frames);
    // Every crafted header carries the value 1 at offset 528 next to the three given sizes.
    WriteI32(file.data() + 528, 1);
    return file;
}

// The largest resident size in KiB of the program run with args, measured in a child of its own
// so that no earlier run counts.
// The program's peak memory, measured by a small process that starts it: one started from this
// process would count this process's memory too, which a test binary run whole may have grown.
long PeakKibOf(const std::vector<std::string>& args, int expectedExit) {
    // The helper program given by ZRA_PEAK_OF_RUN_PATH receives the program's path followed by its
    // arguments and runs it.
    std::vector<std::string> run{kProgram};
    run.insert(run.end(), args.begin(), args.end());
    const auto r = RunProgram(ZRA_PEAK_OF_RUN_PATH, run, {}, kWatchdogMs);
    // A timeout or an unexpected exit code gives LONG_MAX, so every EXPECT_LT on the result fails.
    if (r.timedOut || r.exitCode != expectedExit) return std::numeric_limits<long>::max();
    // The search starts one character before the end to step over a final newline, so with
    // "...\n12345\n" it finds the newline before 12345; output shorter than two characters is
    // searched from index 0.
    const std::size_t line = r.out.find_last_of('\n', r.out.size() >= 2 ? r.out.size() - 2 : 0);
    // std::stol reads the digits after that newline and stops at the trailing newline; with no
    // newline at all the whole output is read.
    return std::stol(r.out.substr(line == std::string::npos ? 0 : line + 1));
}

TEST_F(Program, APipeIsRefusedWithoutWaiting) {
    // Opening a FIFO for reading blocks until a writer appears, so the program must refuse it by
    // its file type, or the run would hang until the watchdog.
    ASSERT_EQ(::mkfifo(Path("pipe.zra").c_str(), 0600), 0);
    const std::string refused = "Cannot open file " + Path("pipe.zra") + ": not a regular file\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-x", Path("pipe.zra"), Path("out_f")}, {"-u7", Path("pipe.zra"), Path("out")}, {"--gif", Path("pipe.zra")}}) {
        SCOPED_TRACE(args.front());
        const auto r = RunProgram(kProgram, args, {}, kWatchdogMs);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, refused);
    }
    // Only the FIFO remains, so none of the three refused runs created any output.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Program, TinyFilesClaimingMillionsOfFramesCostOnlyWhatTheyHold) {
    struct Case {
        const char* what;
        Bytes file;
    };
    // One frame of 16 x 524300 whose 989 bytes hold its table entry and lines that skip 16.
    Bytes tall = CraftedHead(16, 524300, 1, 536);
    while (tall.size() + 4 <= 989) tall.insert(tall.end(), {4, 0, 0, 16});
    const std::vector<Case> cases{
        {"13421772 frames of 1 x 1 in 532 bytes", CraftedHead(1, 1, 13421772, 532)},
        {"65539 frames in 565 bytes", CraftedHead(1, 1, 65539, 565)},
        {"196608 frames of 16 x 12 in 989 bytes", CraftedHead(16, 12, 196608, 989)},
        {"a whole table of 200000 entries and no data", CraftedHead(1, 1, 200000, 532 + 800000)},
        {"one frame of 16 x 524300 in 989 bytes", tall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWholeFile(Path("tiny.zra"), c.file);
        fs::create_directory(dir_ / "out");
        // Each crafted file must be read to the end of its bytes and no further: the run warns
        // "short of image data" but still exits with 0.
        const auto x = RunProgram(kProgram, {"-x", Path("tiny.zra"), Path("out/t_f")}, {}, kWatchdogMs);
        EXPECT_FALSE(x.timedOut);
        EXPECT_EQ(x.exitCode, 0);
        EXPECT_EQ(x.err, Path("tiny.zra") + ": short of image data\n");
        // At most the one frame the data ends in, and no more pixels than the bytes could carry.
        EXPECT_LE(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 1);
        std::uintmax_t written = 0;
        for (const auto& e : fs::directory_iterator(dir_ / "out")) written += e.file_size();
        // 64u << 10 is 65536 bytes, far below what the claimed frames would take if the program
        // wrote them out.
        EXPECT_LT(written, 64u << 10);
        // The GIF run only has to finish in time; when it writes a file, the file must stay small.
        const auto gif = RunProgram(kProgram, {"--gif", Path("tiny.zra"), Path("out/t.gif")}, {}, kWatchdogMs);
        EXPECT_FALSE(gif.timedOut);
        if (fs::exists(Path("out/t.gif"))) {
            EXPECT_LT(fs::file_size(Path("out/t.gif")), 4096u);
        }
        // The output directory is removed, so each case starts with an empty one.
        fs::remove_all(dir_ / "out");
    }
}

TEST_F(Program, HugeFilesAreJudgedByTheirHeaderAndStampedInPieces) {
    // 2 GiB, nearly all of it a hole, whose header asks for 65536 x 65536: refused unread.
    {
        WriteWholeFile(Path("sparse.zra"), CraftedHead(65536, 65536, 1, 532));
        // 2 << 30 bytes is 2 GiB; resize_file extends the file with zeros and writes none of them
        // out.
        fs::resize_file(Path("sparse.zra"), std::uintmax_t{2} << 30);
        // 65536 x 65536 is 4294967296 bytes, above the 1073741824 limit, so the run must fail with
        // exit 1 while its peak stays under 100 * 1024 KiB (100 MiB).
        EXPECT_LT(PeakKibOf({"-x", Path("sparse.zra"), Path("s_f")}, 1), 100 * 1024);
        // The run is repeated outside the measuring helper to read its exact error text.
        const auto r = RunProgram(kProgram, {"-x", Path("sparse.zra"), Path("s_f")}, {}, kWatchdogMs);
        EXPECT_EQ(r.err, Path("sparse.zra") + " is too large: 1 frames of 65536 x 65536 pixels pass the limit of "
                                              "1073741824 bytes of frame data\n");
        // The huge file is removed as soon as it has been checked.
        fs::remove(Path("sparse.zra"));
    }
    // A small header with a long tail: more than its frames could need, refused unread.
    WriteWholeFile(Path("tail.zra"), CraftedHead(4, 4, 1, 532));
    // A 4 x 4 frame followed by a 1 GiB tail of zeros; the run must fail with exit 1 without
    // reading the tail into memory.
    fs::resize_file(Path("tail.zra"), std::uintmax_t{1} << 30);
    EXPECT_LT(PeakKibOf({"-x", Path("tail.zra"), Path("t_f")}, 1), 100 * 1024);
    fs::remove(Path("tail.zra"));

    // -u copies through in pieces: the memory does not follow the file's size.
    SaveSpriteFile(testing::MakeSampleSprite(4, 4, 1), Path("big.zra"));
    // 256 << 20 bytes is 256 MiB, more than twice the 100 MiB bound, so copying the file whole
    // into memory would fail the check below.
    const std::uintmax_t size = std::uintmax_t{256} << 20;
    fs::resize_file(Path("big.zra"), size);
    EXPECT_LT(PeakKibOf({"-u7", Path("big.zra"), Path("stamped")}, 0), 100 * 1024);
    // The stamped copy is the whole 256 MiB file plus the four bytes of the number.
    EXPECT_EQ(fs::file_size(Path("stamped.buf")), size + 4);
}

TEST_F(Program, ErrorsNameTheirFileAndCause) {
    // A damaged line record: shorter than its own length field.
    Bytes damaged = BuildSpriteFile(testing::MakeSampleSprite(4, 4, 1));
    damaged[536] = 1;
    damaged[537] = 0;
    WriteWholeFile(Path("damaged.zra"), damaged);
    // The two links point at each other, so opening l1.buf for writing fails with a symbolic link
    // loop error.
    fs::create_symlink("l2.buf", dir_ / "l1.buf");
    fs::create_symlink("l1.buf", dir_ / "l2.buf");
    SaveSpriteFile(testing::MakeSampleSprite(4, 4, 1), Path("act.zra"));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases{
        {{"-x", Path("damaged.zra"), Path("d_f")}, Path("damaged.zra") + ": Integer overflow\n"},
        {{"-u7", Path("act.zra"), Path("l1.buf")}, "Cannot create file " + Path("l1.buf") + ": Too many levels of symbolic links\n"},
        {{"-x", Path("act.zra"), Path("none/a_f")}, "Cannot create file " + Path("none/a_f1.bmp") + ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const auto r = RunProgram(kProgram, c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.err);
    }
    // l1.buf is still the same symbolic link afterwards, not replaced by a file.
    EXPECT_TRUE(fs::is_symlink(dir_ / "l1.buf"));
    // The damaged file writes no frame before its error.
    EXPECT_FALSE(fs::exists(Path("d_f1.bmp")));
}

}  // namespace
}  // namespace zra
