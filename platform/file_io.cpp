/*
 * Reads files through InputFile, which opens a path without blocking, refuses anything but a
 * regular file and records its size. ReadInto sizes a buffer to that size, fills it with Read and
 * shrinks it to what actually arrived. The three read functions share ReadInto and differ only in
 * buffer type and ownership. Writing a whole file goes through a ReplacingFile and is committed
 * only after the single Write succeeds.
 */
#include "platform/file_io.h"

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/replacing_file.h"

namespace zra {

// O_CLOEXEC keeps the descriptor out of any child process started later.
InputFile::InputFile(const std::string& path) : path_(path) {
    // Without O_NONBLOCK opening a named pipe waits for a writer, for ever if none comes.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw CannotOpenFile(path, errno);
    // fstat checks the descriptor already open, so the file checked is the one that will be read.
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        // errno is saved before close, which may change it. A throwing constructor runs no
        // destructor, so each path out closes fd_ itself.
        const int error = errno;
        ::close(fd_);
        throw CannotOpenFile(path, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw CannotOpenFile(path, kNotARegularFile);
    }
    size_ = st.st_size;
}

InputFile::~InputFile() { ::close(fd_); }

// Retries reads cut short by a signal and keeps reading after short reads; only 0 bytes ends the
// loop early.
std::size_t InputFile::Read(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw CannotOpenFile(path_, errno);
        }
        if (n == 0) break;  // the end, or the file shrank while we read it
        done += static_cast<std::size_t>(n);
    }
    return done;
}

namespace {

// Reads path into a vector of either kind, reusing its memory.
template <typename Buffer>
void ReadInto(const std::string& path, Buffer& bytes) {
    // Sized to the size at opening, then cut to what was read: a file that shrank gives fewer
    // bytes, and bytes a growing file added are not read.
    InputFile file(path);
    try {
        bytes.resize(static_cast<std::size_t>(file.Size()));
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported as a file that cannot be opened, with the system's
        // text for ENOMEM.
        throw CannotOpenFile(path, ENOMEM);
    }
    bytes.resize(file.Read(bytes));
}

}  // namespace

Bytes ReadWholeFile(const std::string& path) {
    Bytes bytes;
    ReadInto(path, bytes);
    return bytes;
}

RawBytes ReadWholeFileRaw(const std::string& path) {
    RawBytes bytes;
    ReadInto(path, bytes);
    return bytes;
}

void ReadWholeFileRaw(const std::string& path, RawBytes& bytes) { ReadInto(path, bytes); }

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    ReplacingFile file(path);
    file.Write(bytes);
    file.Commit();
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts; a missing path gives false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zra
