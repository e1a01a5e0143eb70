// The small state the scene compositions share across frames and scenes; all
// zero at start.
#pragma once
#include <cstdint>

struct SceneState {
    std::int32_t currentScene = 0;     // the scene chosen on the latest frame
    std::int32_t sceneEvent = 0;       // event index for flashes and blurs
    std::int32_t lastSceneEvent = 0;   // the index the blur step saw last frame
    std::int32_t transitionStart = 0;  // trunc(t) when the blur or the final fade began
    bool oneShot = false;              // scene 3's dissolve or scene 10's fade has begun
    float dissolveStart = 0.0f;        // t at which scene 3's dissolve began
};

// What a composition is given each frame: the scene time and the song position.
struct SceneInput {
    float t;                 // sceneTime: timer seconds since the scene began * 2.775
    std::int32_t position;   // P
    std::int32_t row;        // R
    std::int32_t songTime;   // P * 64 + R
};
