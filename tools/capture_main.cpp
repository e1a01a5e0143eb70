// tarn-capture: the show rendered offline, frame by frame on a simulated
// clock, into PNG files, a WAV, an MP4, frame hashes or a benchmark.
#include <sys/stat.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "raster/frame_layout.h"
#include "shell/module_path.h"
#include "timeline/schedule.h"
#include "tools/bench_report.h"
#include "tools/capture_error.h"
#include "tools/capture_options.h"
#include "tools/frame_hash.h"
#include "tools/offline_player.h"
#include "tools/png_writer.h"
#include "tools/progress_bar.h"
#include "tools/show_capture.h"
#include "tools/video_pipe.h"
#include "tools/wav_writer.h"

namespace {

// Where the show stops (the first song position the schedule has no scene
// for, 19:58); used only to tell the progress bar how long the run will take.
constexpr int kShowEndPosition = (kLastSongTime + 1) / 64;
constexpr int kShowEndRow = (kLastSongTime + 1) % 64;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

bool reached(const PlayStatus& status, const SongPosition& at) {
    const auto position = static_cast<std::uint32_t>(at.position);
    return status.position > position || (status.position == position && status.row >= static_cast<std::uint32_t>(at.row));
}

std::uint64_t expectedFrames(const OfflinePlayer& player, int fps) {
    const double seconds = player.secondsAt(kShowEndPosition, kShowEndRow);
    if (!(seconds > 0.0) || seconds > 1e7) return 0;
    return static_cast<std::uint64_t>(seconds * fps) + 1;
}

void makeDirectory(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat info {};
        if (::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
        throw CaptureError("cannot write frames into " + dir + ": not a directory");
    }
    throw CaptureError("cannot create directory " + dir + ": " + std::strerror(errno));
}

std::string framePath(const std::string& dir, std::uint64_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06" PRIu64 ".png", index);
    return dir + name;
}

// --frame: the first frame at or after the position, then stop.
int captureOneFrame(const CaptureOptions& options, OfflinePlayer& player) {
    PngWriter png;
    bool written = false;
    const ShowRun run = runShow(player, options.fps, [&](const CapturedFrame& frame) {
        if (!reached(frame.status, options.frameAt)) return true;
        png.write(options.framePng, frame.picture, kFrameWidth, kFrameHeight);
        written = true;
        return false;
    });
    if (written) return 0;
    throw CaptureError("the show never reaches position " + std::to_string(options.frameAt.position) + ":" +
                       std::to_string(options.frameAt.row) + "; its last frame (" + std::to_string(run.frames - 1) +
                       ") is at " + std::to_string(run.lastStatus.position) + ":" +
                       std::to_string(run.lastStatus.row));
}

// --bench: composition times per scene, against the floor.
int benchmark(const CaptureOptions& options, OfflinePlayer& player) {
    // The JSON file is made first, so that a bad name fails before the run.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> json(nullptr, std::fclose);
    if (!options.benchJson.empty()) {
        json.reset(std::fopen(options.benchJson.c_str(), "w"));
        if (!json) throw CaptureError("cannot create " + options.benchJson + ": " + std::strerror(errno));
    }
    BenchReport report;
    const ShowRun run = runShow(player, options.fps, [&](const CapturedFrame& frame) {
        report.addFrame(frame.scene, frame.composeMs);
        report.measureFloor();
        return true;
    });
    report.setPrecalcMs(run.precalcMs);
    report.printTable(stdout, options.fps);
    if (json) report.writeJson(json.release(), options.benchJson, options.fps);
    return 0;
}

// --png, --wav, --video and --hash: every frame of the show.
int captureShow(const CaptureOptions& options, OfflinePlayer& player) {
    if (!options.pngDir.empty()) makeDirectory(options.pngDir);
    std::unique_ptr<WavWriter> wav;
    if (!options.wavPath.empty()) wav = std::make_unique<WavWriter>(options.wavPath);
    std::unique_ptr<VideoPipe> video;
    if (!options.videoPath.empty()) video = std::make_unique<VideoPipe>(options.videoPath, options.videoScale, options.fps);
    PngWriter png;

    const bool files = !options.pngDir.empty() || wav || video;
    ProgressBar progress(files, files ? expectedFrames(player, options.fps) : 0);
    const ShowRun run = runShow(player, options.fps, [&](const CapturedFrame& frame) {
        if (options.hash) {
            std::printf("%" PRIu64 " %" PRIu32 " %" PRIu32 " %" PRId32 " %.9g %016" PRIx64 "\n", frame.index,
                        frame.status.position, frame.status.row, frame.scene, static_cast<double>(frame.t),
                        hashPicture(frame.picture, kFramePixels));
        }
        if (!options.pngDir.empty()) png.write(framePath(options.pngDir, frame.index), frame.picture, kFrameWidth, kFrameHeight);
        if (wav) wav->append(frame.audio, frame.audioFrames);
        if (video) {
            video->writeAudio(frame.audio, frame.audioFrames);
            video->writeFrame(frame.picture);
        }
        progress.update(frame.index + 1);
        return true;
    });
    progress.finish(run.frames);
    if (wav) wav->finish();
    if (video) video->finish();
    if (options.hash && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        throw CaptureError(std::string("cannot write the hashes: ") + std::strerror(errno));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CaptureOptions options;
    try {
        options = parseArguments(argc - 1, argv + 1);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "tarn-capture: %s\nTry 'tarn-capture --help' for the options.\n", error.what());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(kUsageText, stdout);
        return 0;
    }

    try {
        OfflinePlayer player(options.module.empty() ? findModule() : options.module);
        if (options.frame) return captureOneFrame(options, player);
        if (options.bench) return benchmark(options, player);
        return captureShow(options, player);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "tarn-capture: %s\n", error.what());
        return kExitFailure;
    }
}
