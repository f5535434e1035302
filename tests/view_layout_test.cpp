#include <gtest/gtest.h>

#include "view/layout.h"

namespace zra {
namespace {

// The view area beside the 290-pixel sequence panel in a 626 x 502 client area.
constexpr std::int32_t kAreaWidth = 626 - 290;
constexpr std::int32_t kAreaHeight = 502;

ViewState Picture(std::int32_t w, std::int32_t h, std::int32_t zoom) {
    ViewState s;
    s.viewWidth = w;
    s.viewHeight = h;
    s.zoomFactor = zoom;
    return s;
}

TEST(ViewLayout, ScrollBarsAppearWhereThePictureDoesNotFit) {
    struct Case {
        const char* name;
        ViewState state;
        std::int32_t areaWidth, areaHeight;
        std::int32_t cols, rows;
        ScrollBarLayout h, v;
    };
    const Case cases[] = {
        {"wide picture at 1:1", Picture(400, 300, 1), kAreaWidth, kAreaHeight, 336, 300,
         {true, 0, 482, 336, 64}, {}},
        {"both bars at 1:2", Picture(400, 300, 2), kAreaWidth, kAreaHeight, 158, 241,
         {true, 0, 482, 316, 400 - 158}, {true, 316, 0, 482, 300 - 241}},
        {"fits", Picture(100, 80, 2), kAreaWidth, kAreaHeight, 100, 80, {}, {}},
        // The vertical bar's 20 pixels make the horizontal one needed too.
        {"second test brings the other bar", Picture(330, 600, 1), kAreaWidth, kAreaHeight, 316, 482,
         {true, 0, 482, 316, 14}, {true, 316, 0, 482, 118}},
        {"panel hidden", Picture(400, 300, 1), 626, kAreaHeight, 400, 300, {}, {}},
        {"area smaller than its bars", Picture(400, 300, 1), 10, 10, 0, 0,
         {true, 0, -10, -10, 400}, {true, -10, 0, -10, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewLayout l = ComputeLayout(c.state, c.areaWidth, c.areaHeight);
        EXPECT_EQ(l.visibleCols, c.cols);
        EXPECT_EQ(l.visibleRows, c.rows);
        EXPECT_EQ(l.horizontal, c.h);
        EXPECT_EQ(l.vertical, c.v);
        EXPECT_EQ(l.paintWidth, c.cols * c.state.zoomFactor);
        EXPECT_EQ(l.paintHeight, c.rows * c.state.zoomFactor);
    }
}

TEST(ViewLayout, OriginStaysInsideThePicture) {
    ViewState s = Picture(400, 300, 1);
    s.scrollX = 60;
    s.scrollY = 40;
    ApplyLayout(s, ComputeLayout(s, kAreaWidth, kAreaHeight));
    EXPECT_EQ(s.scrollX, 60);  // still fits under the maximum of 64
    EXPECT_EQ(s.scrollY, 0);   // no vertical bar
    s.zoomFactor = 1;
    s.scrollX = 64;
    ApplyLayout(s, ComputeLayout(s, kAreaWidth + 10, kAreaHeight));
    EXPECT_EQ(s.scrollX, 54);  // the maximum dropped under the position
}

TEST(ViewLayout, ZoomCentresOnThePointUnderTheMouse) {
    ViewState s = Picture(400, 300, 1);
    ApplyLayout(s, ComputeLayout(s, kAreaWidth, kAreaHeight));
    s.zoomFactor = 2;
    ApplyLayout(s, ComputeLayout(s, kAreaWidth, kAreaHeight));
    EXPECT_EQ(CenterViewOn(s, 100, 100, 1), (ViewArea{21, 0, 158, 241}));

    // Near the far corner the origin stops at the picture's edge.
    EXPECT_EQ(CenterViewOn(s, 330, 400, 1), (ViewArea{400 - 158, 300 - 241, 158, 241}));
}

// Laid out at zoom, with the origin at (scrollX, scrollY).
ViewState Scrolled(std::int32_t w, std::int32_t h, std::int32_t zoom, std::int32_t scrollX, std::int32_t scrollY) {
    ViewState s = Picture(w, h, zoom);
    ApplyLayout(s, ComputeLayout(s, kAreaWidth, kAreaHeight));
    s.scrollX = scrollX;
    s.scrollY = scrollY;
    return s;
}

TEST(ViewLayout, ZoomAboutAPointKeepsThePixelUnderIt) {
    struct Case {
        const char* name;
        ViewState state;
        std::int32_t factor;
        std::int32_t x, y;            // the pointer in the paint box
        std::int32_t scrollX, scrollY;  // the origin after the step
        bool comesBack;               // a step back gives the first origin again
    };
    const Case cases[] = {
        // 1:8 shows 39 x 60 pixels; (100, 200) is over pixel (512, 425).
        {"in, middle of a big picture", Scrolled(2000, 1500, 8, 500, 400), 9, 100, 200, 501, 403, true},
        {"out, middle of a big picture", Scrolled(2000, 1500, 8, 500, 400), 7, 100, 200, 498, 397, true},
        {"from 1:1", Scrolled(400, 300, 1, 0, 0), 2, 100, 100, 50, 50, true},
        {"in at the top left", Scrolled(2000, 1500, 8, 0, 0), 9, 10, 10, 0, 0, true},
        // Pixel 3 would need an origin of -1 at 1:7.
        {"out at the top left stops at the edge", Scrolled(2000, 1500, 8, 0, 0), 7, 30, 30, 0, 0, false},
        // At 1:1 there is no vertical bar and the horizontal one ends at 64.
        {"out at the far corner stops at the edge", Scrolled(400, 300, 2, 242, 59), 1, 300, 400, 64, 0, false},
        {"a picture smaller than the view", Scrolled(100, 80, 2, 0, 0), 3, 50, 50, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewState s = c.state;
        const ViewLayout l = ZoomAboutPoint(s, c.factor, c.x, c.y, kAreaWidth, kAreaHeight);
        EXPECT_EQ(s.zoomFactor, c.factor);
        EXPECT_EQ(s.visibleCols, l.visibleCols);
        EXPECT_EQ(s.visibleRows, l.visibleRows);
        EXPECT_EQ(s.scrollX, c.scrollX);
        EXPECT_EQ(s.scrollY, c.scrollY);
        ZoomAboutPoint(s, c.state.zoomFactor, c.x, c.y, kAreaWidth, kAreaHeight);
        if (c.comesBack) {
            EXPECT_EQ(s.Visible(), c.state.Visible());
        }
    }
}

TEST(ViewLayout, StepsInAndOutAboutThePointerComeBack) {
    ViewState s = Scrolled(2000, 1500, 8, 500, 400);
    const ViewState start = s;
    const std::int32_t x = 265;
    const std::int32_t y = 363;
    const std::int32_t heldX = x / 8 + s.scrollX;
    const std::int32_t heldY = y / 8 + s.scrollY;
    for (const std::int32_t factor : {9, 10, 16, 3, 1, 2, 8}) {
        SCOPED_TRACE(factor);
        ZoomAboutPoint(s, factor, x, y, kAreaWidth, kAreaHeight);
        EXPECT_EQ(x / factor + s.scrollX, heldX);
        EXPECT_EQ(y / factor + s.scrollY, heldY);
    }
    EXPECT_EQ(s.Visible(), start.Visible());
}

TEST(ViewLayout, ZoomIsHeldInRange) {
    EXPECT_EQ(ClampZoom(0), 1);
    EXPECT_EQ(ClampZoom(-5), 1);
    EXPECT_EQ(ClampZoom(17), 17);
    EXPECT_EQ(ClampZoom(kMaxZoom + 1), kMaxZoom);
    EXPECT_EQ(ClampZoom(256), kMaxZoom);
    // A zoom of 0 in the state is never divided by.
    EXPECT_EQ(ComputeLayout(Picture(10, 10, 0), 100, 100).visibleCols, 10);
}

}  // namespace
}  // namespace zra
