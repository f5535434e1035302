/*
 * Works out the view's scroll bars, visible picture size and paint box from the window area and
 * zoom, and keeps the scroll origin consistent with them. ComputeLayout only computes, and
 * ApplyLayout copies its result into the ViewState and clamps the origin. ZoomAboutPoint records
 * the held pixel, changes the zoom, then computes and applies a layout before placing the origin,
 * so its clamp uses the new bars' maxima. CenterViewOn relies on the visible size already in the
 * state.
 */
#include "view/layout.h"

#include <algorithm>

namespace zra {

std::int32_t ClampZoom(std::int32_t factor) { return std::clamp(factor, std::int32_t{1}, kMaxZoom); }

ViewLayout ComputeLayout(const ViewState& state, std::int32_t areaWidth, std::int32_t areaHeight) {
    const std::int32_t z = ClampZoom(state.zoomFactor);
    // A negative area counts as 0.
    const std::int32_t a = std::max(areaWidth, std::int32_t{0});
    const std::int32_t b = std::max(areaHeight, std::int32_t{0});
    // Example: area 400 x 300 at zoom 1 with a 390 x 310 picture. The vertical bar is needed (300
    // < 310), and then (400 - 20) = 380 < 390 makes the horizontal bar needed too.
    bool needH = a / z < state.viewWidth;
    bool needV = b / z < state.viewHeight;
    if (needH || needV) {
        if (needH) needV = (b - kScrollBarSize) / z < state.viewHeight;
        if (needV) needH = (a - kScrollBarSize) / z < state.viewWidth;
    }
    ViewLayout l;
    // A window too small for its bars shows nothing rather than a negative size.
    l.visibleCols = std::max(0, needV ? (a - kScrollBarSize) / z : a / z);
    l.visibleRows = std::max(0, needH ? (b - kScrollBarSize) / z : b / z);
    // Capped so a picture smaller than the area shows no more than itself.
    l.visibleCols = std::min(l.visibleCols, state.viewWidth);
    l.visibleRows = std::min(l.visibleRows, state.viewHeight);
    if (needH) {
        // Along the bottom, shortened by the vertical bar when both show; maximum is the number of
        // columns that do not fit.
        l.horizontal = {true, 0, b - kScrollBarSize, needV ? a - kScrollBarSize : a, state.viewWidth - l.visibleCols};
    }
    if (needV) {
        l.vertical = {true, a - kScrollBarSize, 0, needH ? b - kScrollBarSize : b, state.viewHeight - l.visibleRows};
    }
    // Whole zoomed pixels only, so the paint box can be up to z - 1 pixels short of the area.
    l.paintWidth = z * l.visibleCols;
    l.paintHeight = z * l.visibleRows;
    return l;
}

void ApplyLayout(ViewState& state, const ViewLayout& layout) {
    state.visibleCols = layout.visibleCols;
    state.visibleRows = layout.visibleRows;
    // An origin past a lowered maximum moves down to it rather than showing beyond the picture.
    state.scrollX = layout.horizontal.visible ? std::clamp(state.scrollX, 0, layout.horizontal.maximum) : 0;
    state.scrollY = layout.vertical.visible ? std::clamp(state.scrollY, 0, layout.vertical.maximum) : 0;
}

ViewArea CenterViewOn(ViewState& state, std::int32_t x, std::int32_t y, std::int32_t oldFactor) {
    const std::int32_t f = ClampZoom(oldFactor);
    // The picture pixel that lay under the point at the old zoom.
    const std::int32_t fx = x / f + state.scrollX;
    const std::int32_t fy = y / f + state.scrollY;
    // Clamped to the top first, then to 0, so a picture smaller than the view stays at 0.
    state.scrollX = std::max(0, std::min(fx - state.visibleCols / 2, state.viewWidth - state.visibleCols));
    state.scrollY = std::max(0, std::min(fy - state.visibleRows / 2, state.viewHeight - state.visibleRows));
    return state.Visible();
}

ViewLayout ZoomAboutPoint(ViewState& state, std::int32_t factor, std::int32_t x, std::int32_t y,
                          std::int32_t areaWidth, std::int32_t areaHeight) {
    const std::int32_t oldFactor = ClampZoom(state.zoomFactor);
    x = std::max(x, std::int32_t{0});
    y = std::max(y, std::int32_t{0});
    // Taken with the old factor before zoomFactor changes; afterwards the origin would be mixed
    // with the new zoom.
    const std::int32_t heldX = x / oldFactor + state.scrollX;
    const std::int32_t heldY = y / oldFactor + state.scrollY;
    state.zoomFactor = ClampZoom(factor);
    const ViewLayout l = ComputeLayout(state, areaWidth, areaHeight);
    ApplyLayout(state, l);
    // Whole pixels on both sides, so a step back in gives the step out's origin back exactly.
    const std::int32_t z = state.zoomFactor;
    // Example: zoom 2, x = 100, scrollX = 10 holds pixel 60. At zoom 4, scrollX = 60 - 25 = 35.
    // Back at zoom 2, the held pixel is 25 + 35 = 60 again and scrollX returns to 10.
    if (l.horizontal.visible) state.scrollX = std::clamp(heldX - x / z, 0, l.horizontal.maximum);
    if (l.vertical.visible) state.scrollY = std::clamp(heldY - y / z, 0, l.vertical.maximum);
    return l;
}

}  // namespace zra
