#include "sprite/codec.h"

#include <algorithm>
#include <cstring>

#include "platform/checked.h"
#include "platform/error.h"
#include "platform/format.h"
#include "sprite/byte_order.h"

namespace zra {

namespace {

// Length of the run of bytes equal to v at p, at most limit; compares eight bytes at a time.
std::size_t RunLength(const std::uint8_t* p, std::size_t limit, std::uint8_t v) {
    const std::uint64_t pattern = 0x0101010101010101ULL * v;
    std::size_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t word;
        std::memcpy(&word, p + n, 8);
        const std::uint64_t diff = word ^ pattern;
        if (diff != 0) return n + static_cast<std::size_t>(__builtin_ctzll(diff) / 8);
        n += 8;
    }
    while (n < limit && p[n] == v) ++n;
    return n;
}

// Length of a literal starting at p with p[0] != p[1], at most limit: it ends before the first
// three equal pixels p[j-2] == p[j-1] == p[j]. Eight positions j are tested at a time.
std::size_t LiteralLength(const std::uint8_t* p, std::size_t limit) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::size_t j = 2;
    while (j + 8 <= limit) {
        std::uint64_t a, b, c;
        std::memcpy(&a, p + j - 2, 8);
        std::memcpy(&b, p + j - 1, 8);
        std::memcpy(&c, p + j, 8);
        const std::uint64_t t = (a ^ b) | (b ^ c);  // a zero byte marks three equal pixels
        const std::uint64_t zeros = (t - kOnes) & ~t & kHighs;
        if (zeros != 0) return j + static_cast<std::size_t>(__builtin_ctzll(zeros) / 8) - 2;
        j += 8;
    }
    for (; j < limit; ++j) {
        if (p[j] == p[j - 1] && p[j - 1] == p[j - 2]) return j - 2;
    }
    return limit;
}

constexpr std::size_t kMaxSkip = 255;
constexpr std::size_t kMaxRun = 128;  // longest repeat and longest literal
constexpr std::size_t kMaxRecordBytes = 65535;

}  // namespace

// The encoder is a state machine (Start, Zeros, Same, Mixed) over single pixels; this is the
// same machine with each state's loop run to its end at once, producing the same bytes:
// - a packet starting on 0 is a skip of up to 255 zeros;
// - one starting on v != 0 is a repeat of up to 128 when v appears at least twice;
// - otherwise a literal, which ends before the first three equal pixels or at 128 bytes.
std::size_t EncodeLine(std::span<const std::uint8_t> row, std::uint8_t* out) {
    const std::uint8_t* p = row.data();
    const std::size_t width = row.size();
    std::uint8_t* o = out;
    std::size_t s = 0;
    while (s < width) {
        const std::uint8_t v = p[s];
        const std::size_t left = width - s;
        if (v == 0) {
            const std::size_t run = RunLength(p + s, std::min(left, kMaxSkip), 0);
            *o++ = 0;
            *o++ = static_cast<std::uint8_t>(run);
            s += run;
            continue;
        }
        const std::size_t run = RunLength(p + s, std::min(left, kMaxRun), v);
        if (run >= 2) {
            *o++ = static_cast<std::uint8_t>(run - 1);
            *o++ = v;
            s += run;
            continue;
        }
        // A single pixel at the end of the row is written as a literal of one.
        const std::size_t length = left > 1 ? LiteralLength(p + s, std::min(left, kMaxRun)) : 1;
        *o++ = static_cast<std::uint8_t>(256 - length);
        std::memcpy(o, p + s, length);
        o += length;
        s += length;
    }
    return static_cast<std::size_t>(o - out);
}

std::vector<std::uint8_t> EncodeLine(std::span<const std::uint8_t> row) {
    std::vector<std::uint8_t> out(MaxLinePacketBytes(row.size()));
    out.resize(EncodeLine(row, out.data()));
    return out;
}

std::int64_t EncodeFrame(std::int32_t frameIndex, const SpriteHeader& header, const FrameBuffer& frames,
                         std::vector<std::uint8_t>& out) {
    const auto width = static_cast<std::size_t>(std::max(header.width, 0));
    const auto height = static_cast<std::size_t>(std::max(header.height, 0));
    const std::size_t frameBytes = CheckedMul(width, height);
    const std::size_t start = CheckedMul(frameBytes, static_cast<std::size_t>(std::max(frameIndex, 0)));
    if (frameIndex < 0 || CheckedAdd(start, frameBytes) > frames.bytes.size()) {
        throw PlatformError(StrPrintf("Frame %d lies outside the frame data", frameIndex));
    }
    // One record buffer for every line of the frame, sized from the width.
    std::vector<std::uint8_t> record(height > 0 ? 2 + MaxLinePacketBytes(width) : 0);
    const std::size_t oldSize = out.size();
    for (std::size_t r = 0; r < height; ++r) {
        const std::uint8_t* row = frames.bytes.data() + start + r * width;
        const std::size_t length = 2 + EncodeLine({row, width}, record.data() + 2);
        if (length > kMaxRecordBytes) {
            out.resize(oldSize);
            throw PlatformError(StrPrintf(
                "Line %zu of frame %d needs a record of %zu bytes; a line record holds at most 65535",
                r, frameIndex, length));
        }
        WriteU16(record.data(), static_cast<std::uint16_t>(length));
        out.insert(out.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return static_cast<std::int64_t>(out.size() - oldSize);
}

// Short packets are copied as one 16-byte block when both buffers have room; the bytes past the
// packet are overwritten by the packets that follow, or cleared when decoding stops early.
constexpr std::size_t kBlock = 16;

DecodeResult DecodeFrames(std::span<const std::uint8_t> file, const SpriteHeader& header,
                          std::span<std::uint8_t> pixels, MessageSink& sink) {
    const std::uint8_t* in = file.data();
    const std::size_t inSize = file.size();
    std::uint8_t* out = pixels.data();
    const std::size_t outSize = pixels.size();
    const auto width = static_cast<std::size_t>(std::max(header.width, 0));
    const auto height = static_cast<std::size_t>(std::max(header.height, 0));
    const std::int64_t lines = CheckedMul<std::int64_t>(std::max(header.height, 0), std::max(header.frameCount, 0));
    const std::int64_t first = kFrameTableOffset + 4 * std::int64_t{std::max(header.frameCount, 0)};
    std::size_t op = 0;

    auto clearAfterStop = [&] {
        if (op < outSize) std::memset(out + op, 0, std::min(kBlock, outSize - op));
    };
    auto shortOfData = [&](std::size_t at) {
        clearAfterStop();
        sink.Show("short of image data");
        return DecodeResult{false, at, op};
    };
    // Reports where decoding stands: input position, and the frame and line of outPos.
    auto zraError = [&](std::size_t at, std::size_t outPos) {
        clearAfterStop();
        const std::size_t frameBytes = width * height;
        const std::size_t frame = frameBytes ? outPos / frameBytes : 0;
        const std::size_t line = frameBytes ? (outPos / width) % height : 0;
        sink.Show(StrPrintf("ZRA Error at %zx, Frame %zu, Line %zu", at, frame, line));
        return DecodeResult{false, at, op};
    };
    auto overflow = [&] {
        clearAfterStop();
        return IntegerOverflow();
    };

    if (first > static_cast<std::int64_t>(inSize)) {
        return lines > 0 ? shortOfData(inSize) : DecodeResult{true, inSize, 0};
    }
    std::size_t ip = static_cast<std::size_t>(first);
    for (std::int64_t line = 0; line < lines; ++line) {
        if (inSize - ip < 2) return shortOfData(ip);
        const std::size_t length = ReadU16(in + ip);
        ip += 2;
        if (length < 2) throw overflow();
        const std::size_t recordEnd = ip + length - 2;  // may lie past the input's end
        while (ip < recordEnd) {
            if (ip >= inSize) return shortOfData(ip);
            const std::uint8_t c = in[ip];
            if (c >= 0x80) {
                const std::size_t n = 256 - c;
                if (n + 1 > recordEnd - ip) throw overflow();
                if (n + 1 > inSize - ip) return shortOfData(inSize);
                if (n > outSize - op) return zraError(ip + 1 + n, op + n);
                if (n <= kBlock && inSize - ip > kBlock && outSize - op >= kBlock) {
                    std::memcpy(out + op, in + ip + 1, kBlock);
                } else {
                    std::memcpy(out + op, in + ip + 1, n);
                }
                op += n;
                ip += n + 1;
            } else {
                if (2 > recordEnd - ip) throw overflow();
                if (2 > inSize - ip) return shortOfData(inSize);
                const std::size_t n = c == 0 ? in[ip + 1] : std::size_t{c} + 1;
                const std::uint8_t value = c == 0 ? 0 : in[ip + 1];
                if (n > outSize - op) return zraError(ip + 2, op + n);
                if (n <= kBlock && outSize - op >= kBlock) {
                    const std::uint64_t pattern = 0x0101010101010101ULL * value;
                    std::memcpy(out + op, &pattern, 8);
                    std::memcpy(out + op + 8, &pattern, 8);
                } else if (n != 0) {
                    std::memset(out + op, value, n);
                }
                op += n;
                ip += 2;
            }
        }
        if (width != 0 && op % width != 0) return zraError(ip, op);
    }
    clearAfterStop();
    return DecodeResult{true, ip, op};
}

}  // namespace zra
