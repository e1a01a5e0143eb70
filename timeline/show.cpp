// Start-up: the state (both surfaces), the loading screen in A, every asset in
// its order, then A cleared. Shutdown: the seeker, the credit sprites, then
// the state, then the other assets (the members go in the reverse order of
// their declaration).
#include "timeline/show.h"

#include "timeline/dispatcher.h"
#include "timeline/frame_times.h"
#include "timeline/startup.h"

Show::Show(const LoadingPresenter& presentLoading)
    : assets_(std::make_unique<ShowAssets>()), state_(std::make_unique<ShowState>()) {
    FrameSurface& a = state_->surfaceA;
    drawLoadingScreen(a.lock());
    a.unlock();
    if (presentLoading) presentLoading(a);
    runPrecalculation(*assets_, *state_);
    a.clear();
    initial_ = carriedStateOf(*state_);
}

Show::~Show() {
    seeker_.reset();
    releaseCreditSprites(*assets_);
}

const FrameSurface* Show::compose(const PlayStatus& status, SceneClock& clock) {
    return composeFrame(*assets_, *state_, status, clock);
}

std::int32_t Show::scene() const { return state_->scene.currentScene; }

void Show::enableSeeking(const SongTimeline& song, int fps) {
    if (seeker_ && seeker_->fps() == fps) return;
    seeker_ = std::make_unique<ShowSeeker>(song, fps, initial_);
}

bool Show::prepareSeeking(double budgetMs) {
    return seeker_ && seeker_->prepare(*assets_, *state_, budgetMs);
}

std::optional<SeekLanding> Show::seek(std::uint64_t frame) {
    if (!seeker_) return std::nullopt;
    return seeker_->seek(*assets_, *state_, frame);
}

void placeClock(SimulatedClock& clock, const SeekLanding& landing, int fps) {
    clock.advanceTo(landing.clockStartSeconds);
    clock.set(0.0);
    clock.advanceTo(frameSeconds(landing.frame, fps));
}
