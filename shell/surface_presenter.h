// Presenting without a GPU: the console's picture scaled on the CPU into the
// window's own surface (shared memory with the X server), of which only the
// part that changed since the last present is drawn and sent: in each row the
// stretch from its first to its last changed pixel, sent as the rectangle
// around them all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raster/pixel.h"
#include "shell/picture_scaler.h"
#include "shell/scale_mode.h"

struct SDL_Window;
struct SDL_Surface;

class SurfacePresenter {
public:
    // Ready for width x height pictures in the window as it is now: the
    // frames that follow allocate nothing until the window's size changes.
    SurfacePresenter(SDL_Window* window, ScaleMode mode, int width, int height);
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    // Why the window's surface cannot take our pixels (no surface, or not
    // 32-bit 0x00RRGGBB); empty when it can.
    static std::string unusable(SDL_Window* window);

    // Scales the width x height picture into the window and shows it.
    // Throws DynamicError when the window's surface is lost.
    void present(const Pixel* picture, int width, int height);
    // Everything is drawn and sent again at the next present (the window
    // was exposed, or its contents may have been lost).
    void redrawAll() { whole_ = true; }

    // The window's surface as last drawn, for tests.
    PixelRows shown() const;
    const Area& box() const { return scaler_.box(); }

private:
    SDL_Window* window_;
    ScaleMode mode_;
    SDL_Surface* surface_ = nullptr;
    PictureScaler scaler_;
    std::vector<Pixel> shown_;         // the picture as last presented
    std::vector<RowChange> changes_;   // per source row, this present
    bool whole_ = true;
};
