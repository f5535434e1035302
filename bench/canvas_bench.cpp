// The editor's view: the visible part of a 1024 x 1024 picture enlarged into a 1600 x 1000
// window, one frame per iteration: BM_StretchCopy/<zoom>.
#include <algorithm>
#include <cstdint>
#include <random>

#include <benchmark/benchmark.h>

#include "image/bitmap24.h"
#include "image/canvas.h"

namespace zra {
namespace {

constexpr std::int32_t kPictureSide = 1024;
constexpr std::int32_t kViewWidth = 1600;
constexpr std::int32_t kViewHeight = 1000;

// Built once on first use from the fixed seed 7, so every run measures the same random pixels.
const Bitmap24& Picture() {
    static const Bitmap24 picture = [] {
        Bitmap24 b(kPictureSide, kPictureSide);
        std::mt19937 rng(7);
        for (std::int32_t y = 0; y < kPictureSide; ++y) {
            for (std::uint8_t& byte : b.row(y)) byte = static_cast<std::uint8_t>(rng());
        }
        return b;
    }();
    return picture;
}

void BM_StretchCopy(benchmark::State& state) {
    const auto zoom = static_cast<std::int32_t>(state.range(0));
    const Bitmap24& picture = Picture();
    Bitmap24 view(kViewWidth, kViewHeight);
    // The visible source area at this zoom: at 4 it is 400 x 250, at 16 it is 100 x 62, and at 1
    // it is 1024 x 1000 because the width is capped by the picture.
    const std::int32_t width = std::min(kViewWidth / zoom, kPictureSide);
    const std::int32_t height = std::min(kViewHeight / zoom, kPictureSide);
    for (auto _ : state) {
        StretchCopy(picture, 0, 0, width, height, view, 0, 0, zoom * width, zoom * height);
        benchmark::DoNotOptimize(view.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
    // Three bytes per destination pixel; at zoom 16 that is 1600 x 992 x 3 bytes per iteration.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * zoom * width * zoom * height * 3);
}

BENCHMARK(BM_StretchCopy)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
}  // namespace zra
