// Where the windows open on screens of the common sizes, worked out as the editor does it, with
// the frames a window manager adds: the main window made where it is made, the view beside it, the
// colour table beside the view, then "Play all angles" with its message.
#include <vector>

#include <QRect>

#include <gtest/gtest.h>

#include "windows/placement.h"

namespace zra {
namespace {

constexpr QSize kMainFrame(302, 396);
constexpr QSize kViewFrame(628, 527);
constexpr QSize kTableFrame(372, 359);
constexpr QSize kAnglesFrame(442, 185);

TEST(Placement, WindowsOpenClearOfEachOtherWhereTheScreenHasRoom) {
    struct Case {
        QSize screen;
        QPoint main;  // after it made room for the view
        QPoint view;
        QPoint table;
        QPoint angles;
        bool tableClear;  // whether the screen has room for the table beside the others
    };
    const Case cases[] = {
        // Too low for the table below either window: it covers the main window's bottom edge least.
        {{1024, 768}, {84, 35}, {396, 35}, {14, 409}, {396, 572}, false},
        {{1280, 1024}, {340, 35}, {652, 35}, {652, 572}, {200, 441}, true},
        {{1600, 1000}, {551, 35}, {863, 35}, {863, 572}, {99, 35}, true},
        {{1920, 1080}, {551, 35}, {863, 35}, {1501, 35}, {863, 572}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.width() << " x " << c.screen.height());
        const QRect screen(QPoint(0, 0), c.screen);
        QRect main(QPoint(551, 35), kMainFrame);
        main.moveTopLeft(MakeRoomOnTheRight(main, kViewFrame.width(), screen));
        const QRect view = PlaceBeside(main, kViewFrame, screen, 290 + 150);
        const QRect table = PlaceBeside(view, kTableFrame, screen, kTableFrame.width(), {main});
        const QRect angles = PlaceBeside(view, kAnglesFrame, screen, 200, {main, table});
        EXPECT_EQ(main.topLeft(), c.main);
        EXPECT_EQ(view, QRect(c.view, kViewFrame));
        EXPECT_EQ(table, QRect(c.table, kTableFrame));
        EXPECT_EQ(angles, QRect(c.angles, kAnglesFrame));
        const std::vector<QRect> windows{main, view, table, angles};
        for (std::size_t i = 0; i < windows.size(); ++i) {
            EXPECT_TRUE(screen.contains(windows[i])) << i;
            for (std::size_t j = i + 1; j < windows.size(); ++j) {
                const bool tablePair = i == 2 || j == 2;
                if (c.tableClear || !tablePair) {
                    EXPECT_FALSE(windows[i].intersects(windows[j])) << i << ", " << j;
                }
            }
        }
        EXPECT_FALSE(table.intersects(view));
    }
}

TEST(Placement, TheFourAnglesZoomToFitTheScreen) {
    // The screen less the 40 x 60 the window leaves around itself.
    struct Case {
        QSize screen;
        int zoom;  // for a picture of 572 x 140 wanted at 1:4
    };
    for (const Case& c : {Case{{1024, 768}, 1}, Case{{1280, 1024}, 2}, Case{{1600, 1000}, 2}, Case{{1920, 1080}, 3}}) {
        EXPECT_EQ(ZoomToFit({572, 140}, c.screen - QSize(40, 60), 4), c.zoom) << c.screen.width();
    }
    EXPECT_EQ(ZoomToFit({100, 50}, {1880, 1020}, 4), 4);   // never past the zoom wanted
    EXPECT_EQ(ZoomToFit({3000, 50}, {1880, 1020}, 4), 1);  // wider than the screen: 1:1 and a scroll bar
    EXPECT_EQ(ZoomToFit({0, 0}, {1880, 1020}, 3), 3);      // nothing to fit
    EXPECT_EQ(ZoomToFit({100, 100}, {1880, 1020}, 0), 1);
}

TEST(Placement, WithoutRoomAWindowIsNarrowedOrCoversTheLeast) {
    const QRect screen(0, 0, 800, 800);
    const QRect main(0, 35, 302, 396);
    // No place for its full width: narrowed to the room right of the anchor.
    EXPECT_EQ(PlaceBeside(main, kViewFrame, screen, 440), QRect(312, 35, 488, 527));
    // Not even that: within the screen, over as little of the others as can be.
    const QRect view(312, 35, 488, 527);
    const QRect wide = PlaceBeside(view, QSize(900, 200), screen, 200, {main});
    EXPECT_EQ(wide, QRect(0, 572, 800, 200));
    EXPECT_FALSE(wide.intersects(view));
}

}  // namespace
}  // namespace zra
