// The running show as a video player drives it (--controls, and --start):
// seeks land the show's state, the music and the scene clock on one frame
// of the 60 fps run; a pause holds all three; and a line with the time and
// the scene is drawn below the picture while paused and for a moment after
// a seek.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "raster/pixel.h"
#include "shell/player.h"
#include "shell/show_keys.h"
#include "shell/timer.h"
#include "timeline/show.h"
#include "timeline/show_moment.h"
#include "timeline/song_timeline.h"

// Seeks are frames of a run at this rate.
inline constexpr int kSeekFps = 60;
inline constexpr double kSeekStepSeconds = 5.0;

class ShowControls {
public:
    // Seeking must be enabled on the show at kSeekFps; the song must be playing.
    ShowControls(Show& show, MIDASmodulePlayHandle handle, Timer& timer);

    // Puts the music and the clock where the landing is, then composes its
    // frame: the surface to present (nullptr when the show is over).
    const FrameSurface* land(const SeekLanding& landing);
    // Seeks to the frame (held within the show) and lands there.
    const FrameSurface* seekTo(std::uint64_t frame);
    // Acts on a control: a seek's frame, or nullptr when nothing new is to be
    // presented (a pause, a resume). End is the console's to act on.
    const FrameSurface* apply(ShowControl control);

    bool paused() const { return paused_; }
    // Show seconds of the picture now: the landing's frame plus the time played since.
    double seconds() const;
    // Writes the time line into the rows below the picture of a 320 x 240
    // console picture while paused or just after a seek, else clears them.
    void drawTimeLine(Pixel* picture, std::int32_t scene) const;

private:
    void setPaused(bool paused);

    Show& show_;
    MIDASmodulePlayHandle handle_;
    Timer& timer_;
    bool paused_ = false;
    double heldClock_ = 0.0;     // the scene clock's reading while paused
    double baseSeconds_ = 0.0;   // show seconds at playSince_ (or while paused)
    double playSince_ = 0.0;     // steady seconds when play last went on
    double seekedAt_ = -1e9;     // steady seconds of the last seek
};

// Lets the show seek (for --start and --controls): reads the module's rows
// from its file and, with a start, seeks there (behind the loading screen).
// Returns the start's landing; throws std::runtime_error naming the cause
// when the module cannot be followed or the show never gets to the start.
std::optional<SeekLanding> prepareSeeking(Show& show, const std::string& modulePath,
                                          const std::optional<ShowMoment>& start);
