// Palette work over a whole document of 1 GiB of pixels (4096 frames of 512 x 512), shown as
// bytes_per_second: the usage count of every index (BM_CountUsage; goal at least 2 GB/s, at memory
// speed), the frames holding one index (BM_FramesUsingIndex), and the pixel remaps of a swap and
// of a merge with its undo (BM_SwapEntries, BM_MergeAndUndo). Arg 0 is sprite-like content
// (figures on transparent ground), arg 1 random bytes, the worst case for the count.
#include <cstdint>
#include <cstring>
#include <random>

#include <benchmark/benchmark.h>

#include "editing/edit_session.h"
#include "editing/palette_edits.h"
#include "sprite/palette_usage.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

constexpr std::int32_t kSide = 512;
constexpr std::int32_t kFrames = 4096;  // 1 GiB
constexpr std::int32_t kDistinctFrames = 16;

SpriteDocument Document(std::int64_t kind, std::int32_t frames = kFrames) {
    SpriteDocument doc;
    InitHeader(doc, kSide, kSide, frames);
    const std::size_t frameBytes = std::size_t{kSide} * kSide;
    doc.frames.bytes.resize(frameBytes * static_cast<std::size_t>(frames));
    if (kind == 0) {
        const SpriteDocument figures = testing::MakeSampleSprite(kSide, kSide, kDistinctFrames);
        doc.palette = figures.palette;
        for (std::int32_t f = 0; f < frames; ++f) {
            std::memcpy(doc.frames.bytes.data() + static_cast<std::size_t>(f) * frameBytes,
                        figures.frames.bytes.data() + static_cast<std::size_t>(f % kDistinctFrames) * frameBytes,
                        frameBytes);
        }
    } else {
        std::mt19937_64 rng(7);
        for (std::size_t k = 0; k < doc.frames.bytes.size(); k += 8) {
            const std::uint64_t w = rng();
            std::memcpy(doc.frames.bytes.data() + k, &w, 8);
        }
        doc.palette = testing::SamplePalette();
    }
    return doc;
}

void BM_CountUsage(benchmark::State& state) {
    const SpriteDocument doc = Document(state.range(0));
    for (auto _ : state) {
        PaletteUsage usage = CountUsage(doc);
        benchmark::DoNotOptimize(usage.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(doc.frames.bytes.size()));
}
BENCHMARK(BM_CountUsage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FramesUsingIndex(benchmark::State& state) {
    const SpriteDocument doc = Document(state.range(0));
    for (auto _ : state) {
        auto where = FramesUsingIndex(doc, 40);
        benchmark::DoNotOptimize(where.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(doc.frames.bytes.size()));
}
BENCHMARK(BM_FramesUsingIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A swap and its undo: two passes of the pixels, nothing kept for the undo.
void BM_SwapEntries(benchmark::State& state) {
    EditSession session;
    session.model.document = Document(state.range(0));
    for (auto _ : state) {
        session.Record(SwapEntries(session.model.document, 40, 41).command);
        session.Undo();
    }
    state.counters["history_bytes"] = double(session.history.Bytes());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 *
                            static_cast<std::int64_t>(session.model.document.frames.bytes.size()));
}
BENCHMARK(BM_SwapEntries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A merge of two used entries and its undo: the count, the remap keeping one bit for each pixel
// of either, and the restore.
void BM_MergeAndUndo(benchmark::State& state) {
    EditSession session;
    session.model.document = Document(state.range(0));
    for (auto _ : state) {
        session.Record(MergeEntries(session.model.document, 40, 41).command);
        state.counters["history_bytes"] = double(session.history.Bytes());
        session.Undo();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 3 *
                            static_cast<std::int64_t>(session.model.document.frames.bytes.size()));
}
BENCHMARK(BM_MergeAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zra
