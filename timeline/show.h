// The show as one object: built once (the loading screen, then every asset in
// its fixed order), composed frame by frame, and released in the reverse order
// when it goes. Every front end (the window, the capture tool, the tests)
// owns the show through this class, so the start-up and shutdown order is
// written only here.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "raster/pixel.h"
#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/scene_clock.h"
#include "timeline/show_assets.h"
#include "timeline/show_state.h"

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

private:
    std::unique_ptr<ShowAssets> assets_;  // built by the constructor, then only read
    std::unique_ptr<ShowState> state_;
};
