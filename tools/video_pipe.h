// The show to an MP4 file through the ffmpeg program on PATH: frames go down
// one pipe as raw pixels scaled by nearest neighbour, the music down a second
// pipe as raw 16-bit stereo, and ffmpeg encodes them to H.264 and AAC. No
// frame ever touches the disk.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/pixel.h"
#include "tools/output_file.h"

// The full path of an executable found on PATH, or empty.
std::string findOnPath(const std::string& program);

class VideoPipe {
public:
    // Starts ffmpeg writing a temporary file beside `path`; throws
    // CaptureError when ffmpeg is missing or the file cannot be made.
    VideoPipe(const std::string& path, int scale, int fps);
    // Stops an unfinished ffmpeg and removes what it wrote; `path` is never
    // touched.
    ~VideoPipe();
    VideoPipe(const VideoPipe&) = delete;
    VideoPipe& operator=(const VideoPipe&) = delete;

    // Queues `frames` stereo samples of music, left and right interleaved.
    void writeAudio(const std::int16_t* samples, std::size_t frames);
    // Queues one 320x240 picture; waits only while the queue is full.
    void writeFrame(const Pixel* picture);
    // Ends both streams, waits for ffmpeg and puts the file in place; throws
    // CaptureError if ffmpeg failed, stalled or wrote nothing.
    void finish();

private:
    enum class Until { nothingWritable, queueHasRoom, allSentAndClosed };
    void pump(Until until);
    bool startNextPicture();
    [[noreturn]] void ffmpegFailed(const std::string& what);
    std::string waitForExit();
    std::string howItEnded(const std::string& exit) const;
    bool reap(int& status);
    void stopEncoder();

    std::string path_;
    int scale_;
    int timeoutMs_;                          // the watchdog's limit
    std::int64_t lastProgressMs_ = 0;        // when ffmpeg last took bytes
    std::unique_ptr<OutputFile> output_;     // removed by the destructor after ffmpeg is stopped
    pid_t child_ = -1;
    int videoFd_ = -1;
    int audioFd_ = -1;
    std::vector<std::vector<Pixel>> queue_;  // pictures waiting, a ring of unscaled frames
    std::size_t queueHead_ = 0;
    std::size_t queued_ = 0;
    std::vector<Pixel> scaled_;              // the scaled picture in flight
    std::size_t videoSent_ = 0;              // bytes of it ffmpeg has taken
    std::vector<char> audio_;                // music not yet taken by ffmpeg
    std::size_t audioSent_ = 0;
};
