// Error boxes have no owner window, so they work before, during and after the
// console's life.
#include "shell/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// SDL's dummy and offscreen drivers stand for "no display" (tests, servers);
// SDL would otherwise still try an X11 box behind them.
bool displayWanted() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr) return true;
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

void showErrorMessage(const char* caption, const char* text) {
    std::fprintf(stderr, "tarn: %s\n", text);
    std::fflush(stderr);
    if (displayWanted()) {
        // Fails at once, harmlessly, when there is no display.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
    }
}
