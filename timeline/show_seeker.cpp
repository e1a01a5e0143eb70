// Checkpoints of the show's run and the seeks that start from them.
#include "timeline/show_seeker.h"

#include <algorithm>
#include <cstring>

#include "raster/frame_layout.h"
#include "timeline/dispatcher.h"
#include "timeline/frame_times.h"
#include "timeline/scene_clock.h"

namespace {

// Checkpoints at least this many frames apart (a second at 60 fps), and at
// most this many in all, so that high rates keep the memory bounded.
constexpr std::uint64_t kMinSpacing = 60;
constexpr std::uint64_t kMaxCheckpoints = 160;

// The scenes whose frames draw over the picture the frame before left.
bool drawsOverLastPicture(std::int32_t scene) { return scene == 3 || scene == 5; }

// The scenes whose 3D renders step the depth buffer once a frame; it is
// cleared every 66 steps, so a window this long holds the latest clear.
bool stepsDepth(std::int32_t scene) { return scene == 3 || (scene >= 7 && scene <= 9); }
constexpr std::uint64_t kDepthWindow = 100;

// A frame composed without drawing: what the scene leaves besides pictures
// and depths. Scene 5's background takes one random value per shown row;
// the 3D scenes step the depth buffer. (The seek tests hold these to the
// scenes: a seek through undrawn frames lands on the whole run's frames.)
void undrawnScene(const ShowAssets&, ShowState&, const SceneInput&) {}
void undrawnCloudBackground(const ShowAssets&, ShowState& state, const SceneInput&) {
    for (int row = kShownTop; row < kShownBottom; ++row) state.random.next();
}
void undrawnDepthStep(const ShowAssets&, ShowState& state, const SceneInput&) { depthFrameStep(state.depth); }
const SceneComposition kUndrawnScenes[10] = {
    undrawnScene, undrawnScene,     undrawnDepthStep, undrawnScene,     undrawnCloudBackground,
    undrawnScene, undrawnDepthStep, undrawnDepthStep, undrawnDepthStep, undrawnScene,
};

}  // namespace

CarriedState carriedStateOf(const ShowState& state) {
    return {state.scene, state.flash, state.random, state.depth.bias, state.depth.frameCounter};
}

void restoreCarriedState(ShowState& state, const CarriedState& carried) {
    state.scene = carried.scene;
    state.flash = carried.flash;
    state.random = carried.random;
    state.depth.bias = carried.depthBias;
    state.depth.frameCounter = carried.depthFrameCounter;
}

ShowSeeker::ShowSeeker(const SongTimeline& song, int fps, const CarriedState& initial)
    : song_(song), fps_(fps), initial_(initial) {
    // The first frame whose samples pass the start of the show's end row.
    const std::uint64_t end = song_.showEnd();
    std::uint64_t k = end * static_cast<std::uint64_t>(fps) / static_cast<std::uint64_t>(song_.mixRate());
    while (k > 0 && frameSampleAt(k - 1, fps, song_.mixRate()) > end) --k;
    while (frameSampleAt(k, fps, song_.mixRate()) <= end) ++k;
    endFrame_ = k;

    spacing_ = std::max(kMinSpacing, (endFrame_ + kMaxCheckpoints - 1) / kMaxCheckpoints);
    checkpoints_.resize(static_cast<std::size_t>((endFrame_ + spacing_ - 1) / spacing_));
    for (std::size_t i = 0; i < checkpoints_.size(); ++i) {
        Moment& m = checkpoints_[i];
        m.frame = i * spacing_;
        const std::int32_t scene = sceneAt(m.frame);
        if (drawsOverLastPicture(scene)) m.picture.resize(kBandPixels);
        // Scene 3's sheet starts near enough to win depth tests against later
        // frames; elsewhere a near depth is rare and its copy made when met.
        if (scene == 3) m.depth.resize(kBandPixels);
    }
    for (Moment* m : {&live_, &runner_}) {
        m->picture.resize(kBandPixels);
        m->depth.resize(kBandPixels);
    }
    runner_.carried = initial;
    runner_.hasDepth = true;  // the depth buffer starts all zero
    std::fill(runner_.depth.begin(), runner_.depth.end(), 0.0f);
    runFrame_ = 0;
}

PlayStatus ShowSeeker::statusAt(std::uint64_t frame) const {
    return song_.statusAfter(frameSampleAt(frame, fps_, song_.mixRate()));
}

std::int32_t ShowSeeker::sceneAt(std::uint64_t frame) const { return selectScene(statusAt(frame)); }

void ShowSeeker::capture(const ShowState& state, Moment& moment, Keep keep) {
    moment.carried = carriedStateOf(state);
    const float* depth = state.depth.values + kBandOffset;
    bool nearDepth = keep == Keep::All;
    for (int i = 0; i < kBandPixels && !nearDepth; ++i) nearDepth = depth[i] >= state.depth.bias + 1.0f;
    moment.hasDepth = nearDepth;
    if (nearDepth) {
        moment.depth.resize(kBandPixels);  // sized already but where rare
        std::memcpy(moment.depth.data(), depth, kBandPixels * sizeof(float));
    }
    moment.hasPicture = keep == Keep::All || !moment.picture.empty();
    if (moment.hasPicture)
        std::memcpy(moment.picture.data(), state.surfaceA.pixels() + kBandOffset, kBandPixels * sizeof(Pixel));
}

void ShowSeeker::restore(ShowState& state, const Moment& moment) const {
    restoreCarriedState(state, moment.carried);
    float* depth = state.depth.values + kBandOffset;
    if (moment.hasDepth) std::memcpy(depth, moment.depth.data(), kBandPixels * sizeof(float));
    else std::fill(depth, depth + kBandPixels, 0.0f);  // as far behind as what it stands for
    if (moment.hasPicture) {
        Pixel* a = state.surfaceA.lock();
        std::memcpy(a + kBandOffset, moment.picture.data(), kBandPixels * sizeof(Pixel));
        state.surfaceA.unlock();
    }
}

std::uint64_t ShowSeeker::compose(const ShowAssets& assets, ShowState& state, const Moment& from,
                                  std::uint64_t to) {
    // The clock reads from the show time of its last restart, as it did in the run.
    SimulatedClock clock;
    clock.advanceTo(frameSeconds(from.clockStartFrame, fps_));
    clock.set(0.0);
    std::uint64_t clockStart = from.clockStartFrame;
    for (std::uint64_t k = from.frame; k < to; ++k) {
        clock.advanceTo(frameSeconds(k, fps_));
        const std::int32_t before = state.scene.currentScene;
        composeFrame(assets, state, statusAt(k), clock);
        if (state.scene.currentScene != before) clockStart = k;
    }
    return clockStart;
}

void ShowSeeker::run(const ShowAssets& assets, ShowState& state, std::uint64_t frame,
                     std::chrono::steady_clock::time_point deadline) {
    restore(state, runner_);
    while (runFrame_ < endFrame_) {
        if (runFrame_ % spacing_ == 0) {
            Moment& checkpoint = checkpoints_[runFrame_ / spacing_];
            capture(state, checkpoint, Keep::Needed);
            checkpoint.clockStartFrame = runner_.clockStartFrame;
        }
        runner_.frame = runFrame_;
        runner_.clockStartFrame = compose(assets, state, runner_, runFrame_ + 1);
        ++runFrame_;
        if (runFrame_ > frame && std::chrono::steady_clock::now() >= deadline) break;
    }
    runner_.frame = runFrame_;
    capture(state, runner_, Keep::All);
}

bool ShowSeeker::prepare(const ShowAssets& assets, ShowState& state, double budgetMs) {
    if (prepared()) return true;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double, std::milli>(budgetMs));
    capture(state, live_, Keep::All);
    run(assets, state, runFrame_, deadline);
    restore(state, live_);
    return prepared();
}

std::optional<SeekLanding> ShowSeeker::seek(const ShowAssets& assets, ShowState& state, std::uint64_t frame) {
    if (frame >= endFrame_) return std::nullopt;
    SeekLanding landing;
    landing.frame = frame;
    landing.status = statusAt(frame);
    const std::uint64_t nearest = frame / spacing_ * spacing_;
    std::uint64_t clockStart = 0;
    if (runFrame_ > nearest) {
        const Moment& checkpoint = checkpoints_[nearest / spacing_];
        restore(state, checkpoint);
        clockStart = compose(assets, state, checkpoint, frame);
    } else {
        clockStart = composeFromStart(assets, state, frame);
    }
    landing.clockStartSeconds = frameSeconds(clockStart, fps_);
    return landing;
}

std::uint64_t ShowSeeker::composeFromStart(const ShowAssets& assets, ShowState& state, std::uint64_t frame) {
    // Drawn: the frames from the last one before a run of scenes 3 or 5 that
    // the target is in, whose pictures it draws over; and the latest frames
    // that step the depth buffer, back past its latest clear. The others only
    // carry their small state on.
    std::uint64_t pictureFrom = frame, depthFrames = 0;
    for (std::uint64_t k = 0; k < frame; ++k) depthFrames += stepsDepth(sceneAt(k)) ? 1 : 0;
    if (drawsOverLastPicture(sceneAt(frame)))
        while (pictureFrom > 0 && drawsOverLastPicture(sceneAt(pictureFrom))) --pictureFrom;
    const std::uint64_t firstDrawnDepth = depthFrames > kDepthWindow ? depthFrames - kDepthWindow : 0;

    restoreCarriedState(state, initial_);
    std::fill(state.depth.values, state.depth.values + kFramePixels, 0.0f);
    SimulatedClock clock;
    std::uint64_t clockStart = 0, depthIndex = 0;
    for (std::uint64_t k = 0; k < frame; ++k) {
        clock.advanceTo(frameSeconds(k, fps_));
        const PlayStatus status = statusAt(k);
        const std::int32_t scene = selectScene(status), before = state.scene.currentScene;
        const bool depth = stepsDepth(scene);
        const bool drawn = k >= pictureFrom || (depth && depthIndex >= firstDrawnDepth);
        depthIndex += depth ? 1 : 0;
        composeFrameWith(assets, state, status, clock, drawn ? sceneCompositions : kUndrawnScenes);
        if (state.scene.currentScene != before) clockStart = k;
    }
    return clockStart;
}

std::size_t ShowSeeker::memoryBytes() const {
    std::size_t bytes = sizeof *this;
    for (const Moment* m : {&live_, &runner_})
        bytes += m->picture.capacity() * sizeof(Pixel) + m->depth.capacity() * sizeof(float);
    for (const Moment& m : checkpoints_)
        bytes += sizeof m + m.picture.capacity() * sizeof(Pixel) + m.depth.capacity() * sizeof(float);
    return bytes;
}
