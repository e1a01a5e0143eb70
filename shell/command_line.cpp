// Arguments are read strictly: anything not understood is a usage error, so
// that a mistyped option never starts a show the user did not ask for.
#include "shell/command_line.h"

#include <SDL.h>

#include <cstdio>
#include <libopenmpt/libopenmpt.hpp>
#include <string_view>

#ifndef TARN_VERSION
#define TARN_VERSION "unknown"
#endif

std::optional<ScaleMode> scaleModeNamed(std::string_view name) {
    if (name == "sharp") return ScaleMode::SharpBilinear;
    if (name == "integer") return ScaleMode::Integer;
    if (name == "nearest") return ScaleMode::Nearest;
    return std::nullopt;
}

const char* scaleModeName(ScaleMode mode) {
    switch (mode) {
    case ScaleMode::Integer: return "integer";
    case ScaleMode::Nearest: return "nearest";
    case ScaleMode::SharpBilinear: break;
    }
    return "sharp";
}

namespace {

CommandLine usageError(std::string message) {
    CommandLine line;
    line.error = std::move(message);
    return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool windowed = false;
    bool fullscreen = false;
    bool moduleGiven = false;
    bool scaleGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Each option's own flag, so that a repeat is an error too.
        bool* once = nullptr;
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
            once = &line.noSound;
        } else if (arg == "--log") {
            once = &line.log;
        } else if (arg == "--present") {
            if (i + 1 >= argc) return usageError("--present needs a value");
            if (line.present != PresentPath::Automatic) return usageError("--present is given twice");
            const std::optional<PresentPath> path = presentPathNamed(argv[++i]);
            if (!path) return usageError("--present is gpu or surface, not \"" + std::string(argv[i]) + "\"");
            line.present = *path;
            continue;
        } else if (arg == "--module" || arg == "--scale") {
            if (i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
            const std::string_view value = argv[++i];
            if (arg == "--module") {
                if (moduleGiven) return usageError("--module is given twice");
                if (value.empty()) return usageError("--module needs a file name");
                line.module = value;
                moduleGiven = true;
            } else {
                if (scaleGiven) return usageError("--scale is given twice");
                const std::optional<ScaleMode> mode = scaleModeNamed(value);
                if (!mode) {
                    return usageError("--scale is sharp, integer or nearest, not \"" +
                                      std::string(value) + "\"");
                }
                line.scale = *mode;
                scaleGiven = true;
            }
            continue;
        } else {
            return usageError("unknown argument \"" + std::string(arg) + "\"");
        }
        if (*once) return usageError(std::string(arg) + " is given twice");
        *once = true;
        line.skipDialog = true;
    }
    if (windowed && fullscreen) return usageError("--windowed and --fullscreen exclude each other");
    line.windowed = windowed;
    return line;
}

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
           "  --present WAY    gpu: drawn by the GPU through OpenGL; surface: scaled by\n"
           "                   tarn into the window, no OpenGL (default: surface where\n"
           "                   OpenGL would be software, gpu otherwise)\n"
           "  --help           this text\n"
           "  --version        the version of tarn and of its libraries\n"
           "\n"
           "Any of --fullscreen, --windowed, --no-sound and --log skips the dialog, as\n"
           "if OK had been pressed with those choices. During the show any key ends it\n"
           "(Shift, Ctrl, Alt, Super, the media keys and the window manager's\n"
           "combinations do not); Alt+Enter switches between window and full screen.\n"
           "Exit codes: 0 after the show, 1 on a failure or a cancelled dialog,\n"
           "2 for arguments that cannot be used.\n";
}

std::string versionText() {
    SDL_version linked{};
    SDL_GetVersion(&linked);
    const std::string mpt = openmpt::string::get("library_version");
    char text[160];
    std::snprintf(text, sizeof text, "tarn %s\nSDL %d.%d.%d\nlibopenmpt %s\n", TARN_VERSION,
                  linked.major, linked.minor, linked.patch, mpt.c_str());
    return text;
}
