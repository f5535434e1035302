/*
 * Checks whole-file reading and writing in a temporary folder made for each test. A rewrite must
 * fully replace the earlier contents, and empty files must round-trip. Failures must throw
 * PlatformError naming the path, followed by the system's error text.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
    // A far longer content replaces the first, so leftover or missing bytes would fail the
    // comparison.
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
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + Path("missing") + ": No such file or directory");
    }
    EXPECT_THROW(ReadWholeFile(dir_.string()), PlatformError);  // a folder is no file
    try {
        WriteWholeFile(Path("no/such/dir/f"), Bytes{1});
        ADD_FAILURE();
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + Path("no/such/dir/f") + ": No such file or directory");
    }
    // Writing onto an existing folder throws as well, and FileExists reports false for a folder
    // just as for a missing path.
    EXPECT_THROW(WriteWholeFile(dir_.string(), Bytes{1}), PlatformError);
    EXPECT_FALSE(FileExists(Path("missing")));
    EXPECT_FALSE(FileExists(dir_.string()));
}

}  // namespace
}  // namespace zra
