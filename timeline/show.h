// The show as one object: built once (the loading screen, then every asset in
// its fixed order), composed frame by frame, and released when it goes: the
// credit sprites first, then the state, then the rest of the assets. Every
// front end (the window, the capture tool, the tests) owns the show through
// this class, so the start-up and shutdown order is written only here. It can
// also seek: go to any frame of a run at a steady rate, arriving with exactly
// the state that composing every frame before it leaves.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "raster/pixel.h"
#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/scene_clock.h"
#include "timeline/show_assets.h"
#include "timeline/show_seeker.h"
#include "timeline/show_state.h"
#include "timeline/song_timeline.h"

class Show {
public:
    // Called once with the loading screen (a whole 320x240 picture) before the
    // assets are built, so that a front end can present it meanwhile.
    using LoadingPresenter = std::function<void(const FrameSurface& loading)>;

    // Draws the loading screen, hands it to presentLoading (when given), builds
    // every asset and leaves surface A black, as the warm-up shows it.
    explicit Show(const LoadingPresenter& presentLoading = {});
    ~Show();
    Show(const Show&) = delete;
    Show& operator=(const Show&) = delete;

    // Composes the frame for the song position and the scene clock: the
    // surface to present, or nullptr once the show is over. Allocates nothing.
    const FrameSurface* compose(const PlayStatus& status, SceneClock& clock);

    // The scene the latest compose chose: 1 to 10, or -1 once the show is over.
    std::int32_t scene() const;

    // Seeking in runs at `fps` frames a second of show time, whose song
    // positions the timeline gives (it must be usable). Nothing is prepared
    // yet; a rate other than the last one given starts afresh.
    void enableSeeking(const SongTimeline& song, int fps);
    const ShowSeeker* seeker() const { return seeker_.get(); }
    // Prepares seeking for about budgetMs, in between live frames (the live
    // state is left as it was); true once seeks need no more preparation.
    bool prepareSeeking(double budgetMs);
    // Brings the show to the state frames 0 .. frame-1 of the run leave. The
    // caller then composes `frame` with the landing's status and a clock that
    // last read 0 at the landing's clockStartSeconds (placeClock does that for
    // a simulated clock). None when the frame is past the show's end.
    std::optional<SeekLanding> seek(std::uint64_t frame);

private:
    std::unique_ptr<ShowAssets> assets_;  // built by the constructor, then only read
    std::unique_ptr<ShowState> state_;
    CarriedState initial_;                // what the precalculation left
    std::unique_ptr<ShowSeeker> seeker_;  // only once seeking is enabled
};

// Sets a simulated clock as the run's clock stands at the landing's frame.
void placeClock(SimulatedClock& clock, const SeekLanding& landing, int fps);
