// The show's command line: what each argument asks for, and the usage text.
#pragma once
#include <optional>
#include <string>

#include "shell/scale_mode.h"
#include "timeline/show_moment.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    // Set when any choice of the configuration dialog was given: the dialog
    // is then skipped as if OK had been pressed with these choices.
    bool skipDialog = false;
    bool windowed = false;
    bool noSound = false;
    bool log = false;
    std::string module;  // empty: tarn.xm here, then the installed copy
    ScaleMode scale = ScaleMode::SharpBilinear;
    std::optional<ShowMoment> start;  // --start WHEN: the show begins there
    bool controls = false;            // --controls: pause, seek and scene keys
    int display = -1;    // --display N less one; -1: the monitor under the pointer
    std::string error;   // set when the arguments cannot be used
};

// Reads argv[1..argc-1]. Options may be given once each in any order;
// --windowed and --fullscreen exclude each other.
CommandLine parseCommandLine(int argc, const char* const* argv);

inline constexpr int kMostDisplays = 64;

// The text --help prints.
std::string usageText();
// What a usage error prints on stderr: the error and where to read more.
std::string usageErrorText(const std::string& error);
// The text --version prints: this program's version and its libraries'.
std::string versionText();
