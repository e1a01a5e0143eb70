// The console on SDL2: a streaming texture scaled into a letterboxed window or
// desktop-sized full screen, presented with vsync where the display offers
// it and paced by sleeping where it does not. Sharp scaling draws the picture
// nearest-neighbour into a render target of a whole multiple of its size,
// which is then scaled down linearly into the letterbox: every pixel comes
// out equally wide, and only the columns and rows where two pixels meet blend.
#include "shell/console.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>

#include "shell/console_log.h"
#include "shell/dynamic_error.h"
#include "shell/messages.h"
#include "shell/show_keys.h"
#include "shell/timer.h"
#include "shell/window_icon.h"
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

}  // namespace

void preferRealDisplays() {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
    // Wayland only where a compositor is announced: its library complains on
    // stderr when it looks for one that is not there.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasWayland = wayland != nullptr && wayland[0] != '\0';
    SDL_SetHint(SDL_HINT_VIDEODRIVER, hasWayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
}

int windowScale(int usableWidth, int usableHeight, int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    return std::max(1, std::min(usableWidth / width, usableHeight / height));
}

Area letterboxRect(int outputWidth, int outputHeight, int width, int height) {
    if (outputWidth <= 0 || outputHeight <= 0 || width <= 0 || height <= 0) return {};
    // Compare outputWidth / outputHeight with width / height without rounding.
    const long long wide = static_cast<long long>(outputWidth) * height;
    const long long tall = static_cast<long long>(outputHeight) * width;
    int w = outputWidth;
    int h = outputHeight;
    if (wide > tall) {
        w = static_cast<int>(static_cast<long long>(outputHeight) * width / height);
    } else {
        h = static_cast<int>(static_cast<long long>(outputWidth) * height / width);
    }
    const int left = (outputWidth - w) / 2;
    const int top = (outputHeight - h) / 2;
    return {left, top, left + w, top + h};
}

Area integerRect(int outputWidth, int outputHeight, int width, int height) {
    if (outputWidth <= 0 || outputHeight <= 0 || width <= 0 || height <= 0) return {};
    const int multiple = std::min(outputWidth / width, outputHeight / height);
    if (multiple < 1) return letterboxRect(outputWidth, outputHeight, width, height);
    const int left = (outputWidth - width * multiple) / 2;
    const int top = (outputHeight - height * multiple) / 2;
    return {left, top, left + width * multiple, top + height * multiple};
}

int prescaleFactor(const Area& box, int width, int height, int largest) {
    if (width <= 0 || height <= 0 || box.width() <= 0 || box.height() <= 0) return 1;
    const int across = (box.width() + width - 1) / width;
    const int down = (box.height() + height - 1) / height;
    return std::clamp(std::max(across, down), 1, std::max(1, largest));
}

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
    preferRealDisplays();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DynamicError(noDisplayMessage(SDL_GetError()));
    consoleLog("display driver: %s", SDL_GetCurrentVideoDriver());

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
    // Made ready for OpenGL from the start: SDL would otherwise replace the
    // window with a new one when its OpenGL renderer starts, under the nose
    // of whoever is watching for it.
    window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                               flags | SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
        consoleLog("no OpenGL window: %s", SDL_GetError());
        window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h, flags);
    }
    if (window_ == nullptr) {
        const DynamicError error = sdlError("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    SDL_SetWindowMinimumSize(window_, width, height);
    setWindowIcon(window_);
    if (!windowed_) SDL_ShowCursor(SDL_DISABLE);

    // An accelerated renderer with vsync where there is one; SDL's software
    // renderer otherwise (virtual machines, bare X servers). The software
    // renderer's picture goes straight to the window system: through OpenGL
    // it would be drawn a second time, by a software OpenGL driver where
    // there is no other, at the cost of about a core.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    width_ = width;
    height_ = height;
    picture_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    createTexture();

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(display, &mode);
    pacer_ = FramePacer(mode.refresh_rate);
    consoleLog("renderer: %s, accelerated %s, vsync asked %s", info.name,
               yesNo((info.flags & SDL_RENDERER_ACCELERATED) != 0),
               yesNo((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0));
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
    startCounting();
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
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    const Area box = scale_ == ScaleMode::Integer
                         ? integerRect(drawableWidth, drawableHeight, width_, height_)
                         : letterboxRect(drawableWidth, drawableHeight, width_, height_);
    const bool whole = box.width() % width_ == 0 && box.height() % height_ == 0;
    const char* how = scale_ == ScaleMode::Nearest ? "nearest"
                      : scale_ == ScaleMode::Integer || whole ? "whole multiple"
                      : canPrescale_ ? "sharp bilinear"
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
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    prescaled_ = nullptr;
    prescaleFactor_ = 0;
    texture_ = nullptr;
    renderer_ = nullptr;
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
    if (shown) {
        present();
        ++framesShown_;
    } else {
        ++framesHidden_;
    }
    const double due = pacer_.frameDone(steadySeconds(), shown);
    if (pacer_.takeChange()) {
        consoleLog("vsync in effect: %s (presents %.2f ms apart, refresh %d Hz)%s",
                   yesNo(pacer_.vsyncInEffect()), pacer_.measuredInterval() * 1000.0,
                   pacer_.refreshHz(), pacer_.vsyncInEffect() ? "" : "; pacing by sleeping");
    }
    sleepUntil(due);
}

void Console::present() {
    if (SDL_UpdateTexture(texture_, nullptr, picture_.data(), width_ * 4) != 0) {
        throw sdlError("cannot update the console's picture");
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Area box = scale_ == ScaleMode::Integer
                         ? integerRect(outputWidth, outputHeight, width_, height_)
                         : letterboxRect(outputWidth, outputHeight, width_, height_);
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
    SDL_RenderPresent(renderer_);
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
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) consoleLog("window minimised");
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) consoleLog("window restored");
            break;
        case SDL_RENDER_DEVICE_RESET:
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
