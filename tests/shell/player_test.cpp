// The player through its calls: loading and its errors, silent and dummy-device
// playback following the song, looping, and the failure exit; the song
// followed without mixing against libopenmpt mixing it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "music/song.h"
#include "music/xm_writer.h"
#include "shell/audible_position.h"
#include "shell/console_log.h"
#include "shell/player.h"
#include "shell/quiet_clock.h"
#include "shell/silent_song.h"
#include "shell/timer.h"
#include "test_module.h"

namespace {

namespace fs = std::filesystem;

// Speed 1 at 250 BPM: a row lasts 10 ms.
constexpr TestModule kQuickRows{2, 16, 1, 250};
constexpr double kRowSeconds = 0.010;
// As long as the show, so that its rows can be laid out from its bytes.
constexpr TestModule kShowLongRows{20, 64, 1, 250};
constexpr int kRate = 48000;

// The show's music, composed here as tarn-compose writes it.
std::vector<char> showModule(int breakInPattern = -1) {
    XmModule song = composeSong();
    if (breakInPattern >= 0) song.patterns[breakInPattern].at(10, 4).effect = 0x0D;  // a pattern break
    const std::vector<std::uint8_t> bytes = writeXm(song);
    return {bytes.begin(), bytes.end()};
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// libopenmpt as the player drives it when it mixes without a device: the
// frames the quiet clock has due rendered into an AudioStream, whose marks
// name the row; a seek moves the module and starts a new stream.
class MixedSilently final : public SongRenderer {
public:
    explicit MixedSilently(const std::vector<char>& bytes) : module_(bytes, log_), clock_(kRate) {
        for (std::int32_t order = 0; order < module_.get_num_orders(); ++order)
            patterns_.push_back(static_cast<std::uint32_t>(module_.get_order_pattern(order)));
    }
    std::size_t render(int rate, std::size_t frames, float* stereo) override {
        return module_.read_interleaved_stereo(rate, frames, stereo);
    }
    SongPosition position() const override {
        return {static_cast<std::uint32_t>(module_.get_current_order()),
                static_cast<std::uint32_t>(module_.get_current_row())};
    }

    void seek(std::uint32_t position, std::uint32_t row, std::uint64_t skipFrames, double now) {
        module_.ctl_set_boolean("seek.sync_samples", true);
        module_.set_position_order_row(static_cast<std::int32_t>(position), static_cast<std::int32_t>(row));
        while (skipFrames > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(skipFrames, kChunk));
            ASSERT_EQ(render(kRate, n, buffer_.data()), n);
            skipFrames -= n;
        }
        stream_ = std::make_unique<AudioStream>(*this, steadySeconds, kRate, 0);
        clock_.restart(0, now);
    }
    void poll(double now) {
        const std::uint64_t due = clock_.due(now);
        while (stream_->framesHanded() < due)
            stream_->fill(buffer_.data(), static_cast<std::size_t>(std::min<std::uint64_t>(due - stream_->framesHanded(), kChunk)));
    }
    void hold(bool held, double now) { clock_.hold(held, now); }
    PlayStatus status() {
        const SongPosition heard = stream_->audible();
        PlayStatus status;
        status.position = heard.order;
        status.pattern = patterns_.at(heard.order);
        status.row = heard.row;
        return status;
    }

private:
    static constexpr std::size_t kChunk = 4096;
    std::ostringstream log_;
    openmpt::module module_;
    QuietClock clock_;
    std::vector<std::uint32_t> patterns_;
    std::vector<float> buffer_ = std::vector<float>(2 * kChunk);
    std::unique_ptr<AudioStream> stream_;
};

// Without sound the player follows the rows laid out from the module instead
// of mixing it; at every step it must report what mixing the same samples
// reports: through the rows' tempo changes, across holds, on landings at a
// row's first sample and on the last sample of a row.
TEST(SilentSong, ReportsWhatMixingTheSameSamplesReports) {
    const std::vector<char> bytes = showModule();
    const SongTimeline rows = SongTimeline::fromXm(bytes.data(), bytes.size(), kRate);
    ASSERT_TRUE(rows.usable()) << rows.problem();
    enum Kind { Start, Poll, Hold, Release, Seek };
    constexpr std::int64_t kWholeRow = -1;  // skip one row: to the next row's first sample
    struct Step {
        Kind kind;
        double at;  // the clock reading, seconds
        std::uint32_t position = 0, row = 0;
        std::int64_t skip = 0;
    };
    const Step steps[] = {
        {Start, 100.0},
        {Poll, 100.0},  // nothing mixed yet
        {Poll, 100.5},
        {Poll, 112.3456},
        {Hold, 113.0},
        {Poll, 118.0},  // held at 113: no further
        {Release, 121.0},
        {Poll, 121.75},  // on from where it was held
        {Seek, 122.0, 5, 12, 0},
        {Poll, 122.0},  // landed on the row's first sample
        {Poll, 122.004},
        {Seek, 123.0, 9, 31, kWholeRow},
        {Poll, 123.0},  // on the row's last sample
        {Poll, 123.0001},
        {Seek, 124.0, 11, 3, 1000},
        {Poll, 130.25},
        {Hold, 131.0},
        {Seek, 132.0, 19, 40, 0},  // held: lands and stays
        {Poll, 140.0},
        {Release, 141.0},
        {Poll, 143.8},  // into the last position's ritardando
        {Poll, 144.83},
        {Poll, 145.7},
        {Seek, 150.0, 0, 0, 0},
        {Poll, 150.0},
    };
    SilentSong silent(rows);
    MixedSilently mixed(bytes);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        switch (step.kind) {
        case Start:
            silent.start(step.at);
            mixed.seek(0, 0, 0, step.at);
            break;
        case Poll:
            silent.poll(step.at);
            mixed.poll(step.at);
            break;
        case Hold:
        case Release:
            silent.hold(step.kind == Hold, step.at);
            mixed.hold(step.kind == Hold, step.at);
            break;
        case Seek: {
            const std::uint64_t skip =
                step.skip == kWholeRow ? rows.startOf(step.position, step.row + 1) - rows.startOf(step.position, step.row)
                                       : static_cast<std::uint64_t>(step.skip);
            silent.seek(step.position, step.row, skip, step.at);
            mixed.seek(step.position, step.row, skip, step.at);
            break;
        }
        }
        const PlayStatus got = silent.status(), want = mixed.status();
        EXPECT_EQ(got.position, want.position) << "step " << i << ", sample " << silent.samples();
        EXPECT_EQ(got.row, want.row) << "step " << i << ", sample " << silent.samples();
        EXPECT_EQ(got.pattern, want.pattern) << "step " << i << ", sample " << silent.samples();
    }
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        dir_ = fs::temp_directory_path() / ("tarn-player-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        module_ = (dir_ / "tarn.xm").string();
        // A fatal failure here skips the test body, but TearDown still runs and removes the
        // directory.
        ASSERT_TRUE(writeTestModule(module_, kQuickRows));
        MIDASstartup();
    }
    void TearDown() override {
        // Closes the player before its files go. One test has already closed it by itself, so a
        // second close must do no harm.
        MIDASclose();
        fs::remove_all(dir_);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    // Plays for `seconds`, polling like the frame loop; returns the status
    // rows seen, as position * rows + row.
    std::vector<int> follow(MIDASmodulePlayHandle handle, double seconds, int rows = kQuickRows.rows) {
        std::vector<int> seen;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            PlayStatus status;
            EXPECT_EQ(MIDASpoll(), 1);
            EXPECT_EQ(MIDASgetPlayStatus(handle, &status), 1);
            EXPECT_EQ(status.pattern, status.position);  // order i plays pattern i
            seen.push_back(static_cast<int>(status.position) * rows + static_cast<int>(status.row));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return seen;
    }

    fs::path dir_;
    std::string module_;
};

TEST_F(PlayerTest, LoadErrorsNameTheFileAndTheCause) {
    MIDASsetOption(kOptionNoSound, 1);
    ASSERT_EQ(MIDASinit(), 1);
    { std::ofstream(path("notes.xm")) << "not a module at all\n"; }
    fs::create_directories(path("folder.xm"));
    struct Case {
        std::string file;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"tarn.xm", kPlayerCannotOpen, "cannot open \"tarn.xm\": No such file or directory"},
        {path("notes.xm"), kPlayerNotModule, "\"" + path("notes.xm") + "\" is not a module that can be played"},
        {path("folder.xm"), kPlayerCannotOpen, "cannot read \"" + path("folder.xm") + "\": Is a directory"},
    };
    // The first case uses a bare name, and the fixture's directory does hold a tarn.xm, so the
    // test moves to an empty folder. The other cases carry the full path of the fixture's
    // directory.
    const fs::path home = fs::current_path();
    fs::create_directories(dir_ / "empty");
    fs::current_path(dir_ / "empty");  // no tarn.xm here
    for (const Case& c : cases) {
        EXPECT_EQ(MIDASloadModule(c.file.c_str()), nullptr);
        EXPECT_EQ(MIDASgetLastError(), c.code);
        // The message is asked for by code alone but names the file, so it has to be read before
        // the next load replaces it.
        EXPECT_EQ(std::string(MIDASgetErrorMessage(MIDASgetLastError())), c.message);
    }
    fs::current_path(home);
}

// A song shorter than the show is mixed silently; one as long is followed on
// its rows' timing, without mixing. Both run in real time.
TEST_F(PlayerTest, WithoutSoundTheSongRunsInRealTimeAndNoDeviceOpens) {
    for (const TestModule& shape : {kQuickRows, kShowLongRows}) {
        SCOPED_TRACE(shape.orders);
        ASSERT_TRUE(writeTestModule(module_, shape));
        MIDASstartup();
        ASSERT_EQ(MIDASsetOption(kOptionNoSound, 1), 1);
        ASSERT_EQ(MIDASinit(), 1);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        MIDASmodule module = MIDASloadModule(module_.c_str());
        ASSERT_NE(module, nullptr);
        const auto start = std::chrono::steady_clock::now();
        const MIDASmodulePlayHandle handle = MIDASplayModule(module, 1);
        ASSERT_NE(handle, 0u);
        const std::vector<int> seen = follow(handle, 0.2, shape.rows);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), 0);
        for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]);
        // 200 ms of 10 ms rows: row 20 or so, never ahead of the clock.
        EXPECT_LE(seen.back(), static_cast<int>(elapsed / kRowSeconds) + 1);
        EXPECT_GE(seen.back(), static_cast<int>(0.2 / kRowSeconds) - 4);
        EXPECT_EQ(MIDASstopBackgroundPlay(), 1);
        EXPECT_EQ(MIDASclose(), 1);
    }
}

// The log says which way the song is followed without sound, and either way a
// seek made while paused lands on its row and stays there until play goes on.
TEST_F(PlayerTest, WithoutSoundTheLogSaysHowTheSongIsFollowedAndSeeksLand) {
    ASSERT_TRUE(writeTestModule(path("long.xm"), kShowLongRows));
    {
        const std::vector<char> broken = showModule(2);
        std::ofstream(path("break.xm"), std::ios::binary).write(broken.data(), static_cast<std::streamsize>(broken.size()));
    }
    struct Case {
        const char* file;
        const char* logged;
        std::uint32_t pattern;  // played at position 3
    } cases[] = {
        {"long.xm", "audio: none (no sound); the song runs on the clock, its rows timed from the module\n", 3},
        {"break.xm",
         "audio: none (no sound); the song is mixed silently to follow the clock, as its rows cannot be timed "
         "from the module: it changes the order of its rows (jumps, breaks, loops or delays)\n",
         composeSong().orders.at(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MIDASstartup();
        MIDASsetOption(kOptionNoSound, 1);
        ASSERT_EQ(MIDASinit(), 1);
        const std::string log = path("ptc.log");
        ASSERT_TRUE(openConsoleLog(log.c_str()));
        MIDASmodule module = MIDASloadModule(path(c.file).c_str());
        ASSERT_TRUE(closeConsoleLog());
        ASSERT_NE(module, nullptr);
        EXPECT_NE(readText(log).find(c.logged), std::string::npos) << readText(log);

        const MIDASmodulePlayHandle handle = MIDASplayModule(module, 1);
        ASSERT_EQ(MIDASpause(handle, 1), 1);
        ASSERT_EQ(MIDASsetPosition(handle, 3, 5, 0), 1);
        PlayStatus landed;
        for (int poll = 0; poll < 3; ++poll) {
            if (poll > 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ASSERT_EQ(MIDASpoll(), 1);
            ASSERT_EQ(MIDASgetPlayStatus(handle, &landed), 1);
            EXPECT_EQ(landed.position, 3u);
            EXPECT_EQ(landed.pattern, c.pattern);
            EXPECT_EQ(landed.row, 5u);
        }
        ASSERT_EQ(MIDASpause(handle, 0), 1);
        // Going on, it moves on from there (a generous bound).
        PlayStatus now = landed;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (now.row == landed.row && now.position == landed.position && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ASSERT_EQ(MIDASpoll(), 1);
            ASSERT_EQ(MIDASgetPlayStatus(handle, &now), 1);
        }
        EXPECT_GT(now.position * 64 + now.row, 3u * 64 + 5);
        EXPECT_EQ(MIDASclose(), 1);
    }
}

TEST_F(PlayerTest, OnADeviceTheHeardPositionTrailsTheClockByTheLatency) {
    ASSERT_EQ(MIDASinit(), 1);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    MIDASmodule module = MIDASloadModule(module_.c_str());
    ASSERT_NE(module, nullptr);
    MIDASsetOption(kOptionOutputMode, 2);
    MIDASsetOption(kOptionWindowHandle, 0);
    const auto start = std::chrono::steady_clock::now();
    const MIDASmodulePlayHandle handle = MIDASplayModule(module, 1);
    ASSERT_NE(handle, 0u);
    const std::vector<int> seen = follow(handle, 0.25);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]);
    // Deliberately loose: of the 25 rows that 250 ms allow, latency and a slow start may take
    // many, but the position must move.
    EXPECT_GT(seen.back(), 5);
    // Two device buffers (43 ms) behind the clock at most, give or take the
    // dummy device's pacing.
    EXPECT_LE(seen.back(), static_cast<int>(elapsed / kRowSeconds) + 1);
}

// SDL's disk driver writing into a pipe whose reader goes away once the song
// plays: the next buffer fails to write and the device stops, as when the
// sound server goes away mid-song. (SDL 2.32 writes only into regular files
// and pipes, so /dev/full will not do.)
TEST_F(PlayerTest, AnOutputLostMidSongGoesOnSilentlyOnTheClock) {
    const std::string savedDriver = std::getenv("SDL_AUDIODRIVER");
    const std::string pipe = path("speakers");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // so that SDL's open does not wait
    ASSERT_GE(reader, 0);
    const auto savedPipeSignal = std::signal(SIGPIPE, SIG_IGN);  // a write fails with EPIPE instead
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    ASSERT_EQ(MIDASinit(), 1) << MIDASgetErrorMessage(MIDASgetLastError());
    close(reader);
    MIDASmodule module = MIDASloadModule(module_.c_str());
    ASSERT_NE(module, nullptr);
    const MIDASmodulePlayHandle handle = MIDASplayModule(module, 1);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(audioOutputLost(), nullptr);
    // Wait for the loss (a generous bound), polling as the frame loop does.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (audioOutputLost() == nullptr && std::chrono::steady_clock::now() < giveUp) {
        ASSERT_EQ(MIDASpoll(), 1) << MIDASgetErrorMessage(MIDASgetLastError());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(audioOutputLost(), nullptr) << "the disk device never stopped";
    // From here the song runs on the clock: 200 ms of 10 ms rows move it on.
    PlayStatus before;
    ASSERT_EQ(MIDASgetPlayStatus(handle, &before), 1);
    const std::vector<int> seen = follow(handle, 0.2);
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]);
    const int from = static_cast<int>(before.position * 16 + before.row);
    EXPECT_GE(seen.back() - from, static_cast<int>(0.2 / kRowSeconds) - 8);
    EXPECT_LE(seen.back() - from, static_cast<int>(0.2 / kRowSeconds) + 6);
    EXPECT_EQ(MIDASstopBackgroundPlay(), 1);
    EXPECT_EQ(MIDASclose(), 1);
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    std::signal(SIGPIPE, savedPipeSignal);
}

TEST_F(PlayerTest, LoopedPlaybackComesBackToTheStart) {
    MIDASsetOption(kOptionNoSound, 1);
    ASSERT_EQ(MIDASinit(), 1);
    MIDASmodule module = MIDASloadModule(module_.c_str());
    ASSERT_NE(module, nullptr);
    // Follows for 450 ms: one pass of 320 ms and 130 ms of the next, so just one return to the
    // start is due.
    const MIDASmodulePlayHandle handle = MIDASplayModule(module, 1);
    // The song lasts 32 rows, 320 ms.
    const std::vector<int> seen = follow(handle, 0.45);
    std::size_t wrap = 0;
    // Stops at the first drop in the row numbers. 0 can stand for "not found", since the search
    // begins at 1.
    for (std::size_t i = 1; i < seen.size() && wrap == 0; ++i) wrap = seen[i] < seen[i - 1] ? i : 0;
    ASSERT_NE(wrap, 0u) << "never came back; last position " << seen.back();
    EXPECT_GE(seen[wrap - 1], 28);  // near the end of the 32 rows
    EXPECT_LE(seen[wrap], 4);       // and again at the start
}

TEST_F(PlayerTest, CallsOutOfOrderOrWithBadArgumentsFail) {
    EXPECT_EQ(MIDASsetOption(99, 1), 0);
    EXPECT_EQ(MIDASgetLastError(), kPlayerBadArgument);
    EXPECT_EQ(MIDASpoll(), 0);  // not initialised
    EXPECT_EQ(MIDASgetLastError(), kPlayerNotReady);
    MIDASsetOption(kOptionNoSound, 1);
    ASSERT_EQ(MIDASinit(), 1);
    EXPECT_EQ(MIDASplayModule(nullptr, 1), 0u);
    PlayStatus status;
    EXPECT_EQ(MIDASgetPlayStatus(1, &status), 0);  // nothing playing yet
    MIDASmodule module = MIDASloadModule(module_.c_str());
    const MIDASmodulePlayHandle handle = MIDASplayModule(module, 1);
    // A handle other than the one just returned is refused even while a song is playing.
    EXPECT_EQ(MIDASgetPlayStatus(handle + 1, &status), 0);
    EXPECT_EQ(MIDASgetPlayStatus(handle, nullptr), 0);
    EXPECT_EQ(MIDASgetPlayStatus(handle, &status), 1);
}

TEST_F(PlayerTest, NoAudioOutputIsAnErrorNamingSdlsReason) {
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    EXPECT_EQ(MIDASinit(), 0);
    // Put back before anything is checked, since SetUp keeps an existing value and the false
    // driver would reach later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(MIDASgetLastError(), kPlayerNoAudio);
    const std::string message = MIDASgetErrorMessage(kPlayerNoAudio);
    EXPECT_EQ(message.rfind("no audio output: ", 0), 0u) << message;
    EXPECT_GT(message.size(), std::string("no audio output: . Tick").size());
    const std::string advice = ". Tick \"no sound\" to watch without sound.";
    // Compares the end of the message, because SDL's reason in the middle differs between systems
    // and versions.
    EXPECT_EQ(message.substr(message.size() - advice.size()), advice) << message;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(PlayerTest, TellsWhetherAnyAudioOutputExists) {
    // Asked without MIDASinit: the question has to start the audio system by itself and, as the
    // last check shows, stop it again.
    EXPECT_TRUE(audioOutputExists());  // the dummy driver's one device
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    EXPECT_FALSE(audioOutputExists());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the question left the audio system running";
}

using PlayerFailureDeathTest = PlayerTest;

TEST_F(PlayerFailureDeathTest, ShowsTheMessageAndExitsWithOne) {
    // In this style the child runs the test program anew up to the statement below instead of
    // going on from a fork, which is unreliable once threads exist. SetUp therefore runs in the
    // child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MIDASsetOption(kOptionNoSound, 1);
            MIDASinit();
            MIDASloadModule("no-such-song.xm");
            playerFailure();
        },
        ::testing::ExitedWithCode(1), "cannot open \"no-such-song.xm\": No such file or directory");
}

}  // namespace
