#include "shell/surface_presenter.h"

#include <SDL.h>

#include <cstring>

#include "shell/dynamic_error.h"

namespace {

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
      last_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u),
      changed_(static_cast<std::size_t>(height), 1) {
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
    if (last_.size() != pixels) {
        last_.assign(pixels, 0u);
        whole_ = true;
    }
    changed_.resize(static_cast<std::size_t>(height));
    if (scaler_.plan(mode_, surface->w, surface->h, width, height)) whole_ = true;

    bool any = whole_;
    for (int y = 0; y < height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const bool rowChanged =
            whole_ || std::memcmp(&last_[at], picture + at, static_cast<std::size_t>(width) * sizeof(Pixel)) != 0;
        changed_[static_cast<std::size_t>(y)] = rowChanged ? 1 : 0;
        if (rowChanged) {
            std::memcpy(&last_[at], picture + at, static_cast<std::size_t>(width) * sizeof(Pixel));
            any = true;
        }
    }
    if (!any) return;  // the same picture is on the screen already

    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) {
        throw DynamicError(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    const PixelRows rows = rowsOf(surface);
    if (whole_) PictureScaler::clear(rows);
    const auto [first, last] = scaler_.draw(picture, whole_ ? nullptr : changed_.data(), rows);
    if (locked) SDL_UnlockSurface(surface);

    const Area& box = scaler_.box();
    const SDL_Rect all{0, 0, surface->w, surface->h};
    const SDL_Rect band{box.left, first, box.width(), last - first};
    const SDL_Rect& sent = whole_ ? all : band;
    whole_ = false;
    if (sent.w <= 0 || sent.h <= 0) return;
    if (SDL_UpdateWindowSurfaceRects(window_, &sent, 1) != 0) {
        throw DynamicError(std::string("cannot show the picture: ") + SDL_GetError());
    }
}
