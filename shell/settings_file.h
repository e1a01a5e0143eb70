// The last choices of the configuration and sound set-up dialogs, kept for the
// next start in $XDG_CONFIG_HOME/tarn/settings (~/.config/tarn/settings).
// The file is small text, one key=value a line; blank lines and lines
// starting with '#' are skipped:
//   windowed=0|1  no-sound=0|1  save-log=0|1
//   device=NAME (empty: the default device)
//   mix-rate=44100|48000  interpolation=1|2|4|8  stereo-separation=0|50|100|200
// A file that holds anything else is not used at all: the defaults stand,
// and the reason is told.
#pragma once
#include <string>
#include <string_view>

#include "shell/config_dialog.h"
#include "shell/player_setup.h"

struct Settings {
    StartupOptions options;
    PlayerSetup setup;
};

struct SettingsRead {
    Settings settings;    // the defaults unless the whole file was good
    std::string problem;  // why the file was not used; empty when it was, or is absent
};

SettingsRead parseSettings(std::string_view text);
std::string formatSettings(const Settings& settings);

// The file's path; empty when neither $XDG_CONFIG_HOME nor $HOME is absolute.
std::string settingsPath();
// The defaults when the file is absent.
SettingsRead loadSettings();
// Written whole beside the file, then renamed over it; its folders made as
// needed. Returns the reason when it could not be, empty on success.
std::string saveSettings(const Settings& settings);
