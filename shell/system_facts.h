// What a bug report needs to know about the machine, in one line each for the
// log: the system, the desktop session, the CPU and the graphics driver.
#pragma once
#include <string>

// "Linux 6.1.0-18-amd64 x86_64, Debian GNU/Linux 12 (bookworm)".
std::string systemDescription();
// "Wayland", "XWayland" or "X11" (from SDL's video driver and the session's
// variables), and the window manager or desktop where one is told:
// "X11, window manager Openbox".
std::string sessionDescription(const char* videoDriver);
// "AMD Ryzen 7 5800X 8-Core Processor, 16 logical cores".
std::string cpuDescription();
// The OpenGL vendor, renderer and version of the current context, or why
// there is none: "Mesa, llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Compatibility
// Profile) Mesa 22.3.6".
std::string graphicsDescription();
