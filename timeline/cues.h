// The show's cues as one table: what happens on which rows of which scene
// (the scene event, the flash's strength, the blur, the fades and the
// one-shot transitions), evaluated once per frame before the scene draws.
// No scene writes state for another; each reads only the values the cues
// hand it, and the dispatcher lays the cued touches over its picture.
#pragma once
#include <cstdint>
#include <limits>
#include <span>

#include "timeline/show_state.h"

// A place in the song, ordered by position, then row.
struct SongPoint {
    std::int32_t position, row;
};

enum class CueAction : std::uint8_t {
    Event,        // value1 becomes the scene event (it stays until another cue writes one)
    FlashEvent,   // value1 is the flash's event index this frame; the scene event stays
    FlashShape,   // the flash starts at value1 and loses value2 per unit of time
    DrawFlash,    // the flash is laid over the picture
    Blur,         // a change of event blurs the picture: value1 wide, value2 narrower per unit
    BlurEvent,    // the blur follows event value1 this frame instead of the scene event
    FadeIn,       // the picture rises from black, value1 levels per unit of time
    ArmDissolve,  // the first such frame starts the dissolve (one-shot)
    Dissolve,     // the dissolve is drawn
    FinalFade,    // the first such frame starts the fade to black (one-shot); drawn on every one
    Rearm,        // the one-shot is free again
};

struct Cue {
    std::int32_t scene;
    SongPoint from, to;              // inclusive
    std::int32_t firstRow, lastRow;  // the rows of a pattern it fires on, inclusive
    CueAction action;
    std::int32_t value1 = 0, value2 = 0;
};

inline constexpr std::int32_t kAnyRow = std::numeric_limits<std::int32_t>::max();

// Every cue of the show, scene by scene.
std::span<const Cue> showCues();

// Evaluates the table for a frame of the scene in its order (a later cue wins):
// writes the scene event, the flash's strength and the one-shots into state
// and returns the frame's cue values.
SceneCues evaluateCues(std::int32_t scene, std::int32_t position, std::int32_t row, float t,
                       ShowState& state);
