#pragma once
// The state of the one frame view: zoom, picture size, scroll origin and the visible part.

#include <cstdint>

namespace zra {

// The zoom selector offers 1..16 and the zoom tool adds one per click; it stops here.
inline constexpr std::int32_t kMaxZoom = 32;

// Grid lines are drawn from this zoom on, when the grid option is checked.
inline constexpr std::int32_t kGridZoom = 7;
inline constexpr std::uint32_t kGridColour = 0x8080A0;

// Scroll bars are this thick and lie inside the view area.
inline constexpr std::int32_t kScrollBarSize = 20;

struct ViewArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ViewArea&) const = default;
};

struct ViewState {
    std::int32_t zoomFactor = 1;
    std::int32_t viewWidth = 0;
    std::int32_t viewHeight = 0;
    std::int32_t scrollX = 0;
    std::int32_t scrollY = 0;
    std::int32_t visibleCols = 0;
    std::int32_t visibleRows = 0;

    ViewArea Visible() const { return {scrollX, scrollY, visibleCols, visibleRows}; }
    bool GridShown(bool gridChecked) const { return gridChecked && zoomFactor >= kGridZoom; }
};

}  // namespace zra
