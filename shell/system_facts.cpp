// Each fact is looked up where the system keeps it; a fact that cannot be
// found is "not told", never a failure.
#include "shell/system_facts.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// getenv gives null for an unset variable, and a std::string must not be built from null. Unset
// and empty therefore look the same to callers, which only ask empty().
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The value of KEY=VALUE (quotes dropped) in os-release.
std::string osReleaseValue(const char* key) {
    // The first file that holds the key wins. A file that cannot be opened yields no lines, so the
    // search simply goes on to the next path.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        std::string line;
        const std::string prefix = std::string(key) + "=";
        while (std::getline(in, line)) {
            // The '=' belongs to the prefix and the match must begin the line, so asking for NAME
            // does not pick up PRETTY_NAME= or a longer key that starts with NAME.
            if (line.rfind(prefix, 0) != 0) continue;
            std::string value = line.substr(prefix.size());
            // The opening quote alone decides, and one character then goes from each end: "Debian"
            // with its quotes has 8 characters and becomes substr(1, 6). A lone quote is too short
            // for this and stays as it is.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

// The window manager's own name (_NET_WM_NAME of the window named by the root
// window's _NET_SUPPORTING_WM_CHECK), through a connection of its own. Xlib is
// loaded at run time, as SDL loads it: the show does not link it.
std::string x11WindowManager() {
    // Without the library the name stays empty, and sessionDescription falls back on the desktop
    // variables.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (xlib == nullptr) return {};
    using Display = void;
    using Window = unsigned long;
    using Atom = unsigned long;
    // These casts restate Xlib's signatures by hand, with the display as an opaque pointer and ids
    // as unsigned long. The compiler cannot check them against the library, so each has to match
    // Xlib's own declaration.
    auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XCloseDisplay"));
    auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, int)>(dlsym(xlib, "XInternAtom"));
    auto defaultRoot = reinterpret_cast<Window (*)(Display*)>(dlsym(xlib, "XDefaultRootWindow"));
    auto getProperty = reinterpret_cast<int (*)(Display*, Window, Atom, long, long, int, Atom, Atom*, int*,
                                                unsigned long*, unsigned long*, unsigned char**)>(
        dlsym(xlib, "XGetWindowProperty"));
    auto freeData = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XFree"));
    std::string name;
    // All six functions must be found before a connection is opened, since an open display needs
    // every one of them, closeDisplay included.
    Display* display = openDisplay && closeDisplay && internAtom && defaultRoot && getProperty && freeData
                           ? openDisplay(nullptr)
                           : nullptr;
    if (display != nullptr) {
        constexpr Atom kAnyType = 0;
        // Returns data that the caller must release with freeData, or null when the request fails
        // or the property is absent. The length 256 counts 32-bit units, so at most 1024 bytes are
        // read. Xlib adds a zero byte after the data, which is what lets strlen measure the name.
        const auto property = [&](Window window, const char* atom, unsigned long* count) {
            Atom type = 0;
            int format = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            *count = 0;
            if (getProperty(display, window, internAtom(display, atom, 0), 0, 256, 0, kAnyType, &type,
                            &format, count, &after, &data) != 0) {
                return static_cast<unsigned char*>(nullptr);
            }
            return data;
        };
        unsigned long count = 0;
        if (unsigned char* check = property(defaultRoot(display), "_NET_SUPPORTING_WM_CHECK", &count)) {
            Window wm = 0;
            // Xlib hands 32-bit items over as an array of long, so one id fills the whole of `wm`
            // even where long has 64 bits. An empty property leaves it 0 and the second lookup is
            // skipped.
            if (count >= 1) std::memcpy(&wm, check, sizeof wm);
            freeData(check);
            if (wm != 0) {
                if (unsigned char* text = property(wm, "_NET_WM_NAME", &count)) {
                    name.assign(reinterpret_cast<const char*>(text), std::strlen(reinterpret_cast<const char*>(text)));
                    freeData(text);
                }
            }
        }
        // The display is closed before the library is unloaded, because closeDisplay points into
        // it. The name is already a copy.
        closeDisplay(display);
    }
    dlclose(xlib);
    return name;
}

}  // namespace

std::string systemDescription() {
    std::string text = "not told";
    utsname names{};
    // If uname fails, "not told" stays and the distribution is still appended to it.
    if (uname(&names) == 0) text = std::string(names.sysname) + " " + names.release + " " + names.machine;
    std::string distribution = osReleaseValue("PRETTY_NAME");
    if (distribution.empty()) distribution = osReleaseValue("NAME");
    if (!distribution.empty()) text += ", " + distribution;
    return text;
}

std::string sessionDescription(const char* videoDriver) {
    const std::string driver = videoDriver != nullptr ? videoDriver : "";
    // Either variable is enough. With SDL's x11 driver it means that the window reaches a Wayland
    // desktop through XWayland.
    const bool waylandAround = !environment("WAYLAND_DISPLAY").empty() ||
                               environment("XDG_SESSION_TYPE") == "wayland";
    std::string text = driver == "wayland" ? "Wayland"
                       : driver == "x11"   ? (waylandAround ? "XWayland" : "X11")
                       : driver.empty()    ? "no display"
                                           : driver;
    // The X server is asked only under the x11 driver; an empty answer goes on to the two
    // variables below, in that order.
    std::string manager = driver == "x11" ? x11WindowManager() : "";
    if (manager.empty()) manager = environment("XDG_CURRENT_DESKTOP");
    if (manager.empty()) manager = environment("DESKTOP_SESSION");
    text += manager.empty() ? ", window manager not told" : ", window manager " + manager;
    const std::string session = environment("XDG_SESSION_TYPE");
    if (!session.empty()) text += " (session type " + session + ")";
    return text;
}

std::string cpuDescription() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    std::string model;
    // Stops at the first model found, as the file repeats it for each core. The match is
    // case-sensitive, so the numeric "model" line of x86 is passed over.
    while (model.empty() && std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0 && line.rfind("Model", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) model = line.substr(line.find_first_not_of(" \t", colon + 1));
    }
    if (model.empty()) model = "model not told";
    return model + ", " + std::to_string(SDL_GetCPUCount()) + " logical cores";
}

std::string graphicsDescription() {
    if (SDL_GL_GetCurrentContext() == nullptr) return "no OpenGL context (the software renderer draws)";
    constexpr unsigned kVendor = 0x1F00, kRenderer = 0x1F01, kVersion = 0x1F02;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return "OpenGL, its strings not told";
    const auto text = [getString](unsigned name) {
        const unsigned char* value = getString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("not told");
    };
    return text(kVendor) + ", " + text(kRenderer) + ", " + text(kVersion);
}
