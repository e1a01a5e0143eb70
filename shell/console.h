// The console: a window (or the whole screen) showing a picture of its own,
// which surfaces are copied into and which update presents.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raster/pixel.h"
#include "shell/area.h"
#include "shell/frame_pacer.h"
#include "shell/pixel_format.h"
#include "shell/scale_mode.h"
#include "shell/show_keys.h"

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

    // "windowed output", "center window", "enable logging", the scaling:
    // "sharp scaling" (the default), "integer scaling" or "nearest scaling",
    // or "display N" (counted from 0; default the one under the pointer);
    // before open. Returns false for an option the console does not know.
    bool option(const std::string& name);

    // Opens a width x height display in the given format (32-bit 0x00RRGGBB
    // only). Throws DynamicError naming the cause when it cannot.
    void open(const std::string& title, int width, int height, const PixelFormat& format,
              int pages = 0);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // The handle of the console's window.
    std::uintptr_t window() const;

    // Presents the console's picture, 4:3 letterboxed in black and scaled as
    // chosen, then waits for the display's refresh where presenting did not.
    // While the window is minimised or hidden nothing is presented, and the
    // wait alone keeps the loop in step with the display.
    void update();
    // True, without waiting, when a key that ends the show was pressed (or
    // the window asked to close) since the last call. Alt+Enter switches
    // between window and full screen instead.
    bool key();
    // From now on the keys of showControl are taken as controls (Escape
    // ends the show; other keys leave it running): the next one pressed, or
    // ShowControl::None.
    void enableControls() { controls_ = true; }
    ShowControl takeControl();

    // Frame statistics for the log: counting starts here.
    void startCounting();
    // Logs the frames presented and skipped, the mean frame rate since
    // startCounting and why the show ended (`ending`, or the key or close
    // request that ended it when `ending` is null).
    void logSummary(const char* ending);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel* picture() { return picture_.data(); }
    const Pixel* picture() const { return picture_.data(); }

private:
    void createTexture();
    void drainEvents();
    // Queues the control of a key pressed with --controls; false for a key that is none.
    bool takeControlKey(SDL_Keycode key, Uint16 modifiers);
    void present();
    void toggleFullScreen();
    void logPlacement();
    void closeOwnLog();

    bool windowed_ = false;
    ScaleMode scale_ = ScaleMode::SharpBilinear;
    int display_ = 0;
    int chosenDisplay_ = -1;
    int windowScale_ = 1;
    bool centered_ = false;
    bool logging_ = false;
    bool ownsLog_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> picture_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* prescaled_ = nullptr;  // the whole-multiple prescale, sharp scaling
    int prescaleFactor_ = 0;
    bool canPrescale_ = false;
    bool keyPending_ = false;
    int endingKey_ = 0;       // the key that ended the show, 0 for none
    bool closeRequested_ = false;
    bool controls_ = false;
    ShowControl controlQueue_[8] = {};  // pressed, not yet taken
    int controlsQueued_ = 0;
    FramePacer pacer_;
    long long framesShown_ = 0;
    long long framesHidden_ = 0;
    double countingSince_ = 0.0;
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
// usable desktop (less the window's frame), at least 1.
int windowScale(int usableWidth, int usableHeight, int width, int height);
// Where a width x height picture goes in an output of the given size: as large
// as fits with its aspect kept, centred, the rest black.
Area letterboxRect(int outputWidth, int outputHeight, int width, int height);
// The same for whole multiples only; the letterbox when not even one fits.
Area integerRect(int outputWidth, int outputHeight, int width, int height);
// The whole multiple a picture is prescaled by before its linear downscale to
// `box`: the smallest at least as large as the box, at most `largest`.
int prescaleFactor(const Area& box, int width, int height, int largest);
