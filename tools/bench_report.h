// The benchmark's figures: the time of every composeFrame call, grouped by
// scene, against a floor measured in the same run (writing the 57,600 band
// pixels and copying them to another buffer), printed as a table and as JSON,
// each scene's median also as a ratio to the floor and, when measured, to the
// time of decoding one frame of the show's own video.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "raster/pixel.h"

class BenchReport {
public:
    BenchReport();

    void setPrecalcMs(double ms) { precalcMs_ = ms; }
    // What ffmpeg on one thread takes to decode one frame of the show's own
    // 320x240 video (`frames` frames of it were decoded); every scene's median
    // is then also given as a ratio to it.
    void setVideoDecode(double ms, std::size_t frames) { videoMs_ = ms, videoFrames_ = frames; }
    // One frame of scene 1 to 10 took `ms` to compose.
    void addFrame(int scene, double ms);
    // Times one memset of the band and one memcpy of it, and keeps the figure.
    void measureFloor();

    void printTable(std::FILE* out, int fps) const;
    // Writes the figures as JSON and closes the file; throws CaptureError
    // naming `path` when that fails.
    void writeJson(std::FILE* out, const std::string& path, int fps) const;

private:
    struct SceneFigures {
        std::size_t frames = 0;
        double medianMs = 0.0;
        double p99Ms = 0.0;
        double maxMs = 0.0;
    };
    SceneFigures figures(int scene) const;
    double floorMs() const;
    std::size_t totalFrames() const;
    double meanMs() const;

    double precalcMs_ = 0.0;
    double videoMs_ = 0.0;  // 0: not measured
    std::size_t videoFrames_ = 0;
    std::array<std::vector<double>, 10> sceneMs_;
    std::vector<double> floorSamples_;
    std::vector<Pixel> floorSource_;
    std::vector<Pixel> floorTarget_;
    std::uint32_t floorValue_ = 0;
};
