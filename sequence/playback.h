#pragma once
// Which frame the view's playback timer shows at its next tick.
//
// The counter runs over the sheet's frames, so stopping playback can select the frame shown
// last. The composite preview has only the twelve cut-out frames of the selected sequence: while
// it is shown the counter runs over the first min(frameCount, 12) frames, so every tick shows a
// composite and never asks for a frame that was not cut out.

#include <cstdint>
#include <vector>

namespace zra {

enum class PlaybackShows {
    Nothing,     // leave the view as it is
    PlainFrame,  // render sheet frame playFrame
    Composite,   // compose cut-out frame playFrame (0 .. 11) of the selected sequence
};

struct PlaybackStep {
    std::int32_t playFrame = 0;
    PlaybackShows shows = PlaybackShows::Nothing;

    bool operator==(const PlaybackStep&) const = default;
};

// The step after playFrame:
// - a sheet without frames (frameCount <= 0): counter 0, nothing shown;
// - preview off: the next frame of the sheet, wrapping to 0, shown plain;
// - preview on with a sequence selected: the next of the first min(frameCount, 12) frames,
//   wrapping to 0, shown as a composite;
// - preview on without a sequence: the counter goes on as with the preview off, and the view
//   keeps the composite it shows, since there is nothing to compose and the plain frame would not
//   fit the composite's layout.
// Any playFrame is accepted: the next one is taken modulo the cycle, never negative.
PlaybackStep NextPlaybackStep(std::int32_t playFrame, std::int32_t frameCount, bool previewShown,
                              bool sequenceSelected);

// What a step shows for a counter already set: as NextPlaybackStep decides, and Nothing for a
// counter outside the frames of that cycle. The timer asks again after it has let waiting events
// run, since they may have opened another sheet, changed the selection or started the preview.
PlaybackShows PlaybackShowsAt(std::int32_t playFrame, std::int32_t frameCount, bool previewShown,
                              bool sequenceSelected);

// The frames one round of playback shows, in its order from frame 0, by the steps above: what an
// animation of the playback holds. Empty when the steps show nothing.
std::vector<std::int32_t> PlaybackRound(std::int32_t frameCount, bool previewShown, bool sequenceSelected);

}  // namespace zra
