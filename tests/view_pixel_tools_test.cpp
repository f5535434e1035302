// The pen's pixels: lines without gaps, and writes recorded in the edit history.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "editing/command_history.h"
#include "support/sample_sprite.h"
#include "view/pixel_tools.h"

namespace zra {
namespace {

// Each count is the longer of the two distances plus one: (10, 2) to (−7, 8) spans 17 columns and
// 6 rows, giving 18 points.
TEST(PenLine, EveryStepTouchesTheLastPixelAndEndsAtTheTarget) {
    struct Case {
        FramePoint from, to;
        std::size_t count;
    };
    for (const Case& c : {Case{{3, 3}, {3, 3}, 1}, Case{{0, 0}, {9, 0}, 10}, Case{{0, 9}, {0, 0}, 10},
                          Case{{0, 0}, {5, 5}, 6}, Case{{10, 2}, {-7, 8}, 18}, Case{{1, 1}, {4, 12}, 12},
                          Case{{-3, -3}, {-20, -4}, 18}}) {
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        const std::vector<FramePoint> points = LinePoints(c.from, c.to);
        ASSERT_EQ(points.size(), c.count);
        EXPECT_EQ(points.front(), c.from);
        EXPECT_EQ(points.back(), c.to);
        // A change of at most one on each axis between neighbours means no gaps, with diagonal
        // steps allowed.
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_LE(std::abs(points[i].x - points[i - 1].x), 1);
            EXPECT_LE(std::abs(points[i].y - points[i - 1].y), 1);
        }
    }
}

TEST(PenLine, WritesAreRecordedOnlyWhenTheyChangeAPixel) {
    EditModel model;
    model.document = testing::MakeSampleSprite(6, 4, 2);
    SpriteDocument& doc = model.document;
    CommandHistory history;
    // Frame 1 starts after the 6 × 4 = 24 bytes of frame 0; one row of 6 plus column 2 gives pixel
    // (2, 1) of frame 1.
    const std::uint8_t old = doc.frames.bytes[24 + 6 + 2];
    // The pen's index differs from the old one, so the first write is a change.
    const std::uint8_t pen = old == 9 ? 10 : 9;
    history.BeginStroke(doc, 1);
    EXPECT_TRUE(history.Paint(2, 1, pen));
    EXPECT_FALSE(history.Paint(2, 1, pen));  // already the pen's
    EXPECT_FALSE(history.Paint(6, 1, pen));  // outside the frame
    history.EndStroke();
    ASSERT_EQ(history.UndoSteps(), 1u);
    const auto* step = static_cast<const StrokeCommand*>(history.Undo(model));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Patch().Frame(), 1);
    // The bounds cover only the one changed pixel, right and bottom exclusive; the refused writes
    // added nothing.
    EXPECT_EQ(step->Patch().Bounds(), (PixelBounds{2, 1, 3, 2}));
    EXPECT_EQ(doc.frames.bytes[24 + 6 + 2], old);
    history.Redo(model);
    EXPECT_EQ(doc.frames.bytes[24 + 6 + 2], pen);
}

}  // namespace
}  // namespace zra
