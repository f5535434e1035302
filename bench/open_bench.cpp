// Opening an 8-frame sprite of side x side pixels written to disk first (the sample figure):
// BM_Open/<side> loads it into a document, from the file to the decoded frames, with counters
// frames_MiB (the decoded frames), peak_MiB (the peak memory of a program that loads it) and
// footprint_MiB (that program loading nothing); BM_EditorOpen/<side> opens it in the editor's
// windows, offscreen, as File > Open does, with peak_MiB and footprint_MiB of a program that
// opens it in an editor and exits.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench_app.h"
#include "platform/messages.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "windows/main_window.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kFrames = 8;

class NullSink final : public MessageSink {
public:
    void Show(std::string_view) override {}
};

// The files, made once per side and removed when the benchmarks end.
class SampleFiles {
public:
    SampleFiles() : dir_(fs::temp_directory_path() / ("zra-bench-open-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~SampleFiles() { fs::remove_all(dir_); }

    const std::string& Of(std::int32_t side) {
        auto it = paths_.find(side);
        if (it != paths_.end()) return it->second;
        const std::string path = (dir_ / ("open" + std::to_string(side) + ".zra")).string();
        SaveSpriteFile(testing::MakeSampleSprite(side, side, kFrames), path);
        return paths_.emplace(side, path).first->second;
    }

private:
    fs::path dir_;
    std::map<std::int32_t, std::string> paths_;
};

SampleFiles& Files() {
    static SampleFiles files;
    return files;
}

// Peak resident memory in MiB of program run on args, or -1 when it fails.
double PeakMiBOf(const char* program, const std::string& args) {
    const std::string command = std::string(ZRA_PEAK_OF_RUN_PATH) + " " + program + " " + args;
    std::FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return -1;
    long kib = -1;
    const bool read = std::fscanf(out, "%ld", &kib) == 1;
    return ::pclose(out) == 0 && read ? double(kib) / 1024 : -1;
}

void BM_Open(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    const std::string& path = Files().Of(side);
    NullSink sink;
    for (auto _ : state) {
        SpriteDocument doc;
        LoadSpriteFile(doc, path, sink);
        benchmark::DoNotOptimize(doc.frames.bytes.data());
    }
    const double frames = double(side) * side * kFrames;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(frames));
    state.counters["frames_MiB"] = frames / (1 << 20);
    state.counters["peak_MiB"] = PeakMiBOf(ZRA_LOAD_PATH, "'" + path + "'");
    state.counters["footprint_MiB"] = PeakMiBOf(ZRA_LOAD_PATH, "");
}
BENCHMARK(BM_Open)->Arg(1024)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorOpen(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    const std::string& path = Files().Of(side);
    // A fresh editor holding a small sprite, so that each open replaces a document as a user's does.
    OpenedSprite opened(testing::MakeSampleSprite(8, 8, 1), "zra-bench-editor-open");
    for (auto _ : state) opened.editor->mainWindow->OpenPath(path);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * side * side * kFrames);
    state.counters["frames_MiB"] = double(side) * side * kFrames / (1 << 20);
    state.counters["peak_MiB"] = PeakMiBOf(ZRA_EDITOR_OPEN_PATH, "'" + path + "'");
    state.counters["footprint_MiB"] = PeakMiBOf(ZRA_EDITOR_OPEN_PATH, "");
}
BENCHMARK(BM_EditorOpen)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zra
