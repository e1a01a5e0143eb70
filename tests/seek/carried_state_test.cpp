// A seek from the show's start, which carries most frames on without drawing
// them, arrives with the small state an uninterrupted run has: scene state,
// flash, random source and depth step, frame for frame (the pictures alone
// would not show a wrong random source after scene 5 or a wrong flash start
// that no later frame reads).
#include <gtest/gtest.h>

#include <cstring>

#include "tests/seek/seek_fixture.h"
#include "timeline/dispatcher.h"
#include "timeline/frame_times.h"
#include "timeline/show_seeker.h"
#include "timeline/startup.h"

namespace {

bool sameCarriedState(const CarriedState& a, const CarriedState& b) {
    const SceneState &s = a.scene, &t = b.scene;
    return s.currentScene == t.currentScene && s.sceneEvent == t.sceneEvent &&
           s.lastSceneEvent == t.lastSceneEvent && s.transitionStart == t.transitionStart &&
           s.oneShot == t.oneShot && std::memcmp(&s.dissolveStart, &t.dissolveStart, sizeof(float)) == 0 &&
           a.flash.peak == b.flash.peak && a.flash.decay == b.flash.decay &&
           std::memcmp(&a.flash.start, &b.flash.start, sizeof(float)) == 0 && a.flash.event == b.flash.event &&
           a.flash.previousEvent == b.flash.previousEvent && a.random.state == b.random.state &&
           a.depthBias == b.depthBias && a.depthFrameCounter == b.depthFrameCounter;
}

TEST(CarriedState, ASeekFromTheStartCarriesWhatTheRunCarries) {
    static ShowAssets assets;
    static ShowState run, seeking;
    runPrecalculation(assets, run);
    runPrecalculation(assets, seeking);  // the same assets again, the same state
    ShowSeeker seeker(showTimeline(), kShowFps, carriedStateOf(run));

    std::vector<CarriedState> carried;  // before each frame of the run
    SimulatedClock clock;
    for (std::uint64_t k = 0;; ++k) {
        carried.push_back(carriedStateOf(run));
        clock.advanceTo(frameSeconds(k, kShowFps));
        if (!composeFrame(assets, run, seeker.statusAt(k), clock)) break;
    }
    ASSERT_EQ(carried.size(), seeker.endFrame() + 1);
    // Every scene's frames, including those after scene 5 and the flashes'
    // and blurs' own frames, on a stride that is prime to the rows' length.
    for (std::uint64_t k = 0; k < seeker.endFrame(); k += 97) {
        ASSERT_TRUE(seeker.seek(assets, seeking, k).has_value());
        ASSERT_TRUE(sameCarriedState(carriedStateOf(seeking), carried[k])) << "frame " << k;
    }
}

}  // namespace
