// The show's entry point: the command line, configuration, player and console
// set-up, loading screen, precalculation, warm-up, the frame loop and the
// shutdown, in the one order the show relies on.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "shell/area.h"
#include "shell/command_line.h"
#include "shell/config_dialog.h"
#include "shell/console.h"
#include "shell/console_log.h"
#include "shell/dynamic_error.h"
#include "shell/memory_limit.h"
#include "shell/message_box.h"
#include "shell/module_path.h"
#include "shell/pixel_format.h"
#include "shell/player.h"
#include "shell/standard_streams.h"
#include "shell/timer.h"
#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/show.h"

namespace {

constexpr int kWarmUpPresents = 100;
constexpr int kUsageExit = 2;

// What the program is doing, for a failure that has no message of its own.
const char* stage = "starting";

// Black everywhere; the rows outside the letterbox stay black from here on.
void warmUp(Console& console) {
    const FrameSurface black;
    for (int i = 0; i < kWarmUpPresents; ++i) {
        copyToConsole(black, console);
        console.update();
    }
    console.update();
}

// Text for standard output; a write that fails (a full disk) is an error.
int printOrFail(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("tarn: cannot write to standard output");
        return 1;
    }
    return 0;
}

// The log's lines are complete: it takes its name now, or says why not.
void finishLog() {
    if (closeConsoleLog()) return;
    const std::string failure = takeConsoleLogFailure();
    if (!failure.empty()) showErrorMessage("Tarn", failure.c_str());
}

// No module in any place looked in: the player's message and those places.
[[noreturn]] void moduleMissing(const std::string& name) {
    std::string text = MIDASgetErrorMessage(MIDASgetLastError());
    text += ". Looked in:";
    for (const std::string& place : modulePlaces(name)) {
        char folder[PATH_MAX];
        const bool relative = place[0] != '/' && getcwd(folder, sizeof folder) != nullptr;
        text += "\n  " + (relative ? std::string(folder) + "/" + place : place);
    }
    text += "\nRun tarn where " + name + " is, or name the module with --module FILE.";
    showErrorMessage("MIDAS error", text.c_str());
    MIDASclose();
    consoleLog("ended: no module");
    finishLog();
    std::exit(1);
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

int runShow(const CommandLine& line) {
    MIDASstartup();
    preferRealDisplays();
    if (line.skipDialog) {
        startupOptions.noSound = line.noSound ? 1 : 0;
        startupOptions.runWindowed = line.windowed ? 1 : 0;
        startupOptions.saveDebugFile = line.log ? 1 : 0;
    } else {
        stage = "showing the configuration dialog";
        if (showConfigurationDialog() != kDialogOk) return 1;
    }
    // Only a log this program wrote is deleted; a file of the user's that
    // happens to have its name stays.
    stage = "starting the player";
    if (startupOptions.saveDebugFile == 0) {
        removeOwnConsoleLog(kConsoleLogName);
    } else {
        openConsoleLog(kConsoleLogName);  // early, so that the sound's facts are in it
    }
    if (startupOptions.noSound == 1) MIDASsetOption(kOptionNoSound, 1);
    if (!MIDASinit()) playerFailure();
    MIDASsetOption(kOptionOutputMode, 2);
    stage = "loading the module";
    const std::string moduleName = line.module.empty() ? findModule("tarn.xm") : line.module;
    const MIDASmodule module = MIDASloadModule(moduleName.c_str());
    if (module == nullptr) {
        if (line.module.empty() && MIDASgetLastError() == kPlayerCannotOpen && !exists(moduleName)) {
            moduleMissing("tarn.xm");
        }
        playerFailure();
    }
    consoleLog("module: %s", moduleName.c_str());

    int result = 0;
    try {
        stage = "opening the display";
        const PixelFormat format = kShowFormat;
        Console console;
        if (startupOptions.runWindowed == 1) console.option("windowed output");
        console.option("center window");
        if (startupOptions.saveDebugFile == 1) console.option("enable logging");
        console.option(std::string(scaleModeName(line.scale)) + " scaling");
        if (line.present == PresentPath::Gpu) console.option("gpu presenting");
        if (line.present == PresentPath::Surface) console.option("surface presenting");
        console.open("Tarn Win32", kFrameWidth, kFrameHeight, format, 0);
        MIDASsetOption(kOptionWindowHandle, console.window());
        // The loading screen stays up while the assets are built.
        stage = "building the show";
        std::optional<Show> show(std::in_place, [&console](const FrameSurface& loading) {
            copyToConsole(loading, console);
            console.update();
        });
        warmUp(console);

        stage = "showing the show";
        Timer timer;
        timer.start();
        const MIDASmodulePlayHandle playHandle = MIDASplayModule(module, 1);
        if (playHandle == 0) playerFailure();
        PlayStatus status;
        if (!MIDASpoll()) playerFailure();
        if (!MIDASgetPlayStatus(playHandle, &status)) playerFailure();
        const Area letterboxArea{0, kShownTop, kFrameWidth, kShownBottom};
        console.startCounting();

        // A key is looked at only after a frame has been presented; when the
        // show is over the last frame is presented once more.
        const FrameSurface* surface = nullptr;
        for (;;) {
            if (!MIDASpoll()) playerFailure();
            if (!MIDASgetPlayStatus(playHandle, &status)) playerFailure();
            surface = show->compose(status, timer);
            if (surface != nullptr) copyToConsole(*surface, console, letterboxArea, letterboxArea);
            console.update();
            if (console.key() || surface == nullptr) break;
        }
        console.logSummary(surface == nullptr ? "the song reached the show's end" : nullptr);

        // The show goes first, then the player; the timer, the console and
        // the format go as the block ends.
        stage = "closing";
        show.reset();
        if (!MIDASstopBackgroundPlay()) playerFailure();
        if (!MIDASclose()) playerFailure();
    } catch (const DynamicError& error) {
        // The console could not do its part: say why, and end as a failure.
        error.report();
        result = 1;
    }
    finishLog();
    return result;
}

// A failure nothing else caught: what ran out or went wrong, while doing what.
int unexpectedFailure(const std::string& text) {
    consoleLog("error: %s", text.c_str());
    closeConsoleLog();
    try {
        showErrorMessage("Tarn", text.c_str());
    } catch (...) {
        // The message is on stderr already; the box needed what was missing.
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!openStandardStreams()) return 1;
    const CommandLine line = parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "tarn: %s\n%s", line.error.c_str(), usageText().c_str());
        return kUsageExit;
    }
    if (line.help) return printOrFail(usageText());
    if (line.version) return printOrFail(versionText());
    // A file-size limit makes a write fail (EFBIG), which the log reports,
    // instead of killing the show.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const std::string memory = memoryLimitTooLow(); !memory.empty()) {
        std::fprintf(stderr, "tarn: %s\n", memory.c_str());
        return 1;
    }
    try {
        return runShow(line);
    } catch (const std::bad_alloc&) {
        return unexpectedFailure(std::string("ran out of memory while ") + stage +
                                 ". Close other programs, or raise the memory limit (ulimit -v), "
                                 "and start it again.");
    } catch (const std::exception& error) {
        return unexpectedFailure(std::string("failed while ") + stage + ": " + error.what());
    }
}
