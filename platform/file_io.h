#pragma once
// Whole-file reading and writing. Writing goes through a ReplacingFile (replacing_file.h): the
// target is replaced only once every byte is on disk, so a failed write never destroys what was
// there and leaves nothing behind. Every file read is opened without blocking and must be a
// regular file (or a symbolic link to one): a named pipe or a device is refused, never waited on.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/raw_bytes.h"

namespace zra {

using Bytes = std::vector<std::uint8_t>;

// A regular file open for reading, read from its start on.
class InputFile {
public:
    // Throws "Cannot open file %s: <cause>", the cause "not a regular file" for a folder, a pipe or
    // a device.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size when it was opened.
    std::int64_t Size() const { return size_; }
    // Reads into bytes; returns how many were read, fewer than asked for only at the file's end.
    // Throws "Cannot open file %s: <cause>".
    std::size_t Read(std::span<std::uint8_t> bytes);

private:
    std::string path_;
    int fd_ = -1;
    std::int64_t size_ = 0;
};

// Throws "Cannot open file %s: <cause>" when the file cannot be opened or read.
Bytes ReadWholeFile(const std::string& path);

// The same, for callers that only read the bytes: the buffer is not zero-filled first.
RawBytes ReadWholeFileRaw(const std::string& path);
// The same into bytes, whose memory is reused when it is large enough.
void ReadWholeFileRaw(const std::string& path, RawBytes& bytes);

// Throws "Cannot create file %s: <cause>" when the file cannot be written; the target is then
// untouched.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// True when path names an existing regular file (not a directory).
bool FileExists(const std::string& path);

}  // namespace zra
