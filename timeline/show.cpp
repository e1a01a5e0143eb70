// Start-up: both surfaces, the loading screen in A, every asset in its order,
// then A cleared. Shutdown: the surfaces, then the assets in the reverse order
// of their use.
#include "timeline/show.h"

#include "timeline/dispatcher.h"
#include "timeline/scene_state.h"
#include "timeline/startup.h"

Show::Show(const LoadingPresenter& presentLoading) {
    surfaceA = new FrameSurface;
    surfaceB = new FrameSurface;
    surfaceA->clear();
    drawLoadingScreen(surfaceA->lock());
    surfaceA->unlock();
    if (presentLoading) presentLoading(*surfaceA);
    runPrecalculation();
    surfaceA->clear();
}

Show::~Show() {
    delete surfaceA;
    surfaceA = nullptr;
    delete surfaceB;
    surfaceB = nullptr;
    releaseLightRays();
    releaseSceneAssets();
    releaseCreditSprites();
}

const FrameSurface* Show::compose(const PlayStatus& status, SceneClock& clock) {
    return composeFrame(status, clock);
}

std::int32_t Show::scene() const { return sceneState.currentScene; }
