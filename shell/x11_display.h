// What the console needs to know of an X11 display beyond what SDL tells:
// whether its OpenGL can only be software, and the end of the connection.
#pragma once
#include <string>

// Why OpenGL on the X display named by $DISPLAY can only be a software
// rasterizer, or would not work at all: the server offers no direct
// rendering to clients (no DRI3 or DRI2, as a virtual X server), or no GLX.
// Empty when a GPU may be there, or the display cannot be asked.
std::string x11SoftwareGlReason();

// `lost` runs when Xlib finds the connection to the display broken (the X
// server ended or dropped the client); it must not return. Replaces Xlib's
// own handler, which prints "XIO: fatal IO error" and exits.
void onX11ConnectionLost(void (*lost)());
