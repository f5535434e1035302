/*
 * Tests the playback counter of a sequence sheet. NextPlaybackStep advances a frame counter and
 * says whether the new frame is shown plain, as a composite or not at all. PlaybackShowsAt judges
 * a counter kept from earlier against the current state, and PlaybackRound lists one full cycle.
 * Plain playback wraps over the sheet's frame count. Composite playback, chosen when preview is on
 * and a sequence is selected, wraps over at most 12 cut-out frames.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "sequence/playback.h"

namespace zra {
namespace {

constexpr PlaybackShows kNothing = PlaybackShows::Nothing;
constexpr PlaybackShows kPlain = PlaybackShows::PlainFrame;
constexpr PlaybackShows kComposite = PlaybackShows::Composite;

// Chains steps the way a timer would, feeding each returned playFrame back in as the next counter.
// The first recorded frame is the step after start, not start itself.
std::vector<std::int32_t> Frames(std::int32_t start, std::int32_t steps, std::int32_t frameCount, bool preview,
                                 bool selected) {
    std::vector<std::int32_t> shown;
    std::int32_t frame = start;
    for (std::int32_t k = 0; k < steps; ++k) {
        frame = NextPlaybackStep(frame, frameCount, preview, selected).playFrame;
        shown.push_back(frame);
    }
    return shown;
}

TEST(SequencePlayback, Cycles) {
    struct Case {
        const char* what;
        std::int32_t start, frameCount;
        bool preview, selected;
        std::vector<std::int32_t> want;
    };
    // Counters outside the cycle are wrapped, not clamped. From 17 with 20 frames in composite
    // mode the next frame is 18 mod 12 = 6, and from -7 with 5 frames it is 4. From INT32_MAX with
    // 12 frames it is 2^31 mod 12 = 8, so the increment has to be taken past the 32-bit range.
    const std::vector<Case> cases{
        {"plain frames of a sheet of 5", 0, 5, false, false, {1, 2, 3, 4, 0, 1}},
        {"plain frames of a sheet of 20", 17, 20, false, true, {18, 19, 0, 1}},
        {"composites of a sheet of 5", 3, 5, true, true, {4, 0, 1}},
        {"composites of a sheet of 20 stay within the 12 cut-out frames", 9, 20, true, true, {10, 11, 0, 1}},
        {"composites after plain playback stopped past the cut-out frames", 17, 20, true, true, {6, 7}},
        {"no selected sequence counts as plain", 18, 20, true, false, {19, 0, 1}},
        {"a sheet of one frame", 0, 1, true, true, {0, 0}},
        {"a negative counter", -7, 5, false, false, {4, 0}},
        {"the largest counter", INT32_MAX, 12, true, true, {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Frames(c.start, static_cast<std::int32_t>(c.want.size()), c.frameCount, c.preview, c.selected),
                  c.want);
    }
}

TEST(SequencePlayback, WhatEachStepShows) {
    struct Case {
        std::int32_t frameCount;
        bool preview, selected;
        PlaybackStep want;
    };
    // Preview without a selected sequence still advances the counter like plain playback but shows
    // nothing. A zero or negative frame count resets the counter to 0 and shows nothing.
    const std::vector<Case> cases{
        {5, false, false, {3, kPlain}},
        {5, false, true, {3, kPlain}},
        {5, true, true, {3, kComposite}},
        {5, true, false, {3, kNothing}},
        {0, false, false, {0, kNothing}},
        {0, true, true, {0, kNothing}},
        {-3, true, true, {0, kNothing}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextPlaybackStep(2, c.frameCount, c.preview, c.selected), c.want)
            << c.frameCount << " " << c.preview << " " << c.selected;
    }
    // However long it runs, a composite step never asks for a frame that was not cut out.
    for (const std::int32_t frameCount : {1, 11, 12, 13, 100, INT32_MAX}) {
        // Starts at both ends of the 32-bit range as well, so the wrap into 0 to 11 has to hold
        // for any counter and any frame count.
        for (const std::int32_t start : {INT32_MIN, -1, 0, 11, 12, 99, INT32_MAX}) {
            const PlaybackStep step = NextPlaybackStep(start, frameCount, true, true);
            EXPECT_GE(step.playFrame, 0);
            EXPECT_LT(step.playFrame, 12) << frameCount << " " << start;
        }
    }
}

// The counter may have been set before the sheet or the selection changed, so a frame that was
// valid can now lie outside the sheet. Unlike NextPlaybackStep, nothing is wrapped here: 4 against
// a sheet of 3 shows nothing.
TEST(SequencePlayback, WhatACounterShowsAfterEventsRan) {
    struct Case {
        const char* what;
        std::int32_t playFrame, frameCount;
        bool preview, selected;
        PlaybackShows want;
    };
    const std::vector<Case> cases{
        {"a plain frame of the sheet", 4, 5, false, false, kPlain},
        {"a sheet opened meanwhile with fewer frames", 4, 3, false, false, kNothing},
        {"a cut-out frame", 11, 20, true, true, kComposite},
        {"past the cut-out frames", 12, 20, true, true, kNothing},
        {"past a short sheet's frames", 5, 5, true, true, kNothing},
        {"no sequence", 1, 5, true, false, kNothing},
        {"no frames", 0, 0, false, false, kNothing},
        {"a negative counter", -1, 5, false, false, kNothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaybackShowsAt(c.playFrame, c.frameCount, c.preview, c.selected), c.want) << c.what;
    }
}

// A round lists the frames from 0 up to the cycle length. That length is frameCount for plain
// playback and min(frameCount, 12) for composites. The round is empty wherever no step would show
// a frame.
TEST(SequencePlayback, OneRoundHoldsEveryFrameShownInItsOrder) {
    struct Case {
        const char* what;
        std::int32_t frameCount;
        bool preview, selected;
        std::vector<std::int32_t> want;
    };
    const std::vector<Case> cases{
        {"plain frames", 5, false, false, {0, 1, 2, 3, 4}},
        {"the composites of a sheet of 2", 2, true, true, {0, 1}},
        {"the composites of a sheet of 1", 1, true, true, {0}},
        {"the composites of a sheet of 20", 20, true, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"no sequence to compose", 5, true, false, {}},
        {"no frames", 0, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaybackRound(c.frameCount, c.preview, c.selected), c.want);
    }
}

}  // namespace
}  // namespace zra
