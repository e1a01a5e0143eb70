/*
 * Opens a short connection of its own to ask the X server which extensions it has, and separately
 * installs a process-wide Xlib handler that passes a broken connection on to one stored callback.
 */
#include "shell/x11_display.h"

#include <X11/Xlib.h>

namespace {

void (*connectionLost)() = nullptr;

int ioErrorHandler(Display* /*display*/) {
    if (connectionLost != nullptr) connectionLost();
    return 0;  // Xlib exits the process when the handler returns
}

bool hasExtension(Display* display, const char* name) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(display, name, &opcode, &event, &error) == True;
}

}  // namespace

std::string x11SoftwareGlReason() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return {};
    std::string reason;
    // GLX is asked first because without it there is no OpenGL to judge; either DRI extension then
    // leaves the reason empty.
    if (!hasExtension(display, "GLX")) {
        reason = "the X server has no OpenGL (no GLX)";
    } else if (!hasExtension(display, "DRI3") && !hasExtension(display, "DRI2")) {
        reason = "the X server offers no direct rendering (no DRI3 or DRI2), so its OpenGL is software";
    }
    XCloseDisplay(display);
    return reason;
}

void onX11ConnectionLost(void (*lost)()) {
    connectionLost = lost;
    XSetIOErrorHandler(ioErrorHandler);
}
