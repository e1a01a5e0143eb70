// The command line of tarn-capture: which module, how many frames per second
// of show time, and what to make of the frames.
#pragma once
#include <optional>
#include <string>

#include "timeline/show_moment.h"

struct SongPosition {
    int position = 0;  // index into the order list
    int row = 0;
};

struct CaptureOptions {
    bool help = false;
    bool version = false;     // --version
    std::string module;       // empty: "tarn.xm" here, else the installed copy
    int fps = 60;

    bool frame = false;       // --frame POS:ROW --out FILE.png
    SongPosition frameAt;
    std::string framePng;

    std::string pngDir;       // --png DIR
    bool overwrite = false;   // --overwrite: replace the frames already in DIR
    std::string wavPath;      // --wav FILE
    std::string videoPath;    // --video FILE.mp4
    int videoScale = 3;       // --scale N
    bool hash = false;        // --hash
    bool bench = false;       // --bench
    std::string benchJson;    // --json FILE
    bool againstVideo = false;  // --against-video
    std::optional<ShowMoment> from, to;  // --from WHEN, --to WHEN: the streams' frames from .. before to
    bool benchSeek = false;   // --bench-seek
};

// Reads the arguments after the program name. Throws UsageError naming the
// fault: an unknown or repeated option, a missing or malformed value, or
// options that do not go together.
CaptureOptions parseArguments(int argc, char** argv);

// The text --help prints.
extern const char* const kUsageText;
