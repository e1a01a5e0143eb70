// The benchmark's yardstick: how long ffmpeg on one thread takes to decode a
// frame of the show's own 320x240 video. The benchmark keeps a stretch of
// its frames (30 frames from 5 s into every 10 s of show time), which is then
// encoded as --video --scale 1 encodes the show, into a temporary folder that
// is removed afterwards, and decoded several times. A short stretch (a run at
// a low frame rate) is repeated until the video is long enough for its
// decoding to stand out of ffmpeg's start-up.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raster/pixel.h"

class VideoYardstick {
public:
    // Finds ffmpeg on PATH, throwing CaptureError when there is none, and
    // makes room for the frames of a show of `showSeconds` at `fps`.
    VideoYardstick(int fps, double showSeconds);

    // Keeps a copy of frame `index` (320 x 240) if it falls in the stretch.
    void offer(std::uint64_t index, const Pixel* picture);
    // The frames of the video that decodeMsPerFrame decodes.
    std::size_t frames() const;

    // Encodes the kept frames, times `repetitions` decodes of the video and
    // of its first frame alone, each in turn, and returns the time of one
    // frame from the fastest of each: (whole video - first frame) /
    // (frames - 1), so that ffmpeg's start-up is left out. Throws
    // CaptureError when that is not above 0, as no measurement is. Removes
    // the video and its folder.
    double decodeMsPerFrame(int repetitions);

private:
    static bool inStretch(std::uint64_t index, int fps);
    double timeDecode(const std::string& video, bool firstFrameOnly) const;

    std::string ffmpeg_;
    int fps_;
    std::vector<std::uint8_t> frames_;  // the shown rows of each kept frame, 3 bytes a pixel
    std::size_t capacity_ = 0;          // frames there is room for
    std::size_t kept_ = 0;
};
