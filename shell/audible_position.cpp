// Song-position bookkeeping shared by the device's callback and the main
// thread without locks: a ring of packed marks and a sequence-counted record
// of the latest callback.
#include "shell/audible_position.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kFieldBits = 12;
constexpr std::uint64_t kFieldMask = (1u << kFieldBits) - 1u;
constexpr std::uint64_t kFrameLimit = (std::uint64_t{1} << 40) - 1u;  // 265 days at 48 kHz

std::uint64_t pack(std::uint64_t frame, SongPosition position) {
    const std::uint64_t order = std::min<std::uint64_t>(position.order, kFieldMask);
    const std::uint64_t row = std::min<std::uint64_t>(position.row, kFieldMask);
    return (std::min(frame, kFrameLimit) << (2 * kFieldBits)) | (order << kFieldBits) | row;
}

std::uint64_t frameOf(std::uint64_t packed) { return packed >> (2 * kFieldBits); }

SongPosition positionOf(std::uint64_t packed) {
    return {static_cast<std::uint32_t>((packed >> kFieldBits) & kFieldMask),
            static_cast<std::uint32_t>(packed & kFieldMask)};
}

}  // namespace

AudioStream::AudioStream(SongRenderer& song, ClockSource clock, int rate,
                         std::uint64_t latencyFrames)
    : song_(song), clock_(clock), rate_(rate), latency_(latencyFrames) {
    mark(0, song_.position());
}

void AudioStream::mark(std::uint64_t frame, SongPosition position) {
    const std::uint64_t count = markCount_.load(std::memory_order_relaxed);
    marks_[count % kMarks].store(pack(frame, position), std::memory_order_relaxed);
    markCount_.store(count + 1, std::memory_order_release);
}

void AudioStream::fill(float* stereo, std::size_t frames) {
    for (std::size_t done = 0; done < frames;) {
        const std::size_t slice = std::min(kSliceFrames, frames - done);
        const std::size_t got = song_.render(rate_, slice, stereo + 2 * done);
        if (got < slice) std::memset(stereo + 2 * (done + got), 0, 2 * (slice - got) * sizeof(float));
        rendered_ += got;
        if (got > 0) mark(rendered_, song_.position());
        done += slice;
    }
    const std::uint32_t sequence = sequence_.load(std::memory_order_relaxed);
    sequence_.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    handed_.store(handed_.load(std::memory_order_relaxed) + frames, std::memory_order_relaxed);
    handedAt_.store(clock_(), std::memory_order_relaxed);
    sequence_.store(sequence + 2, std::memory_order_release);
}

std::uint64_t AudioStream::audibleFrame() {
    std::uint32_t before = 0;
    std::uint64_t handed = 0;
    double handedAt = 0.0;
    for (;;) {
        before = sequence_.load(std::memory_order_acquire);
        handed = handed_.load(std::memory_order_relaxed);
        handedAt = handedAt_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1u) == 0 && sequence_.load(std::memory_order_relaxed) == before) break;
    }
    if (before == 0) return lastAudible_;  // nothing handed yet

    // Between callbacks the speakers move on at the rate, but never past what
    // the device was given.
    const double since = std::clamp(clock_() - handedAt, 0.0, static_cast<double>(latency_) / rate_);
    const double estimate = static_cast<double>(handed) - static_cast<double>(latency_) + since * rate_;
    const std::uint64_t frame = estimate <= 0.0 ? 0 : static_cast<std::uint64_t>(estimate);
    lastAudible_ = std::max(lastAudible_, std::min(frame, handed));
    return lastAudible_;
}

SongPosition AudioStream::audible() { return markAtOrBefore(audibleFrame()); }

// Scans back from the newest mark. Frames fall strictly going back, so a mark
// that does not means the callback lapped the ring during the scan: start over.
SongPosition AudioStream::markAtOrBefore(std::uint64_t frame) const {
    for (;;) {
        const std::uint64_t count = markCount_.load(std::memory_order_acquire);
        const std::uint64_t oldest = count > kMarks ? count - kMarks : 0;
        std::uint64_t newer = ~std::uint64_t{0};
        std::uint64_t found = 0;
        bool lapped = false;
        for (std::uint64_t i = count; i > oldest; --i) {
            found = marks_[(i - 1) % kMarks].load(std::memory_order_acquire);
            if (frameOf(found) >= newer) {
                lapped = true;
                break;
            }
            if (frameOf(found) <= frame) break;
            newer = frameOf(found);
        }
        if (!lapped) return positionOf(found);  // the oldest kept when none is old enough
    }
}
