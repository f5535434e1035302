#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

class FileIo : public testing::TempDirTest {
protected:
};

TEST_F(FileIo, WriteThenReadAndReplace) {
    const Bytes a{1, 2, 3};
    WriteWholeFile(Path("f.bin"), a);
    EXPECT_EQ(ReadWholeFile(Path("f.bin")), a);
    const Bytes b(100000, 7);
    WriteWholeFile(Path("f.bin"), b);
    EXPECT_EQ(ReadWholeFile(Path("f.bin")), b);
    WriteWholeFile(Path("empty.bin"), {});
    EXPECT_TRUE(ReadWholeFile(Path("empty.bin")).empty());
    // Only the two files: no temporaries left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(FileIo, ErrorsCarryThePlatformTexts) {
    try {
        ReadWholeFile(Path("missing"));
        ADD_FAILURE();
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + Path("missing"));
    }
    EXPECT_THROW(ReadWholeFile(dir_.string()), PlatformError);  // a folder is no file
    try {
        WriteWholeFile(Path("no/such/dir/f"), Bytes{1});
        ADD_FAILURE();
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + Path("no/such/dir/f"));
    }
    EXPECT_THROW(WriteWholeFile(dir_.string(), Bytes{1}), PlatformError);
    EXPECT_FALSE(FileExists(Path("missing")));
    EXPECT_FALSE(FileExists(dir_.string()));
}

TEST_F(FileIo, FailedWriteKeepsTheOldFile) {
    WriteWholeFile(Path("keep"), Bytes{9, 9});
    // A file size limit makes the write fail half way, as a full disk would, even for root.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    bool threw = false;
    try {
        WriteWholeFile(Path("keep"), Bytes(100000, 1));
    } catch (const PlatformError& e) {
        threw = true;
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + Path("keep"));
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(ReadWholeFile(Path("keep")), (Bytes{9, 9}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zra
