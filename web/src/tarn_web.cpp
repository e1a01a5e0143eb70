// The show for the page: one Show per module instance, composed for the
// position, row and clock the page hands in, and the picture the console
// would show (rows 31 to 208 of the surface, the rest black) as RGBA bytes
// for a canvas. The page owns timing and sound; this side owns the pixels,
// and seeking: the song's rows are laid out from the module's bytes, so that
// the frames before a seek's target are replayed with the positions an
// uninterrupted run at 48 kHz has.
#include <emscripten/emscripten.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "raster/frame_layout.h"
#include "shell/module_check.h"
#include "timeline/show.h"
#include "timeline/show_moment.h"
#include "timeline/shown_picture.h"
#include "timeline/song_timeline.h"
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
    SongTimeline song;  // from tarn_set_module
};

// Seeks and their preparation run at this rate until a seek names another.
constexpr int kDefaultSeekFps = 60;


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

bool seekable(WebShow& w) { return w.show && w.song.usable(); }

void copyPicture(WebShow& w, const FrameSurface& shown) {
    copyShownRows(shown, w.picture.data());
    toRgba(w.picture.data(), w.rgba.data());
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
    copyPicture(w, *shown);
    return 1;
}

// The module's bytes, once after loading it, for seeking: 1 when its song
// can be laid out, else 0 (tarn_seek_problem says why; seeks then fail).
EMSCRIPTEN_KEEPALIVE int tarn_set_module(const char* bytes, std::uint32_t size) {
    WebShow& w = web();
    w.song = SongTimeline::fromXm(bytes, size, kMixRate);
    return w.song.usable() ? 1 : 0;
}

// Why seeking cannot follow the module given to tarn_set_module, or "".
EMSCRIPTEN_KEEPALIVE const char* tarn_seek_problem() { return web().song.problem().c_str(); }

// After tarn_open and tarn_set_module: the state an uninterrupted run at fps
// has after frames 0 .. frame-1, then frame `frame` composed into the
// picture: 1; 0 when that frame is past the show's end (the picture is left
// alone). Later tarn_compose calls go on from there, their seconds counted
// from the start of the show.
EMSCRIPTEN_KEEPALIVE int tarn_seek(double frame, int fps) {
    WebShow& w = web();
    if (!seekable(w) || !(frame >= 0.0) || frame > 1e9 || fps < 1 || fps > 1000) return 0;
    w.show->enableSeeking(w.song, fps);
    const std::optional<SeekLanding> landing = w.show->seek(static_cast<std::uint64_t>(frame));
    if (!landing) return 0;
    placeClock(w.clock, *landing, fps);
    const double start = emscripten_get_now();
    const FrameSurface* shown = w.show->compose(landing->status, w.clock);
    w.composeMs = emscripten_get_now() - start;
    if (!shown) return 0;
    copyPicture(w, *shown);
    return 1;
}

// The song's status at frame `frame` of an uninterrupted run at fps, as
// position * 65536 + row: what the capture tool's player reports there; -1
// without a module.
EMSCRIPTEN_KEEPALIVE double tarn_frame_status(double frame, int fps) {
    WebShow& w = web();
    if (!w.song.usable() || !(frame >= 0.0) || frame > 1e9 || fps < 1 || fps > 1000) return -1.0;
    const PlayStatus status = w.song.statusAfter(frameSampleAt(static_cast<std::uint64_t>(frame), fps, kMixRate));
    return static_cast<double>(status.position) * 65536.0 + status.row;
}

// Up to about budgetMs of preparation for later seeks (at the rate of the
// latest seek, 60 fps before any): 1 once seeks need none.
EMSCRIPTEN_KEEPALIVE int tarn_prepare_seeking(double budgetMs) {
    WebShow& w = web();
    if (!seekable(w)) return 0;
    if (!w.show->seeker()) w.show->enableSeeking(w.song, kDefaultSeekFps);
    return w.show->prepareSeeking(budgetMs) ? 1 : 0;
}

// Show time in seconds of the first frame of scene 1 .. 10 in a run at 60
// fps, less half a frame, so that the round-up of seconds * 60 is that
// frame's index however the product rounds; -1 without a module.
EMSCRIPTEN_KEEPALIVE double tarn_scene_start_seconds(int scene) {
    WebShow& w = web();
    if (!w.song.usable() || scene < 1 || scene > 10) return -1.0;
    ShowMoment start;
    start.kind = ShowMoment::Kind::SceneStart;
    start.scene = scene;
    const std::uint64_t first = firstFrameOf(start, w.song, kDefaultSeekFps);
    return first == 0 ? 0.0 : (static_cast<double>(first) - 0.5) / kDefaultSeekFps;
}

// Show time at which the song reaches position 19, row 58 and the show ends;
// -1 without a module.
EMSCRIPTEN_KEEPALIVE double tarn_show_seconds() {
    WebShow& w = web();
    if (!w.song.usable()) return -1.0;
    return static_cast<double>(w.song.showEnd()) / w.song.mixRate();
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
