// Error boxes have no owner window, so they work before, during and after the
// console's life. They are drawn by the dialog manager, like the dialogs;
// SDL's own box stands in only when the manager cannot open its window.
#include "shell/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/dialog_manager.h"
#include "shell/dialog_message_box.h"
#include "shell/dialog_procedures.h"

namespace {

// SDL's dummy and offscreen drivers stand for "no display" (tests, servers);
// SDL would otherwise still try an X11 box behind them.
bool displayWanted() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr) return true;
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

// Shows the box through the dialog manager; false when it could not.
bool showManagedBox(const char* caption, const char* text) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    int result = kDialogFailed;
    {
        const int zoom = dialogZoomForDisplay();
        // OK, Escape and the close box end it, as they end the About box.
        ModalDialog box(messageBoxTemplate(caption, text, zoom), aboutDialogProc, zoom);
        result = box.run();
    }
    flushPendingEvents();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result != kDialogFailed;
}

}  // namespace

void showErrorMessage(const char* caption, const char* text) {
    std::fprintf(stderr, "tarn: %s\n", text);
    std::fflush(stderr);
    if (!displayWanted() || showManagedBox(caption, text)) return;
    // Fails at once, harmlessly, when there is no display.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

void showInformation(const char* caption, const char* text) {
    if (!displayWanted() || showManagedBox(caption, text)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
}
