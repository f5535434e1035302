#pragma once
// A file written whole before it takes the place of its target, so that neither a failed write,
// nor a kill, nor a power cut leaves half a file or a stray temporary behind.
//
// The bytes go to an unnamed temporary file in the target's folder (Linux O_TMPFILE) where the
// file system allows it; nothing of it is visible until Commit. Elsewhere they go to a named
// temporary ".zra-XXXXXX" in that folder, removed on every error, by the destructor, and on
// SIGINT, SIGTERM and SIGHUP (where they are not ignored or handled by someone else): each name
// is registered for those handlers before it is made. SIGXFSZ is ignored, so that a file-size
// limit fails the write ("File too large") instead of killing the program. Commit flushes the data to disk, links the file in and renames it
// over the target, then flushes the folder. A target that is a symbolic link is written through:
// the file it names is replaced and the link stays. A replaced file keeps its mode, and its owner
// and group where the program may set them; a new file gets 0666 less the umask. Replacing a file
// gives it a new inode: other hard links to it keep the old contents.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/error.h"

namespace zra {

// How many files with named temporaries a series may keep written but not yet committed: each
// takes a slot of the signal handlers.
inline constexpr int kMaxFilesInFlight = 128;

// How many files with unnamed temporaries a series may keep written but not yet committed: each
// holds an open file, so half of what the process may open, from kMaxFilesInFlight up to 1024.
int UnnamedFilesInFlight();

class ReplacingFile {
public:
    // Throws "Cannot create file %s: <cause>" when no temporary can be made beside the target, the
    // target is a folder or a loop of symbolic links.
    explicit ReplacingFile(const std::string& path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Buffered; throws "Cannot create file %s: <cause>" when the bytes cannot be written, and the target
    // stays as it was.
    void Write(std::span<const std::uint8_t> bytes);
    // The whole file is written and its buffer goes. A series writes each file and lets it go,
    // then flushes them together (FlushSeries) and commits them.
    void FinishWriting();
    // Puts the file in place of its target. With syncFolder false the folder is left for the
    // caller to flush once after a series of files (SyncFolderOf).
    void Commit(bool syncFolder = true);
    // Flushes the data of a series of files, each written whole, with one flush of their file
    // system (syncfs) instead of one flush per file, which for thousands of small files would
    // take most of the time; their commits then only put them in place. A file on another file
    // system than the first, or all of them when that flush fails, is flushed by its own commit.
    static void FlushSeries(std::span<const std::unique_ptr<ReplacingFile>> files);
    // The target as the caller named it, for error texts.
    const std::string& Path() const { return path_; }
    // Whether the bytes go to a named temporary (see kMaxFilesInFlight).
    bool Named() const { return !temporary_.empty(); }

private:
    void CreateNamedTemporary();
    void Flush();
    void Discard();
    PlatformError Fail(int error);  // discards the file and returns the error to throw

    std::string path_;    // as the caller named it, for error texts
    std::string target_;  // the file replaced, symbolic links followed
    std::string folder_;
    std::string temporary_;  // empty for an unnamed temporary
    int fd_ = -1;
    int slot_ = -1;  // where the named temporary is registered for the signal handlers
    std::vector<std::uint8_t> buffer_;
    bool targetExisted_ = false;
    bool dataOnDisk_ = false;  // flushed by FlushSeries
    bool committed_ = false;
};

// Flushes the folder holding path, so that the names linked or renamed into it survive a power cut.
void SyncFolderOf(const std::string& path);

// Whether unnamed temporaries are tried; tests turn them off to exercise the named fallback.
void UseUnnamedTemporaries(bool allowed);

// What Commit flushes a file's data with (fsync), and FlushSeries a file system's (syncfs); tests
// put in one that fails for both. nullptr restores them.
using SyncFunction = int (*)(int fd);
void UseFileSyncForTesting(SyncFunction sync);

}  // namespace zra
