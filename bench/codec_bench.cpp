// Decode and encode of 64 frames of 512 x 512 for three contents, beside a memcpy of the same
// bytes: BM_Decode/<content>, BM_Encode/<content>, BM_Memcpy/<content>.
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/messages.h"
#include "sprite/codec.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

constexpr std::int32_t kSide = 512;
constexpr std::int32_t kFrames = 64;

// "figure" is the sample sprite, "random" is random bytes from seed 99, and any other name gives
// all zeros; n is 512 x 512 x 64 = 16,777,216 bytes, one per pixel.
SpriteDocument MakeDocument(const std::string& content) {
    if (content == "figure") return testing::MakeSampleSprite(kSide, kSide, kFrames);
    SpriteDocument doc;
    InitHeader(doc, kSide, kSide, kFrames);
    const std::size_t n = std::size_t(kSide) * kSide * kFrames;
    if (content == "random") {
        std::mt19937 rng(99);
        doc.frames.bytes = testing::RandomBytes(n, rng);
    } else {
        doc.frames.bytes.assign(n, 0);
    }
    return doc;
}

const SpriteDocument& Document(const std::string& content) {
    // Each content is built once and then shared by its decode, encode and memcpy benchmarks;
    // std::map keeps the returned reference valid as more entries are added.
    static std::map<std::string, SpriteDocument> cache;
    auto it = cache.find(content);
    if (it == cache.end()) it = cache.emplace(content, MakeDocument(content)).first;
    return it->second;
}

// Discards the decoder's messages so they cost nothing in the timed loop.
class NullSink final : public MessageSink {
public:
    void Show(std::string_view) override {}
};

// Packets of the line code in a file BuildSpriteFile wrote: a literal packet is its code and its
// bytes, any other packet two bytes.
std::int64_t CountPackets(const std::vector<std::uint8_t>& file, const SpriteHeader& h) {
    // Line data starts after the frame table of four bytes per frame. Each line opens with a
    // two-byte little-endian length that counts those two bytes as well.
    std::size_t ip = std::size_t(kFrameTableOffset) + 4 * std::size_t(h.frameCount);
    std::int64_t packets = 0;
    for (std::int64_t line = 0; line < std::int64_t(h.height) * h.frameCount; ++line) {
        const std::size_t end = ip + std::size_t(file[ip] | file[ip + 1] << 8);
        // A code of 0x80 or more is a literal of 256 - code bytes, so 0xFD takes 1 + 3 bytes;
        // every other code takes two bytes.
        for (ip += 2; ip < end; ++packets) ip += file[ip] >= 0x80 ? 1 + (256 - file[ip]) : 2;
    }
    return packets;
}

// A rate counter of the packets coded per second, so that the cost per packet can be read.
void SetPackets(benchmark::State& state, const SpriteDocument& doc) {
    const std::int64_t packets = CountPackets(BuildSpriteFile(doc), doc.header);
    // The file's packet count times the iterations, which kIsRate then divides by the elapsed
    // time.
    state.counters["packets"] = benchmark::Counter(double(packets) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Decode(benchmark::State& state, const std::string& content) {
    const SpriteDocument& doc = Document(content);
    const std::vector<std::uint8_t> file = BuildSpriteFile(doc);
    std::vector<std::uint8_t> pixels(doc.frames.bytes.size());
    NullSink sink;
    for (auto _ : state) {
        const DecodeResult r = DecodeFrames(file, doc.header, pixels, sink);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(pixels.data());
    }
    // Checked after timing, so the benchmark also proves the encode and decode round trip.
    if (pixels != doc.frames.bytes) state.SkipWithError("decoded pixels differ");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pixels.size()));
    SetPackets(state, doc);
    state.SetLabel(content);
}

void Encode(benchmark::State& state, const std::string& content) {
    const SpriteDocument& doc = Document(content);
    std::vector<std::uint8_t> out;
    // Twice the pixel bytes are reserved before timing, so reallocation stays out of the measured
    // loop as long as the encoding fits in that space.
    out.reserve(doc.frames.bytes.size() * 2);
    for (auto _ : state) {
        // clear keeps the capacity, so every iteration writes into the same buffer.
        out.clear();
        for (std::int32_t f = 0; f < kFrames; ++f) EncodeFrame(f, doc.header, doc.frames, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.frames.bytes.size()));
    SetPackets(state, doc);
    state.SetLabel(content);
}

// A plain copy of the same bytes gives the floor that decode and encode are compared against.
void Memcpy(benchmark::State& state, const std::string& content) {
    const SpriteDocument& doc = Document(content);
    std::vector<std::uint8_t> copy(doc.frames.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), doc.frames.bytes.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(copy.size()));
    state.SetLabel(content);
}

// Registers nine benchmarks, three per content, during static initialisation, before any benchmark
// is run.
const bool kRegistered = [] {
    for (const std::string content : {"figure", "random", "zero"}) {
        benchmark::RegisterBenchmark(("BM_Decode/" + content).c_str(), Decode, content)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Encode/" + content).c_str(), Encode, content)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Memcpy/" + content).c_str(), Memcpy, content)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace zra
