// The view window paints only what it shows; what it shows is what the whole frame rendered and
// the view enlarged from it gave, at every zoom, after a scroll to an odd origin and after the
// scroll steps that move what stays in view.
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "sequence/overlay.h"
#include "view/render.h"

namespace zra {
namespace {

using ViewPaintWindow = testing::EditorTest;

// The old path: frame rendered whole, the sequences' rectangles over it, the view enlarged.
Bitmap24 WholeView(const EditorState& s, std::int32_t frame, std::int32_t paintWidth, std::int32_t paintHeight) {
    Bitmap24 picture(s.document.header.width, s.document.header.height);
    RenderFrameRows(s.document, frame, picture);
    DrawSequenceRects(picture, s.sequences, s.sequences.sequenceCount);
    Bitmap24 zoomed;
    DrawZoomedView(picture, s.view.Visible(), s.view.zoomFactor, s.view.GridShown(s.session.GridWanted()), paintWidth,
                   paintHeight, zoomed);
    return zoomed;
}

bool Same(const Bitmap24& a, const Bitmap24& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.stride() * std::size_t(a.height()), b.data());
}

TEST_F(ViewPaintWindow, ShowsWhatTheWholeFrameGaveAtEveryZoomAndScroll) {
    Open(Sample(2, 700, 530));
    ASSERT_TRUE(dialogs_.errors.empty());
    EditorState& s = state();
    s.sequences.sequences[0] = {0, 20, 40, 101, 97, 163, 171};
    s.sequences.sequenceCount = 1;
    mainUi().frameSelector->setCurrentIndex(1);
    mainWindow().ShowSelectedFrame();
    const auto check = [&](const char* what, std::int32_t zoom) {
        EXPECT_TRUE(Same(view().zoomBitmap, WholeView(s, 1, viewUi().zoomedView->width(), viewUi().zoomedView->height())))
            << what << " at zoom " << zoom << ", origin " << s.view.scrollX << "," << s.view.scrollY;
    };
    for (std::int32_t zoom = 1; zoom <= 8; ++zoom) {
        mainUi().zoomSelector->setCurrentIndex(zoom - 1);
        mainWindow().ApplySelectedZoom();
        ASSERT_EQ(s.view.zoomFactor, zoom);
        check("zoomed", zoom);
        view().ScrollTo(97, 89);
        ASSERT_EQ(s.view.scrollX % 2, 1);
        check("scrolled to an odd origin", zoom);
        // Steps small enough to keep part of the view: down and right, up and left, each bar alone.
        view().ScrollTo(s.view.scrollX + 3, s.view.scrollY + 7);
        check("scrolled down and right", zoom);
        view().ScrollTo(s.view.scrollX - 5, s.view.scrollY - 1);
        check("scrolled up and left", zoom);
        viewUi().horizontalBar->setValue(viewUi().horizontalBar->value() + 11);
        check("scrolled by the bar across", zoom);
        viewUi().verticalBar->setValue(viewUi().verticalBar->value() - 9);
        check("scrolled by the bar down", zoom);
        // A frame switch while scrolled renders the new frame where the view is.
        mainUi().frameSelector->setCurrentIndex(0);
        mainWindow().ShowSelectedFrame();
        mainUi().frameSelector->setCurrentIndex(1);
        mainWindow().ShowSelectedFrame();
        check("switched back to the frame", zoom);
    }
    // The grid goes and comes without a stale square.
    mainUi().gridCheck->click();
    check("without the grid", 8);
    view().ScrollTo(s.view.scrollX + 2, s.view.scrollY + 2);
    check("scrolled without the grid", 8);
}

}  // namespace
}  // namespace zra
