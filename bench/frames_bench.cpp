// Frames inserted and deleted in a 1 GiB document (1023 frames of 1024 x 1024 pixels, one short of
// the limit): BM_InsertDeleteFrame/<at> inserts an empty frame at `at` and deletes it again, both
// as recorded steps; BM_MoveFrame/<distance> moves frame 0 that far and back; BM_FirstInsert
// inserts into a buffer with no room to spare, which must grow once. Counters: peak_extra_MiB, the
// resident memory the process took beyond what it held before the steps (from VmHWM, reset first).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "editing/frame_commands.h"
#include "sprite/zra_file.h"

namespace zra {
namespace {

constexpr std::int32_t kSide = 1024;
constexpr std::int32_t kFrames = 1023;

// Resident kiB now and at its peak since the last reset, from /proc/self/status.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    }
    return -1;
}

void ResetPeak() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

void MakeDocument(EditSession& session, bool roomToSpare) {
    SpriteDocument& doc = session.model.document;
    InitHeader(doc, kSide, kSide, kFrames);
    const std::size_t bytes = std::size_t{kSide} * kSide * kFrames;
    if (roomToSpare) doc.frames.bytes.reserve(bytes + std::size_t{kSide} * kSide);
    doc.frames.bytes.assign(bytes, 7);
}

void BM_InsertDeleteFrame(benchmark::State& state) {
    EditSession session;
    MakeDocument(session, true);
    const auto at = static_cast<std::int32_t>(state.range(0));
    const long before = StatusKiB("VmRSS");
    ResetPeak();
    for (auto _ : state) {
        InsertEmptyFrames(session, at);
        DeleteFrames(session, at, 1);
        benchmark::DoNotOptimize(session.model.document.frames.bytes.data());
    }
    state.counters["peak_extra_MiB"] = double(StatusKiB("VmHWM") - before) / 1024;
    state.counters["history_KiB"] = double(session.history.Bytes()) / 1024;
}
BENCHMARK(BM_InsertDeleteFrame)->Arg(0)->Arg(512)->Arg(1022)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MoveFrame(benchmark::State& state) {
    EditSession session;
    MakeDocument(session, false);
    const auto to = static_cast<std::int32_t>(state.range(0));
    const long before = StatusKiB("VmRSS");
    ResetPeak();
    for (auto _ : state) {
        MoveFrame(session, 0, to);
        MoveFrame(session, to, 0);
    }
    state.counters["peak_extra_MiB"] = double(StatusKiB("VmHWM") - before) / 1024;
}
BENCHMARK(BM_MoveFrame)->Arg(1)->Arg(1022)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstInsert(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            EditSession session;
            MakeDocument(session, false);
            const long before = StatusKiB("VmRSS");
            ResetPeak();
            state.ResumeTiming();
            InsertEmptyFrames(session, 0);
            state.PauseTiming();
            peak = double(StatusKiB("VmHWM") - before) / 1024;
        }
        state.ResumeTiming();
    }
    state.counters["peak_extra_MiB"] = peak;
}
BENCHMARK(BM_FirstInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace zra
