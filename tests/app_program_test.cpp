// The built program, run as a user would run it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/long_options.h"
#include "platform/file_io.h"
#include "sprite/byte_order.h"
#include "sprite/zra_file.h"
#include "support/run_program.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;

const std::string kProgram = ZRA_READER_PATH;

class Program : public testing::TempDirTest {
protected:
};

TEST_F(Program, UsageGoesToStandardOutput) {
    const std::string usage =
        "Usage: zra-reader options inputpath [outputpath]\n-i pack bmps into one zra\n-x unpack zra into bmps\n"
        "Ex: zra-reader -i c:\\act_f [c:\\act]\n";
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
    for (const char* option : {"-i[N]", "-x[N]", "-u[N]", "-c7", "--open FILE", "--help", "--version"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    r = RunProgram(kProgram, {"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string("zra-reader ") + ZRA_VERSION + "\n");

    r = RunProgram(kProgram, {"--frobnicate"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "zra-reader: unknown option --frobnicate\n\n" + HelpText("zra-reader"));

    // --open starts the editor, which runs until its window is closed.
    SaveSpriteFile(testing::MakeSampleSprite(4, 4, 1), Path("act.zra"));
    const auto editor = RunProgram(kProgram, {"--open", Path("act.zra")}, {}, 1500,
                                   {"QT_QPA_PLATFORM=offscreen", "ZRA_READER_NO_SETTINGS=1"});
    EXPECT_TRUE(editor.timedOut);
}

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
        {{"p", "--open"}, true, false, false, true, std::nullopt, ""},  // a desktop's %f without a file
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

TEST_F(Program, ExtraInfoCommand) {
    SaveSpriteFile(testing::MakeSampleSprite(4, 4, 1), Path("act.zra"));
    const auto size = fs::file_size(Path("act.zra"));
    auto r = RunProgram(kProgram, {"-u7", Path("act")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
    const auto buf = ReadWholeFile(Path("act.buf"));
    ASSERT_EQ(buf.size(), size + 4);
    EXPECT_EQ(ReadI32(buf.data() + size), 7);

    // -u alone writes the start number, 12.
    r = RunProgram(kProgram, {"-U", Path("act.zra"), Path("twelve")});
    EXPECT_EQ(r.exitCode, 0);
    const auto twelve = ReadWholeFile(Path("twelve.buf"));
    EXPECT_EQ(ReadI32(twelve.data() + size), 12);

    r = RunProgram(kProgram, {"-u7", Path("missing")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
}

TEST_F(Program, ErrorsEndTheRunWithExitCodeOne) {
    auto r = RunProgram(kProgram, {"-uabc", Path("act")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "'abc' is not a valid integer value\n");

    WriteWholeFile(Path("short.zra"), std::vector<std::uint8_t>(100, 0));
    r = RunProgram(kProgram, {"-u3", Path("short.zra"), Path("out.buf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, Path("short.zra") + " is not a ZRA file: it is too short to hold a header\n");
    EXPECT_FALSE(FileExists(Path("out.buf")));
}

}  // namespace
}  // namespace zra
