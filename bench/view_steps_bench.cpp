// What a user waits for in the view window, on whatever Qt platform the environment selects
// (offscreen on a 1600 x 1000 screen unless told otherwise; on a real X server with
// QT_QPA_PLATFORM=xcb under xvfb-run). The windows are shown and exposed, and every step is timed
// until the paints it asked for have been delivered (QGuiApplication::sync: the events handled,
// a round trip to the window system, the events it brought handled). The counter repaints is the
// paint events of the zoomed view per step; view_pixels the screen pixels the view shows.
//   BM_FrameSwitch/<side>: View > Next frame (PageDown) in a 4-frame sheet at zoom 1.
//   BM_ZoomStep/<side>: View > Zoom in and Zoom out in turn, between 1:1 and 1:2.
//   BM_ScrollStep/<side>: the wheel's step (an eighth of the view) down to the end and back, at zoom 1.
//   BM_PlaybackStep/<side>/<composite>: one playback step at zoom 1, plain frames with 8 sequence
//   rectangles drawn over them (0), or the composite preview of a sequence of side / 4 with a
//   weapon over and a shield under the unit (1).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "qt/widgets.h"
#include "support/sample_sprite.h"
#include "windows/attachment_editor.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/sequence_panel.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

namespace zra {
namespace {

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    std::int64_t paints = 0;
};

void Deliver() { QGuiApplication::sync(); }

void WaitExposed(QWidget& window) {
    QElapsedTimer timer;
    timer.start();
    while ((window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    Deliver();
}

// A sheet of `frames` frames of side x side opened in a fresh editor, its windows shown and exposed.
class ShownSprite {
public:
    ShownSprite(std::int32_t side, std::int32_t frames, const std::string& name)
        : opened_(testing::MakeSampleSprite(side, side, frames), name) {
        Editor& e = *opened_.editor;
        e.mainWindow->show();
        e.viewWindow->show();
        WaitExposed(*e.mainWindow);
        WaitExposed(*e.viewWindow);
        e.viewWindow->Ui().zoomedView->installEventFilter(&counter_);
    }
    Editor& editor() { return *opened_.editor; }
    ViewWindow& view() { return *opened_.editor->viewWindow; }
    bool Failed(benchmark::State& state) {
        if (opened_.dialogs.errors.empty()) return false;
        state.SkipWithError(opened_.dialogs.errors.front().c_str());
        return true;
    }
    // Runs step in each iteration, each timed until its paints are delivered.
    template <typename Step>
    void Measure(benchmark::State& state, Step step) {
        Deliver();
        counter_.paints = 0;
        for (auto _ : state) {
            step();
            Deliver();
        }
        const double steps = double(state.iterations());
        state.counters["repaints"] = steps > 0 ? double(counter_.paints) / steps : 0;
        const QWidget& box = *view().Ui().zoomedView;
        state.counters["view_pixels"] = double(box.width()) * box.height();
        state.SetItemsProcessed(std::int64_t(state.iterations()));
        Failed(state);
    }

private:
    OpenedSprite opened_;
    PaintCounter counter_;
};

void BM_FrameSwitch(benchmark::State& state) {
    ShownSprite shown(static_cast<std::int32_t>(state.range(0)), 4, "zra-bench-switch");
    QAction* next = shown.editor().mainWindow->Ui().nextFrameAction;
    shown.Measure(state, [&] { next->trigger(); });
}
BENCHMARK(BM_FrameSwitch)->Arg(1024)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZoomStep(benchmark::State& state) {
    ShownSprite shown(static_cast<std::int32_t>(state.range(0)), 1, "zra-bench-zoom");
    const MainWindow::Controls& ui = shown.editor().mainWindow->Ui();
    bool in = true;
    shown.Measure(state, [&] {
        (in ? ui.zoomInAction : ui.zoomOutAction)->trigger();
        in = !in;
    });
}
BENCHMARK(BM_ZoomStep)->Arg(1024)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollStep(benchmark::State& state) {
    ShownSprite shown(static_cast<std::int32_t>(state.range(0)), 1, "zra-bench-scroll");
    ViewWindow& view = shown.view();
    const ViewState& v = shown.editor().state.view;
    std::int32_t direction = 1;
    shown.Measure(state, [&] {
        const std::int32_t step = std::max(v.visibleRows / 8, 1);
        if (!view.ScrollTo(v.scrollX, v.scrollY + direction * step)) {
            direction = -direction;
            view.ScrollTo(v.scrollX, v.scrollY + direction * step);
        }
    });
}
BENCHMARK(BM_ScrollStep)->Arg(1024)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlaybackStep(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    const bool composite = state.range(1) == 1;
    ShownSprite shown(side, composite ? 12 : 4, "zra-bench-play");
    Editor& editor = shown.editor();
    EditorState& s = editor.state;
    const std::int32_t unit = side / 4;
    for (std::int32_t i = 0; i < 8; ++i) {
        const std::int32_t left = (side - unit) * i / 8;
        s.sequences.sequences[std::size_t(i)] = {kWeaponFlag | kShieldFlag, unit / 2, unit * 15 / 16,
                                                 left, side / 4, left + unit, side / 4 + unit};
    }
    s.sequences.sequenceCount = 8;
    for (auto& w : s.attachments.weapons[0]) w = {10, -unit / 3, unit / 3, -unit * 3 / 4, 1};
    for (auto& sh : s.attachments.shields[0]) {
        sh = {-unit / 3, -unit / 2, -unit / 12, -unit / 2, -unit / 3, -unit / 6, -unit / 24, -unit / 6, 0};
    }
    if (composite) {
        SequencePanel& panel = editor.viewWindow->Panel();
        panel.ToggleSection(kAttachmentSection);
        panel.Thumbnails().Click(0);
        panel.Attachments().SelectStripFrame(0);
    } else {
        s.session.ShowFrame(0);
    }
    shown.Measure(state, [&] { editor.viewWindow->PlayNextFrame(); });
}
BENCHMARK(BM_PlaybackStep)
    ->ArgsProduct({{1024, 4096, 8192}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zra
