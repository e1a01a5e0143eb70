// The player's set-up: the choices of this run and the dialog that makes them.
#include "shell/player_setup.h"

#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>

#include "shell/dialog_manager.h"
#include "shell/dialog_player_setup.h"
#include "shell/messages.h"
#include "shell/player.h"

// Keeps the sound choices of this run and changes them through a modal dialog. MIDASconfig gathers
// the device names, lets the dialog edit a copy of the choices, and writes that copy back when the
// dialog ends with OK.
PlayerSetup playerSetup;

namespace {
// The names of the audio output devices; none when audio cannot start.
std::vector<std::string> outputDevices() {
    std::vector<std::string> names;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return names;
}
}  // namespace

int MIDASconfig() {
    // SDL counts the starts of a subsystem, so the quit after the dialog leaves video running for
    // a caller that had already started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tarn: %s\n", noDisplayMessage(SDL_GetError()).c_str());
        return 0;
    }
    PlayerSetup chosen = playerSetup;
    PlayerSetupDialog setup(outputDevices(), chosen, audioOutputExists());
    const ModalDialog* owner = ModalDialog::active();
    // Opened over another dialog, this one takes its zoom, so both appear at one scale.
    const int zoom = owner ? owner->zoom() : dialogZoomForDisplay();
    ModalDialog dialog(setup.layout(zoom),
                       [&setup](DialogHost& host, const DialogMessage& message) {
                           return setup.procedure(host, message);
                       },
                       zoom);
    const int result = dialog.run();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (result != kSetupOkId) return 0;
    playerSetup = chosen;
    return 1;
}
