/*
 * Turns the weapon and shield points of a frame's records into handles on the zoomed view. Field
 * resolves a handle to its record's x and y members, which PointOf and SetPoint share.
 * HandleCentre goes from a stored offset to a paint box point through the standing point, margin,
 * scroll and zoom, and HandleAt searches those centres. DrawNeighbours draws the adjacent frames'
 * items into a scratch bitmap and copies them onto the composite except over protected colours.
 */
#include "editing/point_handles.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/checked.h"

namespace zra {

namespace {

// The x or y field of handle h's point; const or not as at is.
template <typename Attachments>
auto Field(Attachments& at, Handle h, bool y) -> decltype(&at.weapon.a1x) {
    // A weapon has only a1 and a2. B1 or B2 on a weapon handle, or kind None, gives nullptr, which
    // PointOf turns into a zero offset and SetPoint ignores.
    if (h.kind == AttachmentKind::Weapon) {
        auto& w = at.weapon;
        if (h.point == PointName::A1) return y ? &w.a1y : &w.a1x;
        if (h.point == PointName::A2) return y ? &w.a2y : &w.a2x;
        return nullptr;
    }
    if (h.kind == AttachmentKind::Shield) {
        auto& s = at.shield;
        switch (h.point) {
            case PointName::A1: return y ? &s.a1y : &s.a1x;
            case PointName::A2: return y ? &s.a2y : &s.a2x;
            case PointName::B1: return y ? &s.b1y : &s.b1x;
            case PointName::B2: return y ? &s.b2y : &s.b2x;
        }
    }
    return nullptr;
}

std::uint32_t MarkColour(PointName point) {
    switch (point) {
        case PointName::A1: return kMarkA1Colour;
        case PointName::A2: return kMarkA2Colour;
        case PointName::B1: return kMarkB1Colour;
        case PointName::B2: return kMarkB2Colour;
    }
    // Reached only by a value outside the enumerators.
    return kMarkA1Colour;
}

// A zoom below 1 counts as 1, so centres and the hit radius never collapse or change sign.
std::int32_t ZoomOf(const ViewState& view) { return std::max(view.zoomFactor, 1); }

// A disc (round) or a square of the given radius about (cx, cy).
void FillShape(Bitmap24& bmp, std::int32_t cx, std::int32_t cy, std::int32_t radius, bool round, std::uint32_t colour) {
    for (std::int32_t dy = -radius; dy <= radius; ++dy) {
        for (std::int32_t dx = -radius; dx <= radius; ++dx) {
            // Round keeps only pixels within the radius's circle. With radius 4, (3,3) is dropped
            // since 18 > 16, but (4,0) is kept.
            if (round && dx * dx + dy * dy > radius * radius) continue;
            bmp.SetPixel(cx + dx, cy + dy, colour);
        }
    }
}

bool Protected(std::uint32_t colour) {
    constexpr std::array<std::uint32_t, 6> kKept{kItemColour,   kMarkA1Colour, kMarkA2Colour,
                                                kMarkB1Colour, kMarkB2Colour, kStandPointColour};
    // The top byte is masked off so only the 24 colour bits decide.
    return std::find(kKept.begin(), kKept.end(), colour & 0xFFFFFF) != kKept.end();
}

void DrawItems(Bitmap24& target, const FrameAttachments& at, double factor, std::uint32_t colour) {
    if (at.seq.flags & kWeaponFlag) DrawAttachmentItem(target, at, AttachmentKind::Weapon, factor, colour);
    // The shield gets factor 0, not the caller's factor; only the weapon is drawn with
    // extendFactor.
    if (at.seq.flags & kShieldFlag) DrawAttachmentItem(target, at, AttachmentKind::Shield, 0, colour);
}

}  // namespace

std::vector<Handle> FrameHandles(const FrameAttachments& at) {
    std::vector<Handle> handles;
    // Assigned first so the weapon's handles precede the shield's.
    if (at.seq.flags & kWeaponFlag) handles = PlacementOrder(AttachmentKind::Weapon);
    if (at.seq.flags & kShieldFlag) {
        const std::vector<Handle> shield = PlacementOrder(AttachmentKind::Shield);
        handles.insert(handles.end(), shield.begin(), shield.end());
    }
    return handles;
}

std::vector<Handle> PlacementOrder(AttachmentKind kind) {
    using enum PointName;
    if (kind == AttachmentKind::Weapon) return {{kind, A1}, {kind, A2}};
    if (kind == AttachmentKind::Shield) return {{kind, A1}, {kind, A2}, {kind, B2}, {kind, B1}};
    return {};
}

PointOffset PointOf(const FrameAttachments& at, Handle h) {
    const std::int32_t* x = Field(at, h, false);
    const std::int32_t* y = Field(at, h, true);
    if (!x || !y) return {};
    return {*x, *y};
}

void SetPoint(FrameAttachments& at, Handle h, PointOffset p) {
    std::int32_t* x = Field(at, h, false);
    std::int32_t* y = Field(at, h, true);
    if (!x || !y) return;
    *x = p.x;
    *y = p.y;
}

PointOffset OffsetOfPixel(const SequenceRect& seq, FramePoint pixel) {
    // Inverse of HandleCentre's offset-to-pixel step, computed in 64 bits. With standX 100, pixel
    // 100 + kCompositeMargin + 7 gives x offset 7.
    return {CheckedCast<std::int32_t>(std::int64_t{pixel.x} - kCompositeMargin - seq.standX),
            CheckedCast<std::int32_t>(std::int64_t{pixel.y} - kCompositeMargin - seq.standY)};
}

ViewPoint HandleCentre(const ViewState& view, const FrameAttachments& at, Handle h) {
    const std::int64_t z = ZoomOf(view);
    const PointOffset p = PointOf(at, h);
    const std::int64_t px = std::int64_t{at.seq.standX} + kCompositeMargin + p.x;
    const std::int64_t py = std::int64_t{at.seq.standY} + kCompositeMargin + p.y;
    // Each picture pixel covers z paint box pixels, and z/2 centres the point in its block. At
    // zoom 4, pixel 10 and scroll 8: (10-8)*4+2 = 10.
    return {(px - view.scrollX) * z + z / 2, (py - view.scrollY) * z + z / 2};
}

// At zoom 4 this gives 6, kHandleRadius + 2. From zoom 14 up it gives half the zoom, e.g. 8 at 16.
std::int32_t HandleHitRadius(std::int32_t zoom) { return std::max(kHandleRadius + 2, zoom / 2); }

std::optional<Handle> HandleAt(const ViewState& view, const FrameAttachments& at, std::int32_t x, std::int32_t y) {
    const std::int64_t r = HandleHitRadius(ZoomOf(view));
    std::optional<Handle> best;
    std::int64_t bestDistance = 0;
    for (const Handle& h : FrameHandles(at)) {
        const ViewPoint c = HandleCentre(view, at, h);
        const std::int64_t dx = c.x - x;
        const std::int64_t dy = c.y - y;
        if (std::llabs(dx) > r || std::llabs(dy) > r) continue;
        const std::int64_t distance = dx * dx + dy * dy;
        if (distance > r * r) continue;
        // <= lets a later handle at equal distance replace an earlier one, matching the draw
        // order.
        if (!best || distance <= bestDistance) {
            best = h;
            bestDistance = distance;
        }
    }
    return best;
}

void DrawHandle(Bitmap24& zoomBitmap, ViewPoint c, Handle h, bool selected) {
    constexpr std::int64_t kReach = kHandleRadius + 2;
    // Centres more than the ring's reach off the bitmap draw nothing. This also keeps the casts
    // below to values near the bitmap's size.
    if (c.x < -kReach || c.y < -kReach || c.x >= zoomBitmap.width() + kReach || c.y >= zoomBitmap.height() + kReach) {
        return;
    }
    const auto cx = static_cast<std::int32_t>(c.x);
    const auto cy = static_cast<std::int32_t>(c.y);
    const bool round = h.kind == AttachmentKind::Weapon;
    // Layers go largest first: ring (radius 6), outline (4), fill (3). The ring shows two pixels
    // around the outline, and the outline one around the fill.
    if (selected) FillShape(zoomBitmap, cx, cy, kHandleRadius + 2, round, kSelectedHandleRing);
    FillShape(zoomBitmap, cx, cy, kHandleRadius, round, kHandleOutline);
    FillShape(zoomBitmap, cx, cy, kHandleRadius - 1, round, MarkColour(h.point));
}

void DrawHandles(Bitmap24& zoomBitmap, const ViewState& view, const FrameAttachments& at,
                 std::optional<Handle> selected) {
    for (const Handle& h : FrameHandles(at)) DrawHandle(zoomBitmap, HandleCentre(view, at, h), h, selected == h);
}

void DrawNeighbours(Bitmap24& composite, const FrameAttachments& previous, const FrameAttachments& next,
                    double extendFactor) {
    // Lines go to a blank scratch bitmap first. The next frame then overwrites the previous one,
    // the protection test sees only the composite's own pixels, and a throw leaves the composite
    // untouched. A scratch pixel of 0 counts as nothing drawn.
    Bitmap24 lines(composite.width(), composite.height());
    DrawItems(lines, previous, extendFactor, kPreviousFrameColour);
    DrawItems(lines, next, extendFactor, kNextFrameColour);
    for (std::int32_t y = 0; y < composite.height(); ++y) {
        for (std::int32_t x = 0; x < composite.width(); ++x) {
            const std::uint32_t colour = lines.Pixel(x, y);
            if (colour != 0 && !Protected(composite.Pixel(x, y))) composite.SetPixel(x, y, colour);
        }
    }
}

}  // namespace zra
