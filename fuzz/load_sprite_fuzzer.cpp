// Loads arbitrary bytes as a ZRA file; whatever loads must save and load back to the same pixels.
//
// Under libFuzzer a custom mutator helps the plain byte mutations: most of them break the sizes
// the header, the frame table and the line records must agree on, so few mutants get past the
// first record. Three times in four it rebuilds a mutant as a file whose header asks for a few
// small frames and whose records give each line exactly its width of pixels, taking the packets
// from the mutant's bytes; then it may cut the file, break one length field or add a trailer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <random>
#include <span>
#include <vector>

#include "platform/error.h"
#include "platform/messages.h"
#include "sprite/byte_order.h"
#include "sprite/zra_file.h"

namespace {

class NullSink final : public zra::MessageSink {
public:
    void Show(std::string_view) override {}
};

#ifdef ZRA_LIBFUZZER

constexpr std::size_t kHead = 532;

// Packets taken from source, starting at `at`, until the line holds width pixels; each is cut to
// what the line has room for, and a line the source runs out on is ended with skips.
void AppendLine(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> source, std::size_t& at,
                std::size_t width) {
    const std::size_t start = out.size();
    out.resize(start + 2);
    std::size_t left = width;
    while (left > 0) {
        const std::uint8_t c = at < source.size() ? source[at++] : 0;
        const std::uint8_t next = at < source.size() ? source[at] : 0;
        if (at >= source.size() || c == 0) {
            const std::size_t n = std::min<std::size_t>(left, at < source.size() && next != 0 ? next : 255);
            out.insert(out.end(), {0, static_cast<std::uint8_t>(n)});
            left -= n;
            ++at;
        } else if (c < 0x80) {
            const std::size_t n = std::min<std::size_t>(left, std::size_t{c} + 1);
            out.insert(out.end(), {static_cast<std::uint8_t>(n - 1), next});
            if (n == 1) out[out.size() - 2] = 0xFF;  // a repeat of one is a literal of one
            left -= n;
            ++at;
        } else {
            const std::size_t n = std::min({left, std::size_t{256u - c}, source.size() - at});
            if (n == 0) continue;
            out.push_back(static_cast<std::uint8_t>(256 - n));
            out.insert(out.end(), source.begin() + static_cast<std::ptrdiff_t>(at),
                       source.begin() + static_cast<std::ptrdiff_t>(at + n));
            left -= n;
            at += n;
        }
    }
    zra::WriteU16(out.data() + start, static_cast<std::uint16_t>(out.size() - start));
}

std::vector<std::uint8_t> Rebuilt(std::span<const std::uint8_t> mutant, std::minstd_rand& random) {
    std::vector<std::uint8_t> head(kHead, 0);
    std::copy_n(mutant.begin(), std::min(mutant.size(), kHead), head.begin());
    // Sizes from the mutant's header words, made small: up to 300 x 16 pixels and 8 frames.
    const auto word = [&](std::size_t at) { return static_cast<std::uint32_t>(zra::ReadI32(head.data() + at)); };
    const std::uint32_t width = word(512) % 301;
    const std::uint32_t height = 1 + word(516) % 16;
    const std::uint32_t frames = 1 + word(524) % 8;
    zra::WriteI32(head.data() + 512, static_cast<std::int32_t>(width));
    zra::WriteI32(head.data() + 516, static_cast<std::int32_t>(height));
    zra::WriteI32(head.data() + 520, 0);
    zra::WriteI32(head.data() + 524, static_cast<std::int32_t>(frames));
    std::vector<std::uint8_t> out(head);
    out.resize(kHead + 4 * frames);
    const std::span<const std::uint8_t> source = mutant.size() > kHead ? mutant.subspan(kHead) : mutant.first(0);
    std::size_t at = 4 * frames;
    std::vector<std::size_t> lengthFields;
    for (std::uint32_t f = 0; f < frames; ++f) {
        zra::WriteI32(out.data() + kHead + 4 * f, static_cast<std::int32_t>(out.size() - kHead));
        for (std::uint32_t y = 0; y < height; ++y) {
            lengthFields.push_back(out.size());
            AppendLine(out, source, at, width);
        }
    }
    switch (random() % 4) {
        case 0:  // cut short
            out.resize(kHead + random() % (out.size() - kHead + 1));
            break;
        case 1: {  // one length field wrong
            const std::size_t field = lengthFields[random() % lengthFields.size()];
            zra::WriteU16(out.data() + field, static_cast<std::uint16_t>(random()));
            break;
        }
        case 2:  // a trailer of 1 to 8 bytes
            for (std::size_t n = 1 + random() % 8; n > 0; --n) out.push_back(static_cast<std::uint8_t>(random()));
            break;
        default:
            break;
    }
    return out;
}

#endif

}  // namespace

#ifdef ZRA_LIBFUZZER

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    std::minstd_rand random(seed);
    if (random() % 4 == 0) return size;
    const std::vector<std::uint8_t> file = Rebuilt(std::span<const std::uint8_t>(data, size), random);
    const std::size_t kept = std::min(file.size(), maxSize);
    std::memcpy(data, file.data(), kept);
    return kept;
}

#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zra::SpriteDocument doc;
    NullSink sink;
    try {
        zra::LoadSpriteBytes(doc, std::span(data, size), "fuzz", sink);
    } catch (const zra::PlatformError&) {
        return 0;
    }
    if (doc.header.width <= 0) return 0;
    std::vector<std::uint8_t> file;
    try {
        file = zra::BuildSpriteFile(doc);
    } catch (const zra::PlatformError&) {
        return 0;  // a line record too long for its length field
    }
    zra::SpriteDocument again;
    zra::LoadSpriteBytes(again, file, "again", sink);
    if (again.frames.bytes != doc.frames.bytes) std::abort();
    if (zra::BuildSpriteFile(again) != file) std::abort();
    return 0;
}
