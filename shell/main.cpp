// The show's entry point: configuration, player and console set-up, loading
// screen, precalculation, warm-up, the frame loop and the shutdown, in the
// one order the show relies on.
#include <unistd.h>

#include <cstdint>

#include "shell/area.h"
#include "shell/config_dialog.h"
#include "shell/console.h"
#include "shell/console_log.h"
#include "shell/dynamic_error.h"
#include "shell/module_path.h"
#include "shell/pixel_format.h"
#include "shell/player.h"
#include "shell/timer.h"
#include "timeline/dispatcher.h"
#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/startup.h"

namespace {

constexpr int kWarmUpPresents = 100;

// Loading screen: the grey credits on black, shown while the assets are built.
void showLoadingScreen(Console& console) {
    surfaceA->clear();
    drawLoadingScreen(surfaceA->lock());
    surfaceA->unlock();
    copyToConsole(*surfaceA, console);
    console.update();
}

// Black everywhere; the rows outside the letterbox stay black from here on.
void warmUp(Console& console) {
    surfaceA->clear();
    for (int i = 0; i < kWarmUpPresents; ++i) {
        copyToConsole(*surfaceA, console);
        console.update();
    }
    console.update();
}

void releaseSurfaces() {
    delete surfaceA;
    surfaceA = nullptr;
    delete surfaceB;
    surfaceB = nullptr;
}

}  // namespace

int main() {
    MIDASstartup();
    preferRealDisplays();
    if (showConfigurationDialog() != kDialogOk) return 1;
    // The file only: a folder of that name, or a link's target, stays.
    if (startupOptions.saveDebugFile == 0) unlink(kConsoleLogName);
    if (startupOptions.noSound == 1) MIDASsetOption(kOptionNoSound, 1);
    if (!MIDASinit()) playerFailure();
    MIDASsetOption(kOptionOutputMode, 2);
    const MIDASmodule module = MIDASloadModule(findModule("tarn.xm").c_str());
    if (module == nullptr) playerFailure();

    try {
        const PixelFormat format = kShowFormat;
        Console console;
        if (startupOptions.runWindowed == 1) console.option("windowed output");
        console.option("center window");
        if (startupOptions.saveDebugFile == 1) console.option("enable logging");
        console.open("Tarn Win32", kFrameWidth, kFrameHeight, format, 0);
        const std::uintptr_t windowHandle = console.window();
        surfaceA = new FrameSurface;
        surfaceB = new FrameSurface;

        showLoadingScreen(console);
        MIDASsetOption(kOptionWindowHandle, windowHandle);
        runPrecalculation();
        warmUp(console);

        Timer timer;
        timer.start();
        const MIDASmodulePlayHandle playHandle = MIDASplayModule(module, 1);
        if (playHandle == 0) playerFailure();
        PlayStatus status;
        if (!MIDASpoll()) playerFailure();
        if (!MIDASgetPlayStatus(playHandle, &status)) playerFailure();
        const Area letterboxArea{0, kShownTop, kFrameWidth, kShownBottom};

        // A key is looked at only after a frame has been presented; when the
        // show is over the last frame is presented once more.
        for (;;) {
            if (!MIDASpoll()) playerFailure();
            if (!MIDASgetPlayStatus(playHandle, &status)) playerFailure();
            const FrameSurface* surface = composeFrame(status, timer);
            if (surface != nullptr) copyToConsole(*surface, console, letterboxArea, letterboxArea);
            console.update();
            if (console.key() || surface == nullptr) break;
        }

        releaseSurfaces();
        releaseLightRays();
        releaseSceneAssets();
        releaseCreditSprites();
        if (!MIDASstopBackgroundPlay()) playerFailure();
        if (!MIDASclose()) playerFailure();
        // letterboxArea, the timer, the console and the format go in that order.
        return 0;
    } catch (const DynamicError& error) {
        // The console could not do its part: say why, and end as a failure.
        error.report();
        return 1;
    }
}
