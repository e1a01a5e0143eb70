// The settings file: what is read, what makes a file unusable, the round trip.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/settings_file.h"

namespace {

namespace fs = std::filesystem;

// Pins the settings format twice, first on plain strings and then through real files. The first
// test feeds text to the parser and sends one full result through the formatter and back. The
// second points XDG_CONFIG_HOME at a scratch folder and needs its steps in order, since each stage
// replaces the settings file left by the one before. Success shows as an empty problem text, so
// that text is checked along with the values.
TEST(SettingsFile, GoodFilesAreReadAndAnythingElseGivesTheDefaults) {
    struct Case {
        const char* text;
        bool used;
    };
    // The third row is read again below as cases[2], so a row inserted above it would change what
    // the field checks see.
    const Case cases[] = {
        {"", true},
        {"# only a comment\n\n", true},
        {"windowed=1\nno-sound=1\nsave-log=1\ndevice=USB Audio\nmix-rate=44100\n"
         "interpolation=2\nstereo-separation=50\n", true},
        {"windowed=1\r\ndevice=\r\n", true},
        {"windowed=1", true},
        {"windowed=2\n", false},
        {"windowed=yes\n", false},
        {"windowed= 1\n", false},
        {"colour=blue\n", false},
        {"windowed\n", false},
        {"windowed=1\nwindowed=0\n", false},
        {"mix-rate=22050\n", false},
        {"interpolation=3\n", false},
        {"stereo-separation=-50\n", false},
        {"mix-rate=48000000000000\n", false},
        {"device=a\x1b[2Jb\n", false},
        {"\x7f\x45LF\x01\x02\x03garbage", false},
    };
    for (const Case& c : cases) {
        const SettingsRead read = parseSettings(c.text);
        EXPECT_EQ(read.problem.empty(), c.used) << c.text << " -> " << read.problem;
        if (!c.used) {
            // Nothing of a damaged file is taken, not even its good lines.
            EXPECT_EQ(read.settings.options.runWindowed, 0) << c.text;
            EXPECT_EQ(read.settings.setup.mixRate, kMixRate) << c.text;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(read.problem.rfind("line ", 0), 0u) << read.problem;
        }
    }
    const Settings full = parseSettings(cases[2].text).settings;
    EXPECT_EQ(full.options.runWindowed, 1);
    EXPECT_EQ(full.options.noSound, 1);
    EXPECT_EQ(full.options.saveDebugFile, 1);
    EXPECT_EQ(full.setup.device, "USB Audio");
    EXPECT_EQ(full.setup.mixRate, 44100);
    EXPECT_EQ(full.setup.interpolationTaps, 2);
    EXPECT_EQ(full.setup.stereoSeparation, 50);
    // What is written reads back the same.
    const Settings again = parseSettings(formatSettings(full)).settings;
    EXPECT_EQ(formatSettings(again), formatSettings(full));
    EXPECT_TRUE(parseSettings(formatSettings(Settings{})).problem.empty());
}

TEST(SettingsFile, SavedUnderTheConfigFolderAndLoadedDefensively) {
    const fs::path dir = fs::temp_directory_path() / ("tarn-settings-" + std::to_string(getpid()));
    // A leftover folder from an earlier process with the same id would break the check that an
    // absent file is no problem.
    fs::remove_all(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_EQ(settingsPath(), (dir / "tarn/settings").string());
    SettingsRead read = loadSettings();
    EXPECT_EQ(read.problem, "") << "an absent file is no problem";
    Settings chosen;
    chosen.options.runWindowed = 1;
    chosen.setup.device = "Speakers";
    EXPECT_EQ(saveSettings(chosen), "");
    read = loadSettings();
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.settings.options.runWindowed, 1);
    EXPECT_EQ(read.settings.setup.device, "Speakers");
    for (const auto& entry : fs::directory_iterator(dir / "tarn"))
        EXPECT_EQ(entry.path().filename(), "settings") << "a temporary was left";
    // A file that is not plain text of the right size is not used.
    fs::remove(dir / "tarn/settings");
    // A plain blocking open of a FIFO for reading waits for a writer, and none comes here, so a
    // loader that did that would hang the test.
    ASSERT_EQ(mkfifo((dir / "tarn/settings").c_str(), 0600), 0);
    EXPECT_EQ(loadSettings().problem, "it is not a plain file");
    fs::remove(dir / "tarn/settings");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir / "tarn/settings") << std::string(20000, '#');
    EXPECT_NE(loadSettings().problem, "");
    fs::remove(dir / "tarn/settings");
    // The length 11 counts the ten visible characters and the zero byte; without it the string
    // would end at the zero and hold a valid line.
    std::ofstream(dir / "tarn/settings") << std::string("windowed=1\0", 11);
    EXPECT_EQ(loadSettings().problem, "it is not text");
    // Relative folders are not trusted: the next rule applies.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(settingsPath().rfind('/', 0), 0u);
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir);
}

}  // namespace
