#pragma once
// Which entries of the main window's Special menu are offered, from the sequence state alone.

#include <cstdint>

namespace zra {

struct SpecialMenuState {
    bool loadAnimeRect = false;   // only onto a sheet with frames and no sequences yet
    bool clearAnimeRect = false;  // not while the composite preview is shown
    bool saveAnimeRect = false;

    bool operator==(const SpecialMenuState&) const = default;
};

SpecialMenuState SpecialMenuEnabled(std::int32_t sequenceCount, std::int32_t frameCount, bool previewShown);

}  // namespace zra
