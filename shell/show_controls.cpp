// Seeks, pauses and the time line of the running show.
#include "shell/show_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <stdexcept>

#include "raster/font.h"
#include "raster/frame_layout.h"
#include "shell/module_file.h"
#include "shell/render_settings.h"
#include "timeline/frame_times.h"
#include "timeline/show_moment.h"

namespace {

// The line shows this long after a seek.
constexpr double kTimeLineSeconds = 2.0;
// Below the presented rows (31 to 208), where the console stays black.
constexpr int kLineTop = 218, kLineBottom = kFrameHeight;
constexpr Pixel kLineColour = 0xFFFFFF;  // shows as grey, averaged onto black

// Times below zero show as 0:00.0. The seconds are padded to four characters: 65 gives minutes 1
// and 5.0, shown as 1:05.0.
void formatTime(char* out, std::size_t size, double seconds) {
    const double clamped = std::max(0.0, seconds);
    const int minutes = static_cast<int>(clamped / 60.0);
    std::snprintf(out, size, "%d:%04.1f", minutes, clamped - 60.0 * minutes);
}

}  // namespace

ShowControls::ShowControls(Show& show, MIDASmodulePlayHandle handle, Timer& timer)
    : show_(show), handle_(handle), timer_(timer), playSince_(steadySeconds()) {}

// The order matters: the timer is set before compose, which is given that timer, and only then are
// the readings behind seconds() and a later resume taken. paused_ is left alone, so a seek made in
// a pause stays paused.
const FrameSurface* ShowControls::land(const SeekLanding& landing) {
    const SongTimeline& song = show_.seeker()->song();
    const std::uint64_t sample = frameSampleAt(landing.frame, kSeekFps, song.mixRate());
    // The music is placed by a row and the samples past its start. The min keeps the unsigned
    // subtraction from wrapping: sample 8000 with the row at 7500 gives 500, and a row start after
    // the sample gives 0.
    const std::uint64_t rowStart = song.startOf(landing.status.position, landing.status.row);
    if (!MIDASsetPosition(handle_, landing.status.position, landing.status.row, sample - std::min(sample, rowStart)))
        playerFailure();
    const double frameSecondsNow = frameSeconds(landing.frame, kSeekFps);
    // The scene clock counts from clockStartSeconds: a frame at 30 s with a clock start of 25 s
    // sets it to 5.
    timer_.set(frameSecondsNow - landing.clockStartSeconds);
    const FrameSurface* shown = show_.compose(landing.status, timer_);
    // After a seek made in a pause, the resume sets the timer to this value, not to the reading
    // from before the seek.
    heldClock_ = timer_.time();
    baseSeconds_ = frameSecondsNow;
    playSince_ = steadySeconds();
    seekedAt_ = playSince_;
    return shown;
}

const FrameSurface* ShowControls::seekTo(std::uint64_t frame) {
    const std::uint64_t end = show_.seeker()->endFrame();
    // The furthest target is the frame before endFrame. A seek without a landing moves neither the
    // music nor the timer.
    const std::optional<SeekLanding> landing = show_.seek(std::min(frame, end - 1));
    return landing ? land(*landing) : nullptr;
}

const FrameSurface* ShowControls::apply(ShowControl control) {
    const SongTimeline& song = show_.seeker()->song();
    const auto sceneStart = [&song](std::int32_t scene) {
        ShowMoment start;
        start.kind = ShowMoment::Kind::SceneStart;
        start.scene = std::clamp(scene, 1, 10);
        return firstFrameOf(start, song, kSeekFps);
    };
    const auto secondsFrame = [&song](double seconds) {
        ShowMoment at;
        at.seconds = std::clamp(seconds, 0.0, kMaxMomentSeconds);
        return firstFrameOf(at, song, kSeekFps);
    };
    const std::int32_t scene = show_.scene();
    switch (control) {
    case ShowControl::TogglePause: setPaused(!paused_); return nullptr;
    case ShowControl::Back: return seekTo(secondsFrame(seconds() - kSeekStepSeconds));
    case ShowControl::Forward: return seekTo(secondsFrame(seconds() + kSeekStepSeconds));
    case ShowControl::PreviousScene: return seekTo(sceneStart(scene - 1));
    // In scene 10 the clamp in sceneStart would seek back to the start of the same scene, so
    // nothing is done instead.
    case ShowControl::NextScene: return scene < 10 ? seekTo(sceneStart(scene + 1)) : nullptr;
    case ShowControl::ToStart: return seekTo(0);
    case ShowControl::End:
    case ShowControl::None: break;
    }
    return nullptr;
}

void ShowControls::setPaused(bool paused) {
    // Pausing twice would add the same stretch of play to baseSeconds_ again.
    if (paused == paused_) return;
    if (!MIDASpause(handle_, paused ? 1 : 0)) playerFailure();
    const double now = steadySeconds();
    // A pause folds the time played into baseSeconds_: with 30 there, playSince_ at 100 and now at
    // 104.5, it becomes 34.5. A resume puts the timer back to heldClock_, so the time spent paused
    // does not count.
    if (paused) {
        heldClock_ = timer_.time();
        baseSeconds_ += now - playSince_;
    } else {
        timer_.set(heldClock_);
        playSince_ = now;
    }
    paused_ = paused;
}

double ShowControls::seconds() const {
    return paused_ ? baseSeconds_ : baseSeconds_ + (steadySeconds() - playSince_);
}

void ShowControls::drawTimeLine(Pixel* picture, std::int32_t scene) const {
    // Cleared on each call, also when no line follows, so that old digits do not show through and
    // an expired line disappears.
    std::fill(picture + kLineTop * kFrameWidth, picture + kLineBottom * kFrameWidth, 0u);
    if (!paused_ && steadySeconds() - seekedAt_ > kTimeLineSeconds) return;
    const SongTimeline& song = show_.seeker()->song();
    char now[16], total[16], line[80];
    formatTime(now, sizeof now, seconds());
    formatTime(total, sizeof total, static_cast<double>(song.showEnd()) / song.mixRate());
    std::snprintf(line, sizeof line, "%s / %s   scene %d%s\n", now, total, std::max(scene, 1),
                  paused_ ? "   paused" : "");
    font.drawTextSmall(line, 5, kLineTop + 6, kLineColour, picture, kFrameWidth);
}

std::optional<SeekLanding> prepareSeeking(Show& show, const std::string& modulePath,
                                          const std::optional<ShowMoment>& start) {
    const ModuleFile file = readModuleFile(modulePath);
    if (file.fault != ModuleFile::Fault::none) throw std::runtime_error(file.message);
    const SongTimeline song = SongTimeline::fromXm(file.bytes.data(), file.bytes.size(), kMixRate);
    if (!song.usable())
        throw std::runtime_error("cannot seek in " + modulePath + ": " + song.problem() +
                                 "; start it without --start and --controls");
    show.enableSeeking(song, kSeekFps);
    if (!start) return std::nullopt;
    // No music or timer is moved here; the landing has to go to ShowControls::land for them to
    // follow.
    const std::optional<SeekLanding> landing = show.seek(firstFrameOf(*start, song, kSeekFps));
    if (!landing)
        throw std::runtime_error("the show ends (at position 19, row 58) before " + describeShowMoment(*start));
    return landing;
}
