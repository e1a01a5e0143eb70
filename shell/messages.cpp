// One wording for each failure, wherever it is met.
#include "shell/messages.h"

#include <cstdlib>

std::string noDisplayMessage(const std::string& reason) {
    // SDL says only which of its drivers it tried: the displays it was
    // pointed at are what the user can mend.
    std::string named;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 != nullptr && x11[0] != '\0') named += std::string("the X display \"") + x11 + "\" (DISPLAY)";
    if (wayland != nullptr && wayland[0] != '\0') {
        named += std::string(named.empty() ? "" : " or ") + "the Wayland display \"" + wayland +
                 "\" (WAYLAND_DISPLAY)";
    }
    const std::string which = named.empty() ? "no display is named (DISPLAY and WAYLAND_DISPLAY are unset)"
                                            : "cannot open " + named;
    return "cannot open a display: " + which + "; " + reason +
           ". Run tarn on a desktop, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to a "
           "running display; tarn-capture --video makes a video without one";
}

std::string noAudioMessage(const std::string& reason) {
    return "no audio output: " + reason + ". Tick \"no sound\" to watch without sound.";
}
