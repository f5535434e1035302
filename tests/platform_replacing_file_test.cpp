// Files replaced whole: modes, owners, links, long names, and what a failure or a kill leaves,
// with unnamed temporaries and with the named fallback.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/replacing_file.h"
#include "support/child_process.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

using testing::InChild;

// Runs every test twice, with unnamed temporaries (O_TMPFILE) switched on and off through
// UseUnnamedTemporaries.
class Replacing : public testing::TempDirTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        UseUnnamedTemporaries(GetParam());
        if (GetParam()) {
            // Probes whether this folder's file system supports O_TMPFILE; if it does not, the
            // Unnamed variant is skipped rather than failed.
            const int fd = ::open(dir_.c_str(), O_TMPFILE | O_WRONLY, 0600);
            if (fd < 0) GTEST_SKIP() << "this file system has no unnamed temporaries";
            ::close(fd);
        }
    }
    void TearDown() override {
        // Switches unnamed temporaries back on after each test, so the Named variant's setting
        // does not carry into later tests.
        UseUnnamedTemporaries(true);
        TempDirTest::TearDown();
    }
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        // Lists bare names, sorted, so a test can compare the whole folder and catch any temporary
        // left behind.
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Names() const { return Names(dir_); }
    static void Write(const std::string& path, const std::string& text) {
        WriteWholeFile(path, Bytes(text.begin(), text.end()));
    }
    static std::string Text(const std::string& path) {
        const Bytes b = ReadWholeFile(path);
        return std::string(b.begin(), b.end());
    }
    static mode_t Mode(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so
        // the result compares directly with chmod values.
        return st.st_mode & 07777;
    }
};

// Test names end in Unnamed or Named instead of the parameter's index.
INSTANTIATE_TEST_SUITE_P(Temporaries, Replacing, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(Replacing, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    // A new file gets 0666 masked by the umask: 022 gives 0644 and 077 gives 0600. The old umask
    // is restored at the end.
    const mode_t saved = ::umask(022);
    Write(Path("new"), "a");
    EXPECT_EQ(Mode(Path("new")), 0644u);
    ::umask(077);
    Write(Path("private"), "a");
    EXPECT_EQ(Mode(Path("private")), 0600u);
    // A replaced file keeps the mode it had, even read-only 0400, whatever the umask is at that
    // moment.
    for (const mode_t mode : {0751u, 0400u, 0664u}) {
        ::chmod(Path("new").c_str(), mode);
        Write(Path("new"), "b");
        EXPECT_EQ(Mode(Path("new")), mode);
        EXPECT_EQ(Text(Path("new")), "b");
    }
    ::umask(saved);
    EXPECT_EQ(Names(), (std::vector<std::string>{"new", "private"}));
}

TEST_P(Replacing, OwnerAndGroupStay) {
    // The ids 1234 and 5678 need not belong to anyone; the replacement must still carry them over
    // from the old file.
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    Write(Path("owned"), "a");
    ASSERT_EQ(::chown(Path("owned").c_str(), 1234, 5678), 0);
    Write(Path("owned"), "b");
    struct stat st {};
    ::stat(Path("owned").c_str(), &st);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
}

TEST_P(Replacing, WritesThroughSymbolicLinks) {
    fs::create_directory(dir_ / "sub");
    Write(Path("sub/real"), "old");
    // The relative link resolves against its own folder, chain reaches it through an absolute
    // path, and dangling points at a file not yet made.
    fs::create_symlink("sub/real", dir_ / "relative");
    fs::create_symlink(dir_ / "relative", dir_ / "chain");
    fs::create_symlink(dir_ / "sub" / "later", dir_ / "dangling");

    Write(Path("relative"), "one");
    EXPECT_EQ(Text(Path("sub/real")), "one");
    Write(Path("chain"), "two");
    EXPECT_EQ(Text(Path("sub/real")), "two");
    // A write through a dangling link creates the file it points to.
    Write(Path("dangling"), "three");
    EXPECT_EQ(Text(Path("sub/later")), "three");
    // The links themselves stay links; none is turned into a regular file.
    for (const char* link : {"relative", "chain", "dangling"}) EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
    EXPECT_EQ(Names(), (std::vector<std::string>{"chain", "dangling", "relative", "sub"}));
    EXPECT_EQ(Names(dir_ / "sub"), (std::vector<std::string>{"later", "real"}));
}

TEST_P(Replacing, ReplacingSplitsAHardLink) {
    Write(Path("a"), "old");
    // The replacement is a new file put at the name, so the second hard link keeps the old
    // contents.
    fs::create_hard_link(dir_ / "a", dir_ / "b");
    Write(Path("a"), "new");
    EXPECT_EQ(Text(Path("a")), "new");
    EXPECT_EQ(Text(Path("b")), "old");
}

TEST_P(Replacing, NamesOfUpTo255BytesWork) {
    // 255 bytes is the usual limit for a single name on Linux file systems; names at and just
    // below it must be writable and replaceable in both variants.
    for (const std::size_t length : {249u, 255u}) {
        const std::string name(length, 'n');
        Write(Path(name), "first");
        Write(Path(name), "second");
        EXPECT_EQ(Text(Path(name)), "second");
        fs::remove(dir_ / name);
    }
    EXPECT_TRUE(Names().empty());
}

TEST_P(Replacing, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
    Write(Path("keep"), "old");
    // A file-size limit makes the write fail half way with EFBIG, as a full disk would, even for root.
    // SIGXFSZ, which would kill the program there, is ignored by the file itself.
    const int code = InChild([&] {
        // The child restores the default action, so only the file's own handling of SIGXFSZ keeps
        // it alive.
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        // A limit of 4096 bytes lets the 1 MiB write start and then fail part way.
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            WriteWholeFile(Path("keep"), Bytes(1 << 20, 1));
        } catch (const PlatformError& e) {
            // Exit code 0 means the expected message, 2 a different message, and 3 no exception at
            // all.
            return std::string(e.what()) == "Cannot create file " + Path("keep") + ": File too large" ? 0 : 2;
        }
        return 3;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Text(Path("keep")), "old");
    // Only the old file remains, with no named temporary beside it.
    EXPECT_EQ(Names(), std::vector<std::string>{"keep"});
}

TEST_P(Replacing, AFileNotCommittedIsDiscarded) {
    Write(Path("keep"), "old");
    {
        // Both objects are dropped without Commit: the existing file keeps its contents, and the
        // name "never" is not created.
        ReplacingFile file(Path("keep"));
        file.Write(Bytes(100000, 1));
    }
    {
        ReplacingFile file(Path("never"));
        file.Write(Bytes(10, 1));
    }
    EXPECT_EQ(Text(Path("keep")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"keep"});
}

TEST_P(Replacing, AKillWhileWritingLeavesTheOldFileAndNothingElse) {
    Write(Path("keep"), "old");
    // An unnamed temporary vanishes even with kill -9; a named one is removed on the signals a
    // program can catch.
    const std::vector<int> signals =
        GetParam() ? std::vector<int>{SIGKILL, SIGTERM} : std::vector<int>{SIGTERM, SIGINT, SIGHUP};
    for (const int signal : signals) {
        SCOPED_TRACE(signal);
        // The pipe tells the parent when the child has written its data, so the signal arrives
        // while the temporary exists.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The suite may run with the signal ignored (nohup): the child starts from the default.
            testing::ResetTestSignals();
            ::close(ready[0]);
            ReplacingFile file(Path("keep"));
            // The child writes 1 MiB, reports that it is ready, then waits for ever without
            // committing, so only the signal can end it.
            file.Write(Bytes(1 << 20, 1));
            const char byte = 1;
            [[maybe_unused]] const auto sent = ::write(ready[1], &byte, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        // A child that dies first closes the pipe, so this read cannot wait for ever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // Meanwhile a named temporary shows beside the file; an unnamed one does not.
        EXPECT_EQ(Names().size(), GetParam() ? 1u : 2u);
        ::kill(pid, signal);
        // The test expects WaitForChild to report death by a signal as 128 plus the signal's
        // number.
        EXPECT_EQ(testing::WaitForChild(pid), 128 + signal);
        EXPECT_EQ(Text(Path("keep")), "old");
        EXPECT_EQ(Names(), std::vector<std::string>{"keep"});
    }
}

TEST_P(Replacing, AnIgnoredHangupStaysIgnored) {
    Write(Path("keep"), "old");
    const int code = InChild([&] {
        // With SIGHUP ignored beforehand, the ReplacingFile must leave that setting alone. Raising
        // SIGHUP then does nothing, the disposition is still SIG_IGN, and the commit goes through.
        std::signal(SIGHUP, SIG_IGN);
        ReplacingFile file(Path("keep"));
        file.Write(Bytes(10, 1));
        ::raise(SIGHUP);
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        if (now.sa_handler != SIG_IGN) return 2;
        file.Commit();
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Text(Path("keep")), std::string(10, '\1'));
    EXPECT_EQ(Names(), std::vector<std::string>{"keep"});
}

TEST_P(Replacing, TheOwnerStaysWhenOnlyTheGroupDiffers) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to any group";
    Write(Path("shared"), "a");
    // Only the group is changed here, while the owner stays the effective user; a replace must
    // keep both.
    ASSERT_EQ(::chown(Path("shared").c_str(), ::geteuid(), 5678), 0);
    Write(Path("shared"), "b");
    struct stat st {};
    ::stat(Path("shared").c_str(), &st);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_gid, 5678u);
}

TEST_P(Replacing, AFileThatAppearsBeforeTheCommitIsReplaced) {
    ReplacingFile file(Path("late"));
    file.Write(Bytes{'n', 'e', 'w'});
    // Another writer creates the file after the ReplacingFile was opened; the commit still puts
    // the new bytes in its place.
    Write(Path("late"), "someone else's");
    file.Commit();
    EXPECT_EQ(Text(Path("late")), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"late"});
}

TEST_P(Replacing, FailuresAtTheCommitLeaveNothingBehind) {
    // A folder made at the target meanwhile: the rename fails, and the name linked for it goes.
    {
        ReplacingFile file(Path("spot"));
        file.Write(Bytes{1});
        // The folder holds a subfolder, so a rename cannot replace it; afterwards only that folder
        // is listed.
        fs::create_directories(dir_ / "spot" / "inside");
        EXPECT_EQ(testing::ErrorText([&] { file.Commit(); }), "Cannot create file " + Path("spot") + ": Is a directory");
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"spot"});
    fs::remove_all(dir_ / "spot");

    // A flush to disk that fails keeps the old file.
    Write(Path("keep"), "old");
    // Every file sync now fails with EIO. The error text must reach the caller, and the old file
    // must not be replaced.
    UseFileSyncForTesting([](int) {
        errno = EIO;
        return -1;
    });
    EXPECT_EQ(testing::ErrorText([&] { Write(Path("keep"), "new"); }),
              "Cannot create file " + Path("keep") + ": Input/output error");
    // The sync override is cleared before the checks below and before any later test writes.
    UseFileSyncForTesting(nullptr);
    EXPECT_EQ(Text(Path("keep")), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"keep"});
}

TEST_P(Replacing, ALoopOfLinksIsRefusedAndStays) {
    fs::create_symlink("l2", dir_ / "l1");
    fs::create_symlink("l1", dir_ / "l2");
    // Following the loop fails with the text for ELOOP, and both links are neither replaced nor
    // removed.
    EXPECT_EQ(testing::ErrorText([&] { Write(Path("l1"), "x"); }),
              "Cannot create file " + Path("l1") + ": Too many levels of symbolic links");
    EXPECT_TRUE(fs::is_symlink(dir_ / "l1"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "l2"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"l1", "l2"}));
}

}  // namespace
}  // namespace zra
