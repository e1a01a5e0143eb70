// The show's entry point: configuration, player and console set-up, loading
// screen, precalculation, warm-up, the frame loop and the shutdown, in the
// one order the show relies on.
#include <unistd.h>

#include <optional>

#include "shell/area.h"
#include "shell/config_dialog.h"
#include "shell/console.h"
#include "shell/console_log.h"
#include "shell/dynamic_error.h"
#include "shell/module_path.h"
#include "shell/pixel_format.h"
#include "shell/player.h"
#include "shell/timer.h"
#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/show.h"

namespace {

constexpr int kWarmUpPresents = 100;

// Black everywhere; the rows outside the letterbox stay black from here on.
void warmUp(Console& console) {
    const FrameSurface black;
    for (int i = 0; i < kWarmUpPresents; ++i) {
        copyToConsole(black, console);
        console.update();
    }
    console.update();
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
        MIDASsetOption(kOptionWindowHandle, console.window());
        // The loading screen stays up while the assets are built.
        std::optional<Show> show(std::in_place, [&console](const FrameSurface& loading) {
            copyToConsole(loading, console);
            console.update();
        });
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
            const FrameSurface* surface = show->compose(status, timer);
            if (surface != nullptr) copyToConsole(*surface, console, letterboxArea, letterboxArea);
            console.update();
            if (console.key() || surface == nullptr) break;
        }

        // The show goes first, then the player; the timer, the console and
        // the format go as the block ends.
        show.reset();
        if (!MIDASstopBackgroundPlay()) playerFailure();
        if (!MIDASclose()) playerFailure();
        return 0;
    } catch (const DynamicError& error) {
        // The console could not do its part: say why, and end as a failure.
        error.report();
        return 1;
    }
}
