// The rotozoomer: a rotated, zoomed and shifted view of a wrapping 256x256
// texture over rows 30-209, walked with constant 16.16 steps; each frame's
// view is a function of the time alone. Also the start-up tables its wobble
// and plasma shading read and the grey lines of the lattice.
#pragma once
#include <cstdint>
#include <vector>

#include "raster/pixel.h"
#include "raster/loop_forms.h"
#include "raster/texture256.h"

// Built once at start-up.
struct RotozoomTables {
    // (sin(i pi / 128) + 1) * 2^20: four sine periods, 0 .. 32 texels in 16.16.
    std::int32_t waveTable[1024];
    // (1 - cos(2 pi i / 1024)) * 127, values 0 .. 254; scene 3's dissolve reads it too.
    std::int32_t cosineRamp[1024];
    // Brightness factor in 256ths of the plasma shading, values 72 .. 247.
    std::int32_t plasmaShade[512];
};

// cosineRamp and plasmaShade.
void buildShadeTables(RotozoomTables& tables);
// waveTable.
void buildWaveTable(RotozoomTables& tables);

// Each texel and its right-hand neighbour (columns wrapping) as the two
// packed-lane doubles of the bilinear mix, for the smooth variants: a sample
// reads its entry and the one below. Row 256 repeats row 0, so that the rows
// wrap without a test. An entry is 16 bytes, half the size it would be with
// the differences to the row below stored beside it, so that a frame's view
// of the texture takes half the cache lines.
struct PackedTexture {
    const Texture256* source = nullptr;
    std::vector<double> lanes;  // 257 rows of 256 pairs, texel (row, column) at 2 (row * 256 + column)
};

// The texture in the packed form the bilinear mix works on, so that the
// smooth variants drawing it skip the packing; the picture is the same. The
// texture must not change while the packed copy is used; nullptr empties it.
void packTexture(PackedTexture& packed, const Texture256* texture);

// The 16.16 texture steps of a frame, per screen column and per screen row.
struct RotozoomSteps {
    std::int32_t duDx, dvDx, duDy, dvDy;
};

// The steps drawRotozoomPlain and drawRotozoomSmooth walk with at this time.
RotozoomSteps plainSteps(float time);

// Nearest texel. dest is pixel (0, 0) of a 320-wide frame; rows 30-209 are written.
void drawRotozoomPlain(Pixel* dest, int pitch, float time, const Texture256* texture);
// Bilinear, in sixteenths of a texel; from the packed copy when it is of this texture.
void drawRotozoomSmooth(Pixel* dest, int pitch, float time, const Texture256* texture,
                        const PackedTexture* packed = nullptr);
// Bilinear with a sine wobble of both coordinates, then a moving plasma shading.
void drawRotozoomWobbled(const RotozoomTables& tables, Pixel* dest, int pitch, float time,
                         const Texture256* texture, const PackedTexture* packed = nullptr);
// The same with its row loop for the packed copy chosen: Loops::lanes plans
// each row's offsets and weights four pixels at a time first, Loops::plain
// samples each pair straight from its coordinates. The same pixels;
// drawRotozoomWobbled runs the form of kLoops.
template <Loops kForm>
void drawRotozoomWobbledWith(const RotozoomTables& tables, Pixel* dest, int pitch, float time,
                             const Texture256* texture, const PackedTexture* packed);

// Replace each pixel of a row (30 .. 210) or of a column (0 .. 319, rows
// 30-209) by its red byte in all three channels; other lines are left alone.
void greyRow(int row, Pixel* dest, int pitch);
void greyColumn(int column, Pixel* dest, int pitch);
