// One wording for each failure, wherever it is met.
#include "shell/messages.h"

std::string noDisplayMessage(const std::string& reason) {
    return "cannot open a display: " + reason +
           ". Run tarn on a desktop, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to a "
           "running display; tarn-capture --video makes a video without one";
}

std::string noAudioMessage(const std::string& reason) {
    return "no audio output: " + reason + ". Tick \"no sound\" to watch without sound.";
}
