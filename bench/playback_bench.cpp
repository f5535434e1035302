// BM_HandleDrag/<neighbours>: one mouse move of a drag of the weapon's tip in the composite of a
// 256 x 256 sequence of a 1024 x 1024 sheet at zoom 4, without and with the neighbouring frames
// drawn: the composite again, the view enlarged and the handles drawn over it, as the user sees
// the line follow the mouse. The windows are placed within the screen, so the view holds fewer
// pixels than asked for: view_pixels says how many. (Playback steps: view_steps_bench.cpp.)
#include <cstdint>
#include <memory>

#include <QComboBox>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "editing/point_handles.h"
#include "support/sample_sprite.h"
#include "windows/attachment_editor.h"
#include "windows/editor.h"
#include "editing/preview_points.h"
#include "windows/main_window.h"
#include "windows/sequence_panel.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

namespace zra {
namespace {

void BM_HandleDrag(benchmark::State& state) {
    OpenedSprite opened(testing::MakeSampleSprite(1024, 1024, 12), "zra-bench-drag", 3);
    Editor* editor = opened.editor.get();
    EditorState& s = editor->state;
    s.sequences.sequences[0] = {kWeaponFlag | kShieldFlag, 128, 240, 0, 300, 256, 556};
    s.sequences.sequenceCount = 1;
    for (std::size_t f = 0; f < 12; ++f) {
        s.attachments.weapons[0][f] = {10, -100, 90 - int(f), -230 + int(f), 1};
        s.attachments.shields[0][f] = {-90, -150, -20, -160, -80, -40, -10, -50, 0};
    }
    s.session.SetShowNeighbours(state.range(0) == 1);
    SequencePanel& panel = editor->viewWindow->Panel();
    panel.ToggleSection(kAttachmentSection);
    panel.Thumbnails().Click(0);
    panel.Attachments().SelectStripFrame(0);
    editor->mainWindow->Ui().cursorTool->click();
    ViewWindow& view = *editor->viewWindow;
    const Handle tip{AttachmentKind::Weapon, PointName::A2};
    const ViewPoint c = HandleCentre(s.view, AttachmentsOf(s.sequences, s.attachments, 0, 0), tip);
    const auto x = static_cast<std::int32_t>(c.x);
    const auto y = static_cast<std::int32_t>(c.y);
    view.PointerPressed(Qt::LeftButton, x, y);
    if (!view.Handles().Dragging()) state.SkipWithError("the tip was not taken up");
    std::int32_t step = 0;
    for (auto _ : state) {
        step = (step + 1) % 8;
        view.PointerMoved(x + 4 * step, y + 4 * step);
    }
    state.counters["view_pixels"] = double(view.zoomBitmap.width()) * view.zoomBitmap.height();
    view.PointerReleased(Qt::LeftButton, x, y);
    state.SetItemsProcessed(std::int64_t(state.iterations()));
    if (!opened.dialogs.errors.empty()) state.SkipWithError(opened.dialogs.errors.front().c_str());
}
BENCHMARK(BM_HandleDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zra
