// The console: a window (or the whole screen) showing a picture of its own,
// which surfaces are copied into and which update presents.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raster/pixel.h"
#include "shell/area.h"
#include "shell/pixel_format.h"

class FrameSurface;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class Console {
public:
    Console() = default;
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // "windowed output", "center window" or "enable logging", before open.
    // Returns false for an option the console does not know.
    bool option(const std::string& name);

    // Opens a width x height display in the given format (32-bit 0x00RRGGBB
    // only). Throws DynamicError naming the cause when it cannot.
    void open(const std::string& title, int width, int height, const PixelFormat& format,
              int pages = 0);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // The handle of the console's window.
    std::uintptr_t window() const;

    // Presents the console's picture, 4:3 letterboxed in black.
    void update();
    // True, without waiting, when a key was pressed (or the window asked to
    // close) since the last call.
    bool key();

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel* picture() { return picture_.data(); }
    const Pixel* picture() const { return picture_.data(); }

private:
    void createTexture();
    void drainEvents();

    bool windowed_ = false;
    bool centered_ = false;
    bool logging_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> picture_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool keyPending_ = false;
};

// The whole surface onto the console.
void copyToConsole(const FrameSurface& surface, Console& console);
// The source rectangle of the surface onto the equal-sized destination
// rectangle of the console; throws DynamicError for areas that do not fit.
void copyToConsole(const FrameSurface& surface, Console& console, const Area& source,
                   const Area& destination);

// Keeps SDL to drivers that put a picture in front of a person (X11, Wayland,
// the Linux console), unless SDL_VIDEODRIVER asks for another: without a
// display SDL would otherwise run the show in an invisible offscreen window.
// Call before anything starts SDL's video.
void preferRealDisplays();

// Window scale: the largest whole multiple of width x height that fits the
// usable desktop, at least 2.
int windowScale(int usableWidth, int usableHeight, int width, int height);
// Where a width x height picture goes in an output of the given size: as large
// as fits with its aspect kept, centred, the rest black.
Area letterboxRect(int outputWidth, int outputHeight, int width, int height);
