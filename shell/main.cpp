// The show's entry point: the command line, configuration, player and console
// set-up, loading screen, precalculation, warm-up, the frame loop and the
// shutdown, in the one order the show relies on.
#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "shell/area.h"
#include "shell/command_line.h"
#include "shell/config_dialog.h"
#include "shell/console.h"
#include "shell/console_log.h"
#include "shell/dialog_manager.h"
#include "shell/dynamic_error.h"
#include "shell/memory_limit.h"
#include "shell/message_box.h"
#include "shell/module_path.h"
#include "shell/pixel_format.h"
#include "shell/settings_file.h"
#include "shell/frame_times.h"
#include "shell/system_facts.h"
#include "shell/show_signals.h"
#include "shell/player.h"
#include "shell/standard_streams.h"
#include "shell/show_controls.h"
#include "shell/timer.h"
#include "raster/font.h"
#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/show.h"

namespace {

constexpr int kWarmUpPresents = 100;
constexpr int kUsageExit = 2;
// Seeks are prepared for this long after each presented frame (with --controls).
constexpr double kPrepareMsPerFrame = 3.0;

// What the program is doing, for a failure that has no message of its own.
const char* stage = "starting";

// Below the picture, in the black rows nothing else draws: the show goes on
// without its sound, and says so once.
void tellSoundLost(FrameSurface& note, Console& console) {
    constexpr const char* kText = "Sound lost: the show goes on silently.";  // 38 cells fit in 40
    constexpr int kTop = 222;
    Pixel* pixels = note.lock();
    const int width = static_cast<int>(std::char_traits<char>::length(kText)) * 8;
    font.drawTextSmall(kText, (kFrameWidth - width) / 2, kTop, 0x00A0A0A0u, pixels, kFrameWidth);
    note.unlock();
    const Area line{0, kTop, kFrameWidth, kTop + 8};
    copyToConsole(note, console, line, line);
}

// Thrown where a signal asked the show to end before it began.
struct EndedBySignal {};

void stopIfSignalled() {
    if (pendingSignal() != 0) throw EndedBySignal{};
}

// Black everywhere; the rows outside the letterbox stay black from here on.
void warmUp(Console& console) {
    const FrameSurface black;
    for (int i = 0; i < kWarmUpPresents; ++i) {
        stopIfSignalled();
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

// Set when the user chose in the dialog: boxes then tell what a terminal
// would (the user of the desktop's menu sees no stderr).
bool chosenInDialog = false;

// The log's lines are complete: it takes its name now, or says why not. After
// a signal nobody is waiting for a box: stderr only.
void finishLog() {
    const bool wasOpen = consoleLogOpen();
    if (closeConsoleLog()) {
        if (!wasOpen) return;
        const std::string where = "the debug log is " + consoleLogShownPath();
        std::fprintf(stderr, "tarn: %s\n", where.c_str());
        // Run from the menu, the log landed where nobody looks without being told.
        if (chosenInDialog && pendingSignal() == 0 && consoleLogPath()[0] == '/' && isatty(2) == 0) {
            showInformation("Tarn", where.c_str());
        }
        return;
    }
    const std::string failure = takeConsoleLogFailure();
    if (failure.empty()) return;
    if (pendingSignal() != 0) {
        std::fprintf(stderr, "tarn: %s\n", failure.c_str());
    } else {
        showErrorMessage("Tarn", failure.c_str());
    }
}

// The log was asked for and refused: said on stderr already; in a box too
// for whoever ticked "save debug file".
void tellLogRefused() {
    if (chosenInDialog && pendingSignal() == 0 && !consoleLogRefusal().empty()) {
        showInformation("Tarn", (consoleLogRefusal() + ".").c_str());
    }
}

int signalExit() {
    consoleLog("ended: the signal %s", endingSignalName(pendingSignal()));
    finishLog();
    return 128 + pendingSignal();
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

// The machine, for a bug report: once the display is open, so that the
// session and the graphics driver are known.
void logMachine() {
    consoleLog("system: %s", systemDescription().c_str());
    consoleLog("session: %s", sessionDescription(SDL_GetCurrentVideoDriver()).c_str());
    consoleLog("cpu: %s", cpuDescription().c_str());
    consoleLog("graphics: %s", graphicsDescription().c_str());
}

// The refresh rate of the display the console is on; 0 when not told.
int refreshOf(const Console& console) {
    SDL_DisplayMode mode{};
    SDL_Window* window = reinterpret_cast<SDL_Window*>(console.window());
    return SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0
               ? mode.refresh_rate
               : 0;
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Nothing is ever typed into tarn, so the input method's compose table,
// which Xlib and xkbcommon read and parse at every start (some 10 ms), has
// nothing to do; one the user names is left to be read.
void skipComposeTable() {
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

int runShow(const CommandLine& line) {
    skipComposeTable();
    std::string keptSettingsError;
    MIDASstartup();
    preferRealDisplays();
    preferDialogDisplay(line.display);
    // The last choices, offered again; a damaged file is not used at all.
    const SettingsRead saved = loadSettings();
    const std::string settingsNote =
        !saved.problem.empty() ? "settings: " + settingsPath() + " not used (" + saved.problem +
                                     "); the defaults instead"
        : exists(settingsPath()) ? "settings: the last choices, from " + settingsPath()
                                 : "settings: none kept yet; the defaults";
    if (!saved.problem.empty()) std::fprintf(stderr, "tarn: %s\n", settingsNote.c_str());
    playerSetup = saved.settings.setup;
    if (line.skipDialog) {
        startupOptions.noSound = line.noSound ? 1 : 0;
        startupOptions.runWindowed = line.windowed ? 1 : 0;
        startupOptions.saveDebugFile = line.log ? 1 : 0;
    } else {
        startupOptions = saved.settings.options;
        stage = "showing the configuration dialog";
        const int answer = showConfigurationDialog();
        if (pendingSignal() != 0) return 128 + pendingSignal();
        if (answer != kDialogOk) return 1;
        chosenInDialog = true;
        keptSettingsError = saveSettings({startupOptions, playerSetup});
        if (!keptSettingsError.empty()) {
            std::fprintf(stderr, "tarn: cannot keep the choices in %s: %s\n", settingsPath().c_str(),
                         keptSettingsError.c_str());
        }
    }
    // Only a log this program wrote is deleted; a file of the user's that
    // happens to have its name stays.
    stage = "starting the player";
    setConsoleLogPath(preferredConsoleLogPath(startupOptions.saveDebugFile == 1));
    if (startupOptions.saveDebugFile == 0) {
        removeOwnConsoleLog();
    } else if (!openConsoleLog()) {  // early, so that the sound's facts are in it
        tellLogRefused();
    }
    consoleLog("%s", settingsNote.c_str());
    if (!keptSettingsError.empty()) {
        consoleLog("settings: cannot keep the choices in %s: %s", settingsPath().c_str(),
                   keptSettingsError.c_str());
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
        if (line.display >= 0) console.option("display " + std::to_string(line.display));
        console.open("Tarn Win32", kFrameWidth, kFrameHeight, format, 0);
        MIDASsetOption(kOptionWindowHandle, console.window());
        // The loading screen stays up while the assets are built.
        stage = "building the show";
        std::optional<Show> show(std::in_place, [&console](const FrameSurface& loading) {
            copyToConsole(loading, console);
            console.update();
        });
        logMachine();  // once the loading screen is up: it is what the user waits for
        const bool seeking = line.start || line.controls;
        const std::optional<SeekLanding> startLanding =
            seeking ? prepareSeeking(*show, moduleName, line.start) : std::nullopt;
        stopIfSignalled();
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
        FrameSurface soundNote;  // made here: the loop allocates nothing
        bool soundNoteShown = false;
        FrameTimes frameTimes;
        frameTimes.start(steadySeconds(), refreshOf(console));

        // A key is looked at only after a frame has been presented; when the
        // show is over the last frame is presented once more.
        // With controls, a seek composes the pass's frame and a pause
        // presents the last one again; the seeks are prepared in between.
        std::optional<ShowControls> controls;
        if (seeking) controls.emplace(*show, playHandle, timer);
        if (line.controls) console.enableControls();
        const FrameSurface* surface = startLanding ? controls->land(*startLanding) : nullptr;
        bool composed = startLanding.has_value();
        for (;;) {
            if (!MIDASpoll()) playerFailure();
            for (ShowControl c; controls && (c = console.takeControl()) != ShowControl::None;) {
                if (const FrameSurface* seeked = controls->apply(c)) surface = seeked, composed = true;
            }
            const bool held = controls && controls->paused() && !composed;
            if (!composed && !held) {
                if (!MIDASgetPlayStatus(playHandle, &status)) playerFailure();
                surface = show->compose(status, timer);
            }
            composed = false;
            if (!soundNoteShown && audioOutputLost() != nullptr) {
                tellSoundLost(soundNote, console);
                soundNoteShown = true;
            }
            if (surface != nullptr && !held) copyToConsole(*surface, console, letterboxArea, letterboxArea);
            if (line.controls) controls->drawTimeLine(console.picture(), show->scene());
            console.update();
            frameTimes.presented(steadySeconds());
            if (console.key() || surface == nullptr || pendingSignal() != 0) break;
            if (line.controls) show->prepareSeeking(kPrepareMsPerFrame);
        }
        consoleLog("frame times: worst %.1f ms between presents; %lld late (more than %.1f ms)",
                   frameTimes.worst() * 1000.0, frameTimes.late(), frameTimes.lateAfter() * 1000.0);
        const std::string bySignal =
            std::string("the signal ") + endingSignalName(pendingSignal());
        console.logSummary(pendingSignal() != 0 ? bySignal.c_str()
                           : surface == nullptr ? "the song reached the show's end"
                                                : nullptr);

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
    } catch (const EndedBySignal&) {
        MIDASclose();
        return signalExit();
    }
    if (pendingSignal() != 0 && result == 0) result = 128 + pendingSignal();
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
        std::fputs(usageErrorText(line.error).c_str(), stderr);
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
    catchEndingSignals();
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
