/*
 * Steps the playback counter. NextPlaybackStep advances it over a cycle whose length depends on
 * whether the composite preview is shown. PlaybackShowsAt judges a counter that has already been
 * set, and PlaybackRound walks steps from 0 until the counter wraps back to 0. A composite cycle
 * is capped at kAttachmentFrames.
 */
#include "sequence/playback.h"

#include <algorithm>

#include "sequence/attachments.h"

namespace zra {

namespace {

std::int32_t NextInCycle(std::int32_t frame, std::int32_t length) {
    // 64 bits keep frame + 1 from overflowing at INT32_MAX. The % keeps the dividend's sign, so a
    // negative remainder is shifted: frame -5 with length 3 gives -1, then 2.
    const std::int64_t next = (std::int64_t{frame} + 1) % length;
    return static_cast<std::int32_t>(next < 0 ? next + length : next);
}

}  // namespace

PlaybackStep NextPlaybackStep(std::int32_t playFrame, std::int32_t frameCount, bool previewShown,
                              bool sequenceSelected) {
    // This also keeps the modulo below from dividing by zero or by a negative length.
    if (frameCount <= 0) return {0, PlaybackShows::Nothing};
    if (!previewShown) return {NextInCycle(playFrame, frameCount), PlaybackShows::PlainFrame};
    if (!sequenceSelected) return {NextInCycle(playFrame, frameCount), PlaybackShows::Nothing};
    // For example, 30 sheet frames give a cycle of 12, so frame 11 steps to 0.
    return {NextInCycle(playFrame, std::min(frameCount, kAttachmentFrames)), PlaybackShows::Composite};
}

PlaybackShows PlaybackShowsAt(std::int32_t playFrame, std::int32_t frameCount, bool previewShown,
                              bool sequenceSelected) {
    if (frameCount <= 0 || playFrame < 0) return PlaybackShows::Nothing;
    if (!previewShown) return playFrame < frameCount ? PlaybackShows::PlainFrame : PlaybackShows::Nothing;
    if (!sequenceSelected || playFrame >= std::min(frameCount, kAttachmentFrames)) return PlaybackShows::Nothing;
    return PlaybackShows::Composite;
}

std::vector<std::int32_t> PlaybackRound(std::int32_t frameCount, bool previewShown, bool sequenceSelected) {
    std::vector<std::int32_t> round;
    // When frame 0 shows something, the loop ends because every cycle starts at 0 and returns to
    // it after its length in steps.
    if (PlaybackShowsAt(0, frameCount, previewShown, sequenceSelected) == PlaybackShows::Nothing) return round;
    std::int32_t frame = 0;
    do {
        round.push_back(frame);
        frame = NextPlaybackStep(frame, frameCount, previewShown, sequenceSelected).playFrame;
    } while (frame != 0);
    return round;
}

}  // namespace zra
