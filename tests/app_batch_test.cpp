/*
 * Checks the batch front end through its public calls: how ParseCommandLine chooses the command,
 * number, paths and colour mode, the text UsageText builds, and how RunBatch sends usage and
 * errors to separate sinks with exit codes 0 and 1. It also checks which commands --png and --gif
 * refuse, how GifCommand names its animation, and how ExtraInfoCommand names its output, appends
 * or replaces the trailer and reports inputs it cannot open. The tests that write files run in a
 * TempDirTest folder and build their inputs with SaveSpriteFile from MakeSampleSprite.
 */
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/batch.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "sprite/byte_order.h"
#include "sprite/zra_file.h"
#include "support/error_text.h"
#include "support/gif_read.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

using testing::ErrorText;

namespace fs = std::filesystem;

// One expected parse: the options and paths, then the command, number, input, output and colour
// mode ParseCommandLine should give; colorMode defaults to 565 because most cases pass no -c.
struct ChoiceCase {
    std::vector<std::string> args;  // without the program path
    BatchCommand command;
    std::int32_t number;
    std::string input, output;
    std::uint16_t colorMode = kColorMode565;
};

TEST(Batch, CommandLineChoices) {
    using C = BatchCommand;
    // As these cases expect, the number defaults to 12, and a path with no command option gives
    // Usage with that path as both input and output. Capital option letters act as lowercase ones,
    // "-" counts as a path, and options after a path still count. -c7 and -c7x give 555, while -c5
    // and a bare -c keep 565.
    const std::vector<ChoiceCase> cases = {
        {{"a"}, C::Usage, 12, "a", "a"},
        {{"-i"}, C::Usage, 12, "", ""},
        {{"-x5"}, C::Usage, 5, "", ""},
        {{"-c7"}, C::Usage, 12, "", "", kColorMode555},
        {{"-z", "c:\\a"}, C::Usage, 12, "c:\\a", "c:\\a"},
        {{"-i", "c:\\act_f", "c:\\act"}, C::Pack, 12, "c:\\act_f", "c:\\act"},
        {{"-I5", "a"}, C::Pack, 5, "a", "a"},
        {{"-X3", "a"}, C::Unpack, 3, "a", "a"},
        {{"-U9", "a"}, C::ExtraInfo, 9, "a", "a"},
        {{"-C7", "-i", "a"}, C::Pack, 12, "a", "a", kColorMode555},
        {{"-c7x", "-i", "a"}, C::Pack, 12, "a", "a", kColorMode555},
        {{"-c5", "-i", "a"}, C::Pack, 12, "a", "a"},
        {{"-c", "-i", "a"}, C::Pack, 12, "a", "a"},
        {{"-i", "-x3", "a", "b"}, C::Pack, 3, "a", "b"},
        {{"-i5", "-x3", "a", "b"}, C::Pack, 5, "a", "b"},
        {{"-x3", "-i5", "a", "b"}, C::Pack, 3, "a", "b"},
        {{"-x", "-u7", "a"}, C::Unpack, -1, "a", "a"},
        {{"-u7", "-x", "a"}, C::Unpack, 7, "a", "a"},
        {{"-i", "a", "b", "c"}, C::Pack, 12, "b", "c"},
        {{"-x", "a"}, C::Unpack, -1, "a", "a"},
        {{"-u", "a"}, C::ExtraInfo, 12, "a", "a"},
        {{"-u-3", "a"}, C::ExtraInfo, -3, "a", "a"},
        {{"-", "-u1"}, C::ExtraInfo, 1, "-", "-"},
        {{"a", "-i"}, C::Pack, 12, "a", "a"},
    };
    // Where several command options appear, these cases expect Pack to win over Unpack, and Unpack
    // over ExtraInfo, in either order. The first number given is kept, a bare -x counts as -1 and
    // a bare -i leaves 12. With three paths, the last two are taken.
    for (const auto& c : cases) {
        // ParseCommandLine gets the program path first, as argv would give it; the trace line
        // names the case that fails.
        std::vector<std::string> args{"/usr/bin/zra-reader"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const BatchChoice choice = ParseCommandLine(args);
        EXPECT_EQ(choice.command, c.command);
        EXPECT_EQ(choice.number, c.number);
        EXPECT_EQ(choice.input, c.input);
        EXPECT_EQ(choice.output, c.output);
        EXPECT_EQ(choice.colorMode, c.colorMode);
    }
}

TEST(Batch, BadNumbersAreErrors) {
    // Each text goes wrong after the two-letter option: a trailing letter, a lone sign, a value
    // too large for the number, and a space before the digits; the error quotes those characters.
    for (const std::string arg : {"-i1x", "-x+", "-u99999999999", "-I 5"}) {
        std::vector<std::string> args{"prog", arg, "a"};
        try {
            ParseCommandLine(args);
            // Reached only when no error was thrown.
            ADD_FAILURE() << arg;
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + arg.substr(2) + "' is not a valid integer value");
        }
    }
}

TEST(Batch, UsageText) {
    // The program name is whatever follows the last slash or backslash of the path, and each line
    // ends in \n\r.
    EXPECT_EQ(UsageText("/opt/tools/zra-reader"),
              "Usage: zra-reader options inputpath [outputpath]\n\r-i pack bmps into one zra\n\r"
              "-x unpack zra into bmps\n\rEx: zra-reader -i c:\\act_f [c:\\act]");
    EXPECT_EQ(UsageText("C:\\tools\\zra.exe").substr(0, 15), "Usage: zra.exe ");
}

// Usage text goes to the usage sink with exit code 0 and leaves messages empty; a parse error goes
// to messages with exit code 1.
TEST(Batch, RunBatchShowsUsageAndReportsErrors) {
    SpriteDocument doc;
    RecordingSink messages, usage;
    BatchIo io{messages, usage};
    std::vector<std::string> args{"/bin/zra-reader", "-x5"};
    EXPECT_EQ(RunBatch(args, doc, io), 0);
    // The name in the usage text is the tail of /bin/zra-reader.
    EXPECT_EQ(usage.messages, std::vector<std::string>{UsageText("zra-reader")});
    EXPECT_TRUE(messages.messages.empty());

    std::vector<std::string> bad{"/bin/zra-reader", "-xx", "a"};
    EXPECT_EQ(RunBatch(bad, doc, io), 1);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"'x' is not a valid integer value"});
}

TEST(Batch, PngAndGifRefuseCommandsTheyDoNotGoWith) {
    struct Case {
        std::vector<std::string> args;  // without the program path
        BatchExtras extras;
        std::string error;
    };
    // png asks for PNG frames, and a set second member turns gif into a --gif run, as the expected
    // messages show.
    const BatchExtras png{FrameFormat::Png, std::nullopt, std::nullopt, std::nullopt};
    const BatchExtras gif{FrameFormat::Bmp, 200, std::nullopt, std::nullopt};
    const std::string pngAlone = "--png goes with -i or -x";
    const std::string gifAlone = "--gif makes an animation of a ZRA file and takes no -i, -x or -u";
    // --png is refused with -u, with no command and with no arguments at all; --gif is refused
    // beside -i, -x or -u and asks for a file when no path is given.
    const std::vector<Case> cases = {
        {{"-u7", "a"}, png, pngAlone},
        {{"a"}, png, pngAlone},
        {{}, png, pngAlone},
        {{"-c7", "a", "b"}, png, pngAlone},
        {{"-x", "a"}, gif, gifAlone},
        {{"-i", "a"}, gif, gifAlone},
        {{"-u7", "a"}, gif, gifAlone},
        {{}, gif, "--gif needs the ZRA file to animate"},
        {{"-c7"}, gif, "--gif needs the ZRA file to animate"},
        {{"a"}, BatchExtras{FrameFormat::Png, 200, std::nullopt, std::nullopt}, pngAlone},  // a GIF has no frame files
        {{"-x"}, gif, "--gif needs the ZRA file to animate"},  // -x without a path is no command
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"zra-reader"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.error + " for " + std::to_string(c.args.size()) + " arguments");
        SpriteDocument doc;
        RecordingSink messages, usage;
        BatchIo io{messages, usage};
        // Every refusal must give exit code 1, exactly one message and no usage text.
        EXPECT_EQ(RunBatch(args, doc, io, c.extras), 1);
        EXPECT_EQ(messages.messages, std::vector<std::string>{c.error});
        EXPECT_TRUE(usage.messages.empty());
    }
}

class GifNames : public testing::TempDirTest {};

TEST_F(GifNames, TheAnimationIsNamedAfterTheInputUnlessAnOutputIsGiven) {
    // The folder v1.2 holds a dot, to show that only a dot in the file name ends the name.
    fs::create_directories(dir_ / "v1.2");
    fs::create_directories(dir_ / "out");
    SaveSpriteFile(testing::MakeSampleSprite(6, 5, 3), Path("walk.zra"));
    // Copies of one three-frame sprite under other names and in the dotted folder, so every case
    // animates the same frames.
    for (const char* copy : {"walk.buf", "walk.v2.zra", "v1.2/walk.zra"}) fs::copy_file(Path("walk.zra"), Path(copy));
    struct Case {
        std::string input;
        std::optional<std::string> output;
        std::string written;
    };
    // Without an output, the animation takes the input's name up to its first dot, plus .gif, in
    // the input's folder; a given output gets .gif unless it has an extension of its own.
    const std::vector<Case> cases = {
        {"walk.zra", std::nullopt, "walk.gif"},
        {"walk", std::nullopt, "walk.gif"},  // reads walk.zra
        {"walk.buf", std::nullopt, "walk.gif"},
        {"walk.v2.zra", std::nullopt, "walk.gif"},  // the name ends at its first dot
        {"v1.2/walk", std::nullopt, "v1.2/walk.gif"},
        {"walk.zra", "anim", "anim.gif"},
        {"walk", "anim.out", "anim.out"},
        {"walk.zra", "out/anim", "out/anim.gif"},
        {"walk.zra", "v1.2/anim", "v1.2/anim.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " -> " + c.written);
        SpriteDocument doc;
        RecordingSink messages;
        // Given outputs are placed inside the temporary folder, just as inputs are.
        const std::optional<std::string> output = c.output ? std::optional(Path(*c.output)) : std::nullopt;
        GifCommand(doc, 200, Path(c.input), output, messages);
        // Reading the GIF back checks one image per sprite frame.
        EXPECT_EQ(testing::ReadGif(Path(c.written)).frames.size(), 3u);
        // Removing each written file lets the scan below prove that no case left another .gif or
        // .out behind.
        fs::remove(Path(c.written));
        for (const auto& e : fs::recursive_directory_iterator(dir_)) {
            EXPECT_NE(e.path().extension(), ".gif") << e.path();
            EXPECT_NE(e.path().extension(), ".out") << e.path();
        }
        EXPECT_TRUE(messages.messages.empty());
    }

    SpriteDocument doc;
    RecordingSink messages;
    // A missing input is named with .zra added and leaves no GIF behind.
    EXPECT_EQ(ErrorText([&] { GifCommand(doc, 200, Path("missing"), std::nullopt, messages); }),
              "Cannot open file " + Path("missing.zra") + ": No such file or directory");
    EXPECT_FALSE(FileExists(Path("missing.gif")));
}

// Each test starts from a two-frame sample saved as act.zra; size_ is its length before any stamp.
class ExtraInfo : public testing::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        SaveSpriteFile(testing::MakeSampleSprite(5, 5, 2), Path("act.zra"));
        size_ = fs::file_size(Path("act.zra"));
    }
    // The trailer is the file's last four bytes, read with ReadI32.
    std::int32_t TrailerOf(const std::string& name) const {
        const auto bytes = ReadWholeFile(Path(name));
        return ReadI32(bytes.data() + bytes.size() - 4);
    }
    std::uintmax_t size_ = 0;
};

TEST_F(ExtraInfo, NamesWithAndWithoutExtension) {
    // -u7 act: reads act.zra, writes act.buf.
    ExtraInfoCommand(7, Path("act"), Path("act"));
    EXPECT_EQ(fs::file_size(Path("act.buf")), size_ + 4);
    EXPECT_EQ(TrailerOf("act.buf"), 7);
    EXPECT_EQ(fs::file_size(Path("act.zra")), size_);

    // -u7 act.zra: rewrites act.zra in place.
    ExtraInfoCommand(7, Path("act.zra"), Path("act.zra"));
    EXPECT_EQ(fs::file_size(Path("act.zra")), size_ + 4);
    // The first stamp appends four bytes; the second finds the header pointing at that trailer at
    // the end and overwrites it, so the size stays size_ + 4.
    ExtraInfoCommand(8, Path("act.zra"), Path("act.zra"));
    EXPECT_EQ(fs::file_size(Path("act.zra")), size_ + 4);
    EXPECT_EQ(TrailerOf("act.zra"), 8);

    // A dot in a folder name is no extension.
    fs::create_directories(dir_ / "v1.2");
    fs::copy_file(Path("act.zra"), Path("v1.2/walk.zra"));
    // The input has no extension although its folder holds a dot, so v1.2/walk.zra is read and the
    // output becomes v1.2/out.buf.
    ExtraInfoCommand(9, Path("v1.2/walk"), Path("v1.2/out"));
    EXPECT_EQ(TrailerOf("v1.2/out.buf"), 9);
}

TEST_F(ExtraInfo, MissingInputEndsSilently) {
    // A missing input returns without throwing and creates neither the output nor the input file.
    ExtraInfoCommand(7, Path("nothing"), Path("out"));
    EXPECT_FALSE(FileExists(Path("out.buf")));
    EXPECT_FALSE(FileExists(Path("nothing.zra")));
    ExtraInfoCommand(7, Path("act.zra/inside.zra"), Path("out"));  // a file taken for a folder
    EXPECT_FALSE(FileExists(Path("out.buf")));
}

TEST_F(ExtraInfo, AnInputThatCannotBeReadIsAnError) {
    fs::create_directory(dir_ / "folder.zra");
    // Each with its cause.
    std::vector<std::pair<std::string, std::string>> inputs{{Path("folder.zra"), "not a regular file"},
                                                            {Path(std::string(300, 'n') + ".zra"), "File name too long"}};
    // Root is not held back by permission bits, so the unreadable-file case is added only for
    // other users.
    if (::geteuid() != 0) {
        fs::copy_file(Path("act.zra"), Path("locked.zra"));
        fs::permissions(Path("locked.zra"), fs::perms::none);
        inputs.emplace_back(Path("locked.zra"), "Permission denied");
    }
    for (const auto& entry : inputs) {
        // Named copies: clang 14 cannot capture structured bindings.
        const std::string& input = entry.first;
        const std::string& cause = entry.second;
        SCOPED_TRACE(input);
        // The error names the input and the system's reason, and no output is left.
        EXPECT_EQ(ErrorText([&] { ExtraInfoCommand(7, input, Path("out")); }), "Cannot open file " + input + ": " + cause);
        EXPECT_FALSE(FileExists(Path("out.buf")));
    }
    SpriteDocument doc;
    RecordingSink messages, usage;
    BatchIo io{messages, usage};
    const std::vector<std::string> args{"zra-reader", "-u7", Path("folder.zra")};
    // RunBatch turns the same failure into exit code 1 and a single message.
    EXPECT_EQ(RunBatch(args, doc, io), 1);
    EXPECT_EQ(messages.messages, std::vector<std::string>{"Cannot open file " + Path("folder.zra") + ": not a regular file"});
}

}  // namespace
}  // namespace zra
