// Arguments are read strictly: anything not understood is a usage error, so
// that a mistyped option never starts a show the user did not ask for.
#include "shell/command_line.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <libopenmpt/libopenmpt.hpp>
#include <string_view>

#ifndef TARN_VERSION
#define TARN_VERSION "unknown"
#endif

// The match is exact and case-sensitive, so "Sharp" or an empty name gives nullopt, which
// parseCommandLine turns into a usage error.
std::optional<ScaleMode> scaleModeNamed(std::string_view name) {
    if (name == "sharp") return ScaleMode::SharpBilinear;
    if (name == "integer") return ScaleMode::Integer;
    if (name == "nearest") return ScaleMode::Nearest;
    return std::nullopt;
}

// The inverse of scaleModeNamed: the two must keep the same spellings, or a name written by one
// could not be read by the other.
const char* scaleModeName(ScaleMode mode) {
    switch (mode) {
    case ScaleMode::Integer: return "integer";
    case ScaleMode::Nearest: return "nearest";
    // Leaves the switch for the return below it, which also gives a value outside the enumeration
    // a name.
    case ScaleMode::SharpBilinear: break;
    }
    return "sharp";
}

namespace {

// Starts from a fresh CommandLine, so the options read before the error are dropped: "--log
// --bogus" comes back with log false and only the error set.
CommandLine usageError(std::string message) {
    CommandLine line;
    line.error = std::move(message);
    return line;
}

}  // namespace

// Goes through the arguments once, from left to right, and returns at the first error. An option
// that takes a separate value moves the index past it.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool windowed = false;
    bool fullscreen = false;
    // A default value cannot tell whether its option was given: "--scale sharp" leaves line.scale
    // as it was. These flags are what catches the repeat.
    bool moduleGiven = false;
    bool scaleGiven = false;
    bool displayGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // "--name=value" is "--name value" in one argument.
        std::optional<std::string_view> attached;
        if (arg.substr(0, 2) == "--") {
            // Only the first equals sign splits, so "--module=a=b.xm" names the file "a=b.xm".
            // "--module=" attaches an empty value, which is not the same as having none.
            if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
                attached = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
            }
        }
        // A name added here also needs its own branch below, because the last branch takes
        // whatever is left as --display.
        const bool takesValue = arg == "--module" || arg == "--scale" || arg == "--display" || arg == "--start";
        const bool known = takesValue || arg == "--help" || arg == "-h" || arg == "--version" ||
                           arg == "--windowed" || arg == "--fullscreen" || arg == "--no-sound" ||
                           arg == "--log" || arg == "--controls";
        // Quotes argv[i] rather than arg, which may already have lost its "=value" part.
        if (!known) return usageError("unknown argument \"" + std::string(argv[i]) + "\"");
        if (attached && !takesValue) return usageError(std::string(arg) + " takes no value");
        // Each option's own flag, so that a repeat is an error too.
        bool* once = nullptr;
        // Help and version may be repeated and do not stop the reading, so a bad argument after
        // them is still an error.
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        if (arg == "--version") {
            line.version = true;
            continue;
        }
        if (arg == "--windowed") {
            once = &windowed;
        } else if (arg == "--fullscreen") {
            once = &fullscreen;
        } else if (arg == "--no-sound") {
            // Points into the result itself, so the assignment at the end of the loop both stores
            // the option and marks it as given.
            once = &line.noSound;
        } else if (arg == "--log") {
            once = &line.log;
        } else if (arg == "--controls") {
            // Handled apart from the other switches because their shared ending sets skipDialog,
            // and --controls must leave the dialog in place.
            if (line.controls) return usageError("--controls is given twice");
            line.controls = true;
            continue;
        } else {
            if (!attached && i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
            // The next argument is taken whatever it looks like: "--module --log" asks for a
            // module named "--log".
            const std::string_view value = attached ? *attached : std::string_view(argv[++i]);
            if (arg == "--module") {
                if (moduleGiven) return usageError("--module is given twice");
                // An empty name would be indistinguishable from no --module at all, which selects
                // the default file.
                if (value.empty()) return usageError("--module needs a file name");
                line.module = value;
                moduleGiven = true;
            } else if (arg == "--scale") {
                if (scaleGiven) return usageError("--scale is given twice");
                const std::optional<ScaleMode> mode = scaleModeNamed(value);
                if (!mode) {
                    return usageError("--scale is sharp, integer or nearest, not \"" +
                                      std::string(value) + "\"");
                }
                line.scale = *mode;
                scaleGiven = true;
            } else if (arg == "--start") {
                // The optional itself records that --start was given. A value that fails to parse
                // returns at once, so it never passes for a missing one.
                if (line.start) return usageError("--start is given twice");
                line.start = parseShowMoment(value);
                if (!line.start)
                    return usageError("--start takes " + std::string(kShowMomentForms) + ", not \"" + std::string(value) + "\"");
            } else {
                if (displayGiven) return usageError("--display is given twice");
                int number = -1;
                const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
                // from_chars stops at the first character it cannot use, so "2x" yields 2 with end
                // short of the value's end and is refused. A number too large for int sets fault,
                // and "-1" parses but fails the range.
                if (value.empty() || fault != std::errc() || end != value.data() + value.size() ||
                    number < 1 || number > kMostDisplays) {
                    return usageError("--display is a monitor's number from 1, not \"" +
                                      std::string(value) + "\"");
                }
                line.display = number - 1;
                displayGiven = true;
            }
            continue;
        }
        // Only --windowed, --fullscreen, --no-sound and --log get this far; the others have
        // continued, so they never skip the dialog.
        if (*once) return usageError(std::string(arg) + " is given twice");
        *once = true;
        line.skipDialog = true;
    }
    // Checked after the loop so that the order of the two does not matter. Afterwards --fullscreen
    // leaves its trace only in skipDialog, since windowed is false without it too.
    if (windowed && fullscreen) return usageError("--windowed and --fullscreen exclude each other");
    line.windowed = windowed;
    return line;
}

std::string usageErrorText(const std::string& error) {
    return "tarn: " + error + "\nTry \"tarn --help\" for the options.\n";
}

// Written by hand, so a change to the options, their defaults or their accepted values in
// parseCommandLine must be repeated here.
std::string usageText() {
    return "Usage: tarn [OPTION]...\n"
           "Plays the Tarn demo. Without options it asks in a dialog for full screen or\n"
           "window, sound and the debug log.\n"
           "\n"
           "  --fullscreen     the whole screen (the default)\n"
           "  --windowed       a window instead of the whole screen\n"
           "  --no-sound       the song runs in time, silently, without an audio device\n"
           "  --log            keep the debug log ptc.log in the current folder\n"
           "  --module FILE    the music module (default: tarn.xm here, then the\n"
           "                   installed copy)\n"
           "  --scale MODE     sharp (default): as large as fits, even pixels with\n"
           "                   softened edges; integer: whole multiples only;\n"
           "                   nearest: as large as fits, unfiltered\n"
           "  --start WHEN     begin the show at WHEN: POS:ROW (16:20, a song position),\n"
           "                   seconds (83.5), minutes:seconds (1:23.5) or scene:N\n"
           "  --controls       keys as in a video player: Space pauses, Left and Right\n"
           "                   seek 5 s, Page Up and Page Down go to the previous and\n"
           "                   next scene, Home to the start, Escape ends; the time\n"
           "                   and scene show below the picture while paused or seeking\n"
           "  --display N      show on monitor N (1 is the first; default: the one\n"
           "                   under the mouse pointer)\n"
           "  --help           this text\n"
           "  --version        the version of tarn and of its libraries\n"
           "\n"
           "Any of --fullscreen, --windowed, --no-sound and --log skips the dialog, as\n"
           "if OK had been pressed with those choices; --name=value is --name value.\n"
           "The dialogs offer the choices of the last show, kept in\n"
           "$XDG_CONFIG_HOME/tarn/settings (~/.config/tarn/settings).\n"
           "During the show (without --controls) any key ends it (Shift, Ctrl, Alt,\n"
           "Super, the media keys and the window manager's combinations do not);\n"
           "Alt+Enter switches between window and full screen.\n"
           "Exit codes: 0 after the show, 1 on a failure or a cancelled dialog,\n"
           "2 for arguments that cannot be used, 128 + the signal's number when a\n"
           "signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) ended the show.\n";
}

std::string versionText() {
    SDL_version linked{};
    // Asks the library loaded at run time, which can differ from the headers the program was built
    // with.
    SDL_GetVersion(&linked);
    const std::string mpt = openmpt::string::get("library_version");
    char text[160];
    // snprintf cuts the text at 159 characters and still terminates it, so a long version string
    // cannot overrun the buffer.
    std::snprintf(text, sizeof text, "tarn %s\nSDL %d.%d.%d\nlibopenmpt %s\n", TARN_VERSION,
                  linked.major, linked.minor, linked.patch, mpt.c_str());
    return text;
}
