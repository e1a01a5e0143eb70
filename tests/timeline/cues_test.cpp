// The cue table, evaluated row by row: what each scene is handed, what stays
// in the state, and the one-shot that scene 3 takes and scene 10 needs again.
#include <gtest/gtest.h>

#include "timeline/cues.h"
#include "timeline/dispatcher.h"
#include "timeline/schedule.h"

namespace {

// Runs evaluateCues on chosen rows of the show and checks both of its outcomes: the SceneCues it
// returns and the ShowState it changes. The table test gives each row a fresh state, so its rows
// are independent of one another, while the tests after it pass one state through several calls,
// in song order, to see what is carried from row to row. The last test leaves evaluation aside and
// checks the entries of the cue table itself.
struct CueCase {
    std::int32_t scene, position, row;
    std::int32_t event, peak, decay;  // what the state holds afterwards (event -1: left alone)
    bool flash;
    std::int32_t flashEvent;
    bool blur;
    std::int32_t blurEvent, blurWidth, blurNarrowing, fadeInRate, finalFadeRate;
    bool dissolve;
};

TEST(Cues, EachSceneIsHandedItsValues) {
    const CueCase cases[] = {
        // scene pos row  event peak decay flash fEv  blur bEv  w   s  in  out diss
        {1, 1, 20, -1, 0, 0, false, 0, false, 0, 0, 0, 0, 0, false},
        {3, 5, 24, -1, 15, 80, true, 0, false, 0, 0, 0, 0, 0, false},
        {3, 5, 25, -1, 15, 80, true, 1, false, 0, 0, 0, 0, 0, false},
        {3, 6, 63, -1, 15, 80, true, 6, false, 0, 0, 0, 0, 0, true},
        {3, 6, 49, -1, 15, 80, true, 0, false, 0, 0, 0, 0, 0, false},
        {4, 7, 1, 9, 0, 0, false, 9, true, 9, 30, 30, 110, 0, false},
        {4, 8, 51, 8, 0, 0, false, 8, true, 8, 30, 30, 110, 0, false},
        {4, 9, 1, 9, 0, 0, false, 9, true, 9, 30, 30, 110, 0, false},
        {4, 9, 15, -1, 0, 0, false, 0, true, 0, 30, 30, 110, 0, false},  // position 9: row 1 only
        {5, 10, 5, 11, 220, 80, true, 11, false, 11, 0, 0, 0, 0, false},
        {5, 11, 5, 11, 220, 80, true, 11, true, 21, 40, 10, 0, 0, false},
        {6, 13, 0, -1, 0, 0, false, 0, false, 0, 0, 0, 110, 0, false},
        {7, 14, 20, 26, 240, 80, true, 26, true, 26, 30, 30, 0, 0, false},
        {7, 14, 21, 26, 0, 80, true, 26, true, 26, 30, 30, 0, 0, false},
        {7, 15, 27, 25, 0, 80, true, 25, true, 25, 30, 30, 0, 0, false},
        {7, 15, 28, 26, 0, 80, true, 26, true, 26, 30, 30, 0, 0, false},
        {7, 15, 29, 24, 0, 80, true, 24, true, 24, 30, 30, 0, 0, false},
        {8, 17, 3, -1, 0, 0, false, 0, false, 0, 0, 0, 150, 0, false},
        {9, 18, 1, 41, 200, 200, true, 41, false, 41, 0, 0, 0, 0, false},
        {10, 19, 55, 57, 240, 150, true, 57, false, 57, 0, 0, 0, 0, false},
        {10, 19, 56, 57, 240, 150, true, 57, false, 57, 0, 0, 0, 50, false},
    };
    for (const CueCase& c : cases) {
        // A new state for each case: with a shared one, scene 4 at (9, 15) would still hold the
        // event 9 written at (9, 1) instead of the untouched 0.
        ShowState state;
        const SceneCues cues = evaluateCues(c.scene, c.position, c.row, 1.0f, state);
        const std::string where = "scene " + std::to_string(c.scene) + " at (" +
                                  std::to_string(c.position) + ", " + std::to_string(c.row) + ")";
        EXPECT_EQ(state.scene.sceneEvent, c.event < 0 ? 0 : c.event) << where;
        EXPECT_EQ(state.flash.peak, c.peak) << where;
        EXPECT_EQ(state.flash.decay, c.decay) << where;
        EXPECT_EQ(cues.flash, c.flash) << where;
        // Without a flash the event column is not compared, so the 9 in the row for scene 4 at (7,
        // 1) only fills the place.
        if (c.flash) {
            EXPECT_EQ(cues.flashEvent, c.flashEvent) << where;
        }
        EXPECT_EQ(cues.blur, c.blur) << where;
        if (c.blur) {
            EXPECT_EQ(cues.blurEvent, c.blurEvent) << where;
            EXPECT_EQ(cues.blurWidth, c.blurWidth) << where;
            EXPECT_EQ(cues.blurNarrowing, c.blurNarrowing) << where;
        }
        EXPECT_EQ(cues.fadeInRate, c.fadeInRate) << where;
        EXPECT_EQ(cues.finalFadeRate, c.finalFadeRate) << where;
        EXPECT_EQ(cues.dissolve, c.dissolve) << where;
    }
}

TEST(Cues, SceneFourKeepsItsEventBetweenEventRows) {
    ShowState state;
    // The returned cues are dropped; what counts is the event left in the state, which the call
    // one row later must still hand to the blur.
    evaluateCues(4, 7, 33, 1.0f, state);
    EXPECT_EQ(evaluateCues(4, 7, 34, 1.5f, state).blurEvent, 4);
    EXPECT_EQ(state.scene.sceneEvent, 4);
}

TEST(Cues, TheDissolveStartsOnceAtItsFirstFrame) {
    ShowState state;
    EXPECT_FALSE(evaluateCues(3, 6, 49, 17.0f, state).dissolve);
    // This call must come before the next two, because it stores 17.25 as the start they count
    // from: 19.75 - 17.25 = 2.5 and 20.0 - 17.25 = 2.75. These values are exact in binary, so
    // plain equality holds.
    EXPECT_EQ(evaluateCues(3, 6, 50, 17.25f, state).dissolveTime, 0.0);
    EXPECT_EQ(evaluateCues(3, 6, 58, 19.75f, state).dissolveTime, 2.5);
    EXPECT_EQ(evaluateCues(3, 7, 0, 20.0f, state).dissolveTime, 2.75);
}

// Every row of the song in order, as the dispatcher meets them: scene 3's
// dissolve takes the one-shot, scene 9 frees it, and scene 10's fade takes it
// again from the integer part of its own first fade frame.
TEST(Cues, SceneNineFreesTheOneShotForTheClosingFade) {
    // One state for the whole song, since the one-shot has to survive from scene 3 until scene 9
    // clears it.
    ShowState state;
    std::int32_t previousScene = 0;
    float t = 0.0f;
    for (std::int32_t songTime = 0; songTime <= kLastSongTime; ++songTime) {
        PlayStatus status;
        status.position = static_cast<std::uint32_t>(songTime / 64);
        status.row = static_cast<std::uint32_t>(songTime % 64);
        const std::int32_t scene = selectScene(status);
        // Scene time grows by 0.3 a row and returns to 0 on a change of scene. Scene 10 begins at
        // (19, 35), so at (19, 56), 21 rows on, t is about 6.3 and the fade must store 6.
        t = scene == previousScene ? t + 0.3f : 0.0f;
        previousScene = scene;
        const SceneCues cues = evaluateCues(scene, songTime / 64, songTime % 64, t, state);
        if (scene == 3 && cues.dissolve) {
            EXPECT_TRUE(state.scene.oneShot) << songTime;
        }
        if (scene == 9) {
            EXPECT_FALSE(state.scene.oneShot) << songTime;
        }
        if (songTime == 19 * 64 + 56) {
            ASSERT_EQ(cues.finalFadeRate, 50);
            EXPECT_EQ(state.scene.transitionStart, static_cast<std::int32_t>(t)) << "t " << t;
        }
    }
}

TEST(Cues, EveryCueNamesAShownSceneAndAnOrderedRange) {
    for (const Cue& cue : showCues()) {
        EXPECT_GE(cue.scene, 1);
        EXPECT_LE(cue.scene, 10);
        EXPECT_LE(cue.firstRow, cue.lastRow);
        // Rows decide only when both ends share a position, so a range from (5, 60) to (6, 2)
        // counts as ordered.
        EXPECT_TRUE(cue.from.position < cue.to.position ||
                    (cue.from.position == cue.to.position && cue.from.row <= cue.to.row));
    }
}

}  // namespace
