// The song position heard now, estimated from a fake device's callbacks on a
// fake clock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "shell/audible_position.h"

namespace {

constexpr int kRate = 48000;
constexpr std::uint64_t kFramesPerRow = 1000;
constexpr std::uint64_t kBuffer = 1024;      // frames per callback
constexpr std::uint64_t kLatency = 2048;     // frames

double fakeNow = 0.0;
double fakeClock() { return fakeNow; }

// A song whose row advances every 1000 frames, 64 rows to an order; it ends
// after `length` frames when length is non-zero.
class FakeSong final : public SongRenderer {
public:
    explicit FakeSong(std::uint64_t length = 0) : length_(length) {}
    std::size_t render(int, std::size_t frames, float* stereo) override {
        largestSlice = std::max(largestSlice, frames);
        std::size_t n = frames;
        if (length_ != 0) n = static_cast<std::size_t>(std::min<std::uint64_t>(frames, length_ - rendered));
        for (std::size_t i = 0; i < 2 * n; ++i) stereo[i] = 0.5f;
        rendered += n;
        return n;
    }
    SongPosition position() const override { return positionAt(rendered); }
    static SongPosition positionAt(std::uint64_t frame) {
        const std::uint64_t row = frame / kFramesPerRow;
        return {static_cast<std::uint32_t>(row / 64), static_cast<std::uint32_t>(row % 64)};
    }

    std::uint64_t rendered = 0;
    std::size_t largestSlice = 0;

private:
    std::uint64_t length_;
};

// The device takes one buffer per callback, at the clock's current time.
void callback(AudioStream& stream, std::size_t frames = kBuffer) {
    std::vector<float> buffer(2 * frames, -1.0f);
    stream.fill(buffer.data(), frames);
}

class AudiblePositionTest : public ::testing::Test {
protected:
    void SetUp() override { fakeNow = 100.0; }
    FakeSong song;
    AudioStream stream{song, fakeClock, kRate, kLatency};
};

TEST_F(AudiblePositionTest, NothingIsHeardBeforeTheFirstCallback) {
    EXPECT_EQ(stream.audibleFrame(), 0u);
    EXPECT_EQ(stream.audible(), (SongPosition{0, 0}));
}

TEST_F(AudiblePositionTest, AudibleFrameIsHandedMinusLatencyPlusTimeSinceCallback) {
    struct Case {
        int callbacks;
        double secondsAfter;
        std::uint64_t frame;
    };
    // 30 callbacks hand 30720 frames; 2048 of them are still on their way.
    const Case cases[] = {
        {30, 0.0, 30720 - 2048},
        {30, 0.01, 30720 - 2048 + 480},
        {30, 0.0426, 30720 - 2048 + 2044},  // just short of everything handed
        {30, 1.0, 30720},                    // a stalled device: never past what it got
        {1, 0.0, 0},                         // less handed than the latency
    };
    for (const Case& c : cases) {
        fakeNow = 100.0;
        FakeSong fresh;
        AudioStream s{fresh, fakeClock, kRate, kLatency};
        for (int i = 0; i < c.callbacks; ++i) callback(s);
        fakeNow += c.secondsAfter;
        EXPECT_EQ(s.audibleFrame(), c.frame) << c.callbacks << " callbacks, " << c.secondsAfter << " s";
    }
}

TEST_F(AudiblePositionTest, ReportsTheMarkHeardNotTheOneMixedAhead) {
    for (int i = 0; i < 70; ++i) callback(stream);  // 71680 frames: order 1, row 7 mixed
    ASSERT_EQ(song.position(), (SongPosition{1, 7}));
    // Heard: 71680 - 2048 = 69632, the mark at 69632 (slices of 64) is row 69.
    EXPECT_EQ(stream.audible(), FakeSong::positionAt(69632));
    EXPECT_EQ(stream.audible(), (SongPosition{1, 5}));
    // The callback renders in small slices, so marks are at most a slice apart.
    EXPECT_LE(song.largestSlice, AudioStream::kSliceFrames);
}

TEST_F(AudiblePositionTest, NeverGoesBackWhenCallbacksJitter) {
    std::uint64_t last = 0;
    const double jitter[] = {0.0, 0.030, 0.001, 0.025, 0.0, 0.021, 0.005, 0.040};
    for (int round = 0; round < 40; ++round) {
        fakeNow += jitter[round % 8];
        callback(stream);
        for (double probe : {0.0, 0.010, 0.003}) {
            fakeNow += probe;
            const std::uint64_t frame = stream.audibleFrame();
            EXPECT_GE(frame, last);
            last = frame;
        }
    }
    EXPECT_GT(last, 30000u);
}

TEST(AudioStreamFill, SilenceFollowsTheEndOfTheSong) {
    fakeNow = 0.0;
    FakeSong song(1000);
    AudioStream stream{song, fakeClock, kRate, 0};
    std::vector<float> buffer(2 * kBuffer, -1.0f);
    stream.fill(buffer.data(), kBuffer);
    EXPECT_EQ(buffer[2 * 999 + 1], 0.5f);
    for (std::size_t i = 2 * 1000; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0.0f) << i;
    EXPECT_EQ(stream.framesHanded(), kBuffer);
    EXPECT_EQ(stream.audible(), (SongPosition{0, 1}));  // the last mark, at frame 1000
}

TEST(AudioStreamFill, OldestKeptMarkAnswersWhenTheHeardFrameFellOutOfTheRing) {
    fakeNow = 0.0;
    FakeSong song;
    // A latency longer than the ring's history.
    const std::uint64_t latency = 2 * AudioStream::kMarks * AudioStream::kSliceFrames;
    AudioStream stream{song, fakeClock, kRate, latency};
    for (std::uint64_t i = 0; i < 3 * latency / kBuffer; ++i) callback(stream);
    const std::uint64_t oldestMark = (3 * latency) - AudioStream::kMarks * AudioStream::kSliceFrames +
                                     AudioStream::kSliceFrames;
    EXPECT_EQ(stream.audible(), FakeSong::positionAt(oldestMark));
}

// The real device calls back on its own thread while the main thread reads.
TEST(AudioStreamThreads, ReadsDuringCallbacksSeeWholeMarksInOrder) {
    fakeNow = 0.0;
    FakeSong song;
    AudioStream stream{song, fakeClock, kRate, kLatency};
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> buffer(2 * 512);
        for (int i = 0; i < 4000; ++i) stream.fill(buffer.data(), 512);
        done = true;
    });
    SongPosition last{0, 0};
    int reads = 0;
    // At least one read, even when a busy machine lets the device finish first.
    do {
        const SongPosition now = stream.audible();
        const std::uint64_t lastRows = last.order * 64u + last.row;
        const std::uint64_t nowRows = now.order * 64u + now.row;
        ASSERT_LT(now.row, 64u);
        ASSERT_GE(nowRows, lastRows);
        last = now;
        ++reads;
    } while (!done);
    device.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(stream.audible(), FakeSong::positionAt(4000u * 512u - kLatency));
}

}  // namespace
