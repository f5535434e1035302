#include "sprite/codec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/checked.h"
#include "platform/error.h"
#include "platform/format.h"
#include "sprite/byte_order.h"

namespace zra {

namespace {

constexpr std::size_t kMaxSkip = 255;
constexpr std::size_t kMaxRun = 128;  // longest repeat and longest literal
constexpr std::size_t kMaxRecordBytes = 65535;

// Packets are copied and filled in blocks of this many bytes, past their end where there is room.
constexpr std::size_t kBlock = 32;

// The encoder works from bits of the row: bit x is set when pixel x equals pixel x + 1. The last
// pixel's bit and those past the row are clear, so runs and literals end at the row's end by
// themselves. Bytes past the row's bits are clear for the windows read there.
constexpr std::size_t NeighbourBitBytes(std::size_t width) { return width / 8 + 24; }

void ComputeNeighbourBits(const std::uint8_t* p, std::size_t width, std::vector<std::uint8_t>& bytes) {
    bytes.assign(NeighbourBitBytes(width), 0);
    std::uint8_t* bits = bytes.data();
    std::size_t x = 0;
#if defined(__SSE2__)
    auto sixteen = [p](std::size_t at) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 1));
        return static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
    };
    for (; x + 65 <= width; x += 64) {
        const std::uint64_t mask = sixteen(x) | sixteen(x + 16) << 16 | sixteen(x + 32) << 32 | sixteen(x + 48) << 48;
        std::memcpy(bits + x / 8, &mask, 8);
    }
    for (; x + 17 <= width; x += 16) {
        const auto mask = static_cast<std::uint16_t>(sixteen(x));
        std::memcpy(bits + x / 8, &mask, 2);
    }
    if (x + 1 < width && width >= 17) {
        // The last sixteen pairs of the row, overlapping those done.
        const std::size_t at = width - 17;
        std::uint64_t word;
        std::memcpy(&word, bits + at / 8, 8);
        word |= sixteen(at) << (at % 8);
        std::memcpy(bits + at / 8, &word, 8);
        return;
    }
#endif
    for (; x + 1 < width; ++x) {
        if (p[x] == p[x + 1]) bits[x / 8] = static_cast<std::uint8_t>(bits[x / 8] | (1u << (x % 8)));
    }
}

// Bits from x on; the lowest kValidBits of them at least are right, the highest may be clear.
constexpr unsigned kValidBits = 56;
[[gnu::always_inline]] inline std::uint64_t BitsFrom(const std::uint8_t* bits, std::size_t x) {
    std::uint64_t word;
    std::memcpy(&word, bits + x / 8, 8);
    return word >> (x % 8);
}

// word is never 0: callers set a bit past the ones they look at.
[[gnu::always_inline]] inline unsigned LowestSet(std::uint64_t word) {
    return static_cast<unsigned>(__builtin_ctzll(word));
}

// Pixels after x equal to pixel x, counted until at least limit.
std::size_t SameAfter(const std::uint8_t* bits, std::size_t x, std::size_t limit) {
    std::size_t n = 0;
    for (;;) {
        const unsigned k = LowestSet(~BitsFrom(bits, x + n) | std::uint64_t{1} << kValidBits);
        n += k;
        if (k < kValidBits || n >= limit) return n;
    }
}

// The lowest bit k of a window with bits k and k + 1 set, pixels k to k + 2 being equal; a
// result of kValidBits - 1 means none below it.
[[gnu::always_inline]] inline unsigned FirstTriple(std::uint64_t w) {
    return LowestSet((w & (w >> 1)) | (std::uint64_t{1} << (kValidBits - 1)));
}

// Offset from x of the first three equal pixels, counted until at least limit.
std::size_t TripleAfter(const std::uint8_t* bits, std::size_t x, std::size_t limit) {
    std::size_t n = 0;
    for (;;) {
        const unsigned k = FirstTriple(BitsFrom(bits, x + n));
        n += k;
        if (k < kValidBits - 1 || n >= limit) return n;
    }
}

struct Packet {
    std::size_t pixels;
    std::size_t bytes;    // packet bytes: 2, or a literal's code and pixels
    std::size_t literal;  // all ones for a literal
    std::uint8_t code;
    std::uint8_t second;  // the count of a skip, else the first pixel
};

// The packet that starts at pixel x:
// - one starting on 0 is a skip of up to 255 zeros;
// - one starting on v != 0 is a repeat of up to 128 when v appears at least twice;
// - otherwise a literal, which ends before the first three equal pixels or at 128 bytes.
// This is the encoder's state machine (Start, Zeros, Same, Mixed) with each state's loop run to its
// end at once. Packets come in random order, so the kind is chosen with masks, not branches.
[[gnu::always_inline]] inline Packet NextPacket(const std::uint8_t* p, std::size_t width, const std::uint8_t* bits,
                                                std::size_t x) {
    const std::uint64_t w = BitsFrom(bits, x);
    std::size_t same = LowestSet(~w | std::uint64_t{1} << kValidBits);
    if (same >= kValidBits) same = SameAfter(bits, x, kMaxSkip);
    std::size_t triple = FirstTriple(w);
    const std::size_t v = p[x];
    const std::size_t zero = 0 - static_cast<std::size_t>(v == 0);
    const std::size_t run = zero | (0 - static_cast<std::size_t>(same != 0));
    // A triple that would end past the 128th byte does not shorten the literal.
    const std::size_t limit = std::min(width - x, kMaxRun);
    // One branch, rarely taken: a literal with no three equal pixels in the window.
    const std::size_t farTriple = static_cast<std::size_t>(triple >= kValidBits - 1) & ~run;
    if (farTriple != 0) triple = TripleAfter(bits, x, limit);
    const std::size_t runPixels = std::min(same + 1, kMaxRun + ((kMaxSkip - kMaxRun) & zero));
    const std::size_t literalPixels = triple + 2 >= limit ? limit : triple;
    return {(runPixels & run) | (literalPixels & ~run), 2 + ((literalPixels - 1) & ~run), ~run,
            static_cast<std::uint8_t>(((runPixels - 1) & run & ~zero) | ((256 - literalPixels) & ~run)),
            static_cast<std::uint8_t>((runPixels & zero) | (v & ~zero))};
}

// Pixels the short step may read ahead of its packet's start: two blocks.
constexpr std::size_t kShortReach = 2 * kBlock;
// Packets of fewer pixels than this are short: ShortStep writes them whole.
constexpr std::size_t kShortPixels = 55;

// Where the encoding of one row stands.
struct RowCursor {
    RowCursor(const std::uint8_t* pixels, std::size_t rowWidth, const std::uint8_t* rowBits, std::uint8_t* packets)
        : p(pixels), width(rowWidth), bits(rowBits), o(packets), out(packets) {}

    // Room to write the next packet in blocks: kBlock pixels left in the row. The output then has
    // room for the packet's code and a block as well: the packets of the first x pixels are those
    // of a row of x pixels, at most 4 bytes for every 3 pixels and 4 more, and 4 (w - 32) / 3 + 4
    // + 1 + 32 bytes never pass the 2 w the output holds.
    bool Roomy() const { return x < blockLimit; }
    // Room for a short step: kShortReach pixels left, and room in the output by the same count
    // with two blocks.
    bool ShortRoom() const { return x < shortLimit; }

    const std::uint8_t* p;
    std::size_t width;
    const std::uint8_t* bits;
    std::size_t x = 0;
    std::uint8_t* o;
    std::uint8_t* out;
    std::size_t blockLimit = width >= kBlock ? width - kBlock + 1 : 0;
    std::size_t shortLimit = width >= kShortReach ? width - kShortReach + 1 : 0;
};

// Writes the next packet as its code and kBlock bytes of the row, then sets the second byte: a
// literal's bytes stay, a run gets its first pixel, a skip its count. The next packet overwrites
// the rest.
[[gnu::always_inline]] inline void BlockStep(RowCursor& r) {
    const Packet k = NextPacket(r.p, r.width, r.bits, r.x);
    r.o[0] = k.code;
    std::memcpy(r.o + 1, r.p + r.x, kBlock);
    r.o[1] = k.second;
    if ((k.pixels & k.literal) > kBlock) {
        // The rest of a long literal in blocks too while the row holds 128 more pixels and a block;
        // the output then has room for them by the same count as for the first block.
        if (r.x + kMaxRun + kBlock <= r.width) {
            for (std::size_t at = kBlock; at < k.pixels; at += kBlock) {
                std::memcpy(r.o + 1 + at, r.p + r.x + at, kBlock);
            }
        } else {
            std::memcpy(r.o + 1 + kBlock, r.p + r.x + kBlock, k.pixels - kBlock);
        }
    }
    r.o += k.bytes;
    r.x += k.pixels;
}

// The packets at x when they are short, as most are, with kShortReach pixels left in the row: a
// literal, unless x starts a run, and the run that ends it, for a literal ends at three equal
// pixels. Runs and literals then need no caps and literals no limit, a window holding 56 bits,
// fewer than either. Returns false, having written nothing that counts, when they are long.
[[gnu::always_inline]] inline bool ShortStep(RowCursor& r) {
    const std::uint64_t w = BitsFrom(r.bits, r.x);
    const std::size_t v = r.p[r.x];
    // Masks rather than branches: runs and literals come in random order.
    const std::size_t run = 0 - static_cast<std::size_t>((v == 0) | (w & 1));
    const std::size_t literal = FirstTriple(w) & ~run;
    const std::size_t same = LowestSet((~w | std::uint64_t{1} << kValidBits) >> literal);
    const std::size_t pixels = literal + same + 1;
    if (pixels >= kShortPixels) [[unlikely]] return false;
    r.o[0] = static_cast<std::uint8_t>(0 - literal);
    std::memcpy(r.o + 1, r.p + r.x, kBlock);
    if (literal > kBlock) [[unlikely]] std::memcpy(r.o + 1 + kBlock, r.p + r.x + kBlock, kBlock);
    // The run: a skip's second byte is its count, a repeat's its pixel.
    std::uint8_t* const o = r.o + ((literal + 1) & ~run);
    const std::size_t u = r.p[r.x + literal];
    const std::size_t skip = 0 - static_cast<std::size_t>(u == 0);
    o[0] = static_cast<std::uint8_t>(same & ~skip);
    o[1] = static_cast<std::uint8_t>(u | ((same + 1) & skip));
    r.o = o + 2;
    r.x += pixels;
    return true;
}

// Short steps while the row has room for them; the first long packet is written as blocks.
[[gnu::always_inline]] inline void Step(RowCursor& r) {
    if (!ShortStep(r)) BlockStep(r);
}

std::size_t FinishRow(RowCursor& r) {
    while (r.ShortRoom()) Step(r);
    while (r.Roomy()) BlockStep(r);
    while (r.x < r.width) {
        const Packet k = NextPacket(r.p, r.width, r.bits, r.x);
        *r.o++ = k.code;
        if (k.literal) {
            std::memcpy(r.o, r.p + r.x, k.pixels);
            r.o += k.pixels;
        } else {
            *r.o++ = k.second;
        }
        r.x += k.pixels;
    }
    return static_cast<std::size_t>(r.o - r.out);
}

// True when the row is all 0, as the rows above and below a figure are.
bool IsTransparentRow(const std::uint8_t* p, std::size_t width) {
    if (width == 0 || p[0] != 0 || p[width - 1] != 0) return false;
    std::size_t x = 0;
#if defined(__SSE2__)
    for (; x + 64 <= width; x += 64) {
        __m128i any = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        for (std::size_t k = 16; k < 64; k += 16) {
            any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x + k)));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF) return false;
    }
#endif
    for (; x < width; ++x) {
        if (p[x] != 0) return false;
    }
    return true;
}

// The packets of a transparent row: skips of 255 and one of what is left.
std::size_t EncodeTransparentRow(std::size_t width, std::uint8_t* out) {
    std::uint8_t* o = out;
    for (std::size_t left = width; left > 0;) {
        const std::size_t n = std::min(left, kMaxSkip);
        *o++ = 0;
        *o++ = static_cast<std::uint8_t>(n);
        left -= n;
    }
    return static_cast<std::size_t>(o - out);
}

// The packets of one row, with bits as room for its neighbour bits.
std::size_t EncodeRow(const std::uint8_t* p, std::size_t width, std::uint8_t* out, std::vector<std::uint8_t>& bits) {
    if (IsTransparentRow(p, width)) return EncodeTransparentRow(width, out);
    ComputeNeighbourBits(p, width, bits);
    RowCursor r(p, width, bits.data(), out);
    return FinishRow(r);
}

// Reusable room for the encoding of rows.
struct RowScratch {
    std::vector<std::uint8_t> bitsA;
    std::vector<std::uint8_t> bitsB;
};

// Encodes two rows of one width at once: their packets interleave, so each one's choice waits
// less on its previous packet. Returns the packet bytes of each.
std::pair<std::size_t, std::size_t> EncodeTwoLines(const std::uint8_t* a, const std::uint8_t* b, std::size_t width,
                                                   std::uint8_t* outA, std::uint8_t* outB, RowScratch& scratch) {
    if (IsTransparentRow(a, width) || IsTransparentRow(b, width)) {
        const std::size_t lengthA = EncodeRow(a, width, outA, scratch.bitsA);
        return {lengthA, EncodeRow(b, width, outB, scratch.bitsB)};
    }
    ComputeNeighbourBits(a, width, scratch.bitsA);
    ComputeNeighbourBits(b, width, scratch.bitsB);
    RowCursor ra(a, width, scratch.bitsA.data(), outA);
    RowCursor rb(b, width, scratch.bitsB.data(), outB);
    {
        // Copies that stay in registers: the cursors themselves are passed on below.
        RowCursor fastA = ra, fastB = rb;
        while (fastA.ShortRoom() && fastB.ShortRoom()) {
            Step(fastA);
            Step(fastB);
        }
        ra = fastA;
        rb = fastB;
    }
    const std::size_t lengthA = FinishRow(ra);
    return {lengthA, FinishRow(rb)};
}

}  // namespace

std::size_t EncodeLine(std::span<const std::uint8_t> row, std::uint8_t* out) {
    std::vector<std::uint8_t> bits;
    return EncodeRow(row.data(), row.size(), out, bits);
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
    if (height == 0) return 0;
    // Two bytes of packets give at most 255 pixels, so a line wider than a record can carry fails
    // before buffers are sized by its width (a frame of no rows may be a billion pixels wide).
    const std::size_t leastBytes = 2 + 2 * ((width + 254) / 255);
    if (leastBytes > kMaxRecordBytes) {
        throw PlatformError(StrPrintf(
            "Line 0 of frame %d needs a record of at least %zu bytes; a line record holds at most 65535", frameIndex,
            leastBytes));
    }
    // Two record buffers for every pair of lines of the frame, sized from the width.
    std::vector<std::uint8_t> recordA(2 + MaxLinePacketBytes(width));
    std::vector<std::uint8_t> recordB(2 + MaxLinePacketBytes(width));
    RowScratch scratch;
    const std::size_t oldSize = out.size();
    auto append = [&](std::size_t r, std::vector<std::uint8_t>& record, std::size_t packetBytes) {
        const std::size_t length = 2 + packetBytes;
        if (length > kMaxRecordBytes) {
            out.resize(oldSize);
            throw PlatformError(StrPrintf(
                "Line %zu of frame %d needs a record of %zu bytes; a line record holds at most 65535",
                r, frameIndex, length));
        }
        WriteU16(record.data(), static_cast<std::uint16_t>(length));
        out.insert(out.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
    };
    const std::uint8_t* pixels = frames.bytes.data() + start;
    std::size_t r = 0;
    for (; r + 1 < height; r += 2) {
        const auto [a, b] = EncodeTwoLines(pixels + r * width, pixels + (r + 1) * width, width, recordA.data() + 2,
                                           recordB.data() + 2, scratch);
        append(r, recordA, a);
        append(r + 1, recordB, b);
    }
    if (r < height) append(r, recordA, EncodeRow(pixels + r * width, width, recordA.data() + 2, scratch.bitsA));
    return static_cast<std::int64_t>(out.size() - oldSize);
}

DecodeResult DecodeFrames(std::span<const std::uint8_t> file, const SpriteHeader& header,
                          std::span<std::uint8_t> pixels, MessageSink& sink) {
    InputWindow input(file);
    return DecodeFrames(input, header, pixels, sink);
}

namespace {

// A packet is decoded without checks when its bytes, read in blocks, are present: a literal's
// code and 128 bytes.
constexpr std::size_t kPacketInput = 1 + kMaxRun;

// Most output bytes a record of length bytes can write when decoded without checks: each packet
// that starts inside it takes at least two of its bytes and gives at most 255 pixels, and the last
// is written as blocks.
constexpr std::size_t MostRecordOutput(std::size_t length) { return ((length - 2) / 2 + 1) * kMaxSkip + kBlock; }

// A pattern of kBlock bytes of each value, the source of repeat and skip fills.
struct RunPatterns {
    alignas(64) std::array<std::array<std::uint8_t, kBlock>, 256> of{};
    constexpr RunPatterns() {
        for (std::size_t v = 0; v < 256; ++v) {
            for (auto& b : of[v]) b = static_cast<std::uint8_t>(v);
        }
    }
};
constexpr RunPatterns kRunPatterns;

// What the decoder needs of each code byte c, looked up rather than worked out; counts are full
// words, so that no load needs widening.
struct PacketCodes {
    alignas(64) std::array<std::uint8_t, kBlock * 256> zeros{};
    std::array<const std::uint8_t*, 256> runs{};  // the patterns a run's second byte picks from: zeros for a skip
    std::array<std::uint32_t, 256> count{};       // pixels, but for a skip, whose count is its second byte
    std::array<std::uint32_t, 256> countMask{};   // all ones for a skip
    constexpr PacketCodes() {
        for (std::size_t c = 0; c < 256; ++c) {
            runs[c] = c == 0 ? zeros.data() : kRunPatterns.of[0].data();
            count[c] = static_cast<std::uint32_t>(c >= 0x80 ? 256 - c : c == 0 ? 0 : c + 1);
            countMask[c] = c == 0 ? ~std::uint32_t{0} : 0;
        }
    }
};
constexpr PacketCodes kPacketCodes;

// Decodes the packet at p into o without checks, writing whole blocks past its end. Packets come in
// random order, so the kind is chosen with masks, not branches. The next p is worked out from the
// code's sign rather than looked up: it is what the next packet waits on.
[[gnu::always_inline]] inline void DecodePacket(const std::uint8_t*& p, std::uint8_t*& o) {
    const std::int64_t code = static_cast<std::int8_t>(p[0]);
    const std::size_t c = p[0];
    const std::size_t b = p[1];
    const std::size_t n = kPacketCodes.count[c] + (b & kPacketCodes.countMask[c]);
    const auto literal = static_cast<std::uintptr_t>(code >> 63);
    const auto bytes = reinterpret_cast<std::uintptr_t>(p + 1);
    const auto pattern = reinterpret_cast<std::uintptr_t>(kPacketCodes.runs[c] + kBlock * b);
    const auto* from = reinterpret_cast<const std::uint8_t*>(pattern ^ ((bytes ^ pattern) & literal));
    std::memcpy(o, from, kBlock);
    for (std::size_t k = kBlock; k < n; k += kBlock) std::memcpy(o + k, from + (k & literal), kBlock);
    o += n;
    // A literal takes 257 - c = 2 + ~code bytes, any other packet 2.
    p += 2 + (~code & (code >> 63));
}

}  // namespace

DecodeResult DecodeFrames(InputWindow& input, const SpriteHeader& header, std::span<std::uint8_t> pixels,
                          MessageSink& sink) {
    std::uint8_t* out = pixels.data();
    const std::size_t outSize = pixels.size();
    const auto width = static_cast<std::size_t>(std::max(header.width, 0));
    const auto height = static_cast<std::size_t>(std::max(header.height, 0));
    const std::int64_t lines = CheckedMul<std::int64_t>(std::max(header.height, 0), std::max(header.frameCount, 0));
    const std::int64_t first = kFrameTableOffset + 4 * std::int64_t{std::max(header.frameCount, 0)};
    std::size_t op = 0;
    // Output past op that may hold bytes of packets decoded ahead: cleared when decoding stops.
    std::size_t written = 0;

    // The bytes present: in[0] is byte base of the input; positions below are indices into in.
    const std::uint8_t* in = input.Data();
    std::size_t base = input.Base();
    std::size_t inSize = input.Size();
    std::size_t ip = 0;
    // Bytes present from ip on, at least want unless the input ends first or want passes what the
    // window holds; ip stays on its byte.
    auto have = [&](std::size_t want) {
        if (inSize - ip >= want || input.AtEnd()) return inSize - ip;
        const std::size_t at = base + ip;
        input.Reach(at, want);
        in = input.Data();
        base = input.Base();
        inSize = input.Size();
        ip = at - base;
        return inSize - ip;
    };

    auto clearAfterStop = [&] {
        if (op < outSize) std::memset(out + op, 0, std::min(std::max(written, op + kBlock), outSize) - op);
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

    input.Reach(static_cast<std::size_t>(first), 0);
    if (static_cast<std::size_t>(first) > input.Base() + input.Size()) {
        const std::size_t end = input.Base() + input.Size();
        return lines > 0 ? shortOfData(end) : DecodeResult{true, end, 0};
    }
    in = input.Data();
    base = input.Base();
    inSize = input.Size();
    ip = static_cast<std::size_t>(first) - base;

    // The second line's first packets: they start within a block and write whole blocks.
    std::array<std::uint8_t, kBlock + (kMaxSkip / kBlock + 1) * kBlock> head;
    for (std::int64_t line = 0; line < lines;) {
        if (have(2) < 2) return shortOfData(base + ip);
        const std::size_t length = ReadU16(in + ip);
        if (length < 2) throw overflow();
        // Two records at once when both are present and both fit the output: their packets
        // interleave, so each one's decoding waits less on its previous packet. Taken to hold one
        // line each, which is checked afterwards; otherwise the first is decoded again on its own.
        // The first one's last block may pass its line's end by less than a block, so the second
        // line's first packets go aside until they cover a block, and are put in place at the end.
        if (line + 1 < lines && 2 * width <= outSize - op && MostRecordOutput(length) <= outSize - op &&
            have(length + kPacketInput) >= length + kPacketInput) {
            const std::size_t nextLength = ReadU16(in + ip + length);
            if (nextLength >= 2 && MostRecordOutput(nextLength) <= outSize - op - width &&
                have(length + nextLength + kPacketInput) >= length + nextLength + kPacketInput) {
                const std::uint8_t* pA = in + ip + 2;
                const std::uint8_t* pB = in + ip + length + 2;
                std::uint8_t* oA = out + op;
                const std::uint8_t* const endA = in + ip + length;
                const std::uint8_t* const endB = endA + nextLength;
                std::uint8_t* oB = head.data();
                while (pB < endB && oB < head.data() + kBlock) DecodePacket(pB, oB);
                const auto headBytes = static_cast<std::size_t>(oB - head.data());
                std::uint8_t* const lineB = out + op + width;
                oB = lineB + headBytes;
                while (pA < endA && pB < endB) {
                    DecodePacket(pA, oA);
                    DecodePacket(pB, oB);
                }
                while (pA < endA) DecodePacket(pA, oA);
                while (pB < endB) DecodePacket(pB, oB);
                const auto opA = static_cast<std::size_t>(oA - out);
                written = std::max({written, opA + kBlock, static_cast<std::size_t>(oB - out) + kBlock});
                if (pA == endA && pB == endB && opA == op + width && oB == lineB + width) {
                    std::memcpy(lineB, head.data(), headBytes);
                    ip = static_cast<std::size_t>(endB - in);
                    op += 2 * width;
                    line += 2;
                    continue;
                }
            }
        }
        ip += 2;
        const std::size_t recordEnd = base + ip + length - 2;  // may lie past the input's end
        const std::size_t lineStart = op;
        if (have(length - 2 + kPacketInput) >= length - 2 + kPacketInput && MostRecordOutput(length) <= outSize - op) {
            const std::uint8_t* p = in + ip;
            const std::uint8_t* const end = in + (recordEnd - base);
            std::uint8_t* o = out + op;
            while (p < end) DecodePacket(p, o);
            ip = static_cast<std::size_t>(p - in);
            op = static_cast<std::size_t>(o - out);
            if (p != end) {
                // A packet ran past the record: decoded again with every check.
                written = std::max(written, op + kBlock);
                ip = recordEnd - base - (length - 2);
                op = lineStart;
            }
        }
        while (base + ip < recordEnd) {
            if (have(1) == 0) return shortOfData(base + ip);
            const std::uint8_t c = in[ip];
            if (c >= 0x80) {
                const std::size_t n = 256 - c;
                if (n + 1 > recordEnd - (base + ip)) throw overflow();
                if (have(n + 1) < n + 1) return shortOfData(base + inSize);
                if (n > outSize - op) return zraError(base + ip + 1 + n, op + n);
                std::memcpy(out + op, in + ip + 1, n);
                op += n;
                ip += n + 1;
            } else {
                if (2 > recordEnd - (base + ip)) throw overflow();
                if (have(2) < 2) return shortOfData(base + inSize);
                const std::size_t n = c == 0 ? in[ip + 1] : std::size_t{c} + 1;
                const std::uint8_t value = c == 0 ? 0 : in[ip + 1];
                if (n > outSize - op) return zraError(base + ip + 2, op + n);
                if (n != 0) std::memset(out + op, value, n);  // a skip of 0 may come with no pixels at all
                op += n;
                ip += 2;
            }
        }
        if (width != 0 && op % width != 0) return zraError(base + ip, op);
        ++line;
    }
    clearAfterStop();
    return DecodeResult{true, base + ip, op};
}

}  // namespace zra
