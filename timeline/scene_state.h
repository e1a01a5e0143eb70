// The small state the scene compositions share across frames and scenes; all
// zero at start.
#pragma once
#include <cstdint>

struct SceneState {
    std::int32_t currentScene = 0;     // the scene chosen on the latest frame
    std::int32_t sceneEvent = 0;       // event index for flashes and blurs
    std::int32_t lastSceneEvent = 0;   // the index the blur step saw last frame
    std::int32_t transitionStart = 0;  // trunc(t) when the blur or the final fade began
    bool oneShot = false;              // scene 3's dissolve or scene 10's fade has begun (one flag, re-armed by a cue)
    float dissolveStart = 0.0f;        // t at which scene 3's dissolve began
};

// What the cues say about one frame: the touches laid over the scene's
// picture and the values a scene draws with.
struct SceneCues {
    bool flash = false;
    std::int32_t flashEvent = 0;
    bool blur = false;
    std::int32_t blurEvent = 0, blurWidth = 0, blurNarrowing = 0;
    std::int32_t fadeInRate = 0;   // levels per unit of time; 0: no fade from black
    bool dissolve = false;
    double dissolveTime = 0.0;     // scene time since the dissolve began
    std::int32_t finalFadeRate = 0;  // levels per unit of time; 0: no fade to black
};

// What a composition is given each frame: the scene time, the song position
// and the frame's cue values.
struct SceneInput {
    float t;                 // sceneTime: timer seconds since the scene began * 2.775
    std::int32_t position;   // P
    std::int32_t row;        // R
    std::int32_t songTime;   // P * 64 + R
    SceneCues cues{};
};
