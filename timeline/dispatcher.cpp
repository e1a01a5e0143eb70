// Placeholder dispatcher: shows scene 1 until the schedule lands.
#include "timeline/dispatcher.h"

#include "timeline/scenes.h"

SceneState sceneState;
FrameSurface* surfaceA = nullptr;
FrameSurface* surfaceB = nullptr;

std::int32_t songTimeOf(const PlayStatus& status) {
    return static_cast<std::int32_t>(status.position * 64u + status.row);
}

std::int32_t selectScene(const PlayStatus& status) {
    return songTimeOf(status) > 1273 ? -1 : 1;
}

FrameSurface* composeFrame(const PlayStatus& status, SceneClock& clock) {
    const std::int32_t previous = sceneState.currentScene;
    sceneState.currentScene = selectScene(status);
    if (sceneState.currentScene != previous) clock.set(0.0);
    if (sceneState.currentScene < 0) return nullptr;
    const SceneInput in{static_cast<float>(clock.time() * 2.775),
                        static_cast<std::int32_t>(status.position),
                        static_cast<std::int32_t>(status.row), songTimeOf(status)};
    return composeScene1(in);
}
