// The stretch is kept as the shown rows only, blue, green and red bytes, and
// rebuilt into whole black-bordered pictures for the encoder. The decoder is
// timed from fork to exit on the wall clock and runs on the CPUs the
// benchmark may use (a pinned benchmark decodes on its own core).
#include "tools/video_yardstick.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "raster/frame_layout.h"
#include "tools/capture_error.h"
#include "tools/interruption.h"
#include "tools/show_clock.h"
#include "tools/video_pipe.h"

namespace {

// Samples short runs of a show's frames, turns them into a video and measures what one frame costs
// ffmpeg to decode. The constructor sizes one flat byte buffer, offer packs chosen frames into it
// in arrival order, and decodeMsPerFrame unpacks them into VideoPipe, then has timeDecode run
// ffmpeg as a child process on the finished file. All offers must therefore come before
// decodeMsPerFrame. Two scope guards own the folder and the video, so both go on a throw as well.
constexpr std::uint64_t kStretchEverySeconds = 10;
constexpr std::uint64_t kStretchFromSecond = 5;
constexpr std::uint64_t kStretchFrames = 30;
// Decoding this many frames takes several times ffmpeg's start-up and its
// jitter on a busy machine; a run at 60 fps keeps more.
constexpr std::size_t kMinVideoFrames = 600;
constexpr std::size_t kShownPixels = static_cast<std::size_t>(kShownBottom - kShownTop) * kFrameWidth;
constexpr std::size_t kKeptBytes = 3 * kShownPixels;

// A folder of our own under TMPDIR (else /tmp), removed with what is in it,
// also by the interruption's handler. Its name carries the process id, so
// that one a killed run left can be told from a live run's.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        removeStaleFolders(base && *base ? base : "/tmp");
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarn-bench-" +
                              std::to_string(::getpid()) + "-XXXXXX";
        // Held across creation and registration, so that no interruption falls between them and
        // leaves a folder nobody knows of.
        SignalsHeld held;
        if (!::mkdtemp(pattern.data()))
            throw CaptureError("cannot make a temporary folder for the video in " + pattern.substr(0, pattern.rfind('/')) +
                               ": " + std::strerror(errno) + "; set TMPDIR to a writable folder");
        path_ = pattern;
        // Registers the member's characters, not the local pattern's: they stay valid as long as
        // this object, which cannot be copied.
        slot_ = registerTempFolder(path_.c_str());
    }
    ~TempFolder() {
        std::error_code ignored;
        SignalsHeld held;
        // The folder is removed before its slot is given up, so it stays registered while anything
        // is left. Errors are dropped because a destructor must not throw.
        std::filesystem::remove_all(path_, ignored);
        forgetTempFolder(slot_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    // Folders "tarn-bench-PID-XXXXXX" of this user whose process is gone.
    static void removeStaleFolders(const std::string& base) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
            const std::string name = entry.path().filename().string();
            constexpr std::string_view kPrefix = "tarn-bench-";
            const std::size_t dash = name.rfind('-');
            // In "tarn-bench-4711-Ab12Cd" the last dash is at 15 and the length is 22, so seven
            // characters remain: the dash and mkdtemp's six. The process id is the text from 11 up
            // to 15. A last dash inside the prefix means there is no id.
            if (!name.starts_with(kPrefix) || dash < kPrefix.size() || name.size() - dash != 7) continue;
            struct stat info {};
            // lstat does not follow links, so a symbolic link with a matching name fails the
            // directory test and its target is left alone.
            if (!processIsGone(std::string_view(name).substr(kPrefix.size(), dash - kPrefix.size())) ||
                ::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
                continue;
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

    std::string path_;
    int slot_ = -1;
};

// The finished video is registered for removal on Ctrl-C from before it is
// made until it is gone.
class RegisteredFile {
public:
    // Registering before the file exists is harmless: unlinking a missing file merely fails, and
    // that result is ignored.
    explicit RegisteredFile(const std::string& path) : path_(path) {
        SignalsHeld held;
        slot_ = registerTempFile(path_.c_str());
    }
    ~RegisteredFile() {
        SignalsHeld held;
        ::unlink(path_.c_str());
        if (slot_ >= 0) forgetTempFile(slot_);
    }
    RegisteredFile(const RegisteredFile&) = delete;
    RegisteredFile& operator=(const RegisteredFile&) = delete;

private:
    std::string path_;
    int slot_ = -1;
};

}  // namespace

// Room is rounded up to whole stretches: 200 s at 60 fps gives 201 seconds, 21 stretches of 30 and
// so 630 frames. Below 30 fps a stretch holds only the fps frames of its one second. A negative
// length counts as zero.
VideoYardstick::VideoYardstick(int fps, double showSeconds) : ffmpeg_(findOnPath("ffmpeg")), fps_(fps) {
    if (ffmpeg_.empty()) throw CaptureError("--against-video needs the ffmpeg program, and there is none on PATH");
    const std::uint64_t seconds = static_cast<std::uint64_t>(std::max(showSeconds, 0.0)) + 1;
    const std::uint64_t stretches = seconds / kStretchEverySeconds + 1;
    capacity_ = static_cast<std::size_t>(stretches * std::min<std::uint64_t>(kStretchFrames, static_cast<std::uint64_t>(fps)));
    frames_.resize(capacity_ * kKeptBytes);
}

// At 60 fps this takes frames 300 to 329, then 900 to 929; at 15 fps, 75 to 89. fps must be at
// least 1, as it is the divisor.
bool VideoYardstick::inStretch(std::uint64_t index, int fps) {
    const std::uint64_t perSecond = static_cast<std::uint64_t>(fps);
    const std::uint64_t second = index / perSecond;
    return second % kStretchEverySeconds == kStretchFromSecond && index - second * perSecond < kStretchFrames;
}

// Once the buffer is full further frames are ignored, so a show that outruns its stated length
// cannot write past the end.
void VideoYardstick::offer(std::uint64_t index, const Pixel* picture) {
    if (kept_ >= capacity_ || !inStretch(index, fps_)) return;
    std::uint8_t* out = frames_.data() + kept_ * kKeptBytes;
    const Pixel* in = picture + static_cast<std::size_t>(kShownTop) * kFrameWidth;
    for (std::size_t i = 0; i < kShownPixels; ++i, out += 3) {
        out[0] = static_cast<std::uint8_t>(in[i]);
        out[1] = static_cast<std::uint8_t>(in[i] >> 8);
        out[2] = static_cast<std::uint8_t>(in[i] >> 16);
    }
    ++kept_;
}

// Thirty kept frames make a video of 600, each shown 20 times; 630 stay 630. Fewer than two are
// not stretched, since decodeMsPerFrame refuses them.
std::size_t VideoYardstick::frames() const { return kept_ < 2 ? kept_ : std::max(kept_, kMinVideoFrames); }

double VideoYardstick::timeDecode(const std::string& video, bool firstFrameOnly) const {
    // "file:" keeps a colon in the path from being read as a protocol. The thread limit stands
    // before -i, so it applies to the decoder, and the map leaves the audio out.
    std::vector<std::string> args = {ffmpeg_, "-hide_banner", "-nostdin", "-loglevel", "error",
                                     "-threads", "1", "-i", "file:" + video, "-map", "0:v:0"};
    // An output option, so it must come before the output itself.
    if (firstFrameOnly) args.insert(args.end(), {"-frames:v", "1"});
    args.insert(args.end(), {"-f", "null", "-"});
    // Built before the fork, leaving the child only system calls to make. The pointers lead into
    // args, which must not change from here on.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = forkEncoder();
    if (child == 0) {
        // Standard error stays open, so ffmpeg's own messages still reach the user. Exit code 127
        // ends up as the parent's CaptureError.
        const int none = ::open("/dev/null", O_RDWR);
        if (none < 0 || ::dup2(none, 0) < 0 || ::dup2(none, 1) < 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0) throw CaptureError(std::string("cannot start ffmpeg to decode the video: ") + std::strerror(errno));
    int status = 0;
    pid_t reaped;
    do reaped = ::waitpid(child, &status, 0);
    while (reaped < 0 && errno == EINTR);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Cleared before either throw: once the child is reaped, the system may give its process id to
    // another program.
    setEncoderProcess(0);
    if (reaped < 0) throw CaptureError(std::string("ffmpeg decoding the video could not be waited for: ") + std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw CaptureError("ffmpeg failed to decode the benchmark's video (" + ffmpeg_ +
                           "); see that it works: ffmpeg -version");
    return ms;
}

// With 600 frames, a fastest whole decode of 630 ms and a fastest first frame of 31 ms, the result
// is 599 / 599 = 1 ms. Zero repetitions leave both times at 0 and end in the throw.
double VideoYardstick::decodeMsPerFrame(int repetitions) {
    if (kept_ < 2) throw CaptureError("the show is too short for the video comparison: it needs two frames from 5 s on");
    TempFolder folder;
    const std::string video = folder.path() + "/show.mp4";
    RegisteredFile registered(video);
    {
        VideoPipe pipe(video, 1, fps_);
        // Blackened once; the loop overwrites only the shown rows, so the borders stay black.
        std::vector<Pixel> picture(kFramePixels, 0u);
        std::vector<std::int16_t> silence;
        for (std::size_t k = 0; k < frames(); ++k) {
            const std::uint8_t* in = frames_.data() + k % kept_ * kKeptBytes;
            Pixel* out = picture.data() + static_cast<std::size_t>(kShownTop) * kFrameWidth;
            for (std::size_t i = 0; i < kShownPixels; ++i, in += 3)
                out[i] = static_cast<Pixel>(in[2]) << 16 | static_cast<Pixel>(in[1]) << 8 | in[0];
            // Differences of successive positions add up without drift, even where a frame is not
            // a whole number of samples.
            const std::size_t samples = static_cast<std::size_t>(frameSample(k + 1, fps_) - frameSample(k, fps_));
            silence.assign(2 * samples, 0);
            pipe.writeAudio(silence.data(), samples);
            pipe.writeFrame(picture.data());
        }
        pipe.finish();
    }
    double whole = 0.0, first = 0.0;
    for (int r = 0; r < repetitions; ++r) {
        const double w = timeDecode(video, false), f = timeDecode(video, true);
        // Other load only adds time, so the smallest is the best estimate. The first round sets
        // the value, as the initial 0 would win every minimum.
        whole = r == 0 ? w : std::min(whole, w);
        first = r == 0 ? f : std::min(first, f);
    }
    const double perFrame = (whole - first) / static_cast<double>(frames() - 1);
    if (!(perFrame > 0.0))
        throw CaptureError("ffmpeg took no longer to decode the whole video (" + std::to_string(frames()) +
                           " frames) than its first frame, so the comparison has no figure; run the benchmark "
                           "again on a quieter machine, or pinned to a core of its own");
    return perFrame;
}
