// The configuration dialog shown before anything else: its own window, closed
// again before the show opens its display.
#include "shell/config_dialog.h"

#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "shell/dialog_manager.h"
#include "shell/messages.h"
#include "shell/player_setup.h"

StartupOptions startupOptions;

int showConfigurationDialog() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tarn: %s\n", noDisplayMessage(SDL_GetError()).c_str());
        return kDialogFailed;
    }
    // SDL's dummy and offscreen drivers show nothing: a dialog there could
    // never be answered and would wait for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        std::fprintf(stderr, "tarn: %s\n",
                     noDisplayMessage(std::string("the ") + driver + " video driver shows no windows").c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return kDialogFailed;
    }
    int result = kDialogFailed;
    {
        ModalDialog dialog(configDialogTemplate(), configDialogProc, dialogZoomForDisplay(), [] { MIDASconfig(); });
        result = dialog.run();
    }
    // The key that closed the dialog must not reach the show.
    flushPendingEvents();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
}
