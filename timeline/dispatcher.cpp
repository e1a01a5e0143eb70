// The frame dispatcher: picks the scene for the song position, restarts the
// scene clock whenever the scene changes and runs that scene's composition.
#include "timeline/dispatcher.h"

#include "raster/fixed_point.h"
#include "timeline/cues.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

// Scene n sits at index n - 1, so the order here decides which picture each scene number gets.
const SceneComposition sceneCompositions[10] = {
    composeScene1, composeScene2, composeScene3, composeScene4, composeScene5,
    composeScene6, composeScene7, composeScene8, composeScene9, composeScene10,
};

FrameSurface* composeFrameWith(const ShowAssets& assets, ShowState& state,
                               const PlayStatus& status, SceneClock& clock,
                               const SceneComposition (&compositions)[10]) {
    const std::int32_t songTime = songTimeOf(status);
    const std::int32_t previous = state.scene.currentScene;
    state.scene.currentScene = selectScene(status);
    // Also on the first frame, since no scene has run before it.
    if (state.scene.currentScene != previous) clock.set(0.0);
    // Read only after the possible restart, so that a new scene's first frame doesn't get the old
    // scene's time.
    const float t = sceneTimeOf(clock);
    const std::int32_t scene = state.scene.currentScene;
    // Leaves before the table is indexed: -1 would reach outside the ten entries.
    if (scene < 1 || scene > 10) return nullptr;  // the show is over
    SceneInput in{t, static_cast<std::int32_t>(status.position),
                  static_cast<std::int32_t>(status.row), songTime};
    // Must precede the composition, which may draw from the cues, as scene 3 does with its
    // dissolve time.
    in.cues = evaluateCues(scene, in.position, in.row, t, state);
    compositions[scene - 1](assets, state, in);
    return layCuedTouches(state, in);
}

// Runs after the composition has released its locks; the pointer returned refers into state, which
// keeps ownership.
FrameSurface* layCuedTouches(ShowState& state, const SceneInput& in) {
    const SceneCues& cues = in.cues;
    Pixel* a = state.surfaceA.lock();
    Pixel* b = state.surfaceB.lock();
    if (cues.fadeInRate != 0) fadeRows(a, truncToInt(static_cast<double>(cues.fadeInRate) * in.t));
    if (cues.flash) applyFlash(state.flash, a, in.t, cues.flashEvent);
    if (cues.finalFadeRate != 0) {
        // fadeRows takes levels below 0 as black.
        const double elapsed = static_cast<double>(in.t) - state.scene.transitionStart;
        // With a rate of 100 and a start of 2, t = 3.5 gives 255 - 150 = level 105. The start is a
        // whole number, so a fade beginning at t = 2.5 already opens at 205.
        fadeRows(a, truncToInt(255.0 - elapsed * static_cast<double>(cues.finalFadeRate)));
    }
    // Comes last so that the blur takes in the fades and the flash already laid on A. Without a
    // blur cue the step isn't called at all, and A is presented.
    const bool blurred = cues.blur && blurTransitionStep(state.scene, cues.blurEvent, in.t,
                                                         cues.blurWidth, cues.blurNarrowing, a, b);
    state.surfaceB.unlock();
    state.surfaceA.unlock();
    return blurred ? &state.surfaceB : &state.surfaceA;
}

FrameSurface* composeFrame(const ShowAssets& assets, ShowState& state, const PlayStatus& status,
                           SceneClock& clock) {
    return composeFrameWith(assets, state, status, clock, sceneCompositions);
}
