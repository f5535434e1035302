#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/bitmap24.h"
#include "image/canvas.h"
#include "platform/error.h"
#include "sequence/attachments.h"
#include "sequence/composite.h"
#include "sequence/sequence_set.h"
#include "support/error_text.h"

namespace zra {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kPurple = 0x800080;
constexpr std::uint32_t kUnit = 0x123456;

Bitmap24 Filled(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    Bitmap24 picture(width, height);
    FillRect(picture, 0, 0, width, height, colour);
    return picture;
}

FrameAttachments Weapon(std::uint32_t flags, std::int32_t sx, std::int32_t sy, WeaponPoints w) {
    FrameAttachments at{};
    at.seq = {flags, sx, sy, 0, 0, 0, 0};
    at.weapon = w;
    return at;
}

std::string Row(const Bitmap24& bmp, std::int32_t y, std::int32_t from, std::int32_t to) {
    std::string text;
    for (std::int32_t x = from; x <= to; ++x) {
        const std::uint32_t c = bmp.Pixel(x, y);
        text += c == kBlack ? '.' : c == kWhite ? 'W' : c == kRed ? 'R' : c == kYellow ? 'Y' : c == kBlue ? 'B'
              : c == kPurple ? 'P' : c == kUnit ? 'u' : c == (kUnit ^ kWhite) ? 'i' : '?';
    }
    return text;
}

std::string Rep(std::int32_t n, char c) { return std::string(static_cast<std::size_t>(n), c); }

using testing::ErrorText;

TEST(SequenceComposite, Colours) {
    EXPECT_EQ(kItemColour, kWhite);
    EXPECT_EQ(kMarkA1Colour, kRed);
    EXPECT_EQ(kMarkA2Colour, kYellow);
    EXPECT_EQ(kMarkB1Colour, kBlue);
    EXPECT_EQ(kMarkB2Colour, kPurple);
    EXPECT_EQ(kStandPointColour, kRed);
}

// The picture in its margin with the standing point, pixel for pixel.
TEST(SequenceComposite, PictureMarginAndStandingPoint) {
    Bitmap24 source = Filled(40, 60, kUnit);
    source.SetPixel(0, 0, 0x010203);
    Bitmap24 target = Filled(7, 7, kWhite);
    ComposeFrame(target, source, Weapon(0, 20, 55, {1, 2, 3, 4, 1}), 2.0);
    ASSERT_EQ(target.width(), 140);
    ASSERT_EQ(target.height(), 160);
    for (std::int32_t y = 0; y < 160; ++y) {
        for (std::int32_t x = 0; x < 140; ++x) {
            std::uint32_t want = kBlack;
            if (x >= 69 && x <= 71 && y >= 104 && y <= 106) {
                want = kRed;
            } else if (x >= 50 && x < 90 && y >= 50 && y < 110) {
                want = source.Pixel(x - 50, y - 50);
            }
            ASSERT_EQ(target.Pixel(x, y), want) << x << ", " << y;
        }
    }

    // An empty picture still gets its margin.
    ComposeFrame(target, Bitmap24(), Weapon(0, 0, 0, {}), 0);
    EXPECT_EQ(target.width(), 100);
    EXPECT_EQ(target.height(), 100);
}

TEST(SequenceComposite, ExtendedWeapon) {
    // Standing point (0, 0), a1 (0, 0) at (50, 50), a2 (10, 0) at (60, 50); the red square of
    // the standing point covers x 49 .. 51.
    struct Case {
        double factor;
        std::string row50;  // x 25 .. 62
    };
    const std::string aroundA1 = "RRR" + Rep(8, 'W') + "Y..";
    const std::vector<Case> cases{
        {2.0, Rep(5, '.') + Rep(19, 'W') + aroundA1},  // from x 30
        {1.0, Rep(15, '.') + Rep(9, 'W') + aroundA1},  // from x 40
        {0.0, Rep(24, '.') + aroundA1},
        {-1.0, Rep(24, '.') + aroundA1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        Bitmap24 target;
        ComposeFrame(target, Filled(20, 20, kBlack), Weapon(kWeaponFlag, 0, 0, {0, 0, 10, 0, 1}), c.factor);
        EXPECT_EQ(Row(target, 50, 25, 62), c.row50);
        EXPECT_EQ(Row(target, 49, 25, 62), Rep(24, '.') + "RRR" + Rep(11, '.'));
        EXPECT_EQ(Row(target, 51, 25, 62), Rep(24, '.') + "RRR" + Rep(11, '.'));
    }
    // Away from the standing point the red a1 mark shows where the unmoved a1 lies.
    Bitmap24 target;
    ComposeFrame(target, Filled(20, 20, kBlack), Weapon(kWeaponFlag, 5, 5, {-5, -5, 5, -5, 1}), 2.0);
    EXPECT_EQ(Row(target, 50, 20, 62), Rep(10, '.') + Rep(20, 'W') + "R" + Rep(9, 'W') + "Y..");
}

TEST(SequenceComposite, ExtensionRoundsHalvesToEven) {
    struct Case {
        std::int64_t p1, p2;
        double factor;
        std::int32_t want;
    };
    const std::vector<Case> cases{
        {11, 12, 0.5, 10},   // 10.5
        {10, 11, 0.5, 10},   // 9.5
        {13, 12, 0.5, 14},   // 13.5
        {-11, -12, 0.5, -10},  // -10.5
        {-10, -11, 0.5, -10},  // -9.5
        {10, 11, 0.25, 10},  // 9.75
        {10, 12, 0.2, 10},   // 9.6
        {50, 60, 2.0, 30},
        {50, 50, 1e9, 50},
        {0, 1, 2147483648.0, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtendWeaponEnd(c.p1, c.p2, c.factor), c.want) << c.p1 << " " << c.p2 << " " << c.factor;
    }
    for (const double factor : {2147483648.0, 1e300, 1.7e308}) {
        EXPECT_EQ(ErrorText([&] { ExtendWeaponEnd(-1, 0, factor); }), "Integer overflow") << factor;
    }
    EXPECT_EQ(ErrorText([&] { ExtendWeaponEnd(INT32_MAX, INT32_MAX - 1, 1.0); }), "Integer overflow");
}

// A weapon crossing the unit: under it the unit's colours are inverted, over it the line is
// white, and with drawAfter below 0 only the marks are drawn.
TEST(SequenceComposite, DrawAfter) {
    struct Case {
        std::int32_t drawAfter;
        const char* row60;  // x 40 .. 75
    };
    const std::vector<Case> cases{
        {0, "RWWWWWWWWWiiiiiiiiiiiiiiiiiiiiYuuuuu"},
        {1, "RWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYuuuuu"},
        {-1, "R.........uuuuuuuuuuuuuuuuuuuuYuuuuu"},
        {7, "RWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYuuuuu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawAfter);
        Bitmap24 target;
        // Standing point (0, 0) is at (50, 50); a1 at (40, 60), a2 at (70, 60).
        ComposeFrame(target, Filled(30, 30, kUnit), Weapon(kWeaponFlag, 0, 0, {-10, 10, 20, 10, c.drawAfter}), 0);
        EXPECT_EQ(Row(target, 60, 40, 75), c.row60);
    }
}

TEST(SequenceComposite, NothingWithoutTheFlags) {
    FrameAttachments at = Weapon(kRotateFlag, 0, 0, {-10, 10, 20, 10, 1});
    at.shield = {-10, 12, 20, 12, -10, 14, 20, 14, 1};
    Bitmap24 target;
    ComposeFrame(target, Filled(30, 30, kUnit), at, 2.0);
    EXPECT_EQ(Row(target, 60, 38, 52), Rep(12, '.') + "uuu");
    EXPECT_EQ(Row(target, 62, 38, 52), Rep(12, '.') + "uuu");
}

TEST(SequenceComposite, ShieldOutline) {
    FrameAttachments at{};
    at.seq = {kShieldFlag, 0, 0, 0, 0, 0, 0};
    at.shield = {-40, -40, -30, -40, -40, -30, -30, -30, 1};  // a1 a2 on top, b1 b2 below
    Bitmap24 target;
    ComposeFrame(target, Filled(20, 20, kBlack), at, 5.0);  // the shield is never extended
    Bitmap24 want(120, 120);
    FrameRect(want, 10, 10, 21, 21, kWhite);
    want.SetPixel(10, 10, kRed);
    want.SetPixel(20, 10, kYellow);
    want.SetPixel(10, 20, kBlue);
    want.SetPixel(20, 20, kPurple);
    FillRect(want, 49, 49, 52, 52, kRed);
    for (std::int32_t y = 0; y < 120; ++y) {
        SCOPED_TRACE(y);
        ASSERT_EQ(Row(target, y, 0, 119), Row(want, y, 0, 119));
    }
}

// Both kinds, each step overlapping the ones before it:
// weapon (under), shield (under), unit, weapon (over), weapon marks, shield (over), shield
// marks, standing point.
TEST(SequenceComposite, DrawingOrder) {
    struct Case {
        const char* what;
        std::int32_t weaponAfter, shieldAfter;
        std::string row52;  // x 44 .. 70
        std::string row70;  // x 44 .. 70
    };
    // The unit covers x and y 50 .. 79. The weapon runs along row 52 from a1 (44, 52) to a2
    // (64, 52); the shield's top side a1 - a2 from (48, 52) to (66, 52), the side from a2 down to
    // b2 (66, 70), the bottom back to b1 (48, 70) and up to a1. So the shield's top covers the
    // weapon's yellow mark when drawn over, and its red a1 mark lies on the weapon's line.
    const std::vector<Case> cases{
        {"both over", 1, 1, "RWWWR" + Rep(17, 'W') + "Yuuuu", "....B" + Rep(17, 'W') + "Puuuu"},
        {"weapon over, shield under", 1, 0, "RWWWRW" + Rep(14, 'W') + "YiYuuuu", "....BW" + Rep(16, 'i') + "Puuuu"},
        {"weapon under, shield over", 0, 1, "RWWWR" + Rep(17, 'W') + "Yuuuu", "....B" + Rep(17, 'W') + "Puuuu"},
        {"both under", 0, 0, "RWWWRW" + Rep(14, 'i') + "YiYuuuu", "....BW" + Rep(16, 'i') + "Puuuu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameAttachments at{};
        at.seq = {kWeaponFlag | kShieldFlag, 0, 0, 0, 0, 0, 0};
        at.weapon = {-6, 2, 14, 2, c.weaponAfter};
        at.shield = {-2, 2, 16, 2, -2, 20, 16, 20, c.shieldAfter};
        Bitmap24 target;
        ComposeFrame(target, Filled(30, 30, kUnit), at, 0);
        EXPECT_EQ(Row(target, 52, 44, 70), c.row52);
        EXPECT_EQ(Row(target, 70, 44, 70), c.row70);
    }

    // The standing point comes last, over the weapon's a1 mark at (51, 50), the shield's a1 mark
    // at (50, 51) and its line from b1 (53, 51).
    FrameAttachments at{};
    at.seq = {kWeaponFlag | kShieldFlag, 0, 0, 0, 0, 0, 0};
    at.weapon = {1, 0, 3, 0, 1};
    at.shield = {0, 1, 0, 3, 3, 1, 3, 3, 1};
    Bitmap24 target;
    ComposeFrame(target, Filled(30, 30, kBlack), at, 0);
    EXPECT_EQ(Row(target, 50, 49, 54), "RRRWY.");
    EXPECT_EQ(Row(target, 51, 49, 54), "RRRWB.");
}

// Points far outside are clipped; points beyond 32 bits give "Integer overflow" before anything
// is drawn.
TEST(SequenceComposite, FarPoints) {
    Bitmap24 target;
    ComposeFrame(target, Filled(10, 10, kBlack), Weapon(kWeaponFlag, 0, 0, {-2000000000, 10, 1, 10, 1}), 0);
    EXPECT_EQ(Row(target, 60, 0, 53), Rep(51, 'W') + "Y..");

    // A huge factor sends a1 far off while the line still fits.
    ComposeFrame(target, Filled(10, 10, kBlack), Weapon(kWeaponFlag, 0, 0, {0, 10, 1, 10, 1}), 1e9);
    EXPECT_EQ(Row(target, 60, 0, 53), Rep(50, 'W') + "RY..");

    // Marks alone never overflow, nor does the standing point.
    ComposeFrame(target, Filled(10, 10, kBlack), Weapon(kWeaponFlag, INT32_MAX, INT32_MIN, {INT32_MAX, 0, 0, 0, -1}),
                 1e300);
    EXPECT_EQ(target.width(), 110);
    for (std::int32_t y = 0; y < 110; ++y) EXPECT_EQ(Row(target, y, 0, 109), Rep(110, '.')) << y;

    struct Case {
        const char* what;
        FrameAttachments at;
        double factor;
    };
    FrameAttachments farShield{};
    farShield.seq = {kShieldFlag, 100, 0, 0, 0, 0, 0};
    farShield.shield = {0, 0, 0, 0, INT32_MAX, 0, 0, 0, 1};
    const std::vector<Case> cases{
        {"a1 beyond 32 bits", Weapon(kWeaponFlag, 100, 0, {INT32_MAX, 0, 0, 0, 1}), 0},
        {"a2 beyond 32 bits", Weapon(kWeaponFlag, 0, -100, {0, 0, 0, INT32_MIN, 0}), 0},
        {"a factor too large", Weapon(kWeaponFlag, 0, 0, {0, 0, 1, 1, 1}), 1e300},
        {"a shield corner beyond 32 bits", farShield, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap24 kept = Filled(3, 2, kBlue);
        EXPECT_EQ(ErrorText([&] { ComposeFrame(kept, Filled(10, 10, kBlack), c.at, c.factor); }), "Integer overflow");
        EXPECT_EQ(kept.width(), 3);
        EXPECT_EQ(Row(kept, 1, 0, 2), "BBB");
    }
}

TEST(SequenceComposite, ItemsAndMarksAlone) {
    FrameAttachments at = Weapon(0, 0, 0, {0, 0, 3, 0, -1});
    at.shield = {0, 1, 3, 1, 0, 2, 3, 2, -1};
    Bitmap24 target(60, 60);
    // Alone they draw regardless of flags and drawAfter.
    DrawAttachmentItem(target, at, AttachmentKind::Weapon, 0);
    DrawAttachmentItem(target, at, AttachmentKind::None, 0);
    EXPECT_EQ(Row(target, 50, 49, 54), ".WWW..");
    DrawAttachmentMarks(target, at, AttachmentKind::Weapon);
    EXPECT_EQ(Row(target, 50, 49, 54), ".RWWY.");
    DrawAttachmentMarks(target, at, AttachmentKind::Shield);
    DrawAttachmentMarks(target, at, AttachmentKind::None);
    EXPECT_EQ(Row(target, 51, 49, 54), ".R..Y.");
    EXPECT_EQ(Row(target, 52, 49, 54), ".B..P.");

    // Later marks cover earlier ones at the same pixel.
    at.shield = {1, 1, 1, 1, 1, 1, 1, 1, 0};
    DrawAttachmentMarks(target, at, AttachmentKind::Shield);
    EXPECT_EQ(target.Pixel(51, 51), kPurple);
}

TEST(SequenceComposite, AttachmentsOfAFrame) {
    SequenceSet set;
    AttachmentTables tables;
    set.sequences[7] = {kWeaponFlag, 3, 4, 5, 6, 7, 8};
    tables.weapons[7][11] = {1, 2, 3, 4, 1};
    tables.shields[7][11] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    const FrameAttachments at = AttachmentsOf(set, tables, 7, 11);
    EXPECT_EQ(at.seq, set.sequences[7]);
    EXPECT_EQ(at.weapon, tables.weapons[7][11]);
    EXPECT_EQ(at.shield, tables.shields[7][11]);
    EXPECT_THROW(AttachmentsOf(set, tables, 60, 0), std::out_of_range);
    EXPECT_THROW(AttachmentsOf(set, tables, 0, 12), std::out_of_range);
    EXPECT_THROW(AttachmentsOf(set, tables, -1, 0), std::out_of_range);
}

TEST(SequenceComposite, ReadoutOverTheComposite) {
    const SequenceRect seq{0, 20, 55, 0, 0, 40, 60};
    const SequenceRect far{0, INT32_MIN, INT32_MAX, 0, 0, 1, 1};
    struct Case {
        std::int32_t x, y;
        const SequenceRect* seq;
        std::int32_t sheetWidth;
        const char* want;
    };
    const std::vector<Case> cases{
        {70, 105, &seq, 100, "X: 0, Y: 0{RX: 20, RY: 55}"},
        {0, 0, &seq, 100, "X: -70, Y: -105{RX: -50, RY: -50}"},
        {70, 105, nullptr, 100, "{RX: 20, RY: 55}"},
        {INT32_MAX, INT32_MIN, &far, 100, "X: 4294967245, Y: -4294967345{RX: 2147483597, RY: -2147483698}"},
        // On a sheet whose files halve the points, the point a click keeps: two pixels a step.
        {71, 104, &seq, 511, "X: 1, Y: -1{RX: 21, RY: 54}"},
        {71, 104, &seq, 512, "X: 0, Y: -2{RX: 21, RY: 54}"},
        {72, 107, &seq, 512, "X: 2, Y: 2{RX: 22, RY: 57}"},
        {INT32_MAX, INT32_MIN, &far, 512, "X: 4294967244, Y: -4294967346{RX: 2147483597, RY: -2147483698}"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompositeReadoutText(c.x, c.y, c.seq, c.sheetWidth), c.want);
}

}  // namespace
}  // namespace zra
