// Export and import of 64 frames of 512 x 512 as BMP files into a temporary folder, beside a plain
// write and read of the same number of bytes: BM_ExportFrames, BM_ImportFrames, BM_PlainWrite,
// BM_PlainRead. The plain write flushes as the export does: files are written in batches of 32, each
// file's data sent on its way as it is written, then each flushed, and the folder once at the end.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/batch.h"
#include "platform/messages.h"
#include "sprite/bitmap_exchange.h"
#include "sprite/names.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kSide = 512;
constexpr std::int32_t kFrames = 64;
// What one exported file holds: headers, a 1024-byte colour table and the pixels.
constexpr std::size_t kFileBytes = 14 + 40 + 1024 + std::size_t(kSide) * kSide;

class NullSink final : public MessageSink {
public:
    void Show(std::string_view) override {}
};

struct Folder {
    Folder() : path(fs::temp_directory_path() / ("zra-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::string Prefix() const { return (path / "frame").string(); }
    fs::path path;
};

SpriteDocument& Sample() {
    static SpriteDocument doc = testing::MakeSampleSprite(kSide, kSide, kFrames);
    return doc;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kFrames * std::int64_t(kFileBytes));
}

void BM_ExportFrames(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) ExportFrames(Sample(), folder.Prefix(), kFrames);
    SetBytes(state);
}

void BM_ImportFrames(benchmark::State& state) {
    Folder folder;
    ExportFrames(Sample(), folder.Prefix(), kFrames);
    NullSink sink;
    for (auto _ : state) {
        SpriteDocument doc;
        benchmark::DoNotOptimize(ImportFrames(doc, folder.Prefix(), kFrames, sink));
    }
    SetBytes(state);
}

void BM_PlainWrite(benchmark::State& state) {
    Folder folder;
    const std::vector<std::uint8_t> bytes(kFileBytes, 7);
    std::vector<int> open;
    for (auto _ : state) {
        for (std::int32_t k = 1; k <= kFrames; ++k) {
            const int fd = ::open(FrameFileName(folder.Prefix(), k).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            open.push_back(fd);
            if (open.size() < 32 && k < kFrames) continue;
            for (const int f : open) {
                ::fsync(f);
                ::close(f);
            }
            open.clear();
        }
        const int dir = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
    SetBytes(state);
}

void BM_PlainRead(benchmark::State& state) {
    Folder folder;
    ExportFrames(Sample(), folder.Prefix(), kFrames);
    std::vector<std::uint8_t> bytes(kFileBytes);
    for (auto _ : state) {
        for (std::int32_t k = 1; k <= kFrames; ++k) {
            std::FILE* f = std::fopen(FrameFileName(folder.Prefix(), k).c_str(), "rb");
            benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
            std::fclose(f);
        }
    }
    SetBytes(state);
}

// Unpacking one frame of 8192 x 8192 in a child process, whose peak memory is reported beside the
// frame's size: the BMP file is written row by row from the frame, so the peak is the frame data
// plus a few rows and the program's own footprint (counters frame_MiB, peak_MiB).
void BM_UnpackPeak(benchmark::State& state) {
    Folder folder;
    constexpr std::int32_t kBig = 8192;
    SpriteDocument doc;
    InitHeader(doc, kBig, kBig, 1);
    doc.frames.bytes.assign(std::size_t(kBig) * kBig, 0);
    const std::string input = (folder.path / "big.zra").string();
    SaveSpriteFile(doc, input);
    std::vector<std::uint8_t>().swap(doc.frames.bytes);  // the child must not inherit it
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            SpriteDocument unpacked;
            NullSink sink;
            BatchIo io{sink, sink};
            const std::vector<std::string> args{"zra-reader", "-x", input, (folder.path / "big_f").string()};
            ::_exit(RunBatch(args, unpacked, io));
        }
        int status = 0;
        struct rusage usage {};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the unpack failed");
        peakKiB = usage.ru_maxrss;
    }
    state.counters["frame_MiB"] = double(kBig) * kBig / (1 << 20);
    state.counters["peak_MiB"] = double(peakKiB) / 1024;
}

BENCHMARK(BM_UnpackPeak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zra
