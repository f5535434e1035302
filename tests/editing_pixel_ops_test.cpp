// The drawing operations on a frame's indices against frames drawn by hand: edges, 1-pixel frames,
// clip rectangles at the frame's border, the fill that leaks through a diagonal only with
// 8-connection, and quarter turns of rectangles that are not square.
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/pixel_ops.h"
#include "support/index_art.h"

namespace zra {
namespace {

using testing::Art;
using testing::Indices;

// The one index every drawing operation in this file writes, so painted pixels show as 7 in the
// art. The reference fill also treats a seed already holding it as nothing to do.
constexpr std::uint8_t kPen = 7;

// One row of a case table: a name for the failure trace, the frame as art rows before, the
// operation to run, and the exact art expected after. Every row of before must have the same
// length and there must be at least one, since the width is read from the first row.
struct OpCase {
    const char* what;
    std::vector<std::string> before;
    std::function<void(FramePixels)> op;
    std::vector<std::string> after;
};

// Builds each case's frame from its art, lets the operation write into it in place, then compares
// the frame drawn back as art. SCOPED_TRACE puts the case's name on any failure.
void RunCases(const std::vector<OpCase>& cases) {
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> pixels = Indices(c.before);
        // The width comes from the first row's length and the height from the number of rows.
        const auto width = static_cast<std::int32_t>(c.before.front().size());
        const auto height = static_cast<std::int32_t>(c.before.size());
        // FramePixels wraps the vector's own storage, so whatever the operation writes lands in
        // pixels, which is compared next.
        c.op(FramePixels(pixels.data(), width, height));
        EXPECT_EQ(Art(pixels, width), c.after);
    }
}

// A clip far larger than any frame here, so only the frame's own edges limit drawing. Bounds read
// as left, top, right, bottom, with right and bottom exclusive.
const PixelBounds kWhole{0, 0, 1000, 1000};

// Captures the points and clip by value, so the case tables can be built before any frame exists.
// The line is turned into spans and drawn through the clip with kPen.
std::function<void(FramePixels)> Line(FramePoint a, FramePoint b, PixelBounds clip = kWhole) {
    return [=](FramePixels f) { DrawSpans(f, LineSpans(a, b), clip, kPen); };
}

// Corners may be given in either order, as the bottom-right-first case shows; filled chooses a
// solid rectangle over an outline.
std::function<void(FramePixels)> Rect(FramePoint a, FramePoint b, bool filled, PixelBounds clip = kWhole) {
    return [=](FramePixels f) { DrawSpans(f, RectangleSpans(a, b, filled), clip, kPen); };
}

// eight chooses 8-connection over 4-connection for the spread of the fill.
std::function<void(FramePixels)> Fill(FramePoint seed, bool eight, PixelBounds clip = kWhole) {
    return [=](FramePixels f) { FloodFill(f, seed, kPen, eight, clip); };
}

// Flips or turns the given area of the frame in place.
std::function<void(FramePixels)> Turn(PixelBounds area, PieceTransform t) {
    return [=](FramePixels f) { TransformArea(f, area, t); };
}

// Clip case: the clip {1, 0, 4, 3} keeps only columns 1 to 3, so the row from x -2 to 7 becomes
// "1777." and leaves column 0's 1 untouched.
TEST(PixelOps, LinesAndRectanglesPaintOnlyWithinTheFrameAndTheClip) {
    RunCases({
        {"a row, both ends off the frame",
         {".....", ".....", "....."},
         Line({-2, 1}, {7, 1}),
         {".....", "77777", "....."}},
        {"a diagonal", {"....", "....", "....", "...."}, Line({0, 0}, {3, 3}), {"7...", ".7..", "..7.", "...7"}},
        {"a shallow line", {"......", "......", "......"}, Line({0, 0}, {5, 2}), {"77....", "..77..", "....77"}},
        {"the selection clips a line",
         {"1....", "1....", "1...."},
         Line({-2, 1}, {7, 1}, {1, 0, 4, 3}),
         {"1....", "1777.", "1...."}},
        {"a 1-pixel frame", {"1"}, Line({-3, -3}, {3, 3}), {"7"}},
        {"an outline, corners given bottom-right first",
         {".....", ".....", ".....", "....."},
         Rect({4, 3}, {0, 0}, false),
         {"77777", "7...7", "7...7", "77777"}},
        {"a filled rectangle",
         {".....", ".....", ".....", "....."},
         Rect({1, 1}, {3, 2}, true),
         {".....", ".777.", ".777.", "....."}},
        {"an outline two pixels wide is solid",
         {"....", "....", "....", "...."},
         Rect({1, 0}, {2, 3}, false),
         {".77.", ".77.", ".77.", ".77."}},
        {"an outline past the frame's top-left",
         {"....", "....", "....", "...."},
         Rect({-1, -1}, {2, 2}, false),
         {"..7.", "..7.", "777.", "...."}},
        {"a selection at the frame's right border clips the outline",
         {"....", "....", "....", "...."},
         Rect({0, 0}, {3, 3}, false, {2, 0, 4, 4}),
         {"..77", "...7", "...7", "..77"}},
        {"a filled rectangle on a 1-pixel frame", {"."}, Rect({-5, -5}, {5, 5}, true), {"7"}},
    });
}

TEST(PixelOps, SnapTo45KeepsTheNearestOfEightDirections) {
    struct Case {
        FramePoint to;
        FramePoint snapped;
    };
    const std::vector<Case> cases{
        {{10, 3}, {10, 0}},  {{3, 10}, {0, 10}}, {{10, 8}, {10, 10}}, {{-7, 5}, {-7, 7}}, {{-9, -2}, {-9, 0}},
        {{2, -9}, {0, -9}},  {{5, -4}, {5, -5}}, {{0, 0}, {0, 0}},    {{10, 4}, {10, 0}},  // just under 22.5 degrees
        {{10, 5}, {10, 10}},                                                               // just over
    };
    for (const Case& c : cases) {
        const FramePoint got = SnapTo45({0, 0}, c.to);
        EXPECT_EQ(got, c.snapped) << c.to.x << "," << c.to.y << " gave " << got.x << "," << got.y;
    }
    EXPECT_EQ(SnapTo45({100, 50}, {103, 80}), (FramePoint{100, 80}));
}

// The wall is a diagonal of 1s from (2, 0) to (0, 2). With 4-connection the seed's region is only
// the three pixels above it. With 8-connection the fill passes between diagonal neighbours such as
// (1, 0) and (2, 1), and so reaches the rest of the frame.
TEST(PixelOps, FloodFillStaysInItsAreaAndLeaksThroughADiagonalOnlyWith8Connection) {
    const std::vector<std::string> wall{"..1.", ".1..", "1...", "...."};
    RunCases({
        {"4-connected stops at the diagonal", wall, Fill({0, 0}, false), {"771.", "71..", "1...", "...."}},
        {"8-connected leaks through it", wall, Fill({0, 0}, true), {"7717", "7177", "1777", "7777"}},
        {"8-connected still stops at a solid wall",
         {"..1.", "..1.", "..1.", "..1."},
         Fill({0, 0}, true),
         {"771.", "771.", "771.", "771."}},
        {"the selection limits the fill",
         {".....", ".....", ".....", "....."},
         Fill({1, 1}, false, {1, 1, 3, 3}),
         {".....", ".77..", ".77..", "....."}},
        {"a selection at the frame's border",
         {"...", "...", "..."},
         Fill({2, 2}, true, {1, 1, 9, 9}),
         {"...", ".77", ".77"}},
        {"a seed outside the selection fills nothing",
         {"...", "...", "..."},
         Fill({0, 0}, false, {1, 1, 3, 3}),
         {"...", "...", "..."}},
        {"a seed of the pen's index fills nothing", {"7.7", "777", "..."}, Fill({1, 1}, true), {"7.7", "777", "..."}},
        {"a seed off the frame fills nothing", {"..", ".."}, Fill({2, 0}, false), {"..", ".."}},
        {"a 1-pixel frame", {"3"}, Fill({0, 0}, true), {"7"}},
        {"a winding area is followed up and down",
         {"......", ".1111.", ".1..1.", ".1.11.", ".1....", "111111"},
         Fill({2, 2}, false),
         {"777777", "711117", "717717", "717117", "717777", "111111"}},
        {"only the seed's index is filled", {"2.2.", "2222", ".2.2"}, Fill({1, 1}, false), {"7.7.", "7777", ".7.7"}},
    });
}

// Declared here so the random fill test below can use it before its definition.
void ExpectMarkedAreTheChanged(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                               std::int32_t w, std::int32_t h, const ChangeMask& changed, PixelBounds bounds);

// The area a fill must reach, found the slow and obvious way.
std::vector<std::uint8_t> FillByVisiting(std::vector<std::uint8_t> pixels, std::int32_t w, std::int32_t h,
                                         FramePoint seed, bool eight, PixelBounds clip) {
    // The seed must lie inside the frame. The random test only picks seeds inside a clip that is
    // itself inside the frame.
    const std::uint8_t target = pixels[std::size_t(seed.y * w + seed.x)];
    // Without this return the loop would never end. A pixel painted kPen would still equal target,
    // so it would be queued again and again.
    if (target == kPen) return pixels;
    std::queue<FramePoint> next;
    next.push(seed);
    // Each pixel is painted when it is queued, so the paint also marks it as visited and no pixel
    // is queued twice.
    pixels[std::size_t(seed.y * w + seed.x)] = kPen;
    while (!next.empty()) {
        const FramePoint p = next.front();
        next.pop();
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                // Skips the pixel itself and, with 4-connection, the four diagonal neighbours.
                if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
                const FramePoint q{p.x + dx, p.y + dy};
                // Right and bottom are checked against the frame too, because a clip may run past
                // them, as {1, 1, 9, 9} does on a 3 × 3 frame.
                if (!Contains(clip, q) || q.x >= w || q.y >= h) continue;
                std::uint8_t& v = pixels[std::size_t(q.y * w + q.x)];
                if (v != target) continue;
                v = kPen;
                next.push(q);
            }
        }
    }
    return pixels;
}

// The fixed seed makes each of the 400 rounds repeatable. Indices drawn from only 0 to 2 make
// regions of equal index large and winding.
TEST(PixelOps, FloodFillMatchesAVisitOfEveryNeighbourOnRandomFrames) {
    std::mt19937 rng(77);
    for (int round = 0; round < 400; ++round) {
        const std::int32_t w = 1 + std::int32_t(rng() % 12);
        const std::int32_t h = 1 + std::int32_t(rng() % 9);
        std::vector<std::uint8_t> pixels(std::size_t(w * h));
        for (std::uint8_t& p : pixels) p = static_cast<std::uint8_t>(rng() % 3);
        const std::int32_t l = std::int32_t(rng() % std::uint32_t(w));
        const std::int32_t t = std::int32_t(rng() % std::uint32_t(h));
        // The clip is at least one pixel wide and high and never passes the frame. For example, w
        // 5 and l 3 give right 4 + rng() % 2, so 4 or 5.
        const PixelBounds clip{l, t, l + 1 + std::int32_t(rng() % std::uint32_t(w - l)),
                               t + 1 + std::int32_t(rng() % std::uint32_t(h - t))};
        // The seed is always inside the clip, so every round has something to fill unless the seed
        // already holds kPen.
        const FramePoint seed{clip.left + std::int32_t(rng() % std::uint32_t(clip.right - clip.left)),
                              clip.top + std::int32_t(rng() % std::uint32_t(clip.bottom - clip.top))};
        const bool eight = rng() % 2 == 0;
        const std::vector<std::uint8_t> before = pixels;
        // FillByVisiting takes pixels by value, so the frame is still unfilled when FloodFill runs
        // on it next.
        const std::vector<std::uint8_t> want = FillByVisiting(pixels, w, h, seed, eight, clip);
        ChangeMask changed(clip);
        // FloodFill returns bounds that must hold every pixel it changed. The check below tests
        // exactly that, not that the bounds are tight.
        const PixelBounds filled = FloodFill(FramePixels(pixels.data(), w, h), seed, kPen, eight, clip, &changed);
        // Compared as art, so a failing round prints both pictures. ASSERT stops at the first bad
        // round.
        ASSERT_EQ(Art(pixels, w), Art(want, w)) << "round " << round;
        ExpectMarkedAreTheChanged(before, pixels, w, h, changed, filled);
    }
}

// The mask marks exactly the pixels that changed, and bounds holds them all.
void ExpectMarkedAreTheChanged(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                               std::int32_t w, std::int32_t h, const ChangeMask& changed, PixelBounds bounds) {
    // Every frame pixel is checked, including those outside the mask's area, which must read
    // unmarked because nothing changes there.
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            const bool differs = before[std::size_t(y * w + x)] != after[std::size_t(y * w + x)];
            ASSERT_EQ(changed.Marked(x, y), differs) << x << "," << y;
            if (differs) {
                ASSERT_TRUE(Contains(bounds, {x, y})) << x << "," << y;
            }
        }
    }
}

// Reference result: each 1 in the clip becomes 2, counted one by one. ReplaceIndex must report the
// same count, change the same pixels and mark exactly those pixels.
TEST(PixelOps, ReplaceMatchesAPixelByPixelOneOnRandomRowsAndClips) {
    std::mt19937 rng(78);
    for (int round = 0; round < 300; ++round) {
        // Widths about the eight pixels a row is done at a time.
        const std::int32_t w = 1 + std::int32_t(rng() % 30);
        const std::int32_t h = 1 + std::int32_t(rng() % 4);
        std::vector<std::uint8_t> pixels(std::size_t(w * h));
        for (std::uint8_t& p : pixels) p = static_cast<std::uint8_t>(rng() % 3);
        const std::int32_t l = std::int32_t(rng() % std::uint32_t(w));
        // The clip always spans every row; only its columns are random.
        const PixelBounds clip{l, 0, l + 1 + std::int32_t(rng() % std::uint32_t(w - l)), h};
        std::vector<std::uint8_t> want = pixels;
        std::int64_t count = 0;
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = clip.left; x < clip.right; ++x) {
                std::uint8_t& p = want[std::size_t(y * w + x)];
                if (p == 1) {
                    p = 2;
                    ++count;
                }
            }
        }
        const std::vector<std::uint8_t> before = pixels;
        ChangeMask changed(clip);
        // The count returned is the number of pixels actually replaced.
        ASSERT_EQ(ReplaceIndex(FramePixels(pixels.data(), w, h), clip, 1, 2, &changed), count) << "round " << round;
        ASSERT_EQ(pixels, want) << "round " << round;
        // The clip itself serves as the bounds the changed pixels must lie in.
        ExpectMarkedAreTheChanged(before, pixels, w, h, changed, clip);
    }
}

TEST(RecolourPatch, GivesBackExactlyTheMarkedPixelsAndNamesTheirBounds) {
    SpriteDocument doc =
        testing::ArtDocument({{"........", "........", "........"}, {"1.11.1.1", "11111111", "..1....1"}});
    const std::vector<std::uint8_t> before = doc.frames.bytes;
    // The mask's area starts at column 0's right, so row 0's first 1 is outside the area and stays
    // 1, as the expected art shows.
    ChangeMask changed({1, 0, 8, 3});
    ReplaceIndex(FramePixels::Of(doc, 1), {1, 0, 8, 3}, 1, 9, &changed);
    const std::vector<std::uint8_t> after = doc.frames.bytes;
    EXPECT_EQ(testing::FrameArt(doc, 1), (std::vector<std::string>{"1.99.9.9", "19999999", "..9....9"}));
    // In these calls the first argument matches the frame that was edited, the second the frame's
    // width, and the last two the old and new index.
    const auto patch = RecolourPatch::FromMask(1, 8, std::move(changed), 1, 9);
    ASSERT_TRUE(patch);
    // The patch's bounds shrink to the changed pixels: columns 1 to 7 on all three rows.
    EXPECT_EQ(patch->Bounds(), (PixelBounds{1, 0, 8, 3}));
    // Apply with true writes the old index back into the marked pixels; with false it writes the
    // new index again, so undo and redo round-trip exactly.
    patch->Apply(doc, true);
    EXPECT_EQ(doc.frames.bytes, before);
    patch->Apply(doc, false);
    EXPECT_EQ(doc.frames.bytes, after);
    // Only the rows with a change are kept; a document of another size is left alone.
    ChangeMask middle({0, 0, 8, 3});
    // Marks row 1, columns 3 and 4, the end being exclusive, which gives the bounds {3, 1, 5, 2}
    // checked below.
    middle.MarkRun(1, 3, 5);
    const auto small = RecolourPatch::FromMask(0, 8, std::move(middle), 0, 4);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Bounds(), (PixelBounds{3, 1, 5, 2}));
    // Only the one changed row is kept, and it costs at most one byte beyond the patch object
    // itself.
    EXPECT_LE(small->Bytes(), sizeof(RecolourPatch) + 1);
    SpriteDocument other = testing::ArtDocument({{"....", "...."}});
    // A 4 × 2 document does not match the patch, so applying the patch changes nothing.
    small->Apply(other, false);
    EXPECT_EQ(testing::FrameArt(other, 0), (std::vector<std::string>{"....", "...."}));
    // An empty mask gives no patch at all.
    EXPECT_FALSE(RecolourPatch::FromMask(0, 8, ChangeMask({0, 0, 8, 3}), 0, 4));
}

TEST(RecolourPatch, UndoAndRedoAreExactOnRandomFramesOfAnyWidth) {
    std::mt19937 rng(79);
    // Widths about the 8 and 64 pixels the patch sets at a time, runs and scattered pixels.
    for (int round = 0; round < 200; ++round) {
        const std::int32_t w = 1 + std::int32_t(rng() % 150);
        const std::int32_t h = 1 + std::int32_t(rng() % 4);
        SpriteDocument doc =
            testing::ArtDocument({std::vector<std::string>(std::size_t(h), std::string(std::size_t(w), '.'))});
        // With runs 1 every pixel is random. A larger value makes most pixels 1, so long runs of
        // 1s are mixed with scattered other indices.
        const std::uint32_t runs = 1 + rng() % 6;
        for (std::uint8_t& p : doc.frames.bytes) p = static_cast<std::uint8_t>((rng() % runs == 0) ? rng() % 3 : 1);
        const std::int32_t l = std::int32_t(rng() % std::uint32_t(w));
        const PixelBounds clip{l, 0, l + 1 + std::int32_t(rng() % std::uint32_t(w - l)), h};
        const std::vector<std::uint8_t> before = doc.frames.bytes;
        ChangeMask changed(clip);
        ReplaceIndex(FramePixels::Of(doc, 0), clip, 1, 2, &changed);
        const std::vector<std::uint8_t> after = doc.frames.bytes;
        const auto patch = RecolourPatch::FromMask(0, w, std::move(changed), 1, 2);
        // A patch must exist exactly when the replace changed something.
        ASSERT_EQ(patch.has_value(), before != after) << "round " << round;
        if (!patch) continue;
        patch->Apply(doc, true);
        ASSERT_EQ(doc.frames.bytes, before) << "round " << round;
        patch->Apply(doc, false);
        ASSERT_EQ(doc.frames.bytes, after) << "round " << round;
    }
}

TEST(PixelOps, ReplaceIndexChangesOnlyThatIndexWithinTheClip) {
    std::vector<std::uint8_t> pixels = Indices({"1212", "2121", "1111"});
    const FramePixels frame(pixels.data(), 4, 3);
    // The clip covers columns 1 and 2 of rows 0 and 1, where exactly two 1s lie: (2, 0) and (1,
    // 1).
    EXPECT_EQ(ReplaceIndex(frame, {1, 0, 3, 2}, 1, 9), 2);
    EXPECT_EQ(Art(pixels, 4), (std::vector<std::string>{"1292", "2921", "1111"}));
    EXPECT_EQ(ReplaceIndex(frame, {1, 0, 3, 2}, 1, 9), 0);  // none left there
    // Replacing an index with itself counts no pixels.
    EXPECT_EQ(ReplaceIndex(frame, {0, 0, 4, 3}, 2, 2), 0);
    // The oversized clip is cut to the frame. Six 1s remain: (0, 0), (3, 1) and all four in row 2;
    // index 0 shows as '.'.
    EXPECT_EQ(ReplaceIndex(frame, {-5, -5, 50, 50}, 1, 0), 6);
    EXPECT_EQ(Art(pixels, 4), (std::vector<std::string>{".292", "292.", "...."}));
}

TEST(PixelOps, FlipsAndTurnsOfAnAreaOrTheWholeFrame) {
    // A 3-wide row in the middle of a 5 × 5 frame, so a quarter turn fits entirely inside the
    // frame.
    const std::vector<std::string> abc{"11111", "11111", "1abc1", "11111", "11111"};
    RunCases({
        {"flip horizontally",
         {"12345", "6789a", "bcdef"},
         Turn({1, 0, 4, 2}, PieceTransform::FlipHorizontal),
         {"14325", "6987a", "bcdef"}},
        {"flip vertically",
         {"123", "456", "789"},
         Turn({0, 0, 3, 3}, PieceTransform::FlipVertical),
         {"789", "456", "123"}},
        {"half turn", {"123", "456"}, Turn({0, 0, 3, 2}, PieceTransform::RotateHalf), {"654", "321"}},
        {"a row turned clockwise stands centred on it, the rest of it 0",
         abc,
         Turn({1, 2, 4, 3}, PieceTransform::RotateClockwise),
         {"11111", "11a11", "1.b.1", "11c11", "11111"}},
        {"and counter-clockwise",
         abc,
         Turn({1, 2, 4, 3}, PieceTransform::RotateCounterClockwise),
         {"11111", "11c11", "1.b.1", "11a11", "11111"}},
        {"a turn at the frame's top border is clipped",
         {"abcd", "1111", "1111"},
         Turn({0, 0, 4, 1}, PieceTransform::RotateClockwise),
         {".c..", "1d11", "1111"}},
        {"the whole frame that is not square",
         {"abcd", "efgh"},
         Turn({0, 0, 4, 2}, PieceTransform::RotateClockwise),
         {".fb.", ".gc."}},
        {"a square turns in place",
         {"12.", "34.", "..."},
         Turn({0, 0, 2, 2}, PieceTransform::RotateClockwise),
         {"31.", "42.", "..."}},
        {"a 1-pixel frame", {"5"}, Turn({0, 0, 1, 1}, PieceTransform::RotateCounterClockwise), {"5"}},
    });
}

TEST(PixelOps, TurnsUndoEachOtherAndPlaceThePieceAboutItsCentre) {
    // A 5 × 2 piece at (3, 4), so its bounds are {3, 4, 8, 6}.
    IndexPiece piece{3, 4, 5, 2, Indices({"12345", "6789a"})};
    using T = PieceTransform;
    // Applies two transforms in a row and keeps only the pixels, for comparing combinations.
    const auto twice = [](const IndexPiece& p, T a, T b) { return TransformPiece(TransformPiece(p, a), b).pixels; };
    EXPECT_EQ(twice(piece, T::RotateClockwise, T::RotateCounterClockwise), piece.pixels);
    EXPECT_EQ(twice(piece, T::RotateClockwise, T::RotateClockwise), TransformPiece(piece, T::RotateHalf).pixels);
    EXPECT_EQ(twice(piece, T::FlipHorizontal, T::FlipVertical), TransformPiece(piece, T::RotateHalf).pixels);
    EXPECT_EQ(twice(piece, T::FlipVertical, T::FlipVertical), piece.pixels);
    const IndexPiece turned = TransformPiece(piece, T::RotateClockwise);
    // Worked example: left 3 + (5 - 2) / 2 = 4.5 and top 4 + (2 - 5) / 2 = 2.5 both round down to
    // 4 and 2.
    EXPECT_EQ(turned.Bounds(), (PixelBounds{4, 2, 6, 7}));  // 2 x 5 about the 5 x 2's centre
    EXPECT_EQ(Art(turned.pixels, 2), (std::vector<std::string>{"61", "72", "83", "94", "a5"}));
    // An odd difference of the sides rounds towards the top-left.
    EXPECT_EQ(TransformedArea({0, 0, 4, 1}, T::RotateClockwise), (PixelBounds{1, -2, 2, 2}));
    // A flip keeps the area where it is.
    EXPECT_EQ(TransformedArea({0, 0, 4, 1}, T::FlipVertical), (PixelBounds{0, 0, 4, 1}));
}

TEST(PixelOps, PiecesAreCopiedAndPastedWithinTheFrame) {
    std::vector<std::uint8_t> pixels = Indices({"999", "999", "999"});
    const FramePixels frame(pixels.data(), 3, 3);
    const IndexPiece piece{0, 0, 3, 2, Indices({"1.2", "345"})};
    // Pasted one left and one down with true: the piece's 0 at (0, 1) leaves the 9 beneath it, and
    // 1 and 3 fall off the left edge.
    PastePiece(frame, piece, -1, 1, frame.Bounds(), true);
    EXPECT_EQ(Art(pixels, 3), (std::vector<std::string>{"999", "929", "459"}));
    // One right and one up: only the piece's bottom row "345" lands, on row 0 from x 1, and its 5
    // falls off the right edge.
    PastePiece(frame, piece, 1, -1, frame.Bounds(), false);
    EXPECT_EQ(Art(pixels, 3), (std::vector<std::string>{"934", "929", "459"}));
    // The clip admits only column 0, so only 1 and 3 are written there.
    PastePiece(frame, piece, 0, 0, {0, 0, 1, 3}, false);  // the clip
    EXPECT_EQ(Art(pixels, 3), (std::vector<std::string>{"134", "329", "459"}));

    // The area is cut to the frame, giving a 2 × 2 piece at (1, 1).
    const IndexPiece copied = CopyPiece(frame, {1, 1, 9, 9});
    EXPECT_EQ(copied.Bounds(), (PixelBounds{1, 1, 3, 3}));
    EXPECT_EQ(Art(copied.pixels, 2), (std::vector<std::string>{"29", "59"}));
    // An area wholly right of the 3-wide frame gives an empty piece.
    EXPECT_TRUE(CopyPiece(frame, {3, 0, 5, 2}).Empty());
    // Cut to the frame, only columns 0 and 1 of row 2 become 0.
    FillArea(frame, {-1, 2, 2, 9}, 0);
    EXPECT_EQ(Art(pixels, 3), (std::vector<std::string>{"134", "329", "..9"}));
}

}  // namespace
}  // namespace zra
