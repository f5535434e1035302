// Thumbnails of sequences and the twelve upright cut-out frames.
#include <climits>

#include <gtest/gtest.h>

#include "sequence/thumbnails.h"
#include "sequence/upright.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

// kGrey marks pixels a call leaves alone, so they can be told apart from the kAppWorkSpace a call
// paints.
constexpr std::uint32_t kGrey = 0x404040;

// frameCount frames of 6 x 4; pixel value 20 * frame + 6 * y + x + 1, palette entry k the
// colour k * 0x010203 (entry 0 black, the transparent colour).
SpriteDocument Frames(std::int32_t frameCount) { return testing::NumberedSprite(6, 4, frameCount, 20); }

// Expected colour of pixel (x, y) of frame f of Frames' 6-wide sprites, frames 20 values apart;
// for example, frame 0 at (3, 2) has value 6 * 2 + 3 + 1 = 16, so its colour is palette entry 16.
std::uint32_t Colour(std::int32_t f, std::int64_t x, std::int64_t y) { return testing::NumberedColour(6, 20, f, x, y); }

// Fills every pixel with kGrey, so any pixel a drawing call misses stays kGrey.
Bitmap24 Grey(std::int32_t w, std::int32_t h) {
    Bitmap24 b(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) b.SetPixel(x, y, kGrey);
    return b;
}

// DrawSequenceBox draws only when 0 <= n < sequenceCount and reports that. The whole box is
// repainted either way: frame 0 seen through UprightToFrame in the top-left upright area, and
// kAppWorkSpace everywhere else, including everywhere when nothing is drawn.
TEST(SequenceThumbnails, BoxShowsFrameZeroOfASequenceInUse) {
    const SpriteDocument doc = Frames(2);
    SequenceSet set;
    // The last four fields act as left, top, right and bottom: {.., 1, 1, 4, 3} is 3 x 2 upright,
    // and with kRotateFlag, {.., 1, 0, 4, 2} is turned to 2 x 3.
    set.sequences[0] = {0, 0, 0, 1, 1, 4, 3};
    set.sequences[1] = {kRotateFlag, 0, 0, 1, 0, 4, 2};
    set.sequenceCount = 2;
    struct Case {
        std::int32_t n;
        bool drawn;
    };
    // 2 equals sequenceCount, and -1 and INT32_MAX lie outside it, so these three draw nothing.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{-1, false}, Case{INT32_MAX, false}}) {
        SCOPED_TRACE(c.n);
        Bitmap24 image = Grey(8, 5);
        EXPECT_EQ(DrawSequenceBox(doc, set, c.n, image), c.drawn);
        for (std::int32_t y = 0; y < 5; ++y) {
            for (std::int32_t x = 0; x < 8; ++x) {
                // The default is the work-space colour, not kGrey, because the box is cleared even
                // when no sequence is drawn.
                std::uint32_t want = kAppWorkSpace;
                if (c.drawn) {
                    const SequenceRect& seq = set.sequences[std::size_t(c.n)];
                    const UprightSize size = SequenceUprightSize(seq);
                    if (x < size.width && y < size.height) {
                        const FramePixel p = UprightToFrame(seq, x, y);
                        want = Colour(0, p.x, p.y);
                    }
                }
                ASSERT_EQ(image.Pixel(x, y), want) << x << "," << y;
            }
        }
    }
}

// A sequence too big for the box is shrunk by one whole-number factor for both sides. With 6 x 4
// into 3 x 3 the factor is 2, so box pixel (x, y) shows frame pixel (2x, 2y); for example, (2, 1)
// shows (4, 2).
TEST(SequenceThumbnails, ASequenceLargerThanItsBoxIsScaledDownWhole) {
    const SpriteDocument doc = Frames(1);
    SequenceSet set;
    set.sequences[0] = {0, 0, 0, 0, 0, 6, 4};           // 6 x 4 into 3 x 3: halved to 3 x 2
    set.sequences[1] = {kRotateFlag, 0, 0, 0, 0, 6, 4};  // upright 4 x 6: halved to 2 x 3
    set.sequenceCount = 2;
    Bitmap24 image(3, 3);
    ASSERT_TRUE(DrawSequenceBox(doc, set, 0, image));
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) EXPECT_EQ(image.Pixel(x, y), Colour(0, 2 * x, 2 * y)) << x << ", " << y;
    }
    for (std::int32_t x = 0; x < 3; ++x) EXPECT_EQ(image.Pixel(x, 2), kAppWorkSpace);  // below: the box's grey

    // Rotated, the upright 4 x 6 shrinks by 2 to 2 x 3, so column 2 is left in the box's grey.
    ASSERT_TRUE(DrawSequenceBox(doc, set, 1, image));
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 2; ++x) {
            const FramePixel p = UprightToFrame(set.sequences[1], 2 * x, 2 * y);
            EXPECT_EQ(image.Pixel(x, y), Colour(0, p.x, p.y)) << x << ", " << y;
        }
        EXPECT_EQ(image.Pixel(2, y), kAppWorkSpace);
    }

    // One that fits is shown 1:1, as before.
    set.sequences[0] = {0, 0, 0, 1, 1, 4, 3};
    // 3 x 2 fits in 3 x 3 unscaled: box pixel (2, 1) is frame pixel (1 + 2, 1 + 1) = (3, 2), and
    // row 2 lies below the picture.
    ASSERT_TRUE(DrawSequenceBox(doc, set, 0, image));
    EXPECT_EQ(image.Pixel(2, 1), Colour(0, 3, 2));
    EXPECT_EQ(image.Pixel(2, 2), kAppWorkSpace);
}

// The thumbnail is drawn unscaled. Upright pixels that map outside the 6 x 4 frame get
// kAppWorkSpace, and pixels beyond the upright size keep kGrey, because unlike the box the rest of
// the image is not cleared.
TEST(SequenceThumbnails, RectanglesReachingOutOfTheFrameShowOnlyWhatIsInside) {
    const SpriteDocument doc = Frames(1);
    struct Case {
        const char* what;
        SequenceRect seq;
    };
    const std::vector<Case> cases{
        {"over the left and top edges", {0, 0, 0, -2, -1, 3, 2}},
        {"over the right and bottom edges", {0, 0, 0, 4, 2, 9, 7}},
        {"rotated over every edge", {kRotateFlag, 0, 0, -2, -2, 8, 6}},
        {"left beyond right", {0, 0, 0, 5, 0, 1, 4}},
        {"top beyond bottom, rotated", {kRotateFlag, 0, 0, 0, 3, 6, 1}},
        {"the whole 32-bit range", {0, 0, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap24 image = Grey(12, 10);
        DrawSequenceThumbnail(doc, image, 0, c.seq);
        const UprightSize size = SequenceUprightSize(c.seq);
        for (std::int32_t y = 0; y < 10; ++y) {
            for (std::int32_t x = 0; x < 12; ++x) {
                std::uint32_t want = kGrey;
                if (x < size.width && y < size.height) {
                    const FramePixel p = UprightToFrame(c.seq, x, y);
                    // 6 x 4 is the frame size Frames gives.
                    const bool inside = p.x >= 0 && p.x < 6 && p.y >= 0 && p.y < 4;
                    want = inside ? Colour(0, p.x, p.y) : kAppWorkSpace;
                }
                ASSERT_EQ(image.Pixel(x, y), want) << x << "," << y;
            }
        }
    }
}

// CutOutSequenceFrames fills each of the kSequenceFrames bitmaps with the upright size. Bitmap f
// takes pixel (x, y) from frame f at UprightToFrame(x, y); there are 14 frames, so every cut-out
// has a source.
TEST(SequenceThumbnails, TwelveUprightFramesOfAPlainAndARotatedSequence) {
    const SpriteDocument doc = Frames(14);
    for (const SequenceRect seq : {SequenceRect{0, 0, 0, 1, 1, 5, 3}, SequenceRect{kRotateFlag, 0, 0, 2, 0, 5, 4}}) {
        SCOPED_TRACE(seq.flags);
        SequenceFrameSet frames;
        CutOutSequenceFrames(doc, seq, frames);
        const UprightSize size = SequenceUprightSize(seq);
        for (std::int32_t f = 0; f < kSequenceFrames; ++f) {
            const Bitmap24& b = frames[std::size_t(f)];
            ASSERT_EQ(b.width(), size.width);
            ASSERT_EQ(b.height(), size.height);
            for (std::int32_t y = 0; y < b.height(); ++y) {
                for (std::int32_t x = 0; x < b.width(); ++x) {
                    const FramePixel p = UprightToFrame(seq, x, y);
                    ASSERT_EQ(b.Pixel(x, y), Colour(f, p.x, p.y)) << f << ": " << x << "," << y;
                }
            }
        }
    }
    // The rotated one turned back: its top-left upright pixel is the frame's top-right one.
    SequenceFrameSet frames;
    // Frame rectangle 3 x 4 turns to upright 4 x 3, with upright (x, y) taken from frame (right -
    // 1 - y, top + x): (0, 0) gives (4, 0), and (3, 2) gives (2, 3).
    CutOutSequenceFrames(doc, {kRotateFlag, 0, 0, 2, 0, 5, 4}, frames);
    EXPECT_EQ(frames[3].Pixel(0, 0), Colour(3, 4, 0));
    EXPECT_EQ(frames[3].Pixel(3, 2), Colour(3, 2, 3));
}

// CutOutSize limits each side to the frame's side, turned for rotated sequences, and gives 0 for
// an inverted side. So {-3, 0, 5, 2} has width 8, cut to 6, while {-2, -1, 3, 2} keeps 5 x 3
// because both sides already fit.
TEST(SequenceThumbnails, CutOutSizesAndFramesTheDocumentLacks) {
    const SpriteDocument doc = Frames(2);
    struct Case {
        const char* what;
        SequenceRect seq;
        UprightSize want;
    };
    const std::vector<Case> cases{
        {"inside", {0, 0, 0, 1, 1, 4, 3}, {3, 2}},
        {"rotated", {kRotateFlag, 0, 0, 1, 1, 4, 3}, {2, 3}},
        {"partly outside keeps its size", {0, 0, 0, -2, -1, 3, 2}, {5, 3}},
        {"inverted is empty", {0, 0, 0, 5, 3, 1, 1}, {0, 0}},
        {"one side inverted is empty", {kRotateFlag, 0, 0, 0, 0, 6, -4}, {0, 6}},
        {"huge sides cut to the frame", {0, 0, 0, INT32_MIN, 0, INT32_MAX, 100}, {6, 4}},
        {"rotated sides cut to the frame turned", {kRotateFlag, 0, 0, -50, -50, 50, 50}, {4, 6}},
        {"partly outside, cut", {0, 0, 0, -3, 0, 5, 2}, {6, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CutOutSize(doc, c.seq), c.want);
    }
    // A document with no frames gives 0 x 0 whatever the rectangle.
    EXPECT_EQ(CutOutSize(SpriteDocument{}, {0, 0, 0, 0, 0, 5, 5}), (UprightSize{0, 0}));

    // Frames 2 to 11 are not in this document: their cut-outs are all work space grey, as are
    // the pixels outside the frame.
    SequenceFrameSet frames;
    // {-1, 0, 2, 1} is 3 x 1: upright x 0 maps to frame x -1, which is outside, and x 1 maps to
    // frame pixel (0, 0).
    CutOutSequenceFrames(doc, {0, 0, 0, -1, 0, 2, 1}, frames);
    EXPECT_EQ(frames[1].Pixel(0, 0), kAppWorkSpace);
    EXPECT_EQ(frames[1].Pixel(1, 0), Colour(1, 0, 0));
    // Frame 11 is past the document's 2 frames, yet its cut-out keeps the full width 3.
    EXPECT_EQ(frames[11].Pixel(1, 0), kAppWorkSpace);
    EXPECT_EQ(frames[11].width(), 3);
}

// DrawStretched spreads the 2 x 1 picture over 4 x 3, so columns 0-1 show picture pixel 0 and
// columns 2-3 show pixel 1. An empty picture paints the whole image kAppWorkSpace.
TEST(SequenceThumbnails, StretchedIntoABoxOrGreyWhenEmpty) {
    Bitmap24 picture(2, 1);
    picture.SetPixel(0, 0, 0x0000FF);
    picture.SetPixel(1, 0, 0x00FF00);
    Bitmap24 image = Grey(4, 3);
    DrawStretched(picture, image);
    EXPECT_EQ(image.Pixel(1, 2), 0x0000FFu);
    EXPECT_EQ(image.Pixel(2, 0), 0x00FF00u);
    DrawStretched(Bitmap24{}, image);
    EXPECT_EQ(image.Pixel(2, 0), kAppWorkSpace);
}

}  // namespace
}  // namespace zra
