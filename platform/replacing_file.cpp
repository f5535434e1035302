#include "platform/replacing_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"

namespace zra {

namespace {

constexpr std::size_t kBufferBytes = 1 << 18;
constexpr int kMaxLinkHops = 40;

std::atomic<bool> unnamedAllowed{true};
std::atomic<SyncFunction> syncFile{&::fsync};
std::atomic<SyncFunction> syncFileSystem{&::syncfs};

// Named temporaries and the names a finished file is linked in under, for the signal handlers to
// remove. A slot is taken before its file gets the name, with the caught signals held off from
// taking the slot until the name is gone again, so a handler never misses a name nor reads half a
// path. There is room for every file a series keeps in flight, and for the link of one.
struct TemporarySlot {
    std::atomic<bool> used{false};
    char path[PATH_MAX];
};
constexpr int kSlots = 2 * kMaxFilesInFlight + 2;
TemporarySlot slots[kSlots];
constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporariesAndDie(int signal) {
    for (TemporarySlot& s : slots) {
        if (s.used.load()) ::unlink(s.path);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The handlers go only where nobody else has put one: the default action would leave the files,
// while an ignored signal stays ignored. Checked for every file, as a caller may have reset a
// signal since. A file-size limit would kill the program half way through a file with SIGXFSZ;
// ignored, it makes the write fail with EFBIG, which is reported and cleaned up like any error.
void InstallHandlers() {
    for (const int signal : kCaughtSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndDie;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
    struct sigaction old {};
    if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_DFL) {
        ::signal(SIGXFSZ, SIG_IGN);
    }
}

// Holds the caught signals back while a name and its slot change together; one that arrives
// meanwhile is delivered when the hold ends, and then finds the slots as they should be.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kCaughtSignals) sigaddset(&set, signal);
        ::pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

// The slot for path, or -1 with errno set when there is none.
int Register(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    for (int i = 0; i < kSlots; ++i) {
        TemporarySlot& s = slots[i];
        if (s.used.load()) continue;
        std::memcpy(s.path, path.c_str(), path.size() + 1);
        s.used.store(true);
        return i;
    }
    errno = EMFILE;
    return -1;
}

void Unregister(int slot) {
    if (slot >= 0) slots[slot].used.store(false);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names, through any symbolic links; a dangling link names the file it points at.
// st receives what lstat says of that file, and exists whether it exists. A chain of links that
// ends nowhere (a loop) or cannot be read leaves st naming a link.
std::string FollowLinks(std::string path, struct stat& st, bool& exists) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        exists = ::lstat(path.c_str(), &st) == 0;
        if (!exists || !S_ISLNK(st.st_mode)) return path;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return path;
        link.resize(static_cast<std::size_t>(n));
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    return path;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool ProcFdAvailable() {
    static const bool available = [] {
        struct stat st {};
        return ::stat("/proc/self/fd", &st) == 0 && S_ISDIR(st.st_mode);
    }();
    return available;
}

// A name for linking the finished file in beside its target: the same length whatever the
// target's, so a target of up to 255 bytes never makes it too long.
std::string TemporaryName(const std::string& folder, unsigned attempt) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (static_cast<std::uint64_t>(::getpid()) << 32) ^ (attempt * 0x9E3779B97F4A7C15ULL);
    std::string name = folder + "/.zra-";
    for (int i = 0; i < 6; ++i) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDULL;
        x ^= x >> 29;
        name += kLetters[x % (sizeof kLetters - 1)];
    }
    return name;
}

}  // namespace

void UseUnnamedTemporaries(bool allowed) { unnamedAllowed.store(allowed); }

int UnnamedFilesInFlight() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return kMaxFilesInFlight;
    if (limit.rlim_cur == RLIM_INFINITY) return 1024;
    return static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / 2, kMaxFilesInFlight, 1024));
}

void UseFileSyncForTesting(SyncFunction sync) {
    syncFile.store(sync ? sync : &::fsync);
    syncFileSystem.store(sync ? sync : &::syncfs);
}

ReplacingFile::ReplacingFile(const std::string& path) : path_(path) {
    if (path.empty()) throw CannotCreateFile(path, ENOENT);
    struct stat old {};
    bool exists = false;
    target_ = FollowLinks(path, old, exists);
    folder_ = FolderOf(target_);
    // A loop of links would otherwise be replaced by the file.
    if (exists && S_ISLNK(old.st_mode)) throw CannotCreateFile(path, ELOOP);
    if (exists && S_ISDIR(old.st_mode)) throw CannotCreateFile(path, EISDIR);
    const bool replacing = exists && S_ISREG(old.st_mode);
    targetExisted_ = exists;
    InstallHandlers();

    if (unnamedAllowed.load() && ProcFdAvailable()) {
        fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    }
    if (fd_ < 0) CreateNamedTemporary();
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Not every user may give a file away; the mode is what matters most.
        [[maybe_unused]] const int owned = ::fchown(fd_, old.st_uid, old.st_gid);
    }
    // An unnamed temporary is made with the mode a new file gets; a named one with 0600.
    const mode_t created = NewFileMode();
    const mode_t mode = replacing ? old.st_mode & 07777 : created;
    if ((!temporary_.empty() || mode != created) && ::fchmod(fd_, mode) != 0) {
        const int error = errno;
        Discard();
        throw CannotCreateFile(path, error);
    }
    buffer_.reserve(kBufferBytes);
}

void ReplacingFile::CreateNamedTemporary() {
    const SignalsHeld held;
    for (unsigned attempt = 0;; ++attempt) {
        const std::string name = TemporaryName(folder_, attempt);
        const int slot = Register(name);
        if (slot < 0) throw CannotCreateFile(path_, errno);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            temporary_ = name;
            slot_ = slot;
            return;
        }
        const int error = errno;
        Unregister(slot);
        if (error != EEXIST || attempt == 100) throw CannotCreateFile(path_, error);
    }
}

ReplacingFile::~ReplacingFile() {
    if (!committed_) Discard();
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    Unregister(slot_);
    slot_ = -1;
    temporary_.clear();
}

PlatformError ReplacingFile::Fail(int error) {
    Discard();
    return CannotCreateFile(path_, error);
}

void ReplacingFile::Flush() {
    if (!buffer_.empty() && !WriteAll(fd_, buffer_.data(), buffer_.size())) throw Fail(errno);
    buffer_.clear();
}

void ReplacingFile::Write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || committed_) throw CannotCreateFile(path_, EBADF);
    if (buffer_.size() + bytes.size() <= kBufferBytes) {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
        return;
    }
    Flush();
    if (bytes.size() < kBufferBytes) {
        buffer_.assign(bytes.begin(), bytes.end());
    } else if (!WriteAll(fd_, bytes.data(), bytes.size())) {
        throw Fail(errno);
    }
}

void ReplacingFile::FinishWriting() {
    if (fd_ < 0 || committed_) throw CannotCreateFile(path_, EBADF);
    Flush();
    std::vector<std::uint8_t>().swap(buffer_);
}

void ReplacingFile::Commit(bool syncFolder) {
    if (fd_ < 0 || committed_) throw CannotCreateFile(path_, EBADF);
    Flush();
    if (!dataOnDisk_ && syncFile.load()(fd_) != 0) throw Fail(errno);
    if (temporary_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        bool placed = false;
        if (!targetExisted_) {
            placed = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (!placed && errno != EEXIST) throw Fail(errno);
        }
        if (!placed) {
            // A link cannot replace a name: link under a fresh name, then rename over the target.
            // The name is registered before it exists and gone before the signals come through.
            const SignalsHeld held;
            std::string name;
            int slot = -1;
            for (unsigned attempt = 0;; ++attempt) {
                name = TemporaryName(folder_, attempt);
                slot = Register(name);
                if (slot < 0) throw Fail(errno);
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
                const int error = errno;
                Unregister(slot);
                if (error != EEXIST || attempt == 100) throw Fail(error);
            }
            const bool renamed = ::rename(name.c_str(), target_.c_str()) == 0;
            const int error = errno;
            if (!renamed) ::unlink(name.c_str());
            Unregister(slot);
            if (!renamed) throw Fail(error);
        }
    } else {
        const SignalsHeld held;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw Fail(errno);
        Unregister(slot_);
        slot_ = -1;
        temporary_.clear();
    }
    const int fd = fd_;
    fd_ = -1;
    committed_ = true;
    // The data is on disk already (fsync above); an error closing it changes nothing.
    ::close(fd);
    if (syncFolder) SyncFolderOf(target_);
}

void ReplacingFile::FlushSeries(std::span<const std::unique_ptr<ReplacingFile>> files) {
    if (files.empty()) return;
    for (const auto& file : files) {
        if (file->fd_ < 0 || file->committed_) throw CannotCreateFile(file->path_, EBADF);
        file->Flush();
    }
    struct stat first {};
    if (::fstat(files.front()->fd_, &first) != 0 || syncFileSystem.load()(files.front()->fd_) != 0) return;
    for (const auto& file : files) {
        struct stat st {};
        file->dataOnDisk_ = ::fstat(file->fd_, &st) == 0 && st.st_dev == first.st_dev;
    }
}

void SyncFolderOf(const std::string& path) {
    struct stat st {};
    bool exists = false;
    const int fd = ::open(FolderOf(FollowLinks(path, st, exists)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Some file systems cannot flush a folder; the file itself is on disk by then.
    ::fsync(fd);
    ::close(fd);
}

}  // namespace zra
