/*
 * Shows a picture in a window through the window's SDL surface, redrawing as little as it can.
 * present fetches the surface anew each time, compares the picture with its copy of the last one,
 * has the scaler draw what differs and sends one rectangle to the window. whole_ overrides this: a
 * new surface, a new picture size, a new plan or redrawAll sets it, and the next present then
 * covers the entire surface. unusable needs only the window, so it can be asked before a presenter
 * is made.
 */
#include "shell/surface_presenter.h"

#include <SDL.h>

#include <cstring>

#include "shell/dynamic_error.h"

namespace {

// The pitch has to divide by 4 because rowsOf counts a row's stride in pixels: 5464 bytes become
// 1366.
bool isRgb32(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0x00FF00u &&
           f->Bmask == 0x0000FFu && surface->pitch % 4 == 0;
}

PixelRows rowsOf(SDL_Surface* surface) {
    return {static_cast<Pixel*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

}  // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window, ScaleMode mode, int width, int height)
    : window_(window),
      mode_(mode),
      shown_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u),
      changes_(static_cast<std::size_t>(height)) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
        scaler_.plan(mode, surface->w, surface->h, width, height);
    }
}

std::string SurfacePresenter::unusable(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return std::string("the window has no surface: ") + SDL_GetError();
    if (!isRgb32(surface)) {
        return std::string("the window's surface is ") + SDL_GetPixelFormatName(surface->format->format) +
               ", not 32-bit RGB";
    }
    return {};
}

PixelRows SurfacePresenter::shown() const {
    return surface_ != nullptr ? rowsOf(surface_) : PixelRows{};
}

void SurfacePresenter::present(const Pixel* picture, int width, int height) {
    // A resize or a switch to full screen gives the window a new surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) throw DynamicError(std::string("cannot draw into the window: ") + SDL_GetError());
    if (!isRgb32(surface)) throw DynamicError("the window's surface changed to pixels tarn cannot draw");
    if (surface != surface_) whole_ = true;
    surface_ = surface;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (shown_.size() != pixels) {
        shown_.assign(pixels, 0u);
        whole_ = true;
    }
    changes_.resize(static_cast<std::size_t>(height));
    if (scaler_.plan(mode_, surface->w, surface->h, width, height)) whole_ = true;
    // Runs before the early return even when whole_ is set, as nothing else here brings shown_ up
    // to the new picture.
    const bool any = takeChanges(picture, shown_.data(), width, height, changes_.data());
    if (!any && !whole_) return;  // the same picture is on the screen already

    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) {
        throw DynamicError(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    const PixelRows rows = rowsOf(surface);
    // What lies around the picture changes only with the surface or the layout, so a partial draw
    // leaves it alone.
    if (whole_) scaler_.clearAround(rows);
    const Area drawn = scaler_.draw(picture, whole_ ? nullptr : changes_.data(), rows);
    if (locked) SDL_UnlockSurface(surface);

    const SDL_Rect all{0, 0, surface->w, surface->h};
    const SDL_Rect changed{drawn.left, drawn.top, drawn.width(), drawn.height()};
    // A whole redraw sends the entire surface, because the cleared surroundings have to reach the
    // window as well.
    const SDL_Rect& sent = whole_ ? all : changed;
    whole_ = false;
    if (sent.w <= 0 || sent.h <= 0) return;
    if (SDL_UpdateWindowSurfaceRects(window_, &sent, 1) != 0) {
        throw DynamicError(std::string("cannot show the picture: ") + SDL_GetError());
    }
}
