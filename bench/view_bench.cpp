// The view: rendering a 1024 x 1024 frame and enlarging it into a 1600 x 1000 view at zoom 1, 4
// and 16 (BM_RenderZoom/<zoom>). The steps a user waits for in the windows are in
// view_steps_bench.cpp.
#include <cstdint>

#include <QComboBox>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "image/bitmap24.h"
#include "support/sample_sprite.h"
#include "view/layout.h"
#include "view/render.h"
#include "windows/main_window.h"

namespace zra {
namespace {

constexpr std::int32_t kSide = 1024;

const SpriteDocument& Frames() {
    static const SpriteDocument doc = testing::MakeSampleSprite(kSide, kSide, 2);
    return doc;
}

void BM_RenderZoom(benchmark::State& state) {
    const SpriteDocument& doc = Frames();
    ViewState view;
    view.zoomFactor = static_cast<std::int32_t>(state.range(0));
    Bitmap24 picture;
    SetViewSize(view, picture, kSide, kSide);
    ApplyLayout(view, ComputeLayout(view, 1600, 1000));
    const ViewLayout layout = ComputeLayout(view, 1600, 1000);
    Bitmap24 zoomed;
    std::int32_t frame = 0;
    for (auto _ : state) {
        RenderFrameRows(doc, frame, picture);
        DrawZoomedView(picture, view.Visible(), view.zoomFactor, view.GridShown(true), layout.paintWidth,
                       layout.paintHeight, zoomed);
        benchmark::DoNotOptimize(zoomed.data());
        frame ^= 1;
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}
BENCHMARK(BM_RenderZoom)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zra
