#pragma once
// Whole-file reading and writing. Writing goes through a ReplacingFile (replacing_file.h): the
// target is replaced only once every byte is on disk, so a failed write never destroys what was
// there and leaves nothing behind.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/raw_bytes.h"

namespace zra {

using Bytes = std::vector<std::uint8_t>;

// Throws "Cannot open file %s" when the file cannot be opened or read.
Bytes ReadWholeFile(const std::string& path);

// The same, for callers that only read the bytes: the buffer is not zero-filled first.
RawBytes ReadWholeFileRaw(const std::string& path);
// The same into bytes, whose memory is reused when it is large enough.
void ReadWholeFileRaw(const std::string& path, RawBytes& bytes);

// Throws "Cannot create file %s" when the file cannot be written; the target is then untouched.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// True when path names an existing regular file (not a directory).
bool FileExists(const std::string& path);

}  // namespace zra
