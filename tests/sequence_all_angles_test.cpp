// The four angles of an action played together: the frame at a tick, the cells side by side and
// the angle under a column.
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "sequence/all_angles.h"
#include "sequence/composite.h"
#include "support/error_text.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

// AngleFrameAt cycles over at most twelve frames: a count of 14 still wraps at 12, and a count of
// 5 wraps at 5. The modulo is floored, so -1 of 14 is 11 and -13 of 12 is 11; INT64_MIN of 12
// gives 4, since 2^63 leaves 8 modulo 12. A count of zero or less gives -1.
TEST(SequenceAllAngles, FrameAtATickCyclesOverTheCutOutFrames) {
    struct Case {
        std::int64_t tick;
        std::int32_t frameCount;
        std::int32_t frame;
    };
    for (const Case c : std::vector<Case>{{0, 14, 0},
                                          {11, 14, 11},
                                          {12, 14, 0},
                                          {25, 12, 1},
                                          {-1, 14, 11},
                                          {-13, 12, 11},
                                          {INT64_MIN, 12, 4},
                                          {0, 5, 0},
                                          {11, 5, 1},
                                          {12, 5, 2},
                                          {25, 5, 0},
                                          {-1, 5, 4},
                                          {0, 0, -1},
                                          {7, 0, -1},
                                          {3, -2, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.tick << " of " << c.frameCount);
        EXPECT_EQ(AngleFrameAt(c.tick, c.frameCount), c.frame);
    }
}

// AngleSequence turns the 1-based entry for angle k into a 0-based sequence, or -1. In row {0, 3,
// 4, -2} with three sequences, 3 gives 2, while 4 is past the sequences in use, 0 is empty and -2
// is negative. Angles outside 0..3 and actions at or past actionCount also give -1.
TEST(SequenceAllAngles, AnEmptyOrUnusedEntryIsAnEmptyAngle) {
    SequenceSet set;
    set.sequenceCount = 3;
    set.actionCount = 2;
    set.actionTable[1] = {0, 3, 4, -2};
    set.actionTable[2] = {1, 1, 1, 1};  // a row beyond the actions in use
    struct Case {
        std::int32_t action;
        std::int32_t k;
        std::int32_t sequence;
    };
    for (const Case c : std::vector<Case>{{1, 0, -1},
                                          {1, 1, 2},
                                          {1, 2, -1},
                                          {1, 3, -1},
                                          {1, 4, -1},
                                          {1, -1, -1},
                                          {2, 0, -1},
                                          {-1, 0, -1},
                                          {INT32_MAX, 0, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.action << ", " << c.k);
        EXPECT_EQ(AngleSequence(set, c.action, c.k), c.sequence);
    }
    // A count past the table's slots never reads beyond them.
    set.sequenceCount = 1000;
    // Entry kMaxSequences + 1 is sequence kMaxSequences, one past the last slot, so the bound
    // comes from the table size as well as from sequenceCount.
    set.actionTable[1][0] = kMaxSequences + 1;
    EXPECT_EQ(AngleSequence(set, 1, 0), -1);
}

// A 16 x 12 sheet whose pixels tell their frame and place; sequence 0 is the whole frame (its
// composites 116 x 112), sequence 1 a rotated 6 x 9 rectangle standing 9 x 6 (composites
// 109 x 106). The action holds 1, nothing, 2 and 7, a sequence not in use.
class AllAngles : public ::testing::Test {
protected:
    // The action's angles hold sequence 0, nothing, sequence 1 and an entry past sequenceCount;
    // CutOutActionFrames fills one entry per angle, with -1 where no sequence is in use.
    void SetUp() override {
        doc = testing::NumberedSprite(16, 12, 14, 40);
        set.sequences[0] = {kWeaponFlag, 8, 10, 0, 0, 16, 12};
        set.sequences[1] = {kRotateFlag | kShieldFlag, 4, 5, 2, 1, 8, 10};
        set.sequenceCount = 2;
        set.actionCount = 1;
        set.actionTable[0] = {1, 0, 2, 7};
        // Every frame of sequence 0 carries the same weapon points and every frame of sequence 1
        // the same shield points, so any frame composes with the same attachments.
        for (auto& w : tables.weapons[0]) w = {-2, -3, 5, 1, 1};
        for (auto& s : tables.shields[1]) s = {-3, -3, 3, -3, -3, 3, 3, 3, 0};
        CutOutActionFrames(doc, set, 0, angles);
    }
    // Builds a reference composite with ComposeFrame alone. Sequence 0 is shown in angle 0 and
    // sequence 1 in angle 2, so the all-angles picture can be checked against it pixel by pixel.
    Bitmap24 Composite(std::int32_t sequence, std::int32_t frame, double factor) const {
        Bitmap24 c;
        ComposeFrame(c, angles[sequence == 0 ? 0 : 2].frames[std::size_t(frame)],
                     AttachmentsOf(set, tables, sequence, frame), factor);
        return c;
    }

    SpriteDocument doc;
    SequenceSet set;
    AttachmentTables tables;
    ActionFrames angles;
};

// Where one cell's composite is expected, in picture coordinates.
struct Placed {
    std::int32_t left;
    std::int32_t top;
    const Bitmap24* composite;  // null for a cell left grey
};

// Every pixel of picture: a composite where one is placed, the cells' grey around them, and the
// gap colour between the 116-pixel cells.
void ExpectCells(const Bitmap24& picture, const std::vector<Placed>& cells) {
    // Four 116-wide cells with three gaps between them; the cell size is that of sequence 0's
    // composite.
    ASSERT_EQ(picture.width(), 4 * 116 + 3 * kAngleGap);
    ASSERT_EQ(picture.height(), 112);
    for (std::int32_t y = 0; y < picture.height(); ++y) {
        for (std::int32_t x = 0; x < picture.width(); ++x) {
            // Cells repeat every 116 + kAngleGap columns. The layout test puts cell 2 at 240, a
            // pitch of 120, so column 118 is k 0 at offset 118, past 116, and expects the gap
            // colour.
            const std::int32_t k = x / (116 + kAngleGap);
            std::uint32_t want = kAngleGapColour;
            if (x - k * (116 + kAngleGap) < 116) {
                want = kAppWorkSpace;
                const Placed& c = cells[std::size_t(k)];
                if (c.composite && x >= c.left && y >= c.top && x < c.left + c.composite->width() &&
                    y < c.top + c.composite->height()) {
                    want = c.composite->Pixel(x - c.left, y - c.top);
                }
            }
            // ASSERT stops at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(picture.Pixel(x, y), want) << x << ", " << y;
        }
    }
}

TEST_F(AllAngles, EachAngleIsComposedCentredInACellOfTheLargestSize) {
    EXPECT_EQ(angles[0].sequence, 0);
    EXPECT_EQ(angles[1].sequence, -1);
    EXPECT_EQ(angles[2].sequence, 1);
    EXPECT_EQ(angles[3].sequence, -1);
    // Cells take the largest composite in each direction: 116 wide and 112 high, both from
    // sequence 0.
    const AnglesLayout layout = LayOutAngles(angles);
    EXPECT_EQ(layout.cellWidth, 116);
    EXPECT_EQ(layout.cellHeight, 112);
    EXPECT_EQ(layout.CellLeft(2), 2 * 120);

    for (const std::int32_t frame : {3, 11}) {
        SCOPED_TRACE(frame);
        Bitmap24 picture;
        ComposeAllAngles(picture, angles, set, tables, frame, 1.5);
        const Bitmap24 first = Composite(0, frame, 1.5);
        const Bitmap24 third = Composite(1, frame, 1.5);
        ASSERT_EQ(third.width(), 109);
        ASSERT_EQ(third.height(), 106);
        // 109 x 106 in 116 x 112: 3 pixels from the left and the top, the odd one on the right.
        ExpectCells(picture, {{0, 0, &first}, {120, 0, nullptr}, {240 + 3, 3, &third}, {360, 0, nullptr}});
    }

    // The frames shown are those of the tick's frame, not another one's.
    Bitmap24 three, four;
    // Factor 0 here. NumberedSprite gives each frame different pixels, so (50, 50) inside angle
    // 0's cell differs between ticks 3 and 4.
    ComposeAllAngles(three, angles, set, tables, 3, 0);
    ComposeAllAngles(four, angles, set, tables, 4, 0);
    EXPECT_NE(three.Pixel(50, 50), four.Pixel(50, 50));
}

TEST_F(AllAngles, CellsStayGreyWithoutAFrameOrASequenceInUse) {
    // No frame cut out at that tick, as on a sheet without frames: the cells alone.
    for (const std::int32_t frame : {-1, 12, INT32_MIN}) {
        SCOPED_TRACE(frame);
        Bitmap24 picture;
        ComposeAllAngles(picture, angles, set, tables, frame, 0);
        ExpectCells(picture, {{0, 0, nullptr}, {0, 0, nullptr}, {0, 0, nullptr}, {0, 0, nullptr}});
    }
    // A sequence no longer in use is not composed, though its frames were cut out.
    set.sequenceCount = 1;
    // With sequenceCount 1, angle 2's sequence 1 is out of use, so only angle 0 is drawn.
    Bitmap24 picture;
    ComposeAllAngles(picture, angles, set, tables, 0, 0);
    const Bitmap24 first = Composite(0, 0, 0);
    ExpectCells(picture, {{0, 0, &first}, {0, 0, nullptr}, {0, 0, nullptr}, {0, 0, nullptr}});
}

// With every entry 0 no angle has a sequence, yet the picture still has four cells, each the size
// of an empty composite: twice kCompositeMargin each way.
TEST_F(AllAngles, AnActionWithoutSequencesHasCellsOfAnEmptyComposite) {
    set.actionTable[0] = {0, 0, 0, 0};
    CutOutActionFrames(doc, set, 0, angles);
    Bitmap24 picture;
    ComposeAllAngles(picture, angles, set, tables, 0, 0);
    EXPECT_EQ(picture.width(), 4 * 2 * kCompositeMargin + 3 * kAngleGap);
    EXPECT_EQ(picture.height(), 2 * kCompositeMargin);
    EXPECT_EQ(picture.Pixel(10, 10), kAppWorkSpace);
    EXPECT_EQ(picture.Pixel(100, 10), kAngleGapColour);
}

// A factor of 1e12 overflows while the weapon is scaled; the call must throw before touching the
// picture, so its width and bytes match those of the earlier call.
TEST_F(AllAngles, AWeaponThatCannotBeDrawnLeavesThePictureAsItWas) {
    Bitmap24 picture;
    ComposeAllAngles(picture, angles, set, tables, 0, 0);
    // Snapshot of all 112 rows at stride bytes each, padding included.
    const std::vector<std::uint8_t> before(picture.data(), picture.data() + picture.stride() * 112);
    EXPECT_EQ(testing::ErrorText([&] { ComposeAllAngles(picture, angles, set, tables, 0, 1e12); }),
              "Integer overflow");
    ASSERT_EQ(picture.width(), 476);
    EXPECT_EQ(std::vector<std::uint8_t>(picture.data(), picture.data() + picture.stride() * 112), before);
}

// Maps a column to a cell: 476 is 4 * 116 plus three gaps of 4, and cells start at 0, 120, 240 and
// 360. Columns 116..119, 236 and 359 fall in gaps and give -1, as do columns outside 0..475.
TEST(SequenceAllAngles, AngleUnderAColumn) {
    const AnglesLayout layout{116, 112};
    EXPECT_EQ(layout.Width(), 476);
    struct Case {
        std::int32_t x;
        std::int32_t angle;
    };
    for (const Case c : std::vector<Case>{{INT32_MIN, -1},
                                          {-1, -1},
                                          {0, 0},
                                          {115, 0},
                                          {116, -1},
                                          {119, -1},
                                          {120, 1},
                                          {235, 1},
                                          {236, -1},
                                          {240, 2},
                                          {359, -1},
                                          {360, 3},
                                          {475, 3},
                                          {476, -1},
                                          {INT32_MAX, -1}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(AngleAtColumn(layout, c.x), c.angle);
    }
    // A default layout has no cells, so even column 0 gives -1.
    EXPECT_EQ(AngleAtColumn(AnglesLayout{}, 0), -1);
}

// FittingZoom gives the largest zoom up to the one asked whose enlarged picture has at most
// maxPixels pixels, and never less than 1. At zoom 4, 100 x 100 is 160000 pixels, so a limit of
// 160000 keeps 4 and 159999 drops to 3. A zoom of 0 or less becomes 1. For 1 x 1, 4096 squared
// equals 1 << 24. Width 1 << 29 stops at 3, since 4 times it is 2^31, past int32. Zero width keeps
// the zoom asked.
TEST(SequenceAllAngles, FittingZoomKeepsTheEnlargedPictureWithinItsPixels) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::int32_t zoom;
        std::int64_t maxPixels;
        std::int32_t fitting;
    };
    for (const Case c : std::vector<Case>{{476, 112, 4, 1 << 24, 4},
                                          {100, 100, 8, 160000, 4},
                                          {100, 100, 8, 159999, 3},
                                          {100, 100, 8, 9999, 1},  // even 1:1 is too large: shown all the same
                                          {100, 100, 0, 1 << 24, 1},
                                          {100, 100, -3, 1 << 24, 1},
                                          {1, 1, INT32_MAX, 1 << 24, 4096},
                                          {INT32_MAX, 1, 32, INT64_MAX, 1},
                                          {1 << 29, 1, 32, INT64_MAX, 3},
                                          {0, 50, 6, 10, 6}}) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << c.zoom);
        EXPECT_EQ(FittingZoom(c.width, c.height, c.zoom, c.maxPixels), c.fitting);
    }
}

}  // namespace
}  // namespace zra
