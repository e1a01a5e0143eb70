// The show for the page: one Show per module instance, composed for the
// position, row and clock the page hands in, and the picture the console
// would show (rows 31 to 208 of the surface, the rest black) as RGBA bytes
// for a canvas. The page owns timing and sound; this side owns the pixels.
#include <emscripten/emscripten.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "raster/frame_layout.h"
#include "shell/module_check.h"
#include "timeline/show.h"
#include "timeline/startup.h"
#include "tools/frame_hash.h"
#include "tools/show_clock.h"

namespace {

struct WebShow {
    std::unique_ptr<Show> show;
    SimulatedClock clock;
    std::vector<Pixel> picture = std::vector<Pixel>(kFramePixels, 0u);
    std::vector<std::uint32_t> rgba = std::vector<std::uint32_t>(kFramePixels, 0xFF000000u);
    double composeMs = 0.0;
    char line[96] = {};
    std::string moduleProblem;
};

WebShow& web() {
    static WebShow instance;
    return instance;
}

// Canvas bytes are R, G, B, A in memory; a little-endian word 0xAABBGGRR.
void toRgba(const Pixel* picture, std::uint32_t* rgba) {
    for (int i = 0; i < kFramePixels; ++i) {
        const Pixel p = picture[i];
        rgba[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
}

}  // namespace

extern "C" {

// The loading screen, as RGBA bytes, before any asset exists.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* tarn_loading_screen() {
    WebShow& w = web();
    std::fill(w.picture.begin(), w.picture.end(), 0u);
    drawLoadingScreen(w.picture.data());
    toRgba(w.picture.data(), w.rgba.data());
    return w.rgba.data();
}

// Builds every asset. The picture turns black, as after the warm-up.
EMSCRIPTEN_KEEPALIVE void tarn_open() {
    WebShow& w = web();
    w.show = std::make_unique<Show>();
    w.clock = SimulatedClock{};
    std::fill(w.picture.begin(), w.picture.end(), 0u);
    toRgba(w.picture.data(), w.rgba.data());
}

// Composes the frame for the song at (position, row), the show clock at
// `seconds` since playback started. 1 when there is a frame, 0 once the show
// is over (the picture then keeps the last frame).
EMSCRIPTEN_KEEPALIVE int tarn_compose(std::uint32_t position, std::uint32_t row, double seconds) {
    WebShow& w = web();
    if (!w.show) return 0;
    PlayStatus status;
    status.position = position;
    status.row = row;
    w.clock.advanceTo(seconds);
    const double start = emscripten_get_now();
    const FrameSurface* shown = w.show->compose(status, w.clock);
    w.composeMs = emscripten_get_now() - start;
    if (!shown) return 0;
    const std::size_t offset = static_cast<std::size_t>(kShownTop) * kFrameWidth;
    const std::size_t count = static_cast<std::size_t>(kShownBottom - kShownTop) * kFrameWidth;
    std::memcpy(w.picture.data() + offset, shown->pixels() + offset, count * sizeof(Pixel));
    toRgba(w.picture.data(), w.rgba.data());
    return 1;
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* tarn_picture() { return web().rgba.data(); }
EMSCRIPTEN_KEEPALIVE double tarn_compose_ms() { return web().composeMs; }
EMSCRIPTEN_KEEPALIVE int tarn_scene() { return web().show ? web().show->scene() : -1; }

// The capture tool's --hash line for the latest frame: index, position, row,
// scene, scene time and the picture's hash, without the newline.
EMSCRIPTEN_KEEPALIVE const char* tarn_hash_line(double index, std::uint32_t position, std::uint32_t row) {
    WebShow& w = web();
    formatHashLine(w.line, sizeof w.line,
                   {static_cast<std::uint64_t>(index), position, row, tarn_scene(), sceneTimeOf(w.clock)},
                   hashPicture(w.picture.data(), kFramePixels));
    return w.line;
}

// Empty when the module is whole (or not an XM); else where it is cut off.
EMSCRIPTEN_KEEPALIVE const char* tarn_module_problem(const char* bytes, std::uint32_t size) {
    WebShow& w = web();
    w.moduleProblem = xmTruncation(std::vector<char>(bytes, bytes + size));
    return w.moduleProblem.c_str();
}

EMSCRIPTEN_KEEPALIVE void tarn_close() { web().show.reset(); }

}  // extern "C"
