/*
 * Works out the whole-number zoom, from 1 to 4, at which dialogs are drawn on a display.
 * displayScaleFacts() collects the hints from SDL, the environment and the X server, and
 * dialogZoomFor() picks one of them without querying the system itself. The video driver's name
 * decides which probes run, so SDL video has to be up before the facts are collected.
 */
#include "shell/dialog_scale.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kLargestZoom = 4;
constexpr double kBaseDpi = 96.0;

int wholeZoom(double scale) {
    if (!(scale >= 1.0)) return 1;  // also NaN
    // Halves round up: 1.5 gives 2, 1.25 gives 1. Capping at 16 first keeps the conversion to int
    // in range even for an infinite scale.
    return std::clamp(static_cast<int>(std::floor(std::min(scale, 16.0) + 0.5)), 1, kLargestZoom);
}

// Xft.dpi from the X server's resource database, through Xlib loaded at run
// time (SDL loads it the same way; the show does not link it).
double xftDpi() {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (xlib == nullptr) return 0.0;
    using Display = void;
    auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XCloseDisplay"));
    auto resources = reinterpret_cast<char* (*)(Display*)>(dlsym(xlib, "XResourceManagerString"));
    double dpi = 0.0;
    // Connects only when all three functions were found, so an opened display can also be closed.
    Display* display = openDisplay && closeDisplay && resources ? openDisplay(nullptr) : nullptr;
    if (display != nullptr) {
        if (const char* text = resources(display)) {
            // Lines "Xft.dpi:\t192" among the others.
            for (const char* line = text; line != nullptr && *line != '\0';) {
                // A later matching line overrides an earlier one; strtod skips the tab before the
                // number.
                if (std::strncmp(line, "Xft.dpi:", 8) == 0) dpi = std::strtod(line + 8, nullptr);
                line = std::strchr(line, '\n');
                if (line != nullptr) ++line;
            }
        }
        // The resource text belongs to the display, so it is parsed before this call.
        closeDisplay(display);
    }
    dlclose(xlib);
    return dpi > 0.0 && dpi < 2000.0 ? dpi : 0.0;
}

// Drawable pixels per window unit of a hidden window on that display.
int probePixelDensity(int display) {
    const int place = SDL_WINDOWPOS_UNDEFINED_DISPLAY(display);
    SDL_Window* probe = SDL_CreateWindow("", place, place, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (probe == nullptr) return 1;
    int width = 0, height = 0, pixels = 0, pixelsDown = 0;
    SDL_GetWindowSize(probe, &width, &height);
    SDL_GetWindowSizeInPixels(probe, &pixels, &pixelsDown);
    SDL_DestroyWindow(probe);
    // Whole division drops fractions: 96 pixels over 64 units count as 1.
    return width > 0 && pixels > width ? pixels / width : 1;
}

}  // namespace

// The first usable fact wins, in the order tested. An Xft value of 144 gives 1.5 and so zoom 2; by
// height alone, 1440 gives 1 and 2160 gives 2.
int dialogZoomFor(const DisplayScaleFacts& facts) {
    if (facts.pixelDensity > 1) return wholeZoom(facts.pixelDensity);
    if (facts.gdkScale >= 1) return wholeZoom(facts.gdkScale);
    if (facts.xftDpi > 0.0) return wholeZoom(facts.xftDpi / kBaseDpi);
    return std::clamp(facts.displayHeight / 1080, 1, kLargestZoom);
}

DisplayScaleFacts displayScaleFacts(int display) {
    DisplayScaleFacts facts;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    if (name == "wayland") facts.pixelDensity = probePixelDensity(display);
    // Text that is not a number becomes 0, which dialogZoomFor() passes over.
    if (const char* gdk = std::getenv("GDK_SCALE")) facts.gdkScale = std::max(0, std::atoi(gdk));
    if (name == "x11") facts.xftDpi = xftDpi();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) facts.displayHeight = mode.h;
    return facts;
}
