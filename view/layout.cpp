#include "view/layout.h"

#include <algorithm>

namespace zra {

std::int32_t ClampZoom(std::int32_t factor) { return std::clamp(factor, std::int32_t{1}, kMaxZoom); }

ViewLayout ComputeLayout(const ViewState& state, std::int32_t areaWidth, std::int32_t areaHeight) {
    const std::int32_t z = ClampZoom(state.ZoomFactor);
    const std::int32_t a = std::max(areaWidth, std::int32_t{0});
    const std::int32_t b = std::max(areaHeight, std::int32_t{0});
    bool needH = a / z < state.ViewWidth;
    bool needV = b / z < state.ViewHeight;
    if (needH || needV) {
        if (needH) needV = (b - kScrollBarSize) / z < state.ViewHeight;
        if (needV) needH = (a - kScrollBarSize) / z < state.ViewWidth;
    }
    ViewLayout l;
    // A window too small for its bars shows nothing rather than a negative size.
    l.visibleCols = std::max(0, needV ? (a - kScrollBarSize) / z : a / z);
    l.visibleRows = std::max(0, needH ? (b - kScrollBarSize) / z : b / z);
    l.visibleCols = std::min(l.visibleCols, state.ViewWidth);
    l.visibleRows = std::min(l.visibleRows, state.ViewHeight);
    if (needH) {
        l.horizontal = {true, 0, b - kScrollBarSize, needV ? a - kScrollBarSize : a, state.ViewWidth - l.visibleCols};
    }
    if (needV) {
        l.vertical = {true, a - kScrollBarSize, 0, needH ? b - kScrollBarSize : b, state.ViewHeight - l.visibleRows};
    }
    l.paintWidth = z * l.visibleCols;
    l.paintHeight = z * l.visibleRows;
    return l;
}

void ApplyLayout(ViewState& state, const ViewLayout& layout) {
    state.VisibleCols = layout.visibleCols;
    state.VisibleRows = layout.visibleRows;
    state.ScrollX = layout.horizontal.visible ? std::clamp(state.ScrollX, 0, layout.horizontal.maximum) : 0;
    state.ScrollY = layout.vertical.visible ? std::clamp(state.ScrollY, 0, layout.vertical.maximum) : 0;
}

ViewArea CenterViewOn(ViewState& state, std::int32_t x, std::int32_t y, std::int32_t oldFactor) {
    const std::int32_t f = ClampZoom(oldFactor);
    const std::int32_t fx = x / f + state.ScrollX;
    const std::int32_t fy = y / f + state.ScrollY;
    // Clamped to the top first, then to 0, so a picture smaller than the view stays at 0.
    state.ScrollX = std::max(0, std::min(fx - state.VisibleCols / 2, state.ViewWidth - state.VisibleCols));
    state.ScrollY = std::max(0, std::min(fy - state.VisibleRows / 2, state.ViewHeight - state.VisibleRows));
    return state.Visible();
}

ViewLayout ZoomAboutPoint(ViewState& state, std::int32_t factor, std::int32_t x, std::int32_t y,
                          std::int32_t areaWidth, std::int32_t areaHeight) {
    const std::int32_t oldFactor = ClampZoom(state.ZoomFactor);
    x = std::max(x, std::int32_t{0});
    y = std::max(y, std::int32_t{0});
    const std::int32_t heldX = x / oldFactor + state.ScrollX;
    const std::int32_t heldY = y / oldFactor + state.ScrollY;
    state.ZoomFactor = ClampZoom(factor);
    const ViewLayout l = ComputeLayout(state, areaWidth, areaHeight);
    ApplyLayout(state, l);
    // Whole pixels on both sides, so a step back in gives the step out's origin back exactly.
    const std::int32_t z = state.ZoomFactor;
    if (l.horizontal.visible) state.ScrollX = std::clamp(heldX - x / z, 0, l.horizontal.maximum);
    if (l.vertical.visible) state.ScrollY = std::clamp(heldY - y / z, 0, l.vertical.maximum);
    return l;
}

}  // namespace zra
