// tarn-capture: the show rendered offline, frame by frame on a simulated
// clock, into PNG files, a WAV, an MP4, frame hashes or a benchmark.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "raster/frame_layout.h"
#include "timeline/show.h"
#include "shell/module_path.h"
#include "shell/standard_streams.h"
#include "timeline/schedule.h"
#include "timeline/show_moment.h"
#include "timeline/song_timeline.h"
#include "tools/bench_report.h"
#include "tools/capture_error.h"
#include "tools/capture_options.h"
#include "tools/frame_hash.h"
#include "tools/interruption.h"
#include "tools/offline_player.h"
#include "tools/output_file.h"
#include "tools/output_target.h"
#include "tools/png_writer.h"
#include "tools/progress_bar.h"
#include "tools/show_capture.h"
#include "tools/show_clock.h"
#include "tools/video_pipe.h"
#include "tools/video_yardstick.h"
#include "tools/wav_writer.h"

#ifndef TARN_VERSION
#define TARN_VERSION "unknown"
#endif

namespace {

// Where the show stops (the first song position the schedule has no scene
// for, 19:58); used only to tell the progress bar how long the run will take.
constexpr int kShowEndPosition = (kLastSongTime + 1) / 64;
constexpr int kShowEndRow = (kLastSongTime + 1) % 64;

// Decodes of the benchmark's video, each with its first frame alone.
constexpr int kDecodeRepetitions = 5;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// What the program was doing, for the message when memory runs out.
const char* activity = "starting";

bool reached(const PlayStatus& status, const SongPosition& at) {
    const auto position = static_cast<std::uint32_t>(at.position);
    return status.position > position || (status.position == position && status.row >= static_cast<std::uint32_t>(at.row));
}

std::string positionText(int position, int row) { return std::to_string(position) + ":" + std::to_string(row); }

std::uint64_t expectedFrames(double showSeconds, int fps) {
    if (!(showSeconds > 0.0) || showSeconds > kMaxShowSeconds) return 0;
    return static_cast<std::uint64_t>(showSeconds * fps) + 1;
}

// Refuses, before anything is rendered, a song that never gets to the
// position (too short, or looping before it) or gets there only after the
// hour a capture may take; returns the time it does.
double songTimeOf(const OfflinePlayer& player, int position, int row, const std::string& what) {
    const double seconds = player.secondsAt(position, row);
    if (seconds < 0.0)
        throw CaptureError("the song in " + player.path() + " never reaches " + what + ": it has " +
                           std::to_string(player.orders()) +
                           " positions, or that pattern is shorter; give a module that plays that far");
    // The library tells the time of any position, also one the song jumps
    // over; one a pass does not get to before it loops is never reached.
    if (seconds >= player.songSeconds()) {
        char text[200];
        std::snprintf(text, sizeof text, ": it loops after %.2f s without getting there", player.songSeconds());
        throw CaptureError("the song in " + player.path() + " never reaches " + what + text);
    }
    if (seconds > kMaxShowSeconds) {
        char text[200];
        std::snprintf(text, sizeof text, " only after %.0f s, more than the hour a capture may take", seconds);
        throw CaptureError("the song in " + player.path() + " reaches " + what + text);
    }
    return seconds;
}

void makeDirectory(const std::string& dir) {
    if (::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat info {};
        if (::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
        throw CaptureError("will not write frames into " + dir + ": not a directory");
    }
    throw CaptureError("cannot create directory " + dir + ": " + std::strerror(errno));
}

std::string framePath(const std::string& dir, std::uint64_t index) { return dir + "/" + frameName(index); }

// Standard output that cannot be written is a failure, not a quiet loss.
void checkStdout(const char* what) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw CaptureError(std::string("cannot write ") + what + " to standard output: " + std::strerror(errno));
}

// What goes to standard output is refused at once when the caller closed it
// (it is /dev/null now), instead of being lost after the whole run.
void checkStdoutOpen(const char* what) {
    if (standardStreamWasClosed(STDOUT_FILENO))
        throw CaptureError(std::string("standard output is closed, so ") + what +
                           " would be lost; send it to a file or a pipe (> FILE)");
}

// --frame: the first frame at or after the position, then stop.
int captureOneFrame(const CaptureOptions& options, OfflinePlayer& player) {
    const std::string wanted = positionText(options.frameAt.position, options.frameAt.row);
    if (options.frameAt.position > kShowEndPosition ||
        (options.frameAt.position == kShowEndPosition && options.frameAt.row >= kShowEndRow))
        throw CaptureError("the show never reaches position " + wanted + ": it ends at position 19, row 58");
    checkOutputTarget(options.framePng, ".png", player.identity());
    songTimeOf(player, options.frameAt.position, options.frameAt.row, "position " + wanted);

    PngWriter png;
    bool reachedIt = false;
    activity = "building the show's assets";
    ShowRun run;
    try {
        run = runShow(player, options.fps, [&](const CapturedFrame& frame) {
            activity = "rendering the frames";
            setFramesDone(frame.index + 1);
            if (!reached(frame.status, options.frameAt)) return true;
            reachedIt = true;
            png.write(options.framePng, frame.picture, kFrameWidth, kFrameHeight);
            return false;
        });
    } catch (const CaptureError&) {
        if (reachedIt) throw;
        // The song looped (its jumps pass the position by) before the show got there.
        char text[120];
        std::snprintf(text, sizeof text, ": it loops after %.2f s without getting there", player.songSeconds());
        throw CaptureError("the song in " + player.path() + " never reaches position " + wanted + text);
    }
    if (reachedIt) return 0;
    throw CaptureError("the show never reaches position " + wanted + "; its last frame (" +
                       std::to_string(run.frames - 1) + ") is at " + std::to_string(run.lastStatus.position) + ":" +
                       std::to_string(run.lastStatus.row));
}

// --bench: composition times per scene, against the floor.
int benchmark(const CaptureOptions& options, OfflinePlayer& player) {
    const double showSeconds =
        songTimeOf(player, kShowEndPosition, kShowEndRow, "position 19, row 58, where the show ends");
    // The JSON file is begun first, so that a bad name fails before the run.
    std::unique_ptr<OutputFile> json;
    if (!options.benchJson.empty()) {
        checkOutputTarget(options.benchJson, ".json", player.identity());
        json = std::make_unique<OutputFile>(options.benchJson);
    }
    std::unique_ptr<VideoYardstick> yardstick;
    if (options.againstVideo) yardstick = std::make_unique<VideoYardstick>(options.fps, showSeconds);
    BenchReport report;
    activity = "building the show's assets";
    const ShowRun run = runShow(player, options.fps, [&](const CapturedFrame& frame) {
        activity = "rendering the frames";
        setFramesDone(frame.index + 1);
        report.addFrame(frame.scene, frame.composeMs);
        report.measureFloor();
        if (yardstick) yardstick->offer(frame.index, frame.picture);
        return true;
    });
    report.setPrecalcMs(run.precalcMs);
    if (yardstick) {
        activity = "timing the video decoder";
        report.setVideoDecode(yardstick->decodeMsPerFrame(kDecodeRepetitions), yardstick->frames());
    }
    report.printTable(stdout, options.fps);
    checkStdout("the table");
    if (json) {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* memory = ::open_memstream(&text, &size);
        if (!memory) throw std::bad_alloc();
        try {
            report.writeJson(memory, options.benchJson, options.fps);  // closes it
        } catch (...) {
            std::free(text);
            throw;
        }
        const std::unique_ptr<char, void (*)(void*)> owned(text, std::free);
        json->write(text, size);
        json->commit();
    }
    return 0;
}

// The --hash lines, in frame order. Frames are hashed in groups, which is
// faster than one after the other: a frame waits, copied, for the rest of
// its group.
class HashLines {
public:
    void add(const CapturedFrame& frame) {
        const HashLineFrame line{frame.index, frame.status.position, frame.status.row, frame.scene, frame.t};
        if (waiting_ + 1 < kHashGroup) {
            std::memcpy(waitingPictures_[waiting_].data(), frame.picture, kFramePixels * sizeof(Pixel));
            waitingLines_[waiting_++] = line;
            return;
        }
        waitingLines_[waiting_] = line;
        hashWaiting(frame.picture);
    }

    // Prints the lines of the frames still waiting for a full group.
    void finish() {
        if (waiting_ > 0) hashWaiting(nullptr);
        checkStdout("the hash lines");
    }

private:
    // Hashes the waiting pictures, and `last` after them when it is given.
    void hashWaiting(const Pixel* last) {
        const Pixel* pictures[kHashGroup];
        std::size_t n = 0;
        for (; n < waiting_; ++n) pictures[n] = waitingPictures_[n].data();
        if (last) pictures[n++] = last;
        std::uint64_t hashes[kHashGroup];
        hashPictureGroup(pictures, n, kFramePixels, hashes);
        for (std::size_t k = 0; k < n; ++k) print(waitingLines_[k], hashes[k]);
        waiting_ = 0;
    }

    static void print(const HashLineFrame& line, std::uint64_t hash) {
        char text[96];
        formatHashLine(text, sizeof text, line, hash);
        std::puts(text);
        if (std::ferror(stdout)) checkStdout("the hash lines");
    }

    std::vector<std::vector<Pixel>> waitingPictures_ =
        std::vector<std::vector<Pixel>>(kHashGroup - 1, std::vector<Pixel>(kFramePixels));
    HashLineFrame waitingLines_[kHashGroup]{};
    std::size_t waiting_ = 0;
};

// The frames --from and --to name, through the song's timing; refuses an
// empty or reversed range as a usage error.
FrameRange frameRangeOf(const CaptureOptions& options, const SongTimeline& song, const OfflinePlayer& player) {
    FrameRange range;
    if (!options.from && !options.to) return range;
    if (!song.usable())
        throw CaptureError("cannot find the moments --from and --to name in " + player.path() + ": " + song.problem());
    range.song = &song;
    ShowMoment showEnd;
    showEnd.kind = ShowMoment::Kind::SongPosition;
    showEnd.position = kShowEndPosition;
    showEnd.row = kShowEndRow;
    const std::uint64_t endFrame = firstFrameOf(showEnd, song, options.fps);
    if (options.from) range.first = firstFrameOf(*options.from, song, options.fps);
    if (options.to) range.end = firstFrameOf(*options.to, song, options.fps);
    if (options.to && range.end <= range.first)
        throw UsageError("the range is empty: --to " + describeShowMoment(*options.to) + " (frame " +
                         std::to_string(range.end) + ") is not after --from " +
                         (options.from ? describeShowMoment(*options.from) : std::string("the start")) +
                         " (frame " + std::to_string(range.first) + ")");
    if (range.first >= endFrame)
        throw UsageError("the range is empty: --from " + describeShowMoment(*options.from) + " (frame " +
                         std::to_string(range.first) + ") is past the show's last frame (" +
                         std::to_string(endFrame - 1) + ")");
    range.end = std::min(range.end, endFrame);
    return range;
}

// --png, --wav, --video and --hash: every frame of the show, or of the range.
int captureShow(const CaptureOptions& options, OfflinePlayer& player) {
    const double showSeconds =
        songTimeOf(player, kShowEndPosition, kShowEndRow, "position 19, row 58, where the show ends");
    const SongTimeline song = SongTimeline::fromXm(player.bytes().data(), player.bytes().size(), kMixRate);
    const FrameRange range = frameRangeOf(options, song, player);
    // Every target is judged before any of them is made.
    if (!options.pngDir.empty()) checkFrameFolder(options.pngDir, player.identity(), options.overwrite);
    if (!options.wavPath.empty()) checkOutputTarget(options.wavPath, ".wav", player.identity());
    if (!options.videoPath.empty()) checkOutputTarget(options.videoPath, ".mp4", player.identity());

    std::unique_ptr<WavWriter> wav;
    if (!options.wavPath.empty()) wav = std::make_unique<WavWriter>(options.wavPath);
    std::unique_ptr<VideoPipe> video;
    if (!options.videoPath.empty()) video = std::make_unique<VideoPipe>(options.videoPath, options.videoScale, options.fps);
    if (!options.pngDir.empty()) makeDirectory(options.pngDir);
    PngWriter png;
    HashLines hashes;

    const bool files = !options.pngDir.empty() || wav || video;
    const std::uint64_t frames = std::min(expectedFrames(showSeconds, options.fps), range.end) - std::min(expectedFrames(showSeconds, options.fps), range.first);
    ProgressBar progress(files, files ? frames : 0);
    activity = "building the show's assets";
    const ShowRun run = runShow(player, options.fps, [&](const CapturedFrame& frame) {
        activity = "rendering the frames";
        if (options.hash) hashes.add(frame);
        if (!options.pngDir.empty()) {
            const std::string path = framePath(options.pngDir, frame.index);
            checkOutputTarget(path, ".png", player.identity());
            png.write(path, frame.picture, kFrameWidth, kFrameHeight);
        }
        if (wav) wav->append(frame.audio, frame.audioFrames);
        if (video) {
            video->writeAudio(frame.audio, frame.audioFrames);
            video->writeFrame(frame.picture);
        }
        setFramesDone(frame.index + 1);
        progress.update(frame.index + 1 - range.first);
        return true;
    }, range);
    progress.finish(run.frames);
    if (options.hash) hashes.finish();
    if (wav) wav->finish();
    if (video) video->finish();
    if (options.overwrite) removeFramesFrom(options.pngDir, run.frames);
    return 0;
}

// Times a seek with the composition of its frame, for each target: milliseconds.
std::vector<double> timeSeeks(Show& show, const std::vector<std::uint64_t>& targets, int fps) {
    std::vector<double> ms;
    SimulatedClock clock;
    for (const std::uint64_t frame : targets) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<SeekLanding> landing = show.seek(frame);
        if (!landing) throw CaptureError("a seek to frame " + std::to_string(frame) + " found no frame");
        placeClock(clock, *landing, fps);
        show.compose(landing->status, clock);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

void printSeekTimes(const char* what, const std::vector<double>& sorted) {
    std::printf("%-28s %4zu seeks   median %7.2f ms   p90 %7.2f ms   worst %7.2f ms\n", what, sorted.size(),
                sorted[sorted.size() / 2], sorted[sorted.size() * 9 / 10], sorted.back());
}

// --bench-seek: seeks to frames spread over the show (each scene's first
// frame, the last frame and pseudo-random ones), first from the show's start
// (nothing prepared), then from the checkpoints once all are taken; each
// seek is timed with the composition of its frame.
int benchmarkSeeks(const CaptureOptions& options, OfflinePlayer& player) {
    constexpr int kRandomTargets = 200, kUnpreparedTargets = 40;
    const SongTimeline song = SongTimeline::fromXm(player.bytes().data(), player.bytes().size(), kMixRate);
    if (!song.usable()) throw CaptureError("cannot seek in " + player.path() + ": " + song.problem());
    activity = "building the show's assets";
    Show show;
    show.enableSeeking(song, options.fps);
    const std::uint64_t end = show.seeker()->endFrame();
    std::vector<std::uint64_t> targets;
    for (std::int32_t scene = 1; scene <= 10; ++scene) {
        ShowMoment start;
        start.kind = ShowMoment::Kind::SceneStart;
        start.scene = scene;
        targets.push_back(firstFrameOf(start, song, options.fps));
    }
    targets.push_back(end - 1);
    std::uint32_t random = 12345;
    for (int i = 0; i < kRandomTargets; ++i) {
        random = random * 1103515245u + 12345u;
        targets.push_back((random >> 8) % end);
    }
    activity = "seeking";
    const std::vector<std::uint64_t> unprepared(targets.begin(), targets.begin() + kUnpreparedTargets);
    const std::vector<double> fromStart = timeSeeks(show, unprepared, options.fps);
    activity = "preparing the seeks";
    const auto prepareStart = std::chrono::steady_clock::now();
    while (!show.prepareSeeking(1000.0)) {}
    const double prepareMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - prepareStart).count();
    activity = "seeking";
    const std::vector<double> prepared = timeSeeks(show, targets, options.fps);
    std::printf("seeks at %d fps over %" PRIu64 " frames\n", options.fps, end);
    printSeekTimes("from the start (unprepared)", fromStart);
    printSeekTimes("from the checkpoints", prepared);
    std::printf("checkpoints taken in %.0f ms; they and the set-aside states hold %.1f MB\n", prepareMs,
                show.seeker()->memoryBytes() / 1048576.0);
    checkStdout("the seek figures");
    return 0;
}

int printText(const char* text, const char* what) {
    if (standardStreamWasClosed(STDOUT_FILENO)) {
        std::fprintf(stderr, "tarn-capture: standard output is closed, so %s would be lost; send it to a file or a pipe (> FILE)\n", what);
        return kExitFailure;
    }
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tarn-capture: cannot write to standard output: %s\n", std::strerror(errno));
        return kExitFailure;
    }
    return 0;
}

int run(const CaptureOptions& options) {
    if (options.hash) checkStdoutOpen("the hash lines");
    if (options.bench) checkStdoutOpen("the table");
    if (options.benchSeek) checkStdoutOpen("the seek figures");
    activity = "loading the module";
    OfflinePlayer player(options.module.empty() ? findModule() : options.module);
    if (options.frame) return captureOneFrame(options, player);
    if (options.bench) return benchmark(options, player);
    if (options.benchSeek) return benchmarkSeeks(options, player);
    return captureShow(options, player);
}

}  // namespace

int main(int argc, char** argv) {
    if (!openStandardStreams()) return kExitFailure;
    CaptureOptions options;
    try {
        options = parseArguments(argc - 1, argv + 1);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "tarn-capture: %s\nTry 'tarn-capture --help' for the options.\n", error.what());
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        std::fputs("tarn-capture: out of memory while reading the command line\n", stderr);
        return kExitFailure;
    }
    if (options.help) return printText(kUsageText, "the usage");
    if (options.version) return printText("tarn-capture " TARN_VERSION "\n", "the version");

    installInterruptHandlers();
    try {
        return run(options);
    } catch (const UsageError& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "tarn-capture: %s\nTry 'tarn-capture --help' for the options.\n", error.what());
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "tarn-capture: out of memory while %s; free some memory or raise the limit (ulimit -v)\n",
                     activity);
        return kExitFailure;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "tarn-capture: %s\n", error.what());
        return kExitFailure;
    } catch (...) {
        std::fprintf(stderr, "tarn-capture: an unexpected failure while %s\n", activity);
        return kExitFailure;
    }
}
