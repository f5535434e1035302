#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "image/canvas.h"
#include "sequence/overlay.h"
#include "sequence/upright.h"
#include "support/sample_sprite.h"

namespace zra {
namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0x404040;

Bitmap24 GreyPicture(std::int32_t width, std::int32_t height) {
    Bitmap24 picture(width, height);
    FillRect(picture, 0, 0, width, height, kGrey);
    return picture;
}

bool InBox(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
           std::int32_t bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

TEST(SequenceOverlay, OverlayColours) {
    EXPECT_EQ(kSequenceColour, kRed);  // red is the low byte of a colour word
    EXPECT_EQ(kSequenceNumberColour, kBlack);
}

// The mark must be exactly the 3 x 3 square around its centre, drawn over what the frame and the
// number left there.
TEST(SequenceOverlay, StandingPointMark) {
    struct Case {
        const char* what;
        SequenceRect seq;
        std::int32_t cx, cy;
    };
    const std::vector<Case> cases{
        {"plain", {0, 5, 7, 10, 20, 60, 70}, 15, 27},
        {"rotated, Right - StandY and not Right - 1 - StandY", {kRotateFlag, 5, 7, 10, 20, 60, 70}, 53, 25},
        {"plain, clear of the number", {0, 20, 30, 10, 20, 60, 70}, 30, 50},
        {"rotated, clear of the number", {kRotateFlag, 20, 30, 10, 20, 60, 70}, 30, 40},
        {"on the frame", {0, 0, 0, 10, 20, 60, 70}, 10, 20},
        {"weapon and shield flags change nothing", {kWeaponFlag | kShieldFlag, 5, 7, 10, 20, 60, 70}, 15, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap24 reference = GreyPicture(80, 80);
        FrameRect(reference, c.seq.left, c.seq.top, c.seq.right, c.seq.bottom, kRed);
        DrawText(reference, c.seq.left, c.seq.top, "3", kBlack, kRed);

        Bitmap24 picture = GreyPicture(80, 80);
        DrawSequenceRect(picture, c.seq, 3);
        for (std::int32_t y = 0; y < 80; ++y) {
            for (std::int32_t x = 0; x < 80; ++x) {
                const bool mark = InBox(x, y, c.cx - 1, c.cy - 1, c.cx + 2, c.cy + 2);
                ASSERT_EQ(picture.Pixel(x, y), mark ? kRed : reference.Pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(SequenceOverlay, FrameAlongTheEdgesAsTheRectangleLies) {
    // A rotated sequence is framed where it lies in the sheet, like a plain one. The standing
    // point sits inside the number box so that it adds nothing outside it.
    for (const std::uint32_t flags : {0u, kRotateFlag}) {
        SCOPED_TRACE(flags);
        Bitmap24 picture = GreyPicture(80, 90);
        const SequenceRect seq{flags, 2, flags ? 48 : 2, 10, 20, 60, 70};  // mark centred on (12, 22)
        DrawSequenceRect(picture, seq, 7);
        const TextSize box = TextExtent("7");
        for (std::int32_t y = 0; y < 90; ++y) {
            for (std::int32_t x = 0; x < 80; ++x) {
                if (InBox(x, y, 10, 20, 10 + box.width, 20 + box.height)) continue;
                const bool edge = InBox(x, y, 10, 20, 60, 70) && (x == 10 || x == 59 || y == 20 || y == 69);
                ASSERT_EQ(picture.Pixel(x, y), edge ? kRed : kGrey) << x << "," << y;
            }
        }
    }
}

TEST(SequenceOverlay, NumberBoxAtTheTopLeftCorner) {
    struct Case {
        std::int32_t number;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{0, "0"}, {42, "42"}, {59, "59"}, {-1, "-1"}}) {
        SCOPED_TRACE(c.text);
        Bitmap24 picture = GreyPicture(100, 100);
        // Standing point far inside, away from the box.
        DrawSequenceRect(picture, {0, 40, 40, 10, 20, 90, 90}, c.number);
        Bitmap24 text = GreyPicture(100, 100);
        DrawText(text, 10, 20, c.text, kBlack, kRed);
        const TextSize box = TextExtent(c.text);
        bool anyBlack = false;
        for (std::int32_t y = 20; y < 20 + box.height; ++y) {
            for (std::int32_t x = 10; x < 10 + box.width; ++x) {
                ASSERT_EQ(picture.Pixel(x, y), text.Pixel(x, y)) << x << "," << y;
                anyBlack |= picture.Pixel(x, y) == kBlack;
            }
        }
        EXPECT_TRUE(anyBlack);
        EXPECT_EQ(picture.Pixel(10 + box.width, 21), kGrey);  // just right of the box, inside the frame
        EXPECT_EQ(picture.Pixel(11, 20 + box.height), kGrey);  // just below it
    }
}

TEST(SequenceOverlay, ClippedAtThePictureEdges) {
    // Frame and mark cut by the left and top edges: the visible rows and columns are exact.
    Bitmap24 picture = GreyPicture(30, 20);
    DrawSequenceRect(picture, {0, 10, 3, -5, -3, 20, 10}, 1);  // mark centred on (5, 0)
    for (std::int32_t y = 0; y < 20; ++y) {
        for (std::int32_t x = 0; x < 30; ++x) {
            const bool edge = InBox(x, y, 0, 0, 20, 10) && (x == 19 || y == 9);
            const bool mark = InBox(x, y, 4, -1, 7, 2);
            const bool numberBox = InBox(x, y, -5, -3, 2, 6);
            if (numberBox) continue;
            ASSERT_EQ(picture.Pixel(x, y), edge || mark ? kRed : kGrey) << x << "," << y;
        }
    }
    EXPECT_EQ(picture.Pixel(1, 5), kRed);  // the last column of the number box shows

    // Cut by the right and bottom edges: only the left and top edges of the frame show, and the
    // mark's corner at the picture's corner.
    picture = GreyPicture(30, 20);
    DrawSequenceRect(picture, {0, 10, 10, 20, 10, 1000, 1000}, 1);
    EXPECT_EQ(picture.Pixel(29, 10), kRed);
    EXPECT_EQ(picture.Pixel(20, 19), kRed);
    EXPECT_EQ(picture.Pixel(29, 19), kRed);  // the mark centred on (30, 20)
    EXPECT_EQ(picture.Pixel(28, 19), kGrey);
    EXPECT_EQ(picture.Pixel(28, 15), kGrey);

    // Wholly outside, inverted, and at the ends of the 32-bit range: nothing inside is drawn.
    const std::vector<SequenceRect> outside{
        {0, 0, 0, 100, 100, 200, 200},
        {0, 0, 0, -300, -300, -100, -100},
        {kRotateFlag, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
        {0, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        {kRotateFlag, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN},
    };
    for (const SequenceRect& seq : outside) {
        picture = GreyPicture(30, 20);
        DrawSequenceRect(picture, seq, INT32_MIN);
        for (std::int32_t y = 0; y < 20; ++y)
            for (std::int32_t x = 0; x < 30; ++x) ASSERT_EQ(picture.Pixel(x, y), kGrey) << x << "," << y;
    }
    // Inverted edges draw no frame; number and mark still show.
    picture = GreyPicture(60, 60);
    DrawSequenceRect(picture, {0, 20, 20, 40, 10, 10, 40}, 5);
    EXPECT_EQ(picture.Pixel(40, 10), kRed);  // number box margin
    EXPECT_EQ(picture.Pixel(60 - 1, 30), kRed);  // the mark around (60, 30)
    EXPECT_EQ(picture.Pixel(10, 20), kGrey);
    EXPECT_EQ(picture.Pixel(39, 39), kGrey);

    Bitmap24 empty;
    DrawSequenceRect(empty, {0, 1, 1, 0, 0, 5, 5}, 0);
}

TEST(SequenceOverlay, AllSequencesInOrderWithTheirIndexes) {
    SequenceSet set;
    set.sequences[0] = {0, 2, 2, 0, 0, 20, 20};
    set.sequences[1] = {0, 2, 2, 10, 10, 30, 30};  // its number box covers sequence 0's frame
    set.sequences[2] = {0, 2, 2, 30, 30, 40, 40};
    set.sequenceCount = 3;

    Bitmap24 expected = GreyPicture(50, 50);
    DrawSequenceRect(expected, set.sequences[0], 0);
    DrawSequenceRect(expected, set.sequences[1], 1);
    Bitmap24 picture = GreyPicture(50, 50);
    DrawSequenceRects(picture, set, 2);
    for (std::int32_t y = 0; y < 50; ++y)
        for (std::int32_t x = 0; x < 50; ++x) ASSERT_EQ(picture.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(picture.Pixel(35, 30), kGrey);  // sequence 2 not drawn

    // Counts beyond the slots are cut, negative ones draw nothing.
    Bitmap24 all = GreyPicture(50, 50);
    DrawSequenceRects(all, set, 1000);
    EXPECT_EQ(all.Pixel(35, 30), kRed);
    Bitmap24 none = GreyPicture(50, 50);
    DrawSequenceRects(none, set, -1);
    EXPECT_EQ(none.Pixel(0, 0), kGrey);
}

TEST(SequenceUpright, SizeAndMapping) {
    const SequenceRect plain{0, 20, 44, 40, 0, 80, 48};
    const SequenceRect rotated{kRotateFlag, 20, 44, 80, 0, 128, 40};
    EXPECT_EQ(SequenceUprightSize(plain), (UprightSize{40, 48}));
    EXPECT_EQ(SequenceUprightSize(rotated), (UprightSize{40, 48}));
    EXPECT_EQ(SequenceUprightSize({0, 0, 0, 10, 10, 5, 8}), (UprightSize{-5, -2}));
    EXPECT_EQ(SequenceUprightSize({0, 0, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}),
              (UprightSize{0xFFFFFFFFll, 0xFFFFFFFFll}));

    struct Case {
        const SequenceRect* seq;
        std::int32_t x, y;
        FramePixel want;
    };
    const std::vector<Case> cases{
        {&plain, 0, 0, {40, 0}},       {&plain, 39, 47, {79, 47}},    {&plain, 3, 5, {43, 5}},
        {&rotated, 0, 0, {127, 0}},    {&rotated, 39, 0, {127, 39}},  {&rotated, 0, 47, {80, 0}},
        {&rotated, 39, 47, {80, 39}},  {&rotated, 3, 5, {122, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(UprightToFrame(*c.seq, c.x, c.y), c.want) << c.x << "," << c.y;
}

// Two 4 x 3 frames; pixel value 16 * frame + 4 * y + x + 1, palette entry k the colour k * 0x010203.
SpriteDocument TwoSmallFrames() { return testing::NumberedSprite(4, 3, 2, 16); }

std::uint32_t FrameColour(std::int32_t f, std::int32_t x, std::int32_t y) {
    return testing::NumberedColour(4, 16, f, x, y);
}

TEST(SequenceUpright, RotatedCutOutTurnsBack) {
    // The frame holds the upright image turned a quarter clockwise:
    //   frame columns 1..3, rows 0..1      upright (2 wide, 3 high)
    //     a b c                              c f
    //     d e f                              b e
    //                                        a d
    const SpriteDocument doc = TwoSmallFrames();
    Bitmap24 picture(2, 3);
    DrawUprightImage(doc, 1, {kRotateFlag, 0, 0, 1, 0, 4, 2}, picture, kGrey);
    const std::uint32_t a = FrameColour(1, 1, 0), b = FrameColour(1, 2, 0), c = FrameColour(1, 3, 0);
    const std::uint32_t d = FrameColour(1, 1, 1), e = FrameColour(1, 2, 1), f = FrameColour(1, 3, 1);
    const std::vector<std::vector<std::uint32_t>> want{{c, f}, {b, e}, {a, d}};
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 2; ++x) EXPECT_EQ(picture.Pixel(x, y), want[y][x]) << x << "," << y;
}

TEST(SequenceUpright, CutOutReadsOnlyInsideTheFrame) {
    const SpriteDocument doc = TwoSmallFrames();
    struct Case {
        const char* what;
        SequenceRect seq;
        std::int32_t frame;
    };
    const std::vector<Case> cases{
        {"inside", {0, 0, 0, 1, 1, 3, 3}, 1},
        {"the whole frame", {0, 0, 0, 0, 0, 4, 3}, 0},
        {"over the left and top edges", {0, 0, 0, -2, -1, 2, 2}, 1},
        {"over the right and bottom edges", {0, 0, 0, 2, 1, 7, 5}, 0},
        {"all around", {0, 0, 0, -3, -3, 8, 7}, 1},
        {"rotated over the edges", {kRotateFlag, 0, 0, -1, -2, 6, 2}, 1},
        {"wholly to the right", {0, 0, 0, 4, 0, 8, 3}, 0},
        {"wholly above, rotated", {kRotateFlag, 0, 0, 0, -5, 4, 0}, 1},
        {"a frame past the last", {0, 0, 0, 0, 0, 4, 3}, 2},
        {"a negative frame", {0, 0, 0, 0, 0, 4, 3}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UprightSize size = SequenceUprightSize(c.seq);
        // A picture larger than the image: what lies beyond the image keeps its colour.
        const auto width = std::int32_t(size.width) + 2, height = std::int32_t(size.height) + 1;
        Bitmap24 picture = GreyPicture(width, height);
        constexpr std::uint32_t kBackground = 0x00FF00;
        DrawUprightImage(doc, c.frame, c.seq, picture, kBackground);
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                std::uint32_t want = kGrey;
                if (x < size.width && y < size.height) {
                    const FramePixel p = UprightToFrame(c.seq, x, y);
                    const bool inside = c.frame >= 0 && c.frame < 2 && p.x >= 0 && p.x < 4 && p.y >= 0 && p.y < 3;
                    want = inside ? FrameColour(c.frame, std::int32_t(p.x), std::int32_t(p.y)) : kBackground;
                }
                ASSERT_EQ(picture.Pixel(x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(SequenceUpright, CutOutIntoASmallPictureOrFromNothing) {
    const SpriteDocument doc = TwoSmallFrames();
    // A huge rectangle costs only the picture's pixels.
    Bitmap24 small = GreyPicture(2, 2);
    DrawUprightImage(doc, 0, {0, 0, 0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, small, kBlack);
    EXPECT_EQ(small.Pixel(1, 1), kBlack);
    DrawUprightImage(doc, 0, {kRotateFlag, 0, 0, 1, 1, 3, 3}, small, kBlack);
    EXPECT_EQ(small.Pixel(0, 0), FrameColour(0, 2, 1));

    // Inverted rectangles have no image; the picture is left alone.
    Bitmap24 picture = GreyPicture(4, 4);
    DrawUprightImage(doc, 0, {0, 0, 0, 3, 0, 1, 3}, picture, kBlack);
    DrawUprightImage(doc, 0, {kRotateFlag, 0, 0, 0, 3, 3, 1}, picture, kBlack);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(picture.Pixel(x, y), kGrey);

    // A document whose FrameBuffer is shorter than its header promises, or that has no frames.
    SpriteDocument cut = doc;
    cut.frames.bytes.resize(20);
    DrawUprightImage(cut, 1, {0, 0, 0, 0, 0, 4, 3}, picture, kBlack);
    EXPECT_EQ(picture.Pixel(0, 0), kBlack);
    DrawUprightImage(SpriteDocument{}, 0, {0, 0, 0, 0, 0, 4, 3}, picture, kRed);
    EXPECT_EQ(picture.Pixel(3, 2), kRed);
}

}  // namespace
}  // namespace zra
