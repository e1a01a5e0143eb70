// The cue table and its evaluation. Rows are the rows of a pattern; a cue
// whose range is the whole scene fires on every frame of it.
#include "timeline/cues.h"

#include "raster/fixed_point.h"

namespace {

constexpr SongPoint kStart{0, 0};
constexpr SongPoint kEnd{kAnyRow, kAnyRow};

using enum CueAction;

// Every frame of a scene.
constexpr Cue always(std::int32_t scene, CueAction action, std::int32_t v1 = 0, std::int32_t v2 = 0) {
    return {scene, kStart, kEnd, 0, kAnyRow, action, v1, v2};
}
// One row of every pattern of the scene up to and including `to`.
constexpr Cue onRow(std::int32_t scene, std::int32_t row, CueAction action, std::int32_t v1,
                    SongPoint to = kEnd) {
    return {scene, kStart, to, row, row, action, v1, 0};
}

// Scene 4 changes its event on ten rows of each pattern, and in position 9
// only on row 1.
constexpr SongPoint kScene4EventsEnd{8, kAnyRow};

constexpr Cue kCues[] = {
    // Scene 3: small flashes on six rows; from row 50 of position 6 the dissolve.
    always(3, FlashShape, 15, 80),
    always(3, FlashEvent, 0),
    onRow(3, 25, FlashEvent, 1), onRow(3, 28, FlashEvent, 2), onRow(3, 31, FlashEvent, 3),
    onRow(3, 57, FlashEvent, 4), onRow(3, 60, FlashEvent, 5), onRow(3, 63, FlashEvent, 6),
    always(3, DrawFlash),
    {3, {6, 50}, {6, kAnyRow}, 0, kAnyRow, ArmDissolve},
    {3, {6, 50}, kEnd, 0, kAnyRow, Dissolve},
    // Scene 4: fades in; each new event cuts in with a blur.
    always(4, FadeIn, 110),
    onRow(4, 1, Event, 9),
    onRow(4, 15, Event, 0, kScene4EventsEnd), onRow(4, 17, Event, 1, kScene4EventsEnd),
    onRow(4, 19, Event, 2, kScene4EventsEnd), onRow(4, 33, Event, 4, kScene4EventsEnd),
    onRow(4, 35, Event, 5, kScene4EventsEnd), onRow(4, 47, Event, 6, kScene4EventsEnd),
    onRow(4, 49, Event, 7, kScene4EventsEnd), onRow(4, 51, Event, 8, kScene4EventsEnd),
    onRow(4, 63, Event, 10, kScene4EventsEnd),
    always(4, Blur, 30, 30),
    // Scene 5: a flash at the start; through position 11 a blur sharpens into the picture.
    always(5, Event, 11),
    always(5, FlashShape, 220, 80),
    always(5, DrawFlash),
    {5, {11, 0}, {11, kAnyRow}, 0, kAnyRow, BlurEvent, 21},
    {5, {11, 0}, {11, kAnyRow}, 0, kAnyRow, Blur, 40, 10},
    // Scene 6: fades in.
    always(6, FadeIn, 110),
    // Scene 7: the opening flash is cut off from row 21; rows 27 to 30 cut in
    // with four short blurs (event 25, back to 26, 24, back to 26).
    always(7, Event, 26),
    always(7, FlashShape, 240, 80),
    {7, kStart, kEnd, 21, kAnyRow, FlashShape, 0, 80},
    onRow(7, 27, Event, 25), onRow(7, 29, Event, 24),
    always(7, DrawFlash),
    always(7, Blur, 30, 30),
    // Scene 8: fades in.
    always(8, FadeIn, 150),
    // Scene 9: a flash at the start; it frees the one-shot for scene 10's fade.
    always(9, Event, 41),
    always(9, FlashShape, 200, 200),
    always(9, DrawFlash),
    always(9, Rearm),
    // Scene 10: a flash at the start; from row 56 the fade to black.
    always(10, Event, 57),
    always(10, FlashShape, 240, 150),
    always(10, DrawFlash),
    {10, kStart, kEnd, 56, kAnyRow, FinalFade, 50},
};

bool within(const Cue& cue, std::int32_t position, std::int32_t row) {
    const auto before = [](SongPoint a, std::int32_t p, std::int32_t r) {
        return a.position < p || (a.position == p && a.row <= r);
    };
    const auto after = [](SongPoint b, std::int32_t p, std::int32_t r) {
        return p < b.position || (p == b.position && r <= b.row);
    };
    return before(cue.from, position, row) && after(cue.to, position, row) && row >= cue.firstRow &&
           row <= cue.lastRow;
}

}  // namespace

std::span<const Cue> showCues() { return kCues; }

SceneCues evaluateCues(std::int32_t scene, std::int32_t position, std::int32_t row, float t,
                       ShowState& state) {
    SceneState& s = state.scene;
    SceneCues cues;
    bool ownFlashEvent = false, ownBlurEvent = false;
    for (const Cue& cue : kCues) {
        if (cue.scene != scene || !within(cue, position, row)) continue;
        switch (cue.action) {
        case Event: s.sceneEvent = cue.value1; break;
        case FlashEvent: cues.flashEvent = cue.value1; ownFlashEvent = true; break;
        case FlashShape:
            state.flash.peak = cue.value1;
            state.flash.decay = cue.value2;
            break;
        case DrawFlash: cues.flash = true; break;
        case Blur:
            cues.blur = true;
            cues.blurWidth = cue.value1;
            cues.blurNarrowing = cue.value2;
            break;
        case BlurEvent: cues.blurEvent = cue.value1; ownBlurEvent = true; break;
        case FadeIn: cues.fadeInRate = cue.value1; break;
        case ArmDissolve:
            if (!s.oneShot) {
                s.oneShot = true;
                s.dissolveStart = t;
            }
            break;
        case Dissolve: cues.dissolve = true; break;
        case FinalFade:
            if (!s.oneShot) {
                s.transitionStart = truncToInt(t);
                s.oneShot = true;
            }
            cues.finalFadeRate = cue.value1;
            break;
        case Rearm: s.oneShot = false; break;
        }
    }
    if (!ownFlashEvent) cues.flashEvent = s.sceneEvent;
    if (!ownBlurEvent) cues.blurEvent = s.sceneEvent;
    cues.dissolveTime = static_cast<double>(t) - s.dissolveStart;
    return cues;
}
