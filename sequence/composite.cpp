/*
 * Builds the composite preview of one frame. Attachment points are placed from the sequence's
 * standing point plus the margin in 64-bit arithmetic, then turned into lines: one for the weapon
 * and four for the shield outline. ComposeFrame works out every line through LinesOf before it
 * touches target, so a line end outside 32 bits throws while target is still as it was. It then
 * draws the items that go under the picture, combines the picture in by exclusive-or, draws the
 * items that go over it with their marks, and ends with the standing-point square. Marks and the
 * square clamp their coordinates instead of throwing. CompositeReadoutText maps a composite pixel
 * back to offsets from the picture's corner and from the standing point.
 */
#include "sequence/composite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "image/canvas.h"
#include "platform/checked.h"
#include "platform/error.h"
#include "platform/format.h"
#include "sequence/rect_file.h"

namespace zra {

namespace {

// A composite position held in 64 bits, so that adding 32-bit offsets and the margin cannot wrap
// before the result is checked or clamped.
struct Point64 {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// For example, standX 10 and x -3 give 10 + 50 - 3 = 57.
Point64 Place(const SequenceRect& seq, std::int32_t x, std::int32_t y) {
    return {std::int64_t{seq.standX} + kCompositeMargin + x, std::int64_t{seq.standY} + kCompositeMargin + y};
}

// Narrowing for line ends, where a value outside 32 bits is an error and must not be clamped into
// a different line.
std::int32_t Fit32(std::int64_t v) { return CheckedCast<std::int32_t>(v); }

// Saturating narrowing for single pixels and the square, where only the position relative to the
// bitmap matters.
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

void Mark(Bitmap24& target, Point64 p, std::uint32_t colour) {
    // A point beyond 32 bits lies outside any bitmap; clamping keeps it outside.
    SetPixel(target, Clamp32(p.x), Clamp32(p.y), colour);
}

// The shield's outline a1, a2, b2, b1 as four lines, each starting where the last ended.
std::array<CompositeLine, 4> ShieldOutline(const FrameAttachments& at) {
    const ShieldPoints& s = at.shield;
    // The corners go in outline order a1, a2, b2, b1, so the outline runs a1 to a2, then b2, then
    // b1, then back to a1.
    const std::array<Point64, 4> corners{Place(at.seq, s.a1x, s.a1y), Place(at.seq, s.a2x, s.a2y),
                                         Place(at.seq, s.b2x, s.b2y), Place(at.seq, s.b1x, s.b1y)};
    std::array<CompositeLine, 4> lines;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point64 from = corners[i];
        // The modulo makes the fourth line run from b1 back to corners[0], which closes the
        // outline.
        const Point64 to = corners[(i + 1) % corners.size()];
        lines[i] = {Fit32(from.x), Fit32(from.y), Fit32(to.x), Fit32(to.y)};
    }
    return lines;
}

void Draw(Bitmap24& target, const CompositeLine& line, std::uint32_t colour = kItemColour) {
    DrawLine(target, line.x0, line.y0, line.x1, line.y1, colour);
}

// The lines of one item, worked out before anything is drawn.
struct ItemLines {
    std::array<CompositeLine, 4> lines{};
    // How many entries of lines are valid: 1 for the weapon, 4 for the shield and 0 for any other
    // kind, which DrawItem then draws as nothing.
    std::size_t count = 0;
};

// factor reaches only WeaponLine. Every Fit32 or ExtendWeaponEnd call happens here, so any
// overflow is thrown by this function.
ItemLines LinesOf(const FrameAttachments& at, AttachmentKind kind, double factor) {
    ItemLines item;
    if (kind == AttachmentKind::Weapon) {
        item.lines[0] = WeaponLine(at, factor);
        item.count = 1;
    } else if (kind == AttachmentKind::Shield) {
        item.lines = ShieldOutline(at);
        item.count = 4;
    }
    return item;
}

void DrawItem(Bitmap24& target, const ItemLines& item, std::uint32_t colour = kItemColour) {
    for (std::size_t i = 0; i < item.count; ++i) Draw(target, item.lines[i], colour);
}

}  // namespace

FrameAttachments AttachmentsOf(const SequenceSet& set, const AttachmentTables& tables, std::int32_t seq,
                               std::int32_t frame) {
    // A negative index becomes a huge size_t, so .at throws out_of_range for it as well.
    const std::size_t s = static_cast<std::size_t>(seq);
    const std::size_t f = static_cast<std::size_t>(frame);
    return {set.sequences.at(s), tables.weapons.at(s).at(f), tables.shields.at(s).at(f)};
}

std::int32_t ExtendWeaponEnd(std::int64_t p1, std::int64_t p2, double factor) {
    // For example, factor 0.5, p1 100 and p2 120 give 1.5 * 100 - 0.5 * 120 = 90, which moves the
    // start 10 further away from p2.
    const double v = (factor + 1.0) * static_cast<double>(p1) - factor * static_cast<double>(p2);
    // Halves to the even neighbour, spelled out rather than left to the floating-point mode.
    double r = std::floor(v);
    const double fraction = v - r;
    // For example, 2.5 floors to 2, which is even, so it stays 2. 3.5 floors to odd 3 and becomes
    // 4. -2.5 floors to -3, and fmod gives -1, so it becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // The negated test is false for NaN as well as for out-of-range values and infinities, so all
    // of these throw.
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())) {
        throw IntegerOverflow();
    }
    return static_cast<std::int32_t>(r);
}

CompositeLine WeaponLine(const FrameAttachments& at, double factor) {
    const WeaponPoints& w = at.weapon;
    const Point64 a1 = Place(at.seq, w.a1x, w.a1y);
    const Point64 a2 = Place(at.seq, w.a2x, w.a2y);
    // The a2 end is never moved; only the start depends on factor.
    CompositeLine line{0, 0, Fit32(a2.x), Fit32(a2.y)};
    // A zero, negative or NaN factor fails this test and keeps a1 unchanged.
    if (factor > 0) {
        line.x0 = ExtendWeaponEnd(a1.x, a2.x, factor);
        line.y0 = ExtendWeaponEnd(a1.y, a2.y, factor);
    } else {
        line.x0 = Fit32(a1.x);
        line.y0 = Fit32(a1.y);
    }
    return line;
}

void DrawAttachmentItem(Bitmap24& target, const FrameAttachments& at, AttachmentKind kind, double factor,
                        std::uint32_t colour) {
    // The lines are computed in full before the first one is drawn.
    DrawItem(target, LinesOf(at, kind, factor), colour);
}

// Marks go through Mark, which clamps, so this function does not throw on large coordinates.
void DrawAttachmentMarks(Bitmap24& target, const FrameAttachments& at, AttachmentKind kind) {
    if (kind == AttachmentKind::Weapon) {
        const WeaponPoints& w = at.weapon;
        Mark(target, Place(at.seq, w.a1x, w.a1y), kMarkA1Colour);
        Mark(target, Place(at.seq, w.a2x, w.a2y), kMarkA2Colour);
    } else if (kind == AttachmentKind::Shield) {
        const ShieldPoints& s = at.shield;
        Mark(target, Place(at.seq, s.a1x, s.a1y), kMarkA1Colour);
        Mark(target, Place(at.seq, s.a2x, s.a2y), kMarkA2Colour);
        Mark(target, Place(at.seq, s.b1x, s.b1y), kMarkB1Colour);
        Mark(target, Place(at.seq, s.b2x, s.b2y), kMarkB2Colour);
    }
}

void ComposeFrame(Bitmap24& target, const Bitmap24& source, const FrameAttachments& at, double extendFactor) {
    const bool weapon = (at.seq.flags & kWeaponFlag) != 0;
    const bool shield = (at.seq.flags & kShieldFlag) != 0;
    // Lines that will be drawn are worked out first, so an overflow leaves target as it was.
    std::optional<ItemLines> weaponLines;
    std::optional<ItemLines> shieldLines;
    // A negative drawAfter computes no lines, which leaves the item out. The shield ignores the
    // factor, so 0 is passed.
    if (weapon && at.weapon.drawAfter >= 0) weaponLines = LinesOf(at, AttachmentKind::Weapon, extendFactor);
    if (shield && at.shield.drawAfter >= 0) shieldLines = LinesOf(at, AttachmentKind::Shield, 0);

    // The resize comes after the lines, so an overflow above leaves target at its old size and
    // contents. CheckedAdd guards width + 100.
    target.SetSize(CheckedAdd(source.width(), 2 * kCompositeMargin), CheckedAdd(source.height(), 2 * kCompositeMargin));

    // Items with drawAfter 0 are drawn before the exclusive-or copy, so the picture is combined
    // over them.
    if (weaponLines && at.weapon.drawAfter == 0) DrawItem(target, *weaponLines);
    if (shieldLines && at.shield.drawAfter == 0) DrawItem(target, *shieldLines);

    XorCopy(source, target, kCompositeMargin, kCompositeMargin);

    // Marks depend only on the flag, so they are drawn even when a negative drawAfter left the
    // item out.
    if (weapon) {
        if (weaponLines && at.weapon.drawAfter > 0) DrawItem(target, *weaponLines);
        DrawAttachmentMarks(target, at, AttachmentKind::Weapon);
    }
    if (shield) {
        if (shieldLines && at.shield.drawAfter > 0) DrawItem(target, *shieldLines);
        DrawAttachmentMarks(target, at, AttachmentKind::Shield);
    }

    const std::int64_t cx = std::int64_t{at.seq.standX} + kCompositeMargin;
    const std::int64_t cy = std::int64_t{at.seq.standY} + kCompositeMargin;
    // For example, standX 10 gives cx 60 and a fill from 59 up to 62, which is columns 59 to 61
    // when FillRect excludes the far edge.
    FillRect(target, Clamp32(cx - 1), Clamp32(cy - 1), Clamp32(cx + 2), Clamp32(cy + 2), kStandPointColour);
}

std::string CompositeReadoutText(std::int32_t x, std::int32_t y, const SequenceRect* seq, std::int32_t sheetWidth) {
    // For example, a pixel at x 70 is picture column 20.
    const std::int64_t rx = std::int64_t{x} - kCompositeMargin;
    const std::int64_t ry = std::int64_t{y} - kCompositeMargin;
    const std::string relative = StrPrintf("{RX: %lld, RY: %lld}", static_cast<long long>(rx), static_cast<long long>(ry));
    if (!seq) return relative;
    // At half scale the low bit is cleared, which floors: -3 becomes -4 and 5 becomes 4, matching
    // FloorToKept.
    const auto kept = [&](std::int64_t v) { return IsHalfScale(sheetWidth) ? (v & ~std::int64_t{1}) : v; };
    return StrPrintf("X: %lld, Y: %lld", static_cast<long long>(kept(rx - seq->standX)),
                     static_cast<long long>(kept(ry - seq->standY))) +
           relative;
}

}  // namespace zra
