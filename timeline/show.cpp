// Start-up: the state (both surfaces), the loading screen in A, every asset in
// its order, then A cleared. Shutdown: the assets in the reverse order of
// their use, then the state.
#include "timeline/show.h"

#include "timeline/dispatcher.h"
#include "timeline/startup.h"

Show::Show(const LoadingPresenter& presentLoading)
    : assets_(std::make_unique<ShowAssets>()), state_(std::make_unique<ShowState>()) {
    FrameSurface& a = state_->surfaceA;
    drawLoadingScreen(a.lock());
    a.unlock();
    if (presentLoading) presentLoading(a);
    runPrecalculation(*assets_, *state_);
    a.clear();
}

Show::~Show() {
    releaseCreditSprites(*assets_);
}

const FrameSurface* Show::compose(const PlayStatus& status, SceneClock& clock) {
    return composeFrame(*assets_, *state_, status, clock);
}

std::int32_t Show::scene() const { return state_->scene.currentScene; }
