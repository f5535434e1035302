#include "platform/file_io.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"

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

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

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
    namespace fs = std::filesystem;
    if (path.empty()) throw CannotCreateFile(path);
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw CannotCreateFile(path);

    // The temporary lives in the target's folder so that the rename cannot cross file systems.
    std::string tmpl = path + ".XXXXXX";
    int raw = ::mkstemp(tmpl.data());
    if (raw < 0) throw CannotCreateFile(path);
    Fd fd(raw);
    const std::string tmp = tmpl;
    auto fail = [&]() -> PlatformError {
        ::unlink(tmp.c_str());
        return CannotCreateFile(path);
    };
    // mkstemp makes the file 0600; give it what a newly created file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;
    if (::fchmod(fd.get(), mode) != 0) throw fail();
    if (!WriteAll(fd.get(), bytes) || !fd.Close()) throw fail();
    if (::rename(tmp.c_str(), path.c_str()) != 0) throw fail();
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zra
