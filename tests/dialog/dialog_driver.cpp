// Runs one dialog in a real window and prints what it gave: the flows of the
// configuration dialog, the About box, the player's set-up and an error box
// can then be driven from outside, as a person would.
//   dialog_driver [config|about|setup|error [TEXT]]
#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "shell/config_dialog.h"
#include "shell/dialog_manager.h"
#include "shell/message_box.h"
#include "shell/player_setup.h"

int main(int argc, char** argv) {
    const char* which = argc > 1 ? argv[1] : "config";
    if (std::strcmp(which, "config") == 0) {
        const int result = showConfigurationDialog();
        std::printf("result %d noSound %d runWindowed %d saveDebugFile %d\n", result,
                    startupOptions.noSound, startupOptions.runWindowed, startupOptions.saveDebugFile);
        return result == kDialogOk ? 0 : 1;
    }
    if (std::strcmp(which, "error") == 0) {
        showErrorMessage("MIDAS error",
                         argc > 2 ? argv[2]
                                  : "no audio output: ALSA: Couldn't open audio device: No such file or "
                                    "directory. Tick \"no sound\" to watch without sound.");
        std::printf("shown\n");
        return 0;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cannot open a display: %s\n", SDL_GetError());
        return 1;
    }
    int result = 0;
    if (std::strcmp(which, "about") == 0) {
        ModalDialog about(aboutDialogTemplate(), aboutDialogProc, dialogZoomForDisplay());
        result = about.run();
    } else {
        result = MIDASconfig();
        std::printf("device \"%s\" mixRate %d taps %d separation %d\n", playerSetup.device.c_str(),
                    playerSetup.mixRate, playerSetup.interpolationTaps, playerSetup.stereoSeparation);
    }
    std::printf("result %d\n", result);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
