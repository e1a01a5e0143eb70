// The face is looked up once; one TTF_Font per zoom is opened when first
// asked for and kept until the process ends.
#include "shell/dialog_text.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "raster/font.h"
#include "raster/pixel_ops.h"
#include "shell/dialog_layout.h"

namespace {
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The bitmap face: 8 pixels a glyph across, 16 down, at zoom 1.
constexpr int kBitmapAdvance = 8;
constexpr int kBitmapHeight = 16;
constexpr int kBitmapLineSpacing = 22;

// fontconfig's answer for "sans-serif" after the user's and the system's
// rules, if it is an outline font; an empty string otherwise.
std::string desktopSansFile() {
    if (!FcInit()) return {};
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pattern) {
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* path = nullptr;
            FcBool outline = FcFalse;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
                FcPatternGetBool(match, FC_OUTLINE, 0, &outline) == FcResultMatch && outline)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return file;
}

// The em in pixels: five and a half vertical dialog units, which leaves every
// label of the dialogs room even in a face as wide as DejaVu Sans.
int emPixels(int zoom) { return dialogUnitsToPixelsY(11, zoom) / 2; }

struct FaceCache {
    bool looked = false;
    std::string file;  // empty: the bitmap face
    std::map<int, TTF_Font*> byZoom;

    // fontconfig is left to the process's end: FcFini asserts on caches that
    // other libraries still hold (the Wayland cursor theme's, for one).
    ~FaceCache() {
        for (const auto& [zoom, font] : byZoom)
            if (font) TTF_CloseFont(font);
        if (looked && TTF_WasInit() != 0) TTF_Quit();
    }

    // Opens the desktop's face, else the fallback; settles on the bitmap face
    // when neither opens.
    TTF_Font* open(int zoom) {
        if (!looked) {
            looked = true;
            if (TTF_WasInit() == 0 && TTF_Init() != 0) {
                std::fprintf(stderr, "tarn: dialogs use the bitmap face: %s\n", TTF_GetError());
                return nullptr;
            }
            for (const std::string& candidate : {desktopSansFile(), std::string(kFallbackFont)}) {
                if (candidate.empty()) continue;
                if (TTF_Font* font = TTF_OpenFont(candidate.c_str(), emPixels(1))) {
                    TTF_CloseFont(font);
                    file = candidate;
                    break;
                }
            }
            if (file.empty())
                std::fprintf(stderr, "tarn: no sans-serif font opens (install fonts-dejavu-core); "
                                     "dialogs use the bitmap face\n");
        }
        if (file.empty()) return nullptr;
        const auto found = byZoom.find(zoom);
        if (found != byZoom.end()) return found->second;
        TTF_Font* font = TTF_OpenFont(file.c_str(), emPixels(zoom));
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        byZoom[zoom] = font;
        return font;
    }
};

FaceCache& faces() {
    static FaceCache cache;
    return cache;
}

TTF_Font* faceFor(int zoom) { return faces().open(std::max(zoom, 1)); }

void drawBitmapText(Canvas& canvas, std::string_view line, int x, int y, Pixel colour, int zoom) {
    const int blockWidth = zoom, blockHeight = 2 * zoom;
    for (const char c : line) {
        const unsigned code = static_cast<unsigned char>(c) < 128 ? static_cast<unsigned char>(c) : '?';
        for (int row = 0; row < 8; ++row) {
            const unsigned bits = font.glyphs[code * 8 + row];
            for (int column = 0; column < 8; ++column)
                if (bits & (0x80u >> column)) {
                    const int left = std::max(x + column * blockWidth, 0);
                    const int right = std::min(x + (column + 1) * blockWidth, canvas.width);
                    const int top = std::max(y + row * blockHeight, 0);
                    const int bottom = std::min(y + (row + 1) * blockHeight, canvas.height);
                    for (int py = top; py < bottom; ++py)
                        for (int px = left; px < right; ++px) canvas.pixels[py * canvas.pitch + px] = colour;
                }
        }
        x += kBitmapAdvance * zoom;
    }
}
}  // namespace

int textWidth(std::string_view line, int zoom) {
    if (line.empty()) return 0;
    if (TTF_Font* face = faceFor(zoom)) {
        int width = 0, height = 0;
        const std::string text(line);
        return TTF_SizeUTF8(face, text.c_str(), &width, &height) == 0 ? width : 0;
    }
    // The last glyph's blank column is left out.
    return (static_cast<int>(line.size()) * kBitmapAdvance - 1) * zoom;
}

int textHeight(int zoom) {
    if (TTF_Font* face = faceFor(zoom)) return TTF_FontHeight(face);
    return kBitmapHeight * zoom;
}

int textLineSpacing(int zoom) {
    if (TTF_Font* face = faceFor(zoom)) return std::max(TTF_FontLineSkip(face), TTF_FontHeight(face));
    return kBitmapLineSpacing * zoom;
}

void drawText(Canvas& canvas, std::string_view line, int x, int y, Pixel colour, int zoom) {
    if (line.empty()) return;
    TTF_Font* face = faceFor(zoom);
    if (!face) {
        drawBitmapText(canvas, line, x, y, colour, zoom);
        return;
    }
    const std::string text(line);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // Blended text comes as 32-bit pixels whose alpha is the coverage.
    SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!glyphs) return;
    const int left = std::max(x, 0), right = std::min(x + glyphs->w, canvas.width);
    const int top = std::max(y, 0), bottom = std::min(y + glyphs->h, canvas.height);
    for (int py = top; py < bottom; ++py) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) +
                                                          (py - y) * glyphs->pitch);
        Pixel* dst = canvas.pixels + py * canvas.pitch;
        for (int px = left; px < right; ++px) {
            const std::uint32_t alpha = row[px - x] >> 24;
            if (alpha != 0) dst[px] = blendPixel(dst[px], colour, alpha + (alpha >> 7));
        }
    }
    SDL_FreeSurface(glyphs);
}

std::string dialogFontFile() {
    faceFor(1);
    return faces().file;
}
