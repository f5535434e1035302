#pragma once
// Which part of the picture the view shows: scroll bars, visible columns and rows, paint box size.

#include <cstdint>

#include "view/view_state.h"

namespace zra {

struct ScrollBarLayout {
    bool visible = false;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t length = 0;  // width of the horizontal bar, height of the vertical one
    std::int32_t maximum = 0;
    bool operator==(const ScrollBarLayout&) const = default;
};

struct ViewLayout {
    std::int32_t visibleCols = 0;
    std::int32_t visibleRows = 0;
    ScrollBarLayout horizontal;
    ScrollBarLayout vertical;
    std::int32_t paintWidth = 0;
    std::int32_t paintHeight = 0;
};

// Lays out a view area of areaWidth x areaHeight for the state's zoom and picture size. A scroll
// bar is needed on an axis where the picture does not fit; each bar takes 20 pixels of the other
// axis, which may make the other bar needed too.
ViewLayout ComputeLayout(const ViewState& state, std::int32_t areaWidth, std::int32_t areaHeight);

// Takes a layout into the state: visible size, and a scroll origin that is 0 on an axis without a
// bar and at most the bar's maximum on an axis with one (as a bar moves its position down to a
// lowered maximum).
void ApplyLayout(ViewState& state, const ViewLayout& layout);

// After a zoom step from oldFactor, moves the origin so that the picture pixel that was under
// paint box point (x, y) comes to the middle of the view, kept inside the picture.
ViewArea CenterViewOn(ViewState& state, std::int32_t x, std::int32_t y, std::int32_t oldFactor);

// A zoom step to factor about paint box point (x, y) in a view area of areaWidth x areaHeight:
// the picture pixel under the point stays under it, as far as the origin can go without leaving
// the picture. The state takes the new zoom, its layout and the origin; the layout is returned.
ViewLayout ZoomAboutPoint(ViewState& state, std::int32_t factor, std::int32_t x, std::int32_t y,
                          std::int32_t areaWidth, std::int32_t areaHeight);

// The factor held in range: at least 1, at most kMaxZoom.
std::int32_t ClampZoom(std::int32_t factor);

}  // namespace zra
