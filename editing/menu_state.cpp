/*
 * Derives the three Special menu flags from sequence and frame counts and preview visibility; each
 * needs frames, loading also needs no sequences.
 */
#include "editing/menu_state.h"

namespace zra {

SpecialMenuState SpecialMenuEnabled(std::int32_t sequenceCount, std::int32_t frameCount, bool previewShown) {
    const bool hasFrames = frameCount > 0;
    const bool hasSequences = sequenceCount > 0;
    return {
        .loadAnimeRect = sequenceCount == 0 && hasFrames,
        .clearAnimeRect = hasSequences && hasFrames && !previewShown,
        .saveAnimeRect = hasSequences && hasFrames,
    };
}

}  // namespace zra
