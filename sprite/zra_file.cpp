#include "sprite/zra_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/checked.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "platform/replacing_file.h"
#include "sprite/byte_order.h"
#include "sprite/codec.h"
#include "sprite/color.h"
#include "sprite/input_window.h"

namespace zra {

namespace {

constexpr std::size_t kHeaderOffset = 512;
constexpr std::size_t kExtraOffsetField = 520;
constexpr std::size_t kHeadBytes = 532;
constexpr std::size_t kPaletteEntries = 256;

SpriteHeader ParseHeader(const std::uint8_t* p) {
    return SpriteHeader{ReadI32(p), ReadI32(p + 4), ReadI32(p + 8), ReadI32(p + 12), ReadI32(p + 16)};
}

// Every two bytes of packets give at most 255 pixels (a skip), so a header that promises more
// than that is damaged, and allocating for it would only waste memory.
std::int64_t MostPixelsDecodable(std::size_t fileSize, std::int32_t frameCount) {
    const std::int64_t first = static_cast<std::int64_t>(kHeadBytes) + 4 * std::int64_t{frameCount};
    const std::int64_t data = static_cast<std::int64_t>(fileSize) - first;
    return data > 0 ? (data / 2) * 255 : 0;
}

// How many whole frames the bytes after the head of a file cut short could have carried. Each line
// record starts with a 2-byte length, and no packet gives more than 255 pixels for 2 bytes (a
// skip), so those bytes hold at most size / 2 lines and (size / 2) * 255 pixels. Every frame
// decoded whole passes; the frame the data ends in is kept only while it passes too, so a few
// bytes cannot stand for a frame of millions of pixels.
std::int64_t FramesCarried(const SpriteHeader& h, std::int64_t fileSize) {
    const std::int64_t pairs = (fileSize - static_cast<std::int64_t>(kHeadBytes)) / 2;
    const std::int64_t pixels = std::int64_t{h.width} * h.height;
    std::int64_t frames = h.frameCount;
    if (h.height > 0) frames = std::min(frames, pairs / h.height);
    if (pixels > 0) frames = std::min(frames, pairs * 255 / pixels);
    return frames;
}

// The most bytes a file with this header can hold: palette and header, frame table, line records
// of at most two bytes a pixel and two a line (no packet needs more for the pixels it gives), and
// the 4-byte trailer. Anything longer is not a file of that header.
std::int64_t MostFileBytes(const SpriteHeader& h, std::int64_t pixels) {
    const std::int64_t lines = std::min(std::int64_t{h.height} * h.frameCount, std::int64_t{1} << 40);
    return static_cast<std::int64_t>(kHeadBytes) + 4 * std::int64_t{h.frameCount} + 2 * (pixels + lines) + 4;
}

// Checks a header against the file's size before anything is allocated or read past the header,
// and returns its pixel count.
std::int64_t CheckedPixelCount(const SpriteHeader& h, std::int64_t fileSize, std::string_view name) {
    const std::string n(name);
    if (h.width < 0 || h.height < 0 || h.frameCount < 0) {
        throw PlatformError(StrPrintf("%s is not a ZRA file: its width, height or frame count is negative", n.c_str()));
    }
    std::int64_t pixels = 0;
    if (__builtin_mul_overflow(std::int64_t{h.width} * h.height, std::int64_t{h.frameCount}, &pixels) ||
        pixels > kMaxFrameBufferBytes) {
        throw PlatformError(StrPrintf(
            "%s is too large: %d frames of %d x %d pixels pass the limit of %lld bytes of frame data", n.c_str(),
            h.frameCount, h.width, h.height, static_cast<long long>(kMaxFrameBufferBytes)));
    }
    if (fileSize > MostFileBytes(h, pixels)) {
        throw PlatformError(StrPrintf("%s is damaged: its %lld bytes are more than %d frames of %d x %d pixels can need",
                                      n.c_str(), static_cast<long long>(fileSize), h.frameCount, h.width, h.height));
    }
    // A file cut short loads with what it holds. One that asks for much more than its bytes could
    // hold is refused: a save would otherwise write gigabytes of table and frames from a few bytes.
    const std::int64_t table = 4 * std::int64_t{h.frameCount};
    if (pixels + table <= kMaxShortFileBytes) return pixels;
    if (static_cast<std::int64_t>(kHeadBytes) + table > fileSize) {
        throw PlatformError(StrPrintf("%s is damaged: its table of %d frames runs past the end of the file", n.c_str(),
                                      h.frameCount));
    }
    if (pixels > MostPixelsDecodable(static_cast<std::size_t>(fileSize), h.frameCount)) {
        throw PlatformError(StrPrintf(
            "%s is damaged: its header promises %d frames of %d x %d pixels, more than its data can hold",
            n.c_str(), h.frameCount, h.width, h.height));
    }
    return pixels;
}

PlatformError NotAZraFile(std::string_view name) {
    return PlatformError(StrPrintf("%s is not a ZRA file: it is shorter than the 532 bytes of palette and header",
                                   std::string(name).c_str()));
}

}  // namespace

void ReadFileHead(SpriteDocument& doc, std::span<const std::uint8_t> file) {
    const std::uint8_t* p = file.data();
    doc.colorMode = ReadU16(p + 2 * 255);
    for (std::size_t k = 0; k < kPaletteEntries; ++k) doc.palette[k] = UnpackColor(ReadU16(p + 2 * k), doc.colorMode);
    doc.palette[0] = kTransparentMarker;
    doc.header = ParseHeader(p + kHeaderOffset);
    doc.paletteValid = true;
}

namespace {

// Reads the file whose first 532 bytes are head and whose size is fileSize into doc; its line
// records come from input. readFailed tells an error in reading the file, which passes as it is,
// from one in its data, which gets the file's name in front.
void LoadFrom(SpriteDocument& doc, std::span<const std::uint8_t> head, std::int64_t fileSize, InputWindow& input,
              const bool& readFailed, std::string_view name, MessageSink& sink) {
    SpriteHeader header = ParseHeader(head.data() + kHeaderOffset);
    CheckedPixelCount(header, fileSize, name);
    // A file cut short keeps only the frames its bytes reach: those of its table's entries that
    // are there (a cut table leaves no line data), then those its line records reach, the last
    // one cut, and no more than its bytes could carry (FramesCarried). A frame of which the file
    // holds nothing is not recovered, so a few bytes cannot stand for millions of empty frames.
    const std::int64_t frameBytes = std::int64_t{header.width} * header.height;
    const std::int64_t entries = (fileSize - static_cast<std::int64_t>(kHeadBytes)) / 4;
    std::int32_t frames = static_cast<std::int32_t>(std::min<std::int64_t>(header.frameCount, entries));
    std::vector<std::uint8_t> storage;
    try {
        storage.resize(static_cast<std::size_t>(frameBytes * frames));
    } catch (const std::bad_alloc&) {
        throw PlatformError(StrPrintf("Not enough memory for the %lld bytes of frame data of %s",
                                      static_cast<long long>(frameBytes * frames), std::string(name).c_str()));
    }
    // The decoder's messages name the file; so do its errors.
    NamedSink named(name, sink);
    DecodeResult result;
    try {
        result = DecodeFrames(input, header, storage, named);
    } catch (const PlatformError& error) {
        if (readFailed) throw;
        throw InFile(name, error.what());
    }
    if (!result.endedNormally && frameBytes > 0) {
        const std::int64_t reached = static_cast<std::int64_t>(result.outputEnd) / frameBytes + 1;
        const std::int64_t kept = std::min({reached, std::int64_t{frames}, FramesCarried(header, fileSize)});
        if (kept < frames) {
            frames = static_cast<std::int32_t>(kept);
            storage.resize(static_cast<std::size_t>(frameBytes * frames));
            storage.shrink_to_fit();
        }
    }
    // Trailing bytes are the extra-info trailer; fewer than four read as zero in the high bytes.
    std::uint8_t value[4] = {0, 0, 0, 0};
    std::size_t left = 0;
    if (result.endedNormally) {
        const std::size_t present = input.Reach(result.inputEnd, 4);
        std::memcpy(value, input.Data() + (result.inputEnd - input.Base()), std::min<std::size_t>(present, 4));
        left = input.End() - result.inputEnd;
    }

    ReadFileHead(doc, head);
    doc.header.frameCount = frames;
    doc.frames.bytes = std::move(storage);
    doc.extraPresent = false;
    doc.extraValue = doc.extraStart = doc.extraLength = 0;
    // A damaged file keeps no trailer, so a save must not point at one.
    if (!result.endedNormally) doc.header.extraInfoOffset = 0;
    if (left == 0) return;
    doc.extraPresent = true;
    doc.extraStart = CheckedCast<std::int32_t>(result.inputEnd);
    doc.extraLength = CheckedCast<std::int32_t>(left);
    doc.extraValue = ReadI32(value);
}

// Line records are read through a window of this many bytes, so a load holds the decoded frames
// and not the file's bytes beside them.
constexpr std::size_t kReadWindowBytes = std::size_t{256} << 10;

}  // namespace

void LoadSpriteBytes(SpriteDocument& doc, std::span<const std::uint8_t> file, std::string_view name,
                     MessageSink& sink) {
    if (file.size() < kHeadBytes) throw NotAZraFile(name);
    InputWindow input(file);
    const bool readFailed = false;
    LoadFrom(doc, file.first(kHeadBytes), static_cast<std::int64_t>(file.size()), input, readFailed, name, sink);
}

void LoadSpriteFile(SpriteDocument& doc, const std::string& path, MessageSink& sink) {
    // The header is judged against the file's size before the rest is read, so a huge or
    // impossible file costs neither the time nor the memory of reading it.
    InputFile file(path);
    std::uint8_t head[kHeadBytes];
    if (file.Read(head) < kHeadBytes) throw NotAZraFile(path);
    // No more than the size the file had when it was opened is read.
    std::int64_t unread = std::max<std::int64_t>(file.Size() - static_cast<std::int64_t>(kHeadBytes), 0);
    bool readFailed = false;
    InputWindow input(
        [&](std::span<std::uint8_t> bytes) {
            try {
                const std::size_t wanted = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(unread));
                const std::size_t got = file.Read(bytes.first(wanted));
                unread -= static_cast<std::int64_t>(got);
                return got;
            } catch (const PlatformError&) {
                readFailed = true;
                throw;
            }
        },
        kHeadBytes, kReadWindowBytes);
    LoadFrom(doc, head, file.Size(), input, readFailed, path, sink);
}

void WritePaletteBlock(const SpriteDocument& doc, std::vector<std::uint8_t>& out) {
    const std::size_t at = out.size();
    out.resize(at + 2 * kPaletteEntries);
    std::uint8_t* p = out.data() + at;
    WriteU16(p, 0);
    for (std::size_t k = 1; k < 255; ++k) WriteU16(p + 2 * k, PackColor(doc.palette[k], doc.colorMode));
    WriteU16(p + 2 * 255, doc.colorMode);
}

void WriteFileHead(const SpriteDocument& doc, std::vector<std::uint8_t>& out) {
    WritePaletteBlock(doc, out);
    const std::size_t at = out.size();
    const std::size_t table = 4 * static_cast<std::size_t>(std::max(doc.header.frameCount, 0));
    out.resize(at + 20 + table);
    std::uint8_t* p = out.data() + at;
    WriteI32(p, doc.header.width);
    WriteI32(p + 4, doc.header.height);
    WriteI32(p + 8, doc.header.extraInfoOffset);
    WriteI32(p + 12, doc.header.frameCount);
    WriteI32(p + 16, doc.header.constantOne);
}

void WriteFrames(const SpriteDocument& doc, std::vector<std::uint8_t>& out) {
    for (std::int32_t i = 0; i < doc.header.frameCount; ++i) {
        const std::size_t entry = kHeadBytes + 4 * static_cast<std::size_t>(i);
        WriteI32(out.data() + entry, CheckedCast<std::int32_t>(out.size() - kHeadBytes));
        EncodeFrame(i, doc.header, doc.frames, out);
    }
}

std::vector<std::uint8_t> BuildSpriteFile(const SpriteDocument& doc) {
    std::vector<std::uint8_t> out;
    const SpriteHeader& h = doc.header;
    if (h.width == 0) return out;
    if (h.width < 0 || h.height < 0 || h.frameCount < 0 ||
        CheckedMul<std::int64_t>(CheckedMul<std::int64_t>(h.width, h.height), h.frameCount) >
            static_cast<std::int64_t>(doc.frames.bytes.size())) {
        throw PlatformError(StrPrintf("The document's frame data does not match its size of %d frames of %d x %d pixels",
                                      h.frameCount, h.width, h.height));
    }
    // Typical sprites pack to well under half their pixels; one reservation avoids most regrowth.
    out.reserve(kHeadBytes + 4 * static_cast<std::size_t>(h.frameCount) + doc.frames.bytes.size() / 2);
    WriteFileHead(doc, out);
    WriteFrames(doc, out);
    if (doc.extraPresent) {
        const std::size_t t = out.size();
        out.resize(t + 4);
        WriteI32(out.data() + t, doc.extraValue);
        WriteI32(out.data() + kExtraOffsetField, CheckedCast<std::int32_t>(t));
    }
    return out;
}

void SaveSpriteFile(const SpriteDocument& doc, const std::string& path) {
    if (doc.header.width == 0) return;
    std::vector<std::uint8_t> file;
    try {
        file = BuildSpriteFile(doc);
    } catch (const PlatformError& error) {
        throw InFile(path, error.what());
    }
    WriteWholeFile(path, file);
}

std::int64_t FrameBufferBytes(std::int32_t width, std::int32_t height, std::int32_t frames) {
    const std::int64_t bytes = CheckedMul<std::int64_t>(CheckedMul<std::int64_t>(width, height), frames);
    if (bytes > kMaxFrameBufferBytes) {
        throw PlatformError(StrPrintf("%d frames of %d x %d pixels pass the limit of %lld bytes of frame data", frames,
                                      width, height, static_cast<long long>(kMaxFrameBufferBytes)));
    }
    return bytes;
}

void InitHeader(SpriteDocument& doc, std::int32_t width, std::int32_t height, std::int32_t frameCount) {
    doc.header.width = width;
    doc.header.height = height;
    doc.header.frameCount = frameCount;
    doc.header.constantOne = 1;
    // A stale offset from an earlier document could later be taken for a trailer.
    doc.header.extraInfoOffset = 0;
    doc.paletteValid = false;
}

void StampExtraInfo(const std::string& sourcePath, const std::string& targetPath, std::int32_t value) {
    // Copied through in pieces, so the memory needed does not grow with the file.
    InputFile input(sourcePath);
    std::vector<std::uint8_t> piece(std::size_t{1} << 20);
    std::size_t got = input.Read(piece);
    if (got < kExtraOffsetField + 4) {
        throw PlatformError(StrPrintf("%s is not a ZRA file: it is too short to hold a header", sourcePath.c_str()));
    }
    const std::int64_t size = input.Size();
    std::int64_t at = ReadI32(piece.data() + kExtraOffsetField);
    const bool append = at != size - 4;
    if (append) {
        at = size;
        if (size > std::numeric_limits<std::int32_t>::max()) throw InFile(sourcePath, IntegerOverflow().what());
        WriteI32(piece.data() + kExtraOffsetField, static_cast<std::int32_t>(size));
    }
    std::uint8_t stamp[4];
    WriteI32(stamp, value);
    ReplacingFile target(targetPath);
    std::int64_t offset = 0;
    while (got > 0) {
        for (std::int64_t i = 0; i < 4; ++i) {
            const std::int64_t p = at + i - offset;
            if (!append && p >= 0 && p < static_cast<std::int64_t>(got)) piece[static_cast<std::size_t>(p)] = stamp[i];
        }
        target.Write(std::span(piece).first(got));
        offset += static_cast<std::int64_t>(got);
        got = input.Read(piece);
    }
    if (append) target.Write(stamp);
    target.Commit();
}

}  // namespace zra
