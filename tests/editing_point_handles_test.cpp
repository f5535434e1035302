// Handles of the weapon and shield points on the zoomed composite: which one the mouse takes,
// the picture pixel a mouse point stands for, the handles and the neighbouring frames drawn.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/point_handles.h"
#include "sequence/attachments.h"
#include "support/error_text.h"

namespace zra {
namespace {

using testing::ErrorText;

// Standing at (20, 30): a point (x, y) lies on composite pixel (70 + x, 80 + y).
FrameAttachments WeaponAndShield() {
    FrameAttachments at;
    at.seq = {kWeaponFlag | kShieldFlag, 20, 30, 0, 0, 40, 40};
    at.weapon = {0, 0, 10, 0, 1};                  // pixels (70, 80) and (80, 80)
    at.shield = {-10, -10, 10, -10, -10, 10, 10, 10, 1};  // a square about the standing point
    return at;
}

ViewState Zoomed(std::int32_t zoom, std::int32_t scrollX, std::int32_t scrollY) {
    ViewState v;
    v.zoomFactor = zoom;
    v.scrollX = scrollX;
    v.scrollY = scrollY;
    v.viewWidth = v.viewHeight = 140;
    v.visibleCols = v.visibleRows = 140;
    return v;
}

constexpr Handle kWeaponA1{AttachmentKind::Weapon, PointName::A1};
constexpr Handle kWeaponA2{AttachmentKind::Weapon, PointName::A2};
constexpr Handle kShieldA1{AttachmentKind::Shield, PointName::A1};
constexpr Handle kShieldB2{AttachmentKind::Shield, PointName::B2};

TEST(HandleHit, TheHandleUnderTheMouseAtEveryZoomAndScroll) {
    struct Case {
        std::int32_t zoom, scrollX, scrollY;
        std::int32_t mouseX, mouseY;
        std::optional<Handle> expected;
    };
    // Weapon a2 lies on pixel (80, 80); its centre on the view is ((80 - scroll) * zoom + zoom / 2).
    const Case cases[] = {
        {1, 0, 0, 80, 80, kWeaponA2},
        {1, 0, 0, 80 + 6, 80, kWeaponA2},        // at the edge of the reach
        {1, 0, 0, 80 + 7, 80, std::nullopt},     // just beyond it
        {1, 0, 0, 85, 85, std::nullopt},         // within the square but not the circle
        {4, 0, 0, 322, 322, kWeaponA2},
        {4, 60, 70, 82, 42, kWeaponA2},          // (80 - 60) * 4 + 2, (80 - 70) * 4 + 2
        {16, 75, 75, 88, 88, kWeaponA2},         // (80 - 75) * 16 + 8
        {16, 75, 75, 88 + 8, 88, kWeaponA2},     // half a pixel away still takes it at this zoom
        {16, 75, 75, 88 + 9, 88, std::nullopt},
        {8, 60, 70, 4, 4, kShieldA1},            // shield a1 on pixel (60, 70), scrolled to the corner
        {8, 0, 0, 84 * 8, 84 * 8, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " scroll " << c.scrollX << "," << c.scrollY
                                          << " mouse " << c.mouseX << "," << c.mouseY);
        EXPECT_EQ(HandleAt(Zoomed(c.zoom, c.scrollX, c.scrollY), WeaponAndShield(), c.mouseX, c.mouseY), c.expected);
    }
}

TEST(HandleHit, OfOverlappingHandlesTheNearestThenTheTopmost) {
    FrameAttachments at = WeaponAndShield();
    at.shield.b2x = 1;  // shield b2 on pixel (71, 80), beside weapon a1 on (70, 80)
    at.shield.b2y = 0;
    const ViewState v = Zoomed(4, 0, 0);
    // Centres: weapon a1 at (282, 322), shield b2 at (286, 322).
    EXPECT_EQ(HandleAt(v, at, 281, 322), kWeaponA1);
    EXPECT_EQ(HandleAt(v, at, 287, 322), kShieldB2);
    EXPECT_EQ(HandleAt(v, at, 284, 322), kShieldB2);  // as near to both: the one drawn last
    at.shield.b2x = 0;  // on the very same pixel
    EXPECT_EQ(HandleAt(v, at, 282, 322), kShieldB2);
}

TEST(HandleHit, OnlyTheItemsTheSequenceHas) {
    FrameAttachments at = WeaponAndShield();
    at.seq.flags = kWeaponFlag;
    EXPECT_EQ(FrameHandles(at), (std::vector<Handle>{kWeaponA1, kWeaponA2}));
    EXPECT_EQ(HandleAt(Zoomed(1, 0, 0), at, 60, 70), std::nullopt);  // shield a1's pixel
    at.seq.flags = kShieldFlag;
    EXPECT_EQ(FrameHandles(at), PlacementOrder(AttachmentKind::Shield));
    EXPECT_EQ(HandleAt(Zoomed(1, 0, 0), at, 80, 80), std::nullopt);  // weapon a2's pixel
    at.seq.flags = 0;
    EXPECT_TRUE(FrameHandles(at).empty());
}

TEST(HandleHit, PointsFarOutsideTheViewNeverOverflow) {
    FrameAttachments at = WeaponAndShield();
    at.seq.standX = std::numeric_limits<std::int32_t>::max();
    at.weapon.a1x = std::numeric_limits<std::int32_t>::max();
    at.weapon.a2x = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(HandleAt(Zoomed(kMaxZoom, 0, 0), at, 10, 10), std::nullopt);
    Bitmap24 view(100, 100);
    DrawHandles(view, Zoomed(kMaxZoom, 0, 0), at, kWeaponA1);
}

TEST(MouseToPoint, PixelRoundedDownThenRecordOffset) {
    struct Case {
        std::int32_t zoom, scrollX, scrollY, mouseX, mouseY;
        FramePoint pixel;
        PointOffset offset;  // standing at (20, 30)
    };
    const Case cases[] = {
        {1, 0, 0, 70, 80, {70, 80}, {0, 0}},
        {4, 0, 0, 283, 323, {70, 80}, {0, 0}},
        {4, 0, 0, 284, 320, {71, 80}, {1, 0}},
        {4, 10, 20, 0, 0, {10, 20}, {-60, -60}},
        {8, 10, 20, -1, -8, {9, 19}, {-61, -61}},  // left of and above the view while dragging
        {8, 10, 20, -9, -9, {8, 18}, {-62, -62}},
    };
    const SequenceRect seq{0, 20, 30, 0, 0, 40, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " mouse " << c.mouseX << "," << c.mouseY);
        const FramePoint pixel = MouseToFrame(Zoomed(c.zoom, c.scrollX, c.scrollY), c.mouseX, c.mouseY);
        EXPECT_EQ(pixel, c.pixel);
        EXPECT_EQ(OffsetOfPixel(seq, pixel), c.offset);
    }
    SequenceRect far = seq;
    far.standX = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(ErrorText([&] { OffsetOfPixel(far, {100, 0}); }), "Integer overflow");
}

TEST(MouseToPoint, RecordsAreFullScaleAndTheFileHalvesThem) {
    // A point placed with the mouse is stored as typed; a sheet 512 or more pixels wide halves it
    // only in its file, as it does typed numbers.
    SequenceSet set;
    set.sequences[0] = {kWeaponFlag, 20, 30, 0, 0, 40, 40};
    set.sequenceCount = 1;
    set.actionTable[0] = {1, 0, 0, 0};
    set.actionCount = 1;
    set.actionNames = {"walk"};
    AttachmentTables placed{};
    FrameAttachments at = AttachmentsOf(set, placed, 0, 0);
    SetPoint(at, kWeaponA1, OffsetOfPixel(set.sequences[0], MouseToFrame(Zoomed(4, 0, 0), 4 * 75, 4 * 71)));
    SetPoint(at, kWeaponA2, OffsetOfPixel(set.sequences[0], MouseToFrame(Zoomed(4, 0, 0), 4 * 63, 4 * 90)));
    at.weapon.drawAfter = 1;
    placed.weapons[0][0] = at.weapon;
    AttachmentTables typed{};
    typed.weapons[0][0] = {5, -9, -7, 10, 1};
    EXPECT_EQ(placed.weapons[0][0], typed.weapons[0][0]);
    for (const std::int32_t width : {64, 512}) {
        EXPECT_EQ(FormatAttachmentText(set, placed, 0, AttachmentKind::Weapon, width),
                  FormatAttachmentText(set, typed, 0, AttachmentKind::Weapon, width));
    }
    EXPECT_EQ(FormatAttachmentText(set, placed, 0, AttachmentKind::Weapon, 512).substr(0, 10), "2 -4 -3 5 ");
}

TEST(DrawnHandles, DiscsForTheWeaponSquaresForTheShieldTheSelectedRinged) {
    FrameAttachments at = WeaponAndShield();
    const ViewState v = Zoomed(2, 0, 0);
    Bitmap24 view(300, 300);
    DrawHandles(view, v, at, kShieldA1);
    // Weapon a2 centred on (161, 161): yellow inside, black on its rim, nothing in the corner of
    // its square.
    EXPECT_EQ(view.Pixel(161, 161), kMarkA2Colour);
    EXPECT_EQ(view.Pixel(161 + kHandleRadius, 161), kHandleOutline);
    EXPECT_EQ(view.Pixel(161 + kHandleRadius, 161 + kHandleRadius), 0u);
    // Shield a1 centred on (121, 141), selected: red inside, black rim, a white ring outside;
    // square, so its corners are drawn.
    EXPECT_EQ(view.Pixel(121, 141), kMarkA1Colour);
    EXPECT_EQ(view.Pixel(121 + kHandleRadius - 1, 141 + kHandleRadius - 1), kMarkA1Colour);
    EXPECT_EQ(view.Pixel(121 + kHandleRadius, 141 - kHandleRadius), kHandleOutline);
    EXPECT_EQ(view.Pixel(121 + kHandleRadius + 2, 141 + kHandleRadius + 2), kSelectedHandleRing);
    // Shield b1 and b2, not selected: no ring.
    EXPECT_EQ(view.Pixel(121 + kHandleRadius + 1, 181), 0u);
    EXPECT_EQ(view.Pixel(121, 181), kMarkB1Colour);
    EXPECT_EQ(view.Pixel(161, 181), kMarkB2Colour);
}

TEST(DrawnNeighbours, DimmedUnderTheFramesOwnItems) {
    FrameAttachments shown = WeaponAndShield();
    shown.seq.flags = kWeaponFlag;
    FrameAttachments previous = shown;
    previous.weapon = {0, 5, 10, 5, 1};  // row 85
    FrameAttachments next = shown;
    next.weapon = {0, 0, 0, 10, 1};  // a column down from the standing point
    Bitmap24 composite(140, 140);
    composite.SetPixel(75, 85, kItemColour);   // the frame's own item crosses the previous one here
    composite.SetPixel(70, 85, kStandPointColour);
    composite.SetPixel(73, 85, 0x123456);      // a picture pixel is drawn over
    DrawNeighbours(composite, previous, next, 0);
    EXPECT_EQ(composite.Pixel(71, 85), kPreviousFrameColour);
    EXPECT_EQ(composite.Pixel(73, 85), kPreviousFrameColour);
    EXPECT_EQ(composite.Pixel(75, 85), kItemColour);
    EXPECT_EQ(composite.Pixel(70, 85), kStandPointColour);  // next's column would cross here too
    EXPECT_EQ(composite.Pixel(70, 82), kNextFrameColour);
    EXPECT_EQ(composite.Pixel(70, 81), kNextFrameColour);
    EXPECT_EQ(composite.Pixel(80, 85), 0u);  // lines leave out their end point

    // Without kWeaponFlag there is nothing to show; a line that cannot be placed leaves all as it was.
    Bitmap24 empty(140, 140);
    previous.seq.flags = next.seq.flags = 0;
    DrawNeighbours(empty, previous, next, 0);
    for (std::int32_t y = 0; y < 140; ++y) {
        for (std::int32_t x = 0; x < 140; ++x) ASSERT_EQ(empty.Pixel(x, y), 0u);
    }
    next.seq.flags = kWeaponFlag;
    previous.seq.flags = kWeaponFlag;
    next.weapon.a2x = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(ErrorText([&] { DrawNeighbours(empty, previous, next, 0); }), "Integer overflow");
    EXPECT_EQ(empty.Pixel(71, 85), 0u);
}

}  // namespace
}  // namespace zra
