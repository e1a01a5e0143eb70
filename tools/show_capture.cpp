// The frame loop of the show with the console and the audio device taken out.
// Frame k is composed after exactly round(k * 48000 / fps) samples of music;
// the samples up to the next frame are rendered after it, so that whoever
// receives the frame also has the music that plays while it is shown.
#include "tools/show_capture.h"

#include <chrono>
#include <optional>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "raster/frame_layout.h"
#include "timeline/show.h"
#include "timeline/shown_picture.h"
#include "tools/capture_error.h"
#include "tools/show_clock.h"

namespace {

constexpr double kLoopGraceSeconds = 1.0;  // past one pass of the song the show cannot end any more

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Renders the music up to frame `first`, unheard, in the same pieces as the
// whole run renders it (the library's output can differ in its last bit with
// the sizes it is asked for).
void renderUpTo(OfflinePlayer& player, std::uint64_t first, int fps, std::vector<std::int16_t>& scratch) {
    for (std::uint64_t k = 0; k < first; ++k)
        player.render(scratch.data(), static_cast<std::size_t>(frameSample(k + 1, fps) - frameSample(k, fps)));
}

bool sameRow(const PlayStatus& a, const PlayStatus& b) { return a.position == b.position && a.row == b.row; }

}  // namespace

ShowRun runShow(OfflinePlayer& player, int fps, const FrameVisitor& visit, const FrameRange& range) {
    ShowRun run;

    // The loading screen is drawn and the assets built before the first frame.
    auto precalcStart = std::chrono::steady_clock::now();
    Show show([&precalcStart](const FrameSurface&) { precalcStart = std::chrono::steady_clock::now(); });
    run.precalcMs = millisecondsSince(precalcStart);

    std::vector<Pixel> picture(kFramePixels, 0u);
    const std::size_t maxAudioFrames = static_cast<std::size_t>(frameSample(1, 1)) + 1;  // one second at 1 fps
    std::vector<std::int16_t> audio(2 * maxAudioFrames);
    const double songSeconds = player.songSeconds();
    SimulatedClock clock;

    if (range.first > 0) {
        show.enableSeeking(*range.song, fps);
        const std::optional<SeekLanding> landing = show.seek(range.first);
        if (!landing) throw CaptureError("the show ends before frame " + std::to_string(range.first));
        renderUpTo(player, range.first, fps, audio);
        if (!sameRow(player.status(), landing->status))
            throw CaptureError("the player is not at the row the song's timing gives for frame " +
                               std::to_string(range.first) + ": the module cannot be started midway");
        placeClock(clock, *landing, fps);
    }
    for (std::uint64_t k = range.first; k < range.end; ++k) {
        const double now = frameSeconds(k, fps);
        if (now > songSeconds + kLoopGraceSeconds) {
            char reason[200];
            std::snprintf(reason, sizeof reason,
                          "the show never ends: the song loops after %.2f s and no frame at %d fps fell between"
                          " position 19, row 58 and the loop; try a higher --fps",
                          songSeconds, fps);
            throw CaptureError(reason);
        }
        if (now > kMaxShowSeconds) throw CaptureError("the show has run an hour of show time without ending");
        clock.advanceTo(now);
        const PlayStatus status = player.status();

        const auto composeStart = std::chrono::steady_clock::now();
        const FrameSurface* shown = show.compose(status, clock);
        const double composeMs = millisecondsSince(composeStart);
        if (!shown) break;  // the show is over
        copyShownRows(*shown, picture.data());

        const std::size_t audioFrames = static_cast<std::size_t>(frameSample(k + 1, fps) - frameSample(k, fps));
        player.render(audio.data(), audioFrames);

        CapturedFrame frame;
        frame.index = k;
        frame.status = status;
        frame.scene = show.scene();
        frame.t = sceneTimeOf(clock);
        frame.picture = picture.data();
        frame.composeMs = composeMs;
        frame.audio = audio.data();
        frame.audioFrames = audioFrames;
        ++run.frames;
        run.lastStatus = status;
        if (!visit(frame)) break;
    }

    return run;
}
