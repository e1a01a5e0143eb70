// The two pipes are written without blocking and serviced together with
// poll(). ffmpeg reads its inputs in whatever order it likes: while it opens
// them it reads each in turn, and later it takes no picture while the music
// lags behind (it wants whole packets of 1024 samples). So the music of a
// frame is always queued before its picture, and pictures wait in a queue of
// their own (a quarter second of show time) instead of holding up the show:
// the music can run that far ahead of the pictures without anything blocking.
// At the end each pipe is closed as soon as it is empty, so that ffmpeg gets
// the short last packet of music before it asks for the last pictures.
//
// ffmpeg is watched: when it takes nothing for the encoder timeout (30 s; the
// tests shorten it through TARN_CAPTURE_ENCODER_TIMEOUT, in whole seconds),
// or has not exited that long after its inputs were closed, its process
// group gets SIGTERM and, a few seconds later, SIGKILL; once ffmpeg has
// exited, whatever is left of its group gets SIGKILL. It writes into the
// output's temporary file, named with a "file:" prefix so that no name can
// read as an option.
#include "tools/video_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "raster/frame_layout.h"
#include "shell/render_settings.h"
#include "tools/capture_error.h"
#include "tools/interruption.h"

namespace {

constexpr int kVideoInputFd = 3;  // ffmpeg's pipe:3
constexpr int kAudioInputFd = 4;  // ffmpeg's pipe:4
constexpr int kPipeBytes = 1 << 20;
constexpr std::size_t kAudioCompactBytes = 1 << 20;  // sent music dropped from the queue past this
constexpr int kQueueSeconds = 4;                       // pictures queued: 1/kQueueSeconds of show time
constexpr int kEncoderTimeoutSeconds = 30;
constexpr int kTermGraceMs = 3000;                     // from SIGTERM to SIGKILL
constexpr const char* kEncoderThreads = "8";           // whatever the machine: see the arguments

int encoderTimeoutMs() {
    const char* text = std::getenv("TARN_CAPTURE_ENCODER_TIMEOUT");
    if (text != nullptr) {
        char* end = nullptr;
        const long seconds = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && seconds > 0 && seconds <= 3600) return static_cast<int>(seconds) * 1000;
    }
    return kEncoderTimeoutSeconds * 1000;
}

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writes what the pipe takes now; false when the reader has gone.
bool writeSome(int fd, const char* data, std::size_t size, std::size_t& sent) {
    while (sent < size) {
        const ssize_t n = writeToPipe(fd, data + sent, size - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return n < 0 && errno == EAGAIN;
        }
    }
    return true;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string dirs = path;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + program;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

VideoPipe::VideoPipe(const std::string& path, int scale, int fps)
    : path_(path), scale_(scale), timeoutMs_(encoderTimeoutMs()) {
    const std::string ffmpeg = findOnPath("ffmpeg");
    if (ffmpeg.empty()) throw CaptureError("--video needs the ffmpeg program, and there is none on PATH");
    output_ = std::make_unique<OutputFile>(path);

    const std::string size = std::to_string(kFrameWidth * scale) + "x" + std::to_string(kFrameHeight * scale);
    const std::string rate = std::to_string(fps);
    const std::string mixRate = std::to_string(kMixRate);
    const std::vector<std::string> args = {
        ffmpeg, "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
        // Both inputs are fully described, so ffmpeg need not read ahead to
        // probe them: probing the music would wait for sound not yet rendered.
        // Pictures: 0x00RRGGBB words are the bytes B, G, R, 0.
        "-probesize", "32", "-analyzeduration", "0",
        "-f", "rawvideo", "-pixel_format", "bgr0", "-video_size", size, "-framerate", rate,
        "-i", "pipe:" + std::to_string(kVideoInputFd),
        "-probesize", "32", "-analyzeduration", "0",
        "-f", "s16le", "-ar", mixRate, "-ac", "2", "-i", "pipe:" + std::to_string(kAudioInputFd),
        "-map", "0:v:0", "-map", "1:a:0",
        // x264 decides by its thread count (by default from the CPUs it may
        // use) how it splits the work, and the bytes follow: a fixed count
        // gives the same file on every machine and under any CPU set.
        "-c:v", "libx264", "-threads:v", kEncoderThreads, "-preset", "medium", "-crf", "16", "-pix_fmt", "yuv420p",
        "-c:a", "aac", "-b:a", "192k",
        // no versions or dates in the file: the same show gives the same bytes
        "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
        "-movflags", "+faststart", "-f", "mp4", "file:" + output_->tempPath()};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int video[2];
    int audio[2];
    if (::pipe2(video, O_CLOEXEC) != 0) throw CaptureError(std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno));
    if (::pipe2(audio, O_CLOEXEC) != 0) {
        ::close(video[0]);
        ::close(video[1]);
        throw CaptureError(std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno));
    }
    ::fcntl(video[1], F_SETPIPE_SZ, kPipeBytes);  // fewer wake-ups; the default sizes work too
    ::fcntl(audio[1], F_SETPIPE_SZ, kPipeBytes);

    child_ = forkEncoder();
    if (child_ == 0) {
        // Lift both read ends clear of 3 and 4 before placing them there;
        // dup2 leaves the placed copies open across exec.
        const int v = ::fcntl(video[0], F_DUPFD_CLOEXEC, 10);
        const int a = ::fcntl(audio[0], F_DUPFD_CLOEXEC, 10);
        // Standard input and output are /dev/null: nothing ffmpeg or a
        // process it leaves behind does can hold up or write into the
        // capture's own output (the hash lines in a pipeline).
        const int none = ::open("/dev/null", O_RDWR);
        if (v < 0 || a < 0 || none < 0 || ::dup2(v, kVideoInputFd) < 0 || ::dup2(a, kAudioInputFd) < 0 ||
            ::dup2(none, 0) < 0 || ::dup2(none, 1) < 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const int forkError = errno;
    ::close(video[0]);
    ::close(audio[0]);
    videoFd_ = video[1];
    audioFd_ = audio[1];
    if (child_ < 0) {
        closeFd(videoFd_);
        closeFd(audioFd_);
        throw CaptureError(std::string("cannot start ffmpeg: ") + std::strerror(forkError));
    }
    ::fcntl(videoFd_, F_SETFL, ::fcntl(videoFd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(audioFd_, F_SETFL, ::fcntl(audioFd_, F_GETFL) | O_NONBLOCK);
    lastProgressMs_ = nowMs();
    scaled_.resize(static_cast<std::size_t>(kFramePixels) * static_cast<std::size_t>(scale * scale));
    videoSent_ = scaled_.size() * sizeof(Pixel);  // nothing in flight
    queue_.resize(static_cast<std::size_t>(fps / kQueueSeconds + 2), std::vector<Pixel>(kFramePixels));
}

VideoPipe::~VideoPipe() {
    closeFd(videoFd_);
    closeFd(audioFd_);
    if (child_ > 0) stopEncoder();
    // output_ removes the temporary file, now that nobody writes it.
}

void VideoPipe::writeAudio(const std::int16_t* samples, std::size_t frames) {
    if (audioSent_ >= kAudioCompactBytes || (audioSent_ > 0 && audioSent_ == audio_.size())) {
        audio_.erase(audio_.begin(), audio_.begin() + static_cast<std::ptrdiff_t>(audioSent_));
        audioSent_ = 0;
    }
    // Bytes in little-endian order, as s16le wants them.
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        const auto value = static_cast<std::uint16_t>(samples[i]);
        audio_.push_back(static_cast<char>(value & 0xFFu));
        audio_.push_back(static_cast<char>(value >> 8));
    }
    pump(Until::nothingWritable);
}

void VideoPipe::writeFrame(const Pixel* picture) {
    pump(Until::queueHasRoom);
    std::vector<Pixel>& slot = queue_[(queueHead_ + queued_) % queue_.size()];
    std::memcpy(slot.data(), picture, kFramePixels * sizeof(Pixel));
    ++queued_;
    pump(Until::nothingWritable);
}

void VideoPipe::finish() {
    pump(Until::allSentAndClosed);
    const std::string failure = waitForExit();
    if (!failure.empty()) throw CaptureError(howItEnded(failure));
    struct stat info {};
    if (::lstat(output_->tempPath().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
        throw CaptureError("ffmpeg ended well but wrote nothing for " + path_ +
                           "; is the program named ffmpeg on PATH the real one?");
    output_->commit();
}

// Scales the oldest queued picture into the send buffer once the previous one
// is gone; false when there is nothing to send.
bool VideoPipe::startNextPicture() {
    const std::size_t frameBytes = scaled_.size() * sizeof(Pixel);
    if (videoSent_ < frameBytes) return true;
    if (queued_ == 0) return false;
    // Each source pixel becomes a scale x scale block.
    const Pixel* picture = queue_[queueHead_].data();
    const int width = kFrameWidth * scale_;
    Pixel* out = scaled_.data();
    for (int y = 0; y < kFrameHeight; ++y) {
        const Pixel* row = picture + y * kFrameWidth;
        Pixel* first = out;
        for (int x = 0; x < kFrameWidth; ++x)
            for (int i = 0; i < scale_; ++i) *out++ = row[x] & 0x00FFFFFFu;
        for (int copy = 1; copy < scale_; ++copy, out += width) std::memcpy(out, first, width * sizeof(Pixel));
    }
    queueHead_ = (queueHead_ + 1) % queue_.size();
    --queued_;
    videoSent_ = 0;
    return true;
}

// Writes to both pipes whatever ffmpeg takes, and waits for it to take more
// until the condition holds.
void VideoPipe::pump(Until until) {
    const char* frame = reinterpret_cast<const char*>(scaled_.data());
    const std::size_t frameBytes = scaled_.size() * sizeof(Pixel);
    for (;;) {
        const bool videoPending = videoFd_ >= 0 && startNextPicture();
        const bool audioPending = audioFd_ >= 0 && audioSent_ < audio_.size();
        if (until == Until::allSentAndClosed) {
            // Each stream ends as soon as it is out: ffmpeg may need the end
            // of the music (a short last packet) before it takes the last
            // pictures.
            if (!audioPending) closeFd(audioFd_);
            if (!videoPending) closeFd(videoFd_);
        }
        const bool done = until == Until::queueHasRoom ? queued_ < queue_.size() : until == Until::nothingWritable;
        if (!videoPending && !audioPending) return;

        pollfd fds[2];
        int count = 0;
        if (videoPending) fds[count++] = pollfd{videoFd_, POLLOUT, 0};
        if (audioPending) fds[count++] = pollfd{audioFd_, POLLOUT, 0};
        const std::int64_t waited = nowMs() - lastProgressMs_;
        const int wait = done ? 0 : static_cast<int>(std::max<std::int64_t>(0, timeoutMs_ - waited));
        const int ready = ::poll(fds, static_cast<nfds_t>(count), wait);
        if (ready < 0) {
            if (errno == EINTR) continue;
            ffmpegFailed(std::string("could not be waited for: ") + std::strerror(errno));
        }
        if (ready == 0 && done) return;  // nothing writable, and nothing to wait for
        if (ready == 0) {
            if (nowMs() - lastProgressMs_ < timeoutMs_) continue;
            closeFd(videoFd_);
            closeFd(audioFd_);
            stopEncoder();
            throw CaptureError("ffmpeg took nothing for " + std::to_string(timeoutMs_ / 1000) + " s writing " + path_ +
                               ", so it was stopped; see that the ffmpeg on PATH works (ffmpeg -version)");
        }
        for (int i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            const bool isVideo = fds[i].fd == videoFd_;
            if (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL))
                ffmpegFailed(isVideo ? "stopped reading the pictures" : "stopped reading the music");
            const std::size_t before = isVideo ? videoSent_ : audioSent_;
            const bool alive = isVideo ? writeSome(videoFd_, frame, frameBytes, videoSent_)
                                       : writeSome(audioFd_, audio_.data(), audio_.size(), audioSent_);
            if ((isVideo ? videoSent_ : audioSent_) != before) lastProgressMs_ = nowMs();
            if (!alive) ffmpegFailed(isVideo ? "stopped reading the pictures" : "stopped reading the music");
        }
    }
}

void VideoPipe::ffmpegFailed(const std::string& what) {
    closeFd(videoFd_);
    closeFd(audioFd_);
    const std::string exit = waitForExit();
    // An ffmpeg that failed says why itself; the pipe is only how it showed.
    if (!exit.empty()) throw CaptureError(howItEnded(exit));
    throw CaptureError("ffmpeg " + what + " for " + path_ + " and ended before the show did");
}

// The message for an ffmpeg that did not end well; one that failed has said
// why itself.
std::string VideoPipe::howItEnded(const std::string& exit) const {
    const bool saidWhy = exit.rfind("failed", 0) == 0;
    return "ffmpeg " + exit + " (writing " + path_ + ")" + (saidWhy ? "; its message is above" : "");
}

// Reaps ffmpeg, stopping it when it has not ended within the timeout; empty
// when it ended well, else how it ended.
std::string VideoPipe::waitForExit() {
    const std::int64_t deadline = nowMs() + timeoutMs_;
    int status = 0;
    for (;;) {
        if (reap(status)) break;
        if (child_ < 0) return "could not be waited for";
        if (nowMs() >= deadline) {
            stopEncoder();
            return "had not ended " + std::to_string(timeoutMs_ / 1000) +
                   " s after its inputs were closed, so it was stopped";
        }
        ::usleep(10000);
    }
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        if (code == 0) return {};
        if (code == 127) return "could not be started";
        return "failed with exit status " + std::to_string(code);
    }
    if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
    return "ended abnormally";
}

// True once ffmpeg has been reaped (its status in `status`); it is then
// forgotten under held signals, so that the handler never kills a stranger
// with its old process id. What is left of its process group (a child it
// started and did not wait for) is killed with it, before the output is put
// in place: nothing may write to the temporary's name after the rename.
bool VideoPipe::reap(int& status) {
    SignalsHeld held;
    const pid_t got = ::waitpid(child_, &status, WNOHANG);
    if (got == 0) return false;
    if (got < 0 && errno == EINTR) return false;
    if (got > 0) ::kill(-child_, SIGKILL);  // the group outlives its leader while it has members
    setEncoderProcess(0);
    if (got < 0) {
        child_ = -1;
        return false;
    }
    child_ = -1;
    return true;
}

// SIGTERM to ffmpeg's group, SIGKILL if it is still there after the grace.
void VideoPipe::stopEncoder() {
    ::kill(-child_, SIGTERM);
    int status = 0;
    for (const std::int64_t deadline = nowMs() + kTermGraceMs; nowMs() < deadline; ::usleep(10000))
        if (reap(status) || child_ < 0) return;
    ::kill(-child_, SIGKILL);
    for (;;) {
        if (reap(status) || child_ < 0) return;
        ::usleep(10000);
    }
}
