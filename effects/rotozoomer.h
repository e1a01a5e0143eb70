// The rotozoomer: a rotated, zoomed and shifted view of a wrapping 256x256
// texture over rows 30-209, walked with constant 16.16 steps. Also the
// start-up tables its wobble and plasma shading read (the cosine ramp is
// shared with the rippling grid scene) and the grey lines of the lattice.
#pragma once
#include <cstdint>
#include <vector>

#include "raster/pixel.h"
#include "raster/texture256.h"

// (sin(i pi / 128) + 1) * 2^20: four sine periods, 0 .. 32 texels in 16.16.
extern std::int32_t waveTable[1024];
// (1 - cos(2 pi i / 1024)) * 127, values 0 .. 254.
extern std::int32_t cosineRamp[1024];
// Brightness factor in 256ths of the plasma shading, values 72 .. 247.
extern std::int32_t plasmaShade[512];

// Fills cosineRamp and plasmaShade.
void buildShadeTables();

// One corner of the 106 x 80 texture rectangle: rest and rotated position.
struct Corner {
    float restX, restY;
    float x, y;
};

// A texture's texels as the packed-lane doubles of the bilinear mix, each with
// its difference to the texel below (rows wrapping), for the smooth variants.
struct PackedTexels {
    double lanes;
    double down;
};
struct PackedTexture {
    const Texture256* source = nullptr;
    std::vector<PackedTexels> texels;  // 65536, texel (row, column) at row * 256 + column
};

class Rotozoomer {
public:
    float angle = 0.0f;                     // radians
    float offsetX = 0.0f, offsetY = 0.0f;   // texels, added before scaling
    float scaleX = 0.0f, scaleY = 0.0f;     // texels per unit of the rest rectangle
    std::int32_t duDx = 0, dvDx = 0;        // 16.16 texture step per screen column
    std::int32_t duDy = 0, dvDy = 0;        // 16.16 texture step per screen row
    Corner corners[4] = {};
    PackedTexture packed;  // see packTexture

    // Fills waveTable and sets the rest corners. The two kinds share this
    // operation; the wobbling kind adds drawWobbled. Neither is ever deleted
    // through a base pointer: both instances are static.
    virtual void init();

    void transformCorner(Corner& corner, float angle, float offsetX, float offsetY, float scaleX,
                         float scaleY);
    // Nearest texel. dest is pixel (0, 0) of a 320-wide frame; rows 30-209 are written.
    void drawPlain(Pixel* dest, int pitch, float time, const Texture256* texture);
    // Bilinear, in sixteenths of a texel.
    void drawSmooth(Pixel* dest, int pitch, float time, const Texture256* texture);
    // Keeps the texture in the packed form the bilinear mix works on, so that
    // the smooth variants drawing it skip the packing; the picture is the
    // same. The texture must not change while it stays packed; nullptr
    // drops the packed copy.
    void packTexture(const Texture256* texture);
};

class WobbleRotozoomer : public Rotozoomer {
public:
    // Bilinear with a sine wobble of both coordinates, then a moving plasma shading.
    virtual void drawWobbled(Pixel* dest, int pitch, float time, const Texture256* texture);
};

extern Rotozoomer rotozoomA;        // scenes 7 and 8
extern WobbleRotozoomer rotozoomB;  // scene 6

// Replace each pixel of a row (30 .. 210) or of a column (0 .. 319, rows
// 30-209) by its red byte in all three channels; other lines are left alone.
void greyRow(int row, Pixel* dest, int pitch);
void greyColumn(int column, Pixel* dest, int pitch);
