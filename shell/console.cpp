// The console on SDL2, in a letterboxed window or desktop-sized full screen,
// presented one of two ways. With a GPU: a streaming texture drawn by SDL's
// renderer with vsync where the display offers it; sharp scaling draws the
// picture nearest-neighbour into a render target of a whole multiple of its
// size, which is then scaled down linearly into the letterbox, so that every
// pixel comes out equally wide and only the columns and rows where two pixels
// meet blend. Without one (OpenGL would be a software rasterizer): our own
// scalers fill the window's surface, and no OpenGL is loaded at all. Where
// presenting does not wait for the display's refresh the loop sleeps to it.
#include "shell/console.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <thread>

#include "shell/console_log.h"
#include "shell/dynamic_error.h"
#include "shell/memory_limit.h"
#include "shell/messages.h"
#include "shell/show_keys.h"
#include "shell/surface_presenter.h"
#include "shell/timer.h"
#include "shell/window_icon.h"
#include "shell/x11_display.h"
#include "timeline/frame_surface.h"

namespace {

// Room left for the window's title bar and frame, which SDL cannot tell
// before the window is shown.
constexpr int kDecorationAllowance = 48;  // pixels, title bar and frame
constexpr int kFrameSideAllowance = 16;   // pixels, the frame left and right
constexpr int kLargestPrescale = 16;

void sleepUntil(double seconds) {
    const auto due = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds)));
    std::this_thread::sleep_until(due);
}

DynamicError sdlError(const char* what) {
    return DynamicError(std::string(what) + ": " + SDL_GetError());
}

// The display under the mouse pointer, where the user is looking.
int displayUnderPointer() {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    const SDL_Point pointer{x, y};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&pointer, &bounds)) return i;
    }
    return 0;
}

const char* yesNo(bool value) { return value ? "yes" : "no"; }

// Read as the program's static objects are made, just after it was loaded.
const double programStart = steadySeconds();

// The CPU time of the whole process so far, its threads included.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The program's icon, the picture the desktop entry names, on the window.
void setWindowIcon(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<Pixel> icon = showIcon(kSize);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), kSize, kSize, 32, kSize * 4,
                                                              SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Xlib found the display gone: the show cannot go on, and Xlib must not be
// called again. The log is finished with the reason, then the process ends.
void displayLost() {
    consoleLog("ended: the connection to the display was lost");
    closeConsoleLog();
    static const char message[] =
        "tarn: the connection to the X display was lost (the X server ended, or it closed "
        "tarn's connection). Start tarn again once the display is back.\n";
    const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(1);
}

// Why presenting should bypass OpenGL on this display; empty when a GPU may
// draw it.
std::string surfaceReason(const std::string& driver) {
    if (driver != "x11") return {};  // only X11 gives SDL a surface of its own
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software != nullptr && software[0] != '\0' && std::strcmp(software, "0") != 0) {
        return "LIBGL_ALWAYS_SOFTWARE is set";
    }
    if (underMemoryLimit()) return "a memory limit (ulimit -v) is set, under which OpenGL drivers may crash";
    return x11SoftwareGlReason();
}

// The name of the OpenGL renderer of the current context, as its driver
// gives it; empty without one.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool namesSoftwareRasterizer(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void preferRealDisplays() {
    if (underMemoryLimit()) {
        // The dialogs' renderers too draw in software then, into their
        // windows' surfaces, never through OpenGL.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
    // Wayland only where a compositor is announced: its library complains on
    // stderr when it looks for one that is not there.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasWayland = wayland != nullptr && wayland[0] != '\0';
    SDL_SetHint(SDL_HINT_VIDEODRIVER, hasWayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
}

Console::Console() = default;
Console::~Console() { close(); }

bool Console::option(const std::string& name) {
    if (name == "windowed output") {
        windowed_ = true;
    } else if (name == "center window") {
        centered_ = true;
    } else if (name == "enable logging") {
        logging_ = true;
    } else if (name == "sharp scaling") {
        scale_ = ScaleMode::SharpBilinear;
    } else if (name == "integer scaling") {
        scale_ = ScaleMode::Integer;
    } else if (name == "nearest scaling") {
        scale_ = ScaleMode::Nearest;
    } else if (name == "gpu presenting") {
        path_ = PresentPath::Gpu;
    } else if (name == "surface presenting") {
        path_ = PresentPath::Surface;
    } else if (name.rfind("display ", 0) == 0 && name.size() > 8 && name.size() < 11 &&
               name.find_first_not_of("0123456789", 8) == std::string::npos) {
        chosenDisplay_ = std::stoi(name.substr(8));  // counted from 0
    } else {
        return false;
    }
    return true;
}

void Console::open(const std::string& title, int width, int height, const PixelFormat& format,
                   int /*pages: SDL double-buffers on its own*/) {
    close();
    // Unless the caller started the log earlier, the console keeps it.
    if (logging_ && !consoleLogOpen()) ownsLog_ = openConsoleLog();
    if (format != kShowFormat) {
        throw DynamicError("the console shows only 32-bit pixels 0x00RRGGBB");
    }
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        throw DynamicError("cannot open a console of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A window's surface is our own pixels sent to the window system, never a
    // texture that OpenGL draws a second time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    preferRealDisplays();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DynamicError(noDisplayMessage(SDL_GetError()));
    const std::string driver = SDL_GetCurrentVideoDriver();
    consoleLog("display driver: %s", driver.c_str());
    if (driver == "x11") onX11ConnectionLost(displayLost);

    std::string why = path_ == PresentPath::Surface ? "asked for" : "";
    if (path_ == PresentPath::Automatic) why = surfaceReason(driver);
    const bool wantSurface = !why.empty();

    const int display = chosenDisplay_ >= 0 && chosenDisplay_ < SDL_GetNumVideoDisplays()
                            ? chosenDisplay_
                            : displayUnderPointer();
    if (chosenDisplay_ >= 0 && display != chosenDisplay_) {
        consoleLog("no display %d (there are %d); the one under the pointer instead",
                   chosenDisplay_ + 1, SDL_GetNumVideoDisplays());
    }
    display_ = display;
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(display, &usable);
    const int scale = windowScale(usable.w - kFrameSideAllowance, usable.h - kDecorationAllowance,
                                  width, height);
    windowScale_ = scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const int position = centered_ ? SDL_WINDOWPOS_CENTERED_DISPLAY(display)
                                   : SDL_WINDOWPOS_UNDEFINED_DISPLAY(display);
    SDL_Rect place{position, position, width * scale, height * scale};
    if (!windowed_) {
        // Desktop full screen, no mode switch. The window is made the size of
        // the display from the start, so that it covers it even where no
        // window manager carries out the full-screen request.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_GetDisplayBounds(display, &place);
    }
    // For the GPU, made ready for OpenGL from the start: SDL would otherwise
    // replace the window with a new one when its OpenGL renderer starts,
    // under the nose of whoever is watching for it.
    window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                               flags | (wantSurface ? 0u : Uint32{SDL_WINDOW_OPENGL}));
    if (window_ == nullptr && !wantSurface) {
        consoleLog("no OpenGL window: %s", SDL_GetError());
        window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, flags);
    }
    if (window_ == nullptr) {
        const DynamicError error = sdlError("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    SDL_SetWindowMinimumSize(window_, width, height);
    if (!windowed_) SDL_ShowCursor(SDL_DISABLE);
    width_ = width;
    height_ = height;
    picture_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);

    if (wantSurface) useSurface(why);
    if (surface_ == nullptr) {
        openRenderer();
        std::string software;
        if (path_ == PresentPath::Automatic && softwareRenderer(software)) {
            // Drawn by a software rasterizer the picture would cost a core:
            // our own scalers do the same for a few percent of one.
            closeRenderer();
            useSurface(software + " is a software rasterizer");
            if (surface_ == nullptr) openRenderer();
        }
    }
    if (surface_ == nullptr) {
        consoleLog("presenting: GPU, through SDL's renderer (%s)",
                   path_ == PresentPath::Gpu ? "asked for" : "no sign that its OpenGL is software");
    }

    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(display, &mode);
    // Sending our pixels to the window system never waits for the refresh.
    pacer_ = FramePacer(mode.refresh_rate, surface_ == nullptr);
    consoleLog("%s on display %d, refresh %d Hz%s", windowed_ ? "windowed" : "full screen",
               display, pacer_.refreshHz(), mode.refresh_rate > 0 ? "" : " (not told; taken as 60)");
    logPlacement();

    // What was pending before the console existed (the key that confirmed the
    // configuration dialog) is not a key press for the show.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    keyPending_ = false;
    endingKey_ = 0;
    closeRequested_ = false;
    presentedYet_ = false;
    startCounting();
}

// Presenting through the window's surface, when it can take our pixels.
void Console::useSurface(const std::string& why) {
    const std::string unusable = SurfacePresenter::unusable(window_);
    if (!unusable.empty()) {
        consoleLog("cannot present on the window's surface: %s; presenting through SDL's renderer",
                   unusable.c_str());
        return;
    }
    surface_ = std::make_unique<SurfacePresenter>(window_, scale_, width_, height_);
    consoleLog("presenting: scaled by tarn into the window's surface, no OpenGL (%s)", why.c_str());
}

void Console::openRenderer() {
    // An accelerated renderer with vsync where there is one; SDL's software
    // renderer otherwise (no OpenGL in the window system at all).
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        consoleLog("no accelerated renderer: %s", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        const DynamicError error = sdlError("cannot draw into the window");
        close();
        throw error;
    }
    createTexture();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const std::string gl = glRendererName();
    consoleLog("renderer: %s%s%s, accelerated %s, vsync asked %s", info.name,
               gl.empty() ? "" : ", OpenGL renderer ", gl.c_str(),
               yesNo((info.flags & SDL_RENDERER_ACCELERATED) != 0),
               yesNo((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0));
}

void Console::closeRenderer() {
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    prescaled_ = nullptr;
    prescaleFactor_ = 0;
    texture_ = nullptr;
    renderer_ = nullptr;
}

// SDL's own software renderer, or OpenGL on a software rasterizer; `name`
// says which.
bool Console::softwareRenderer(std::string& name) const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    if (std::strcmp(info.name, "software") == 0) {
        name = "SDL's software renderer";
        return true;
    }
    name = glRendererName();
    return namesSoftwareRasterizer(name);
}

void Console::createTexture() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
    prescaled_ = nullptr;
    prescaleFactor_ = 0;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    if (texture_ == nullptr) {
        const DynamicError error = sdlError("cannot create the console's picture");
        close();
        throw error;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    canPrescale_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
}

// Where the picture goes in the current drawable, and how it is scaled there.
void Console::logPlacement() {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (renderer_ != nullptr) {
        SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    } else {
        SDL_GetWindowSizeInPixels(window_, &drawableWidth, &drawableHeight);
    }
    const Area box = pictureBox(scale_, drawableWidth, drawableHeight, width_, height_);
    const bool whole = box.width() % width_ == 0 && box.height() % height_ == 0;
    const char* how = scale_ == ScaleMode::Nearest ? "nearest"
                      : scale_ == ScaleMode::Integer || whole ? "whole multiple"
                      : surface_ != nullptr || canPrescale_
                          ? "sharp bilinear"
                          : "nearest (no render targets for sharp scaling)";
    consoleLog("window %d x %d, drawable %d x %d; picture %d x %d at %d, %d, scale %.3f, %s",
               windowWidth, windowHeight, drawableWidth, drawableHeight, box.width(), box.height(),
               box.left, box.top, static_cast<double>(box.width()) / width_, how);
}

void Console::close() {
    if (window_ == nullptr) {
        closeOwnLog();  // an open that failed may have started it
        return;
    }
    surface_.reset();
    closeRenderer();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_ShowCursor(SDL_ENABLE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    consoleLog("console closed");
    closeOwnLog();
}

void Console::closeOwnLog() {
    if (ownsLog_) closeConsoleLog();
    ownsLog_ = false;
}

std::uintptr_t Console::window() const {
    if (window_ == nullptr) throw DynamicError("the console is not open");
    return reinterpret_cast<std::uintptr_t>(window_);
}

void Console::update() {
    if (window_ == nullptr) throw DynamicError("the console is not open");
    drainEvents();
    const bool shown = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
    PresentCost cost;
    if (shown) {
        const double wallBefore = steadySeconds();
        const double cpuBefore = processCpuSeconds();
        present();
        cost = {steadySeconds() - wallBefore, processCpuSeconds() - cpuBefore};
        ++framesShown_;
    } else {
        ++framesHidden_;
    }
    const double due = pacer_.frameDone(steadySeconds(), shown, cost);
    if (pacer_.takeChange()) {
        if (surface_ != nullptr) {
            consoleLog("vsync in effect: no (the window's surface does not wait for the display); "
                       "pacing by sleeping to %d Hz", pacer_.refreshHz());
        } else {
            consoleLog("vsync in effect: %s (presents %.2f ms apart, each waiting %.2f ms, refresh "
                       "%d Hz)%s",
                       yesNo(pacer_.vsyncInEffect()), pacer_.measuredInterval() * 1000.0,
                       pacer_.measuredWait() * 1000.0, pacer_.refreshHz(),
                       pacer_.vsyncInEffect() ? "" : "; pacing by sleeping");
        }
    }
    sleepUntil(due);
}

void Console::present() {
    if (surface_ != nullptr) {
        surface_->present(picture_.data(), width_, height_);
    } else {
        drawWithRenderer();
        SDL_RenderPresent(renderer_);
    }
    if (!presentedYet_) {
        presentedYet_ = true;
        consoleLog("first picture presented %.1f ms after the program started",
                   (steadySeconds() - programStart) * 1000.0);
        setWindowIcon(window_);  // painted once the picture, which the user waits for, is up
    }
}

std::vector<Pixel> Console::readBack(int& width, int& height) {
    if (window_ == nullptr) throw DynamicError("the console is not open");
    std::vector<Pixel> pixels;
    if (surface_ != nullptr) {
        const PixelRows rows = surface_->shown();
        width = rows.width;
        height = rows.height;
        for (int y = 0; y < rows.height; ++y) {
            const Pixel* row = rows.pixels + static_cast<std::ptrdiff_t>(y) * rows.pitch;
            for (int x = 0; x < rows.width; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
        }
        return pixels;
    }
    drawWithRenderer();
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4);
    for (Pixel& pixel : pixels) pixel &= 0xFFFFFFu;
    return pixels;
}

// The picture drawn by SDL's renderer, not yet presented.
void Console::drawWithRenderer() {
    if (SDL_UpdateTexture(texture_, nullptr, picture_.data(), width_ * 4) != 0) {
        throw sdlError("cannot update the console's picture");
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Area box = pictureBox(scale_, outputWidth, outputHeight, width_, height_);
    const SDL_Rect target{box.left, box.top, box.width(), box.height()};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Texture* source = texture_;
    const bool whole = box.width() % width_ == 0 && box.height() % height_ == 0;
    if (scale_ == ScaleMode::SharpBilinear && !whole && canPrescale_) {
        // The prescale is made again only when the factor changes (a resize).
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        int largest = kLargestPrescale;
        if (info.max_texture_width > 0) largest = std::min(largest, info.max_texture_width / width_);
        if (info.max_texture_height > 0) largest = std::min(largest, info.max_texture_height / height_);
        const int factor = prescaleFactor(box, width_, height_, largest);
        if (factor != prescaleFactor_) {
            if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
            prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                           width_ * factor, height_ * factor);
            prescaleFactor_ = factor;
            if (prescaled_ == nullptr) {
                consoleLog("no render target for sharp scaling: %s; scaling nearest", SDL_GetError());
                canPrescale_ = false;
            } else {
                SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
            }
        }
        if (prescaled_ != nullptr && SDL_SetRenderTarget(renderer_, prescaled_) == 0) {
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = prescaled_;
        }
    }
    SDL_RenderCopy(renderer_, source, nullptr, &target);
}

void Console::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        consoleLog("cannot switch full screen %s: %s", full ? "off" : "on", SDL_GetError());
        return;
    }
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    if (full) {
        // A show that began full screen has no window size of its own yet.
        SDL_SetWindowSize(window_, width_ * windowScale_, height_ * windowScale_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display_),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display_));
    }
    consoleLog("Alt+Enter: %s", full ? "windowed" : "full screen");
}

void Console::startCounting() {
    framesShown_ = 0;
    framesHidden_ = 0;
    countingSince_ = steadySeconds();
}

void Console::logSummary(const char* ending) {
    const double seconds = steadySeconds() - countingSince_;
    const long long frames = framesShown_ + framesHidden_;
    consoleLog("frames: %lld presented, %lld composed while the window was hidden, in %.1f s: "
               "%.1f frames a second",
               framesShown_, framesHidden_, seconds, seconds > 0.0 ? frames / seconds : 0.0);
    if (ending != nullptr) {
        consoleLog("ended: %s", ending);
    } else if (endingKey_ != 0) {
        consoleLog("ended: the key %s was pressed", SDL_GetKeyName(endingKey_));
    } else if (closeRequested_) {
        consoleLog("ended: the window was closed");
    } else {
        consoleLog("ended: before the show's end");
    }
}

bool Console::key() {
    if (window_ == nullptr) throw DynamicError("the console is not open");
    drainEvents();
    const bool pressed = keyPending_;
    keyPending_ = false;
    return pressed;
}

ShowControl Console::takeControl() {
    if (window_ == nullptr) throw DynamicError("the console is not open");
    drainEvents();
    if (controlsQueued_ == 0) return ShowControl::None;
    const ShowControl first = controlQueue_[0];
    for (int i = 1; i < controlsQueued_; ++i) controlQueue_[i - 1] = controlQueue_[i];
    --controlsQueued_;
    return first;
}

bool Console::takeControlKey(SDL_Keycode key, Uint16 modifiers) {
    const ShowControl control = showControl(key, modifiers);
    if (control == ShowControl::None) return false;
    if (control == ShowControl::End) {
        keyPending_ = true;
        if (endingKey_ == 0) endingKey_ = key;
    } else if (controlsQueued_ < static_cast<int>(std::size(controlQueue_))) {
        controlQueue_[controlsQueued_++] = control;
    }
    return true;
}

// Every pending event is taken each frame, so that no short press is missed
// and the window stays responsive to its window manager.
void Console::drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) break;
            if (controls_ && takeControlKey(event.key.keysym.sym, event.key.keysym.mod)) break;
            switch (keyAction(event.key.keysym.sym, event.key.keysym.mod)) {
            case KeyAction::EndShow:
                if (controls_) break;  // only Escape ends the show then
                keyPending_ = true;
                if (endingKey_ == 0) endingKey_ = event.key.keysym.sym;
                break;
            case KeyAction::ToggleFullScreen:
                toggleFullScreen();
                break;
            case KeyAction::Ignore:
                break;
            }
            break;
        case SDL_QUIT:
            keyPending_ = true;
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                keyPending_ = true;
                closeRequested_ = true;
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) logPlacement();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED && surface_ != nullptr) surface_->redrawAll();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) consoleLog("window minimised");
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) consoleLog("window restored");
            break;
        case SDL_RENDER_DEVICE_RESET:
            if (renderer_ == nullptr) break;
            consoleLog("renderer reset; picture recreated");
            createTexture();
            break;
        default:
            break;
        }
    }
}

void copyToConsole(const FrameSurface& surface, Console& console) {
    const Area whole{0, 0, kFrameWidth, kFrameHeight};
    copyToConsole(surface, console, whole, whole);
}

void copyToConsole(const FrameSurface& surface, Console& console, const Area& source,
                   const Area& destination) {
    const bool sourceFits = source.left >= 0 && source.top >= 0 && source.right <= kFrameWidth &&
                            source.bottom <= kFrameHeight && source.width() > 0 &&
                            source.height() > 0;
    const bool destinationFits = destination.left >= 0 && destination.top >= 0 &&
                                 destination.right <= console.width() &&
                                 destination.bottom <= console.height();
    if (!sourceFits || !destinationFits || source.width() != destination.width() ||
        source.height() != destination.height()) {
        throw DynamicError("cannot copy area (" + std::to_string(source.left) + ", " +
                           std::to_string(source.top) + ", " + std::to_string(source.right) +
                           ", " + std::to_string(source.bottom) + ") of the surface to area (" +
                           std::to_string(destination.left) + ", " +
                           std::to_string(destination.top) + ", " +
                           std::to_string(destination.right) + ", " +
                           std::to_string(destination.bottom) + ") of the console");
    }
    const std::size_t rowBytes = static_cast<std::size_t>(source.width()) * sizeof(Pixel);
    for (int y = 0; y < source.height(); ++y) {
        const Pixel* from = surface.pixels() + (source.top + y) * kFrameWidth + source.left;
        Pixel* to = console.picture() + (destination.top + y) * console.width() + destination.left;
        std::memcpy(to, from, rowBytes);
    }
}
