// The view's paint path in parts against the whole-picture one: a part rendered and enlarged
// gives exactly the pixels of the whole frame rendered and the view enlarged, at every zoom, with
// and without the grid, also after a scroll that moves what stays in view.
#include <cstdint>

#include <gtest/gtest.h>

#include "support/sample_sprite.h"
#include "view/layout.h"
#include "view/render.h"
#include "view/view_paint.h"

namespace zra {
namespace {

// Frame 1 of a sample of 161 x 127, larger than the view at every zoom.
const SpriteDocument& Sample() {
    static const SpriteDocument doc = testing::MakeSampleSprite(161, 127, 2);
    return doc;
}

// The view laid out in an area of 150 x 110 pixels at zoom, scrolled to (x, y) as far as it goes.
ViewState ViewAt(std::int32_t zoom, std::int32_t x, std::int32_t y) {
    ViewState v;
    v.zoomFactor = zoom;
    v.viewWidth = Sample().header.width;
    v.viewHeight = Sample().header.height;
    ApplyLayout(v, ComputeLayout(v, 150, 110));
    v.scrollX = std::clamp(x, 0, v.viewWidth - v.visibleCols);
    v.scrollY = std::clamp(y, 0, v.viewHeight - v.visibleRows);
    return v;
}

// The old path: the whole frame rendered, the visible area stretched into the zoomed picture.
Bitmap24 WholeView(const ViewState& v, bool grid) {
    Bitmap24 picture(v.viewWidth, v.viewHeight);
    RenderFrameRows(Sample(), 1, picture);
    Bitmap24 zoomed;
    DrawZoomedView(picture, v.Visible(), v.zoomFactor, v.GridShown(grid), v.zoomFactor * v.visibleCols,
                   v.zoomFactor * v.visibleRows, zoomed);
    return zoomed;
}

bool Same(const Bitmap24& a, const Bitmap24& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.stride() * std::size_t(a.height()), b.data());
}

TEST(ViewPaint, VisiblePartRenderedAndEnlargedIsTheWholeViewAtEveryZoom) {
    for (const bool grid : {false, true}) {
        for (std::int32_t zoom = 1; zoom <= 8; ++zoom) {
            const ViewState v = ViewAt(zoom, 7, 5);
            ASSERT_EQ(v.scrollX, 7) << zoom;
            ASSERT_EQ(v.scrollY, 5) << zoom;
            // Only the visible part is rendered; the rest of the picture stays black.
            Bitmap24 picture(v.viewWidth, v.viewHeight);
            RenderFramePart(Sample(), 1, picture, VisiblePicture(v));
            Bitmap24 zoomed(zoom * v.visibleCols, zoom * v.visibleRows);
            DrawZoomedPart(picture, v, v.GridShown(grid), VisiblePicture(v), zoomed);
            EXPECT_TRUE(Same(zoomed, WholeView(v, grid))) << "zoom " << zoom << " grid " << grid;
        }
    }
}

TEST(ViewPaint, AScrolledViewMovesWhatStaysAndDrawsOnlyWhatMovedIn) {
    struct Case {
        std::int32_t zoom, fromX, fromY, toX, toY;
    };
    for (const Case& c : {Case{1, 0, 0, 3, 1}, Case{3, 9, 7, 4, 11}, Case{7, 13, 3, 10, 6}, Case{8, 5, 9, 8, 2},
                          Case{2, 11, 1, 11, 10}}) {
        const ViewState before = ViewAt(c.zoom, c.fromX, c.fromY);
        ViewState after = before;
        after.scrollX = c.toX;
        after.scrollY = c.toY;
        ASSERT_EQ(ViewAt(c.zoom, c.toX, c.toY).Visible(), after.Visible()) << c.zoom;
        Bitmap24 picture(before.viewWidth, before.viewHeight);
        RenderFramePart(Sample(), 1, picture, VisiblePicture(before));
        Bitmap24 zoomed = WholeView(before, true);
        for (const PixelRect& r : AreaOutside(VisiblePicture(after), VisiblePicture(before))) {
            RenderFramePart(Sample(), 1, picture, r);
        }
        ShiftPixels(zoomed, (c.fromX - c.toX) * c.zoom, (c.fromY - c.toY) * c.zoom);
        for (const PixelRect& r : AreaOutside(VisiblePicture(after), VisiblePicture(before))) {
            DrawZoomedPart(picture, after, after.GridShown(true), r, zoomed);
        }
        EXPECT_TRUE(Same(zoomed, WholeView(after, true))) << "zoom " << c.zoom;
    }
}

TEST(ViewPaint, AreaOutsideLeavesOutWhatIsHeldAndNothingElse) {
    struct Case {
        PixelRect wanted, held;
        std::int32_t count;
    };
    const PixelRect wanted{10, 20, 50, 60};
    for (const Case& c : {Case{wanted, wanted, 0}, Case{wanted, {0, 0, 100, 100}, 0}, Case{wanted, {}, 1},
                          Case{wanted, {60, 20, 90, 60}, 1}, Case{wanted, {10, 30, 50, 60}, 1},
                          Case{wanted, {20, 30, 40, 50}, 4}, Case{wanted, {0, 40, 30, 90}, 2}}) {
        const PixelRects parts = AreaOutside(c.wanted, c.held);
        EXPECT_EQ(parts.count, c.count);
        // Every pixel of wanted is either held or in exactly one part.
        for (std::int32_t y = wanted.top; y < wanted.bottom; ++y) {
            for (std::int32_t x = wanted.left; x < wanted.right; ++x) {
                const auto in = [&](const PixelRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
                int covered = in(c.held) ? 1 : 0;
                for (const PixelRect& r : parts) covered += in(r) ? 1 : 0;
                ASSERT_EQ(covered, 1) << x << "," << y;
            }
        }
    }
}

TEST(ViewPaint, PartsOutsideThePictureOrTheDocumentWriteNothing) {
    Bitmap24 picture(8, 8);
    RenderFramePart(Sample(), 2, picture, {0, 0, 8, 8});   // no frame 2
    RenderFramePart(Sample(), -1, picture, {0, 0, 8, 8});
    RenderFramePart(Sample(), 0, picture, {-5, -5, 0, 100});
    EXPECT_TRUE(std::all_of(picture.data(), picture.data() + 8 * 8 * 3, [](std::uint8_t b) { return b == 0; }));
    RenderFramePart(Sample(), 0, picture, {-5, -5, 100, 100});  // clipped to the picture
    Bitmap24 whole(8, 8);
    RenderFrameRows(Sample(), 0, whole);
    EXPECT_TRUE(Same(picture, whole));
}

}  // namespace
}  // namespace zra
