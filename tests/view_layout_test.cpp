#include <gtest/gtest.h>

#include "view/layout.h"

namespace zra {
namespace {

// The view area beside the 290-pixel sequence panel in a 626 x 502 client area.
constexpr std::int32_t kAreaWidth = 626 - 290;
constexpr std::int32_t kAreaHeight = 502;

ViewState Picture(std::int32_t w, std::int32_t h, std::int32_t zoom) {
    ViewState s;
    s.ViewWidth = w;
    s.ViewHeight = h;
    s.ZoomFactor = zoom;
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
        EXPECT_EQ(l.paintWidth, c.cols * c.state.ZoomFactor);
        EXPECT_EQ(l.paintHeight, c.rows * c.state.ZoomFactor);
    }
}

TEST(ViewLayout, OriginStaysInsideThePicture) {
    ViewState s = Picture(400, 300, 1);
    s.ScrollX = 60;
    s.ScrollY = 40;
    ApplyLayout(s, ComputeLayout(s, kAreaWidth, kAreaHeight));
    EXPECT_EQ(s.ScrollX, 60);  // still fits under the maximum of 64
    EXPECT_EQ(s.ScrollY, 0);   // no vertical bar
    s.ZoomFactor = 1;
    s.ScrollX = 64;
    ApplyLayout(s, ComputeLayout(s, kAreaWidth + 10, kAreaHeight));
    EXPECT_EQ(s.ScrollX, 54);  // the maximum dropped under the position
}

TEST(ViewLayout, ZoomCentresOnThePointUnderTheMouse) {
    ViewState s = Picture(400, 300, 1);
    ApplyLayout(s, ComputeLayout(s, kAreaWidth, kAreaHeight));
    s.ZoomFactor = 2;
    ApplyLayout(s, ComputeLayout(s, kAreaWidth, kAreaHeight));
    EXPECT_EQ(CenterViewOn(s, 100, 100, 1), (ViewArea{21, 0, 158, 241}));

    // Near the far corner the origin stops at the picture's edge.
    EXPECT_EQ(CenterViewOn(s, 330, 400, 1), (ViewArea{400 - 158, 300 - 241, 158, 241}));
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
