// The drawing tools at their largest, each made as one step of the history and undone again, as
// a user would: a flood fill of the background of a 4096 x 4096 frame as the fill tool makes it,
// 4- and 8-connected (BM_FloodFillAndUndo/<8-connected>); one index replaced over 64 frames of
// 1024 x 1024, the background (most pixels) or an index of the figure
// (BM_ReplaceOver64FramesAndUndo/<index>); a 1024 x 1024 piece pasted into 12 frames
// (BM_PasteInto12FramesAndUndo). The counters say what the step holds in the history.
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "editing/selection_edit.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

void BM_FloodFillAndUndo(benchmark::State& state) {
    constexpr std::int32_t kSide = 4096;
    EditSession session;
    session.model.document = testing::MakeSampleSprite(kSide, kSide, 1);
    const bool eightConnected = state.range(0) != 0;
    for (auto _ : state) {
        FillAt(session, 0, {0, 0}, 200, eightConnected);
        state.PauseTiming();
        state.counters["history_bytes"] = double(session.history.Bytes());
        state.ResumeTiming();
        session.Undo();
        benchmark::DoNotOptimize(session.model.document.frames.bytes.data());
    }
}
BENCHMARK(BM_FloodFillAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplaceOver64FramesAndUndo(benchmark::State& state) {
    EditSession session;
    session.model.document = testing::MakeSampleSprite(1024, 1024, 64);
    const auto from = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        ReplaceIndexInFrames(session, from, 201, AllFrames(session.model.document), {});
        state.PauseTiming();
        state.counters["history_bytes"] = double(session.history.Bytes());
        state.ResumeTiming();
        session.Undo();
        benchmark::DoNotOptimize(session.model.document.frames.bytes.data());
    }
}
BENCHMARK(BM_ReplaceOver64FramesAndUndo)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PasteInto12FramesAndUndo(benchmark::State& state) {
    EditSession session;
    session.model.document = testing::MakeSampleSprite(1024, 1024, 12);
    // The first frame mirrored, so that every frame changes.
    const IndexPiece piece =
        TransformPiece(CopyPiece(session.model.document, 0, {0, 0, 1024, 1024}), PieceTransform::FlipHorizontal);
    for (auto _ : state) {
        PasteIntoFrames(session, piece, 0, 0, {0, 11});
        state.PauseTiming();
        state.counters["history_bytes"] = double(session.history.Bytes());
        state.ResumeTiming();
        session.Undo();
        benchmark::DoNotOptimize(session.model.document.frames.bytes.data());
    }
}
BENCHMARK(BM_PasteInto12FramesAndUndo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zra
