// The dispatcher's scene clock: restarts on every change of scene, the scene
// time it hands on and the end of the show.
#include <gtest/gtest.h>

#include <vector>

#include "timeline/dispatcher.h"

namespace {

// A clock that only moves when told to, and counts its restarts.
class StepClock : public SceneClock {
public:
    double now = 0.0;
    int resets = 0;
    double time() override { return now; }
    // Moves now as well as counting, so that later advances are added to the value the dispatcher
    // has set.
    void set(double seconds) override {
        now = seconds;
        ++resets;
    }
};

struct Call {
    int scene;
    SceneInput in;
};
// Kept outside the fixture because the fakes are plain functions with no object to store their
// calls in.
std::vector<Call> calls;

// The scene number is a template argument because a composition is not told which scene it is;
// each N gives a separate function that records its own number.
template <int N>
void record(const ShowAssets&, ShowState&, const SceneInput& in) {
    calls.push_back({N, in});
}

// Entry 0 stands for scene 1, so scene n is found at index n - 1.
const SceneComposition fakes[10] = {record<1>, record<2>, record<3>, record<4>, record<5>,
                                    record<6>, record<7>, record<8>, record<9>, record<10>};

PlayStatus at(std::uint32_t position, std::uint32_t row) {
    PlayStatus s;
    s.position = position;
    s.row = row;
    return s;
}

class Dispatcher : public ::testing::Test {
protected:
    // The list outlives each test, unlike the state and the clock, which are new with every
    // fixture object.
    void SetUp() override { calls.clear(); }
    static inline ShowAssets assets;  // the fakes read nothing of it
    ShowState state;
    StepClock clock;
};

TEST_F(Dispatcher, FirstFrameRestartsTheClock) {
    clock.now = 3.5;  // started just before the music
    EXPECT_EQ(composeFrameWith(assets, state, at(0, 0), clock, fakes), &state.surfaceA);
    EXPECT_EQ(clock.resets, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].scene, 1);
    EXPECT_EQ(calls[0].in.t, 0.0f);
    EXPECT_EQ(state.scene.currentScene, 1);
}

TEST_F(Dispatcher, ClockRunsOnWithinASceneAndRestartsOnChangeAndReentry) {
    // The clock moves by advance before the frame is composed; reset tells whether that frame must
    // restart it.
    struct Step { std::uint32_t position, row; double advance; int scene; bool reset; };
    const Step steps[] = {
        {0, 0, 0.0, 1, true},    {0, 5, 1.0, 1, false},  {3, 16, 0.5, 1, false},
        {3, 17, 0.25, 2, true},  {3, 40, 1.0, 2, false}, {3, 10, 0.5, 1, true},  // moved back
        {3, 20, 0.5, 2, true},   {4, 1, 0.5, 3, true},   {4, 2, 2.0, 3, false},
    };
    // clockTime is never set back, unlike clock.now, so the expected scene time is a difference.
    // Scene 2 starts at 1.75 and its next frame comes at 2.75, which gives 1.0 * 2.775. The steps
    // are multiples of 0.25, so the sums stay exact.
    double sceneStart = 0.0, clockTime = 0.0;
    int resets = 0;
    for (const Step& s : steps) {
        clock.now += s.advance;
        clockTime += s.advance;
        // Emptied before each frame, so the size check below means one composition per frame.
        calls.clear();
        composeFrameWith(assets, state, at(s.position, s.row), clock, fakes);
        if (s.reset) {
            ++resets;
            sceneStart = clockTime;
        }
        EXPECT_EQ(clock.resets, resets) << s.position << "," << s.row;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].scene, s.scene);
        EXPECT_EQ(calls[0].in.t, static_cast<float>((clockTime - sceneStart) * 2.775));
        EXPECT_EQ(calls[0].in.position, static_cast<std::int32_t>(s.position));
        EXPECT_EQ(calls[0].in.row, static_cast<std::int32_t>(s.row));
        EXPECT_EQ(calls[0].in.songTime, static_cast<std::int32_t>(s.position * 64 + s.row));
    }
}

TEST_F(Dispatcher, SceneTimeIsFormedInDoubleThenStored) {
    // Takes the restart of the first frame, so that the next frame stays in scene 1 and reads the
    // clock as set here.
    composeFrameWith(assets, state, at(0, 0), clock, fakes);
    clock.now = 1.0 / 3.0;
    calls.clear();
    composeFrameWith(assets, state, at(0, 1), clock, fakes);
    // 2.775 / 3 in double, rounded once; the float product would differ in the last bit.
    EXPECT_EQ(calls[0].in.t, static_cast<float>((1.0 / 3.0) * 2.775));
    EXPECT_NE(calls[0].in.t, static_cast<float>(1.0 / 3.0) * 2.775f);
}

TEST_F(Dispatcher, ReentryKeepsTheSceneState) {
    composeFrameWith(assets, state, at(10, 1), clock, fakes);  // scene 5 writes its event
    // Markers unlike the values of a fresh state: clearing the state on a change of scene would
    // lose them.
    state.scene.oneShot = true;
    state.scene.transitionStart = 7;
    state.scene.dissolveStart = 2.5f;
    composeFrameWith(assets, state, at(12, 1), clock, fakes);
    composeFrameWith(assets, state, at(10, 5), clock, fakes);
    EXPECT_EQ(state.scene.sceneEvent, 11);
    EXPECT_TRUE(state.scene.oneShot);
    EXPECT_EQ(state.scene.transitionStart, 7);
    EXPECT_EQ(state.scene.dissolveStart, 2.5f);
    // One restart each for entering scene 5, going to scene 6 and coming back to scene 5.
    EXPECT_EQ(clock.resets, 3);
}

TEST_F(Dispatcher, EndOfShowReturnsNoSurface) {
    composeFrameWith(assets, state, at(19, 57), clock, fakes);
    // Drops the call made for row 57, the last one shown, so that an empty list proves row 58
    // composed nothing.
    calls.clear();
    EXPECT_EQ(composeFrameWith(assets, state, at(19, 58), clock, fakes), nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(state.scene.currentScene, -1);
}

}  // namespace
