// Which song position is being heard now. The device's callback renders the
// song ahead of the speakers, so the position the renderer reports is where
// mixing stopped, not what is audible. The callback records, after every
// small slice, how many frames it has rendered and where the song was; the
// main thread estimates the frame under the speakers from the frames handed
// to the device, the device's latency and the time since the last callback,
// and reports the last mark at or before it.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

struct SongPosition {
    std::uint32_t order = 0;
    std::uint32_t row = 0;
    bool operator==(const SongPosition&) const = default;
};

// The song, as the callback sees it: stereo frames and where rendering stopped.
class SongRenderer {
public:
    virtual ~SongRenderer() = default;
    // Renders up to `frames` interleaved stereo frames; fewer at the song's end.
    virtual std::size_t render(int rate, std::size_t frames, float* stereo) = 0;
    virtual SongPosition position() const = 0;
};

using ClockSource = double (*)();  // seconds, never going back

class AudioStream {
public:
    static constexpr std::size_t kSliceFrames = 64;  // 1.3 ms at 48 kHz
    static constexpr std::size_t kMarks = 1024;      // 1.4 s of slices at 48 kHz

    // latencyFrames: how long a frame handed to the device takes to be heard.
    AudioStream(SongRenderer& song, ClockSource clock, int rate, std::uint64_t latencyFrames);

    // The device's side (its callback, or the pacing loop when there is no
    // device): fills `frames` stereo frames, silence past the song's end.
    void fill(float* stereo, std::size_t frames);

    // The main thread's side.
    std::uint64_t audibleFrame();
    SongPosition audible();

    std::uint64_t framesHanded() const { return handed_.load(std::memory_order_acquire); }

private:
    void mark(std::uint64_t frame, SongPosition position);
    SongPosition markAtOrBefore(std::uint64_t frame) const;

    SongRenderer& song_;
    ClockSource clock_;
    int rate_;
    std::uint64_t latency_;

    // Written by the device's side only.
    std::uint64_t rendered_ = 0;
    // Marks packed into one word each (frame in the top 40 bits, order and row
    // 12 bits each), so that the main thread never sees half of one.
    std::array<std::atomic<std::uint64_t>, kMarks> marks_{};
    std::atomic<std::uint64_t> markCount_{0};
    // The latest callback: frames handed so far and when, under a sequence
    // counter (odd while being written).
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::uint64_t> handed_{0};
    std::atomic<double> handedAt_{0.0};

    // Main thread only.
    std::uint64_t lastAudible_ = 0;
};
