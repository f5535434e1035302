// The undo history on a 4096 x 4096 frame whose every pixel was changed: one undo and one redo
// of that step (BM_UndoRedoWholeFrame), with what the history holds for it (history_bytes, and
// per pixel); and making the step from a stroke that paints every pixel (BM_RecordWholeFrame).
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "editing/edit_session.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

constexpr std::int32_t kSide = 4096;
constexpr double kPixels = double(kSide) * kSide;

void PaintEveryPixel(CommandHistory& history, SpriteDocument& doc) {
    history.BeginStroke(doc, 0);
    for (std::int32_t y = 0; y < kSide; ++y) {
        for (std::int32_t x = 0; x < kSide; ++x) {
            history.Paint(x, y, static_cast<std::uint8_t>(doc.frames.bytes[std::size_t(y) * kSide + std::size_t(x)] ^ 0x5A));
        }
    }
    history.EndStroke();
}

void BM_UndoRedoWholeFrame(benchmark::State& state) {
    EditSession session;
    session.model.document = testing::MakeSampleSprite(kSide, kSide, 1);
    PaintEveryPixel(session.history, session.model.document);
    for (auto _ : state) {
        session.Undo();
        session.Redo();
        benchmark::DoNotOptimize(session.model.document.frames.bytes.data());
    }
    state.counters["history_bytes"] = double(session.history.Bytes());
    state.counters["bytes_per_pixel"] = double(session.history.Bytes()) / kPixels;
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 2);
}
BENCHMARK(BM_UndoRedoWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordWholeFrame(benchmark::State& state) {
    EditModel model;
    model.document = testing::MakeSampleSprite(kSide, kSide, 1);
    for (auto _ : state) {
        CommandHistory history;
        PaintEveryPixel(history, model.document);
        state.counters["history_bytes"] = double(history.Bytes());
    }
}
BENCHMARK(BM_RecordWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zra
