// Parsing of the command line: every value checked, every fault a UsageError.
#include "tools/capture_options.h"

#include <charconv>
#include <set>
#include <string_view>

#include "tools/capture_error.h"

// Turns the command line into a CaptureOptions in two stages. A single pass over the arguments
// recognises each option, lets it consume its value where it takes one, and converts that value on
// the spot. Once the pass is over, the options are checked against each other, so they may come in
// any order. A fault at either stage leaves by throwing UsageError, so a caller never receives
// half-filled options.
const char* const kUsageText =
    "Usage: tarn-capture [--module FILE] [--fps N] MODE...\n"
    "Renders the Tarn show offline: frame k is composed at k / N seconds of show\n"
    "time, with the play status the music has reached at that moment.\n"
    "\n"
    "Modes (--png, --wav, --video and --hash can be combined in one run):\n"
    "  --frame POS:ROW --out FILE.png  write the first frame composed at or after\n"
    "                                  song position POS, row ROW\n"
    "  --png DIR [--overwrite]         write every frame as DIR/000000.png, ...;\n"
    "                                  a DIR that holds frames already is refused\n"
    "                                  unless --overwrite is given, which replaces\n"
    "                                  them and removes those past the last frame\n"
    "  --wav FILE.wav                  write the show's music, 48 kHz stereo 16-bit\n"
    "  --video FILE.mp4 [--scale N]    encode an H.264/AAC video with ffmpeg, the\n"
    "                                  frames scaled N times (1 to 8, default 3)\n"
    "  --hash                          print one line per frame: index, position,\n"
    "                                  row, scene, scene time and picture hash\n"
    "  --bench [--json FILE.json] [--against-video]\n"
    "                                  time the composition of every frame; the\n"
    "                                  figures also as JSON into FILE.json; with\n"
    "                                  --against-video, also as ratios to ffmpeg\n"
    "                                  decoding the show's own 320x240 video\n"
    "  --bench-seek                    time seeks to frames spread over the show\n"
    "                                  (median and worst) and their memory\n"
    "\n"
    "Ranges (with --png, --wav, --video and --hash):\n"
    "  --from WHEN    start at the first frame at or after WHEN (default: the start)\n"
    "  --to WHEN      stop before the first frame at or after WHEN (default: the end)\n"
    "  WHEN is POS:ROW (16:20, a song position), a show time in seconds (83.5) or\n"
    "  in minutes and seconds with a fraction (1:23.5), or scene:N (1 to 10, the\n"
    "  scene's first frame). The frames, hash lines and music are those of the\n"
    "  whole show's run; a clip of scene 8: --video s8.mp4 --from scene:8 --to scene:9\n"
    "\n"
    "Options:\n"
    "  --module FILE  the music module (default: tarn.xm here, else the installed copy)\n"
    "  --fps N        frames per second of show time, 1 to 1000 (default 60)\n"
    "  --help         print this text\n"
    "  --version      print the version\n"
    "\n"
    "Each output appears under its name only when it is complete; an existing\n"
    "file of that name is replaced then. Names must end in .png, .wav, .mp4 or\n"
    ".json as the output is; directories, devices, links and the module itself\n"
    "are refused. Ctrl-C stops a capture and removes its unfinished files. A song\n"
    "that would play more than an hour before the show ends is refused at once.\n"
    "\n"
    "Exit status: 0 success, 1 failure (the message names the cause), 2 usage error,\n"
    "128 + the signal when interrupted.\n";

namespace {

// Read twice over: to recognise an option, and to notice an option standing where a value belongs.
// A new option needs its name here as well as a branch in parseArguments, or it is refused as
// unknown.
const std::set<std::string_view> kOptions = {"--help",  "--version", "--module", "--fps",   "--frame",
                                             "--out",   "--png",     "--wav",    "--video", "--scale",
                                             "--hash",  "--bench",   "--json",    "--overwrite",
                                             "--against-video", "--from",  "--to",
                                             "--bench-seek"};

// A decimal number without sign, within [low, high].
bool parseNumber(std::string_view text, int low, int high, int& value) {
    // Catches a missing half of a position, such as the row in "16:".
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and ignores the locale; a number too large for int comes back as
    // an error rather than wrapping.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring stop == end refuses trailing text such as "60x". The sign test matters for "-0",
    // which would otherwise parse as 0 and pass a lower bound of 0. The range is tested last, so
    // value may already hold an out-of-range number when the result is false; callers must not use
    // it then.
    return error == std::errc() && stop == end && text.front() != '-' && text.front() != '+' &&
           value >= low && value <= high;
}

// Splits at the first colon, so "16:20" gives position 16, row 20, while "1:2:3" fails because the
// row text "2:3" is not wholly a number. A failure in the row leaves the position already written.
// Whether the song has such a position is not checked here.
bool parsePosition(std::string_view text, SongPosition& at) {
    const std::size_t colon = text.find(':');
    // Without this test npos + 1 would wrap to 0, and a plain "16" would be read as 16:16.
    if (colon == std::string_view::npos) return false;
    return parseNumber(text.substr(0, colon), 0, 65535, at.position) &&
           parseNumber(text.substr(colon + 1), 0, 65535, at.row);
}

}  // namespace

// Expects argc and argv with the program name already removed, since the loop starts at index 0
// and would refuse the name as an unknown argument.
CaptureOptions parseArguments(int argc, char** argv) {
    CaptureOptions options;
    // Remembers which options were given, which the fields alone can't always tell: --scale 3
    // leaves videoScale at its default. The views point into argv, which outlives them.
    std::set<std::string_view> seen;
    for (int i = 0; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (!kOptions.contains(option)) throw UsageError("unknown argument \"" + std::string(option) + "\"");
        // insert() reports false in second when the name is already in the set.
        if (!seen.insert(option).second) throw UsageError("option " + std::string(option) + " given twice");
        // The next argument, unless it is missing or one of the options: a
        // forgotten value must not swallow the option after it.
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw UsageError("option " + std::string(option) + " needs a value");
            const std::string_view next = argv[i + 1];
            // Only exact option names are caught; other text starting with dashes is accepted as a
            // value.
            if (kOptions.contains(next))
                throw UsageError("option " + std::string(option) + " needs a value before " + std::string(next) +
                                 " (a file of that name is ./" + std::string(next) + ")");
            // Moves the loop's own i, captured by reference, so that the loop doesn't take the
            // value for an option next. Each call consumes one argument, so a branch must call it
            // only once.
            return argv[++i];
        };
        const auto number = [&](int low, int high) {
            const std::string_view text = value();
            int n = 0;
            if (!parseNumber(text, low, high, n))
                throw UsageError("option " + std::string(option) + " takes a whole number from " +
                                 std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
                                 std::string(text) + "\"");
            return n;
        };
        const auto path = [&] {
            const std::string_view text = value();
            // An empty path in CaptureOptions stands for an option not given, so an empty argument
            // must be refused here or it would pass for an absent one.
            if (text.empty()) throw UsageError("option " + std::string(option) + " needs a file name");
            return std::string(text);
        };

        // Neither --help nor --version ends the loop, so a faulty argument after them is still
        // reported.
        if (option == "--help") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--module") {
            options.module = path();
        } else if (option == "--fps") {
            options.fps = number(1, 1000);
        } else if (option == "--frame") {
            const std::string_view text = value();
            if (!parsePosition(text, options.frameAt))
                throw UsageError("option --frame takes POS:ROW (for example 16:20), not \"" +
                                 std::string(text) + "\"");
            options.frame = true;
        } else if (option == "--out") {
            // Its partner --frame may still follow, so the pairing is checked after the loop.
            options.framePng = path();
        } else if (option == "--png") {
            options.pngDir = path();
        } else if (option == "--overwrite") {
            options.overwrite = true;
        } else if (option == "--wav") {
            options.wavPath = path();
        } else if (option == "--video") {
            options.videoPath = path();
        } else if (option == "--scale") {
            options.videoScale = number(1, 8);
        } else if (option == "--hash") {
            options.hash = true;
        } else if (option == "--bench") {
            options.bench = true;
        } else if (option == "--json") {
            options.benchJson = path();
        } else if (option == "--against-video") {
            options.againstVideo = true;
        } else if (option == "--from" || option == "--to") {
            const std::string_view text = value();
            // An empty optional means the text has none of the accepted forms.
            const std::optional<ShowMoment> moment = parseShowMoment(text);
            if (!moment)
                throw UsageError("option " + std::string(option) + " takes " + kShowMomentForms + ", not \"" +
                                 std::string(text) + "\"");
            (option == "--from" ? options.from : options.to) = moment;
        } else if (option == "--bench-seek") {
            options.benchSeek = true;
        }
    }
    // Must come before the checks below: --help alone selects no mode and would be refused as
    // nothing to do.
    if (options.help || options.version) return options;

    // Unequal when exactly one of the two was given.
    if (options.frame != seen.contains("--out")) throw UsageError("--frame and --out go together");
    // Asks seen, because videoScale holds 3 whether or not the option was given.
    if (seen.contains("--scale") && options.videoPath.empty()) throw UsageError("--scale needs --video");
    if (options.overwrite && options.pngDir.empty()) throw UsageError("--overwrite needs --png");
    if (seen.contains("--json") && !options.bench) throw UsageError("--json needs --bench");
    if (options.againstVideo && !options.bench) throw UsageError("--against-video needs --bench");

    // The outputs that can share one run count together as a single mode.
    const bool streams = !options.pngDir.empty() || !options.wavPath.empty() ||
                         !options.videoPath.empty() || options.hash;
    // For example, --png with --wav makes 1 and passes, while --frame with --hash makes 2 and is
    // refused.
    const int modes = int(options.frame) + int(options.bench) + int(options.benchSeek) + int(streams);
    if (modes == 0) throw UsageError("nothing to do: give --frame, --png, --wav, --video, --hash or --bench");
    if (modes > 1) throw UsageError("--frame, --bench and --bench-seek each run alone, without other modes");
    // Reached with exactly one mode chosen, so this refuses a range given with --frame, --bench or
    // --bench-seek.
    if ((options.from || options.to) && !streams)
        throw UsageError("--from and --to go with --png, --wav, --video or --hash");
    return options;
}
