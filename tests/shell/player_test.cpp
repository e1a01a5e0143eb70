// The player through its calls: loading and its errors, silent and dummy-device
// playback following the song, looping, and the failure exit.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "shell/player.h"
#include "test_module.h"

namespace {

namespace fs = std::filesystem;

// Speed 1 at 250 BPM: a row lasts 10 ms.
constexpr TestModule kQuickRows{2, 16, 1, 250};
constexpr double kRowSeconds = 0.010;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        dir_ = fs::temp_directory_path() / ("tarn-player-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        module_ = (dir_ / "tarn.xm").string();
        ASSERT_TRUE(writeTestModule(module_, kQuickRows));
        MIDASstartup();
    }
    void TearDown() override {
        MIDASclose();
        fs::remove_all(dir_);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    // Plays for `seconds`, polling like the frame loop; returns the status
    // rows seen, as position * 16 + row.
    std::vector<int> follow(MIDASmodulePlayHandle handle, double seconds) {
        std::vector<int> seen;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            PlayStatus status;
            EXPECT_EQ(MIDASpoll(), 1);
            EXPECT_EQ(MIDASgetPlayStatus(handle, &status), 1);
            EXPECT_EQ(status.pattern, status.position);  // order i plays pattern i
            seen.push_back(static_cast<int>(status.position * 16 + status.row));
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
    const fs::path home = fs::current_path();
    fs::create_directories(dir_ / "empty");
    fs::current_path(dir_ / "empty");  // no tarn.xm here
    for (const Case& c : cases) {
        EXPECT_EQ(MIDASloadModule(c.file.c_str()), nullptr);
        EXPECT_EQ(MIDASgetLastError(), c.code);
        EXPECT_EQ(std::string(MIDASgetErrorMessage(MIDASgetLastError())), c.message);
    }
    fs::current_path(home);
}

TEST_F(PlayerTest, WithoutSoundTheSongRunsInRealTimeAndNoDeviceOpens) {
    ASSERT_EQ(MIDASsetOption(kOptionNoSound, 1), 1);
    ASSERT_EQ(MIDASinit(), 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    MIDASmodule module = MIDASloadModule(module_.c_str());
    ASSERT_NE(module, nullptr);
    const auto start = std::chrono::steady_clock::now();
    const MIDASmodulePlayHandle handle = MIDASplayModule(module, 1);
    ASSERT_NE(handle, 0u);
    const std::vector<int> seen = follow(handle, 0.2);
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
    EXPECT_GT(seen.back(), 5);
    // Two device buffers (43 ms) behind the clock at most, give or take the
    // dummy device's pacing.
    EXPECT_LE(seen.back(), static_cast<int>(elapsed / kRowSeconds) + 1);
}

// SDL's disk driver writing to /dev/full: the first buffer fails to write and
// the device stops, as when the sound server goes away mid-song.
TEST_F(PlayerTest, AnOutputLostMidSongGoesOnSilentlyOnTheClock) {
    const std::string savedDriver = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    ASSERT_EQ(MIDASinit(), 1);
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
}

TEST_F(PlayerTest, LoopedPlaybackComesBackToTheStart) {
    MIDASsetOption(kOptionNoSound, 1);
    ASSERT_EQ(MIDASinit(), 1);
    MIDASmodule module = MIDASloadModule(module_.c_str());
    ASSERT_NE(module, nullptr);
    const MIDASmodulePlayHandle handle = MIDASplayModule(module, 1);
    // The song lasts 32 rows, 320 ms.
    const std::vector<int> seen = follow(handle, 0.45);
    std::size_t wrap = 0;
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
    EXPECT_EQ(MIDASgetPlayStatus(handle + 1, &status), 0);
    EXPECT_EQ(MIDASgetPlayStatus(handle, nullptr), 0);
    EXPECT_EQ(MIDASgetPlayStatus(handle, &status), 1);
}

TEST_F(PlayerTest, NoAudioOutputIsAnErrorNamingSdlsReason) {
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    EXPECT_EQ(MIDASinit(), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(MIDASgetLastError(), kPlayerNoAudio);
    const std::string message = MIDASgetErrorMessage(kPlayerNoAudio);
    EXPECT_EQ(message.rfind("no audio output: ", 0), 0u) << message;
    EXPECT_GT(message.size(), std::string("no audio output: . Tick").size());
    const std::string advice = ". Tick \"no sound\" to watch without sound.";
    EXPECT_EQ(message.substr(message.size() - advice.size()), advice) << message;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(PlayerTest, TellsWhetherAnyAudioOutputExists) {
    EXPECT_TRUE(audioOutputExists());  // the dummy driver's one device
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    EXPECT_FALSE(audioOutputExists());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the question left the audio system running";
}

using PlayerFailureDeathTest = PlayerTest;

TEST_F(PlayerFailureDeathTest, ShowsTheMessageAndExitsWithOne) {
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
