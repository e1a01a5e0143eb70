// The show's command line: what each argument asks for, and the usage text.
#pragma once
#include <string>

#include "shell/present_path.h"
#include "shell/scale_mode.h"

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
    PresentPath present = PresentPath::Automatic;
    std::string error;   // set when the arguments cannot be used
};

// Reads argv[1..argc-1]. Options may be given once each in any order;
// --windowed and --fullscreen exclude each other.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The text --help prints (and a usage error prints on stderr).
std::string usageText();
// The text --version prints: this program's version and its libraries'.
std::string versionText();
