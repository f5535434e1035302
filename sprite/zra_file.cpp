#include "sprite/zra_file.h"

#include <new>

#include "platform/checked.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/format.h"
#include "sprite/byte_order.h"
#include "sprite/codec.h"
#include "sprite/color.h"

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

// Checks a header before anything is allocated and returns its pixel count.
std::int64_t CheckedPixelCount(const SpriteHeader& h, std::size_t fileSize, std::string_view name) {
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
    // A file cut short loads with what it holds. One that asks for much more than its bytes could
    // hold is refused: a save would otherwise write gigabytes of table and frames from a few bytes.
    const std::int64_t table = 4 * std::int64_t{h.frameCount};
    if (pixels + table <= kMaxShortFileBytes) return pixels;
    if (static_cast<std::int64_t>(kHeadBytes) + table > static_cast<std::int64_t>(fileSize)) {
        throw PlatformError(StrPrintf("%s is damaged: its table of %d frames runs past the end of the file", n.c_str(),
                                      h.frameCount));
    }
    if (pixels > MostPixelsDecodable(fileSize, h.frameCount)) {
        throw PlatformError(StrPrintf(
            "%s is damaged: its header promises %d frames of %d x %d pixels, more than its data can hold",
            n.c_str(), h.frameCount, h.width, h.height));
    }
    return pixels;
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

void LoadSpriteBytes(SpriteDocument& doc, std::span<const std::uint8_t> file, std::string_view name,
                     MessageSink& sink) {
    if (file.size() < kHeadBytes) {
        throw PlatformError(StrPrintf("%s is not a ZRA file: it is shorter than the 532 bytes of palette and header",
                                      std::string(name).c_str()));
    }
    const SpriteHeader header = ParseHeader(file.data() + kHeaderOffset);
    const std::int64_t pixels = CheckedPixelCount(header, file.size(), name);
    std::vector<std::uint8_t> storage;
    try {
        storage.resize(static_cast<std::size_t>(pixels));
    } catch (const std::bad_alloc&) {
        throw PlatformError(StrPrintf("Not enough memory for the %lld bytes of frame data of %s",
                                      static_cast<long long>(pixels), std::string(name).c_str()));
    }

    ReadFileHead(doc, file);
    doc.frames.bytes = std::move(storage);
    doc.frames.position = 0;
    // The decoder's messages name the file.
    NamedSink named(name, sink);
    const DecodeResult result = DecodeFrames(file, doc.header, doc.frames.bytes, named);
    // A damaged file keeps no trailer, so a save must not point at one.
    if (!result.endedNormally) doc.header.extraInfoOffset = 0;
    if (!result.endedNormally || result.inputEnd >= file.size()) return;

    // Trailing bytes are the extra-info trailer; fewer than four read as zero in the high bytes.
    std::uint8_t value[4] = {0, 0, 0, 0};
    const std::size_t left = file.size() - result.inputEnd;
    for (std::size_t i = 0; i < 4 && i < left; ++i) value[i] = file[result.inputEnd + i];
    doc.extraPresent = true;
    doc.extraStart = CheckedCast<std::int32_t>(result.inputEnd);
    doc.extraLength = CheckedCast<std::int32_t>(left);
    doc.extraValue = ReadI32(value);
}

void LoadSpriteFile(SpriteDocument& doc, const std::string& path, MessageSink& sink) {
    const RawBytes file = ReadWholeFileRaw(path);
    LoadSpriteBytes(doc, file, path, sink);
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
    const std::vector<std::uint8_t> file = BuildSpriteFile(doc);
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
    std::vector<std::uint8_t> file = ReadWholeFile(sourcePath);
    if (file.size() < kExtraOffsetField + 4) {
        throw PlatformError(StrPrintf("%s is not a ZRA file: it is too short to hold a header", sourcePath.c_str()));
    }
    const std::int64_t size = static_cast<std::int64_t>(file.size());
    std::int64_t at = ReadI32(file.data() + kExtraOffsetField);
    if (at != size - 4) {
        at = size;
        file.resize(file.size() + 4);
        WriteI32(file.data() + kExtraOffsetField, CheckedCast<std::int32_t>(at));
    }
    WriteI32(file.data() + at, value);
    WriteWholeFile(targetPath, file);
}

}  // namespace zra
