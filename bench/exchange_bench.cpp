// Export and import of 64 frames of 512 x 512 as BMP files (png:0) and as indexed PNG files (png:1)
// into a temporary folder, beside a plain write and read of the bytes of the BMP files:
// BM_ExportFrames, BM_ImportFrames, BM_PlainWrite, BM_PlainRead; and the 64 frames as one animated
// GIF, BM_ExportGif. Bytes per second count the BMP files' bytes throughout, so the rates compare.
// The plain write flushes as the export does: files are written in batches, each batch flushed
// with one flush of the file system, and the folder once at the end.
//
// BM_UnpackTinyFrames runs the program's -x on a crafted file of many frames of 1 x 1 (each line
// an empty record, 6 bytes a frame; 174,673 fit in a file under 1 MiB), where the cost is that of
// making files: counter files_per_second.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/messages.h"
#include "platform/file_io.h"
#include "platform/replacing_file.h"
#include "sprite/animation_gif.h"
#include "sprite/bitmap_exchange.h"
#include "sprite/byte_order.h"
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

FrameFormat FormatOf(const benchmark::State& state) { return state.range(0) ? FrameFormat::Png : FrameFormat::Bmp; }

void BM_ExportFrames(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) ExportFrames(Sample(), folder.Prefix(), kFrames, FormatOf(state));
    SetBytes(state);
}

void BM_ImportFrames(benchmark::State& state) {
    Folder folder;
    ExportFrames(Sample(), folder.Prefix(), kFrames, FormatOf(state));
    NullSink sink;
    for (auto _ : state) {
        SpriteDocument doc;
        benchmark::DoNotOptimize(ImportFrames(doc, folder.Prefix(), kFrames, sink, FormatOf(state)));
    }
    SetBytes(state);
}

void BM_ExportGif(benchmark::State& state) {
    Folder folder;
    const std::string path = (folder.path / "frames.gif").string();
    for (auto _ : state) SaveFramesGif(Sample(), path, kDefaultAnimationInterval);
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
            open.push_back(fd);
            if (open.size() < std::size_t(UnnamedFilesInFlight()) && k < kFrames) continue;
            ::syncfs(open.front());
            for (const int f : open) ::close(f);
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

// Runs the program with args and returns its peak resident memory in MiB, or -1 when it fails.
double PeakMiBOfRun(const std::vector<std::string>& args) {
    std::string command = std::string(ZRA_PEAK_OF_RUN_PATH) + " " + ZRA_READER_PATH;
    for (const std::string& a : args) command += " '" + a + "'";
    std::FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return -1;
    long kib = -1;
    const bool read = std::fscanf(out, "%ld", &kib) == 1;
    return ::pclose(out) == 0 && read ? double(kib) / 1024 : -1;
}

// The program unpacking one frame of 8192 x 8192. The BMP file is written row by row from the
// frame, so the memory it needs beyond its own footprint (a run that reads nothing) is the frame
// data plus a few rows: counters frame_MiB, footprint_MiB, peak_MiB.
void BM_UnpackPeak(benchmark::State& state) {
    Folder folder;
    constexpr std::int32_t kBig = 8192;
    SpriteDocument doc;
    InitHeader(doc, kBig, kBig, 1);
    doc.frames.bytes.assign(std::size_t(kBig) * kBig, 0);
    const std::string input = (folder.path / "big.zra").string();
    SaveSpriteFile(doc, input);
    double peak = 0;
    for (auto _ : state) {
        peak = PeakMiBOfRun({"-x", input, (folder.path / "big_f").string()});
        if (peak < 0) state.SkipWithError("the unpack failed");
    }
    state.counters["frame_MiB"] = double(kBig) * kBig / (1 << 20);
    state.counters["footprint_MiB"] = PeakMiBOfRun({"-u", (folder.path / "absent").string()});
    state.counters["peak_MiB"] = peak;
}

// A file of frames frames of 1 x 1, each line an empty record.
std::vector<std::uint8_t> TinyFramesFile(std::int32_t frames) {
    std::vector<std::uint8_t> file(532 + 6 * std::size_t(frames), 0);
    WriteI32(file.data() + 512, 1);
    WriteI32(file.data() + 516, 1);
    WriteI32(file.data() + 524, frames);
    WriteI32(file.data() + 528, 1);
    for (std::int32_t k = 0; k < frames; ++k) {
        WriteI32(file.data() + 532 + 4 * std::size_t(k), 2 * k);
        file[532 + 4 * std::size_t(frames) + 2 * std::size_t(k)] = 2;
    }
    return file;
}

void BM_UnpackTinyFrames(benchmark::State& state) {
    Folder folder;
    const auto frames = std::int32_t(state.range(0));
    const std::string input = (folder.path / "tiny.zra").string();
    WriteWholeFile(input, TinyFramesFile(frames));
    std::vector<std::string> args{"-x", input};
    if (state.range(1)) args.push_back("--png");
    int run = 0;
    for (auto _ : state) {
        const fs::path out = folder.path / ("out" + std::to_string(run++));
        fs::create_directory(out);
        std::string command = std::string(ZRA_READER_PATH);
        for (const std::string& a : args) command += " '" + a + "'";
        command += " '" + (out / "t_f").string() + "'";
        if (std::system(command.c_str()) != 0) state.SkipWithError("the unpack failed");
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
    }
    state.counters["files_per_second"] = benchmark::Counter(double(frames) * double(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}

BENCHMARK(BM_UnpackPeak)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportFrames)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportFrames)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportGif)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackTinyFrames)
    ->ArgNames({"frames", "png"})
    ->Args({16384, 0})
    ->Args({16384, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace zra
