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
#include <unistd.h>

#include "platform/messages.h"
#include "sprite/bitmap_exchange.h"
#include "sprite/names.h"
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

BENCHMARK(BM_ExportFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zra
