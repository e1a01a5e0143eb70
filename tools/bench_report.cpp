// Medians, 99th percentiles and maxima over the frames of each scene. The
// 99th percentile is the nearest-rank one: the smallest time that at least
// 99 % of the frames do not exceed.
#include "tools/bench_report.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numeric>

#include "raster/frame_layout.h"
#include "tools/capture_error.h"

namespace {

// The median of values already in ascending order.
double medianOfSorted(const std::vector<double>& values) {
    // No samples give 0.0, which the printing code below takes as "not measured" for the floor.
    if (values.empty()) return 0.0;
    const std::size_t n = values.size();
    // An even count has no middle value, so the two around it are averaged: 4 values use indexes 1
    // and 2, while 5 values use index 2 alone.
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Takes its own copy, so the sort leaves the caller's samples in the order they were recorded.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return medianOfSorted(values);
}

}  // namespace

BenchReport::BenchReport() : floorSource_(kBandPixels), floorTarget_(kBandPixels) {}

// Any other scene number, such as the -1 of a finished show, is dropped and so counts neither in
// the totals nor in the mean.
void BenchReport::addFrame(int scene, double ms) {
    if (scene >= 1 && scene <= 10) sceneMs_[static_cast<std::size_t>(scene - 1)].push_back(ms);
}

void BenchReport::measureFloor() {
    // A new fill value each time, and the copy read back afterwards, so that
    // neither store can be dropped as dead.
    floorValue_ += 0x01010101u;
    const auto start = std::chrono::steady_clock::now();
    std::memset(floorSource_.data(), static_cast<int>(floorValue_ & 0xFFu), kBandPixels * sizeof(Pixel));
    std::memcpy(floorTarget_.data(), floorSource_.data(), kBandPixels * sizeof(Pixel));
    const auto stop = std::chrono::steady_clock::now();
    // Read after the clock has stopped, so the check adds nothing to the sample.
    volatile Pixel sink = floorTarget_[static_cast<std::size_t>(floorValue_ % kBandPixels)];
    (void)sink;
    // The sample is stored outside the timed stretch as well, since growing the vector may
    // allocate.
    floorSamples_.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
}

// The scene must be 1 to 10, as the index is not checked here. The times are copied before
// sorting, so the report can be printed and then written from the same data.
BenchReport::SceneFigures BenchReport::figures(int scene) const {
    std::vector<double> ms = sceneMs_[static_cast<std::size_t>(scene - 1)];
    SceneFigures f;
    f.frames = ms.size();
    if (ms.empty()) return f;
    std::sort(ms.begin(), ms.end());
    f.medianMs = medianOfSorted(ms);
    // For 250 frames 0.99 * 250 = 247.5 rounds up to rank 248, which is index 247, leaving two
    // slower frames above it. With fewer than 100 frames the rank is the last one, so this figure
    // equals the maximum.
    const std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(ms.size())));
    f.p99Ms = ms[std::max<std::size_t>(rank, 1) - 1];
    f.maxMs = ms.back();
    return f;
}

double BenchReport::floorMs() const { return medianOf(floorSamples_); }

std::size_t BenchReport::totalFrames() const {
    std::size_t n = 0;
    for (const auto& ms : sceneMs_) n += ms.size();
    return n;
}

double BenchReport::meanMs() const {
    double sum = 0.0;
    // The running sum is passed on from scene to scene, so the mean weighs every frame equally and
    // long scenes count for more.
    for (const auto& ms : sceneMs_) sum = std::accumulate(ms.begin(), ms.end(), sum);
    const std::size_t n = totalFrames();
    return n ? sum / static_cast<double>(n) : 0.0;
}

void BenchReport::printTable(std::FILE* out, int fps) const {
    const bool video = videoMs_ > 0.0;
    const double floor = floorMs();
    std::fprintf(out, "%zu frames at %d fps\n", totalFrames(), fps);
    std::fprintf(out, "scene  frames  median ms   p99 ms    max ms   x floor%s\n", video ? "   x video" : "");
    for (int scene = 1; scene <= 10; ++scene) {
        const SceneFigures f = figures(scene);
        // Without a floor sample the ratio prints as 0.0 instead of dividing by zero. A median of
        // 0.5 ms over a floor of 0.02 ms gives 25.0.
        std::fprintf(out, "%5d  %6zu  %9.3f  %7.3f  %8.3f  %8.1f", scene, f.frames, f.medianMs, f.p99Ms, f.maxMs,
                     floor > 0.0 ? f.medianMs / floor : 0.0);
        if (video) std::fprintf(out, "  %8.2f", f.medianMs / videoMs_);
        std::fputc('\n', out);
    }
    std::fprintf(out, "floor  %6s  %9.3f            (memset + memcpy of %d band pixels)\n", "", floor,
                 kBandPixels);
    if (video)
        std::fprintf(out, "video  %6zu  %9.3f            (ffmpeg -threads 1 decoding the show's 320x240 video)\n",
                     videoFrames_, videoMs_);
    std::fprintf(out, "total  %6zu  mean %.3f ms per frame\n", totalFrames(), meanMs());
    std::fprintf(out, "precalculation %.1f ms\n", precalcMs_);
}

void BenchReport::writeJson(std::FILE* out, const std::string& path, int fps) const {
    const double floor = floorMs();
    std::fprintf(out, "{\n  \"fps\": %d,\n  \"precalc_ms\": %.3f,\n  \"floor_ms\": %.6f,\n", fps, precalcMs_, floor);
    // These two keys, and each scene's video_ratio, are left out when no video was timed, so a
    // reader must treat them as optional.
    if (videoMs_ > 0.0)
        std::fprintf(out, "  \"video_decode_ms\": %.6f,\n  \"video_frames\": %zu,\n", videoMs_, videoFrames_);
    std::fprintf(out, "  \"scenes\": [\n");
    for (int scene = 1; scene <= 10; ++scene) {
        const SceneFigures f = figures(scene);
        std::fprintf(out,
                     "    {\"scene\": %d, \"frames\": %zu, \"median_ms\": %.6f, \"p99_ms\": %.6f, \"max_ms\": %.6f, "
                     "\"floor_ratio\": %.3f",
                     scene, f.frames, f.medianMs, f.p99Ms, f.maxMs, floor > 0.0 ? f.medianMs / floor : 0.0);
        if (videoMs_ > 0.0) std::fprintf(out, ", \"video_ratio\": %.4f", f.medianMs / videoMs_);
        std::fprintf(out, "}%s\n", scene < 10 ? "," : "");
    }
    std::fprintf(out, "  ],\n  \"total\": {\"frames\": %zu, \"mean_ms\": %.6f}\n}\n", totalFrames(), meanMs());
    // The error flag has to be read before fclose, after which the stream may no longer be used.
    // fclose is tested first so that the file is closed even after a failed write, and it also
    // reports errors from flushing the last buffered text.
    const bool failed = std::ferror(out) != 0;
    if (std::fclose(out) != 0 || failed) throw CaptureError("cannot write " + path + ": " + std::strerror(errno));
}
