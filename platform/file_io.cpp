#include "platform/file_io.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/replacing_file.h"

namespace zra {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

// Reads path into a vector of either kind, reusing its memory.
template <typename Buffer>
void ReadInto(const std::string& path, Buffer& bytes) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw CannotOpenFile(path);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throw CannotOpenFile(path);
    try {
        bytes.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        throw CannotOpenFile(path);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw CannotOpenFile(path);
        }
        if (n == 0) break;  // the file shrank while we read it
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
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
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zra
