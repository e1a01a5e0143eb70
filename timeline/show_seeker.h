// Seeking in the show: bringing the state to exactly what an uninterrupted
// run at a steady frame rate leaves after composing frames 0 .. k-1, for any
// frame k, with the song positions of the song timeline.
//
// What one frame leaves for the next is small: the scene state, the flash,
// the random source and the depth buffer's bias step. The rest of the state is
// rewritten by every frame that reads it, except two things: the picture in
// A, which scene 5 draws over (it halves the last picture) and scene 3 lets
// show through where its near sheet loses depth tests to the frame before;
// and the depth values, which matter only while one is at least the bias
// plus one (older entries lose every comparison otherwise: a stored depth is
// an interpolated reciprocal depth plus the bias of its frame, and the bias
// rises by one each frame). So a checkpoint keeps the small state always,
// A's band only before frames of scenes 3 and 5, and the depth band only when
// some entry is that near.
//
// Checkpoints are taken every `spacing` frames by running the show from its
// start on the same state, a budget at a time (prepare), in between the live
// frames: the live state is put aside meanwhile and put back afterwards. A
// seek restores the checkpoint at or before its frame and composes the frames
// from there. Before that checkpoint is taken, a seek runs from the show's
// start instead, drawing only the frames whose pictures or depths its frame
// still needs and carrying the small state through the rest.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "effects/random_source.h"
#include "timeline/play_status.h"
#include "timeline/scene_state.h"
#include "timeline/show_assets.h"
#include "timeline/show_state.h"
#include "timeline/song_timeline.h"
#include "timeline/transitions.h"

// What composing a frame leaves for the next frame besides pictures and depths.
struct CarriedState {
    SceneState scene;
    Flash flash;
    RandomSource random;
    float depthBias = 0.0f;
    std::int32_t depthFrameCounter = 0;
};

CarriedState carriedStateOf(const ShowState& state);
void restoreCarriedState(ShowState& state, const CarriedState& carried);

// Where a seek has brought the show: the frame to compose next, the song's
// status for it and the show time at which the scene clock last read 0.
struct SeekLanding {
    std::uint64_t frame = 0;
    PlayStatus status;
    double clockStartSeconds = 0.0;
};

class ShowSeeker {
public:
    // The show's state before its first frame is `initial` (what the
    // precalculation leaves); the timeline must be usable. Sizes every
    // store it keeps but the rare near-depth copies.
    ShowSeeker(const SongTimeline& song, int fps, const CarriedState& initial);

    int fps() const { return fps_; }
    const SongTimeline& song() const { return song_; }
    // The first frame past the show's end at this rate.
    std::uint64_t endFrame() const { return endFrame_; }
    // The song's status at frame k.
    PlayStatus statusAt(std::uint64_t frame) const;

    // Runs the checkpoint run on `state` for about budgetMs (at least one
    // frame), putting the live state back afterwards; true once every
    // checkpoint has been taken.
    bool prepare(const ShowAssets& assets, ShowState& state, double budgetMs);
    bool prepared() const { return runFrame_ >= endFrame_; }

    // Brings `state` to what frames 0 .. frame-1 leave; none when the frame is
    // past the show's end (the state is then left alone). Starts from the
    // checkpoint at or before the frame once it is taken, else from the
    // show's start.
    std::optional<SeekLanding> seek(const ShowAssets& assets, ShowState& state, std::uint64_t frame);

    // Bytes held for checkpoints and the two set-aside states.
    std::size_t memoryBytes() const;

private:
    // A moment of a run: the frame it composes next and what it carries there.
    struct Moment {
        std::uint64_t frame = 0;
        std::uint64_t clockStartFrame = 0;  // the frame on which the scene clock last restarted
        CarriedState carried;
        bool hasPicture = false, hasDepth = false;
        std::vector<Pixel> picture;  // A's band, when hasPicture
        std::vector<float> depth;    // the depth band, when hasDepth
    };
    enum class Keep { Needed, All };

    void capture(const ShowState& state, Moment& moment, Keep keep);
    void restore(ShowState& state, const Moment& moment) const;
    // Composes frames from.frame .. to-1 on state; returns the frame on which
    // the scene clock last restarted.
    std::uint64_t compose(const ShowAssets& assets, ShowState& state, const Moment& from, std::uint64_t to);
    // Composes frames 0 .. frame-1 on state from the show's start, drawing
    // only those whose pictures or depths the frame still needs; returns the
    // frame on which the scene clock last restarted.
    std::uint64_t composeFromStart(const ShowAssets& assets, ShowState& state, std::uint64_t frame);
    // Runs the checkpoint run until it passes `frame` or the budget runs out.
    void run(const ShowAssets& assets, ShowState& state, std::uint64_t frame,
             std::chrono::steady_clock::time_point deadline);
    std::int32_t sceneAt(std::uint64_t frame) const;

    SongTimeline song_;
    int fps_;
    CarriedState initial_;
    std::uint64_t endFrame_ = 0;
    std::uint64_t spacing_ = 0;
    std::vector<Moment> checkpoints_;  // checkpoint i is frame i * spacing_
    Moment live_, runner_;             // the live state set aside; where the checkpoint run is
    std::uint64_t runFrame_ = 0;       // the next frame of the checkpoint run
};
