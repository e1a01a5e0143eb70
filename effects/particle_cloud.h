// Particle clouds: points on a sphere of radius 170 that breathe radially,
// each at its own speed, amplitude and phase, turned and moved by one
// transform, projected and stamped as flares and soft grey dots.
#pragma once
#include <cstdint>
#include <vector>

#include "effects/random_source.h"
#include "mesh/mesh_records.h"
#include "raster/pixel.h"
#include "raster/sprite_set.h"
#include "render3d/transform.h"


struct Particle {
    Vec3 pos;        // rest position on the sphere
    Vec3 view;       // camera space
    float screenX, screenY;
    float speed;     // pulse time multiplier, 0 .. 10
    float amplitude; // pulse scale, 0.14 .. 1.14
    float phase;     // pulse phase, 0 .. 32.767
};

struct ParticleCloud {
    Transform transform;
    std::vector<Particle> particles;
    std::int32_t count = 0;

    ~ParticleCloud() { release(); }
    // n particles, six values of the random source each.
    void build(int n, RandomSource& random);
    void animate(float time);
    // Amber and deep-blue flares and grey dots for every particle with view depth above 1.
    void draw(Pixel* dest, int pitch, const SpriteSet& sprites);
    void release();
};

// A soft grey dot at a 16.16 position, bilinear over four pixels.
void plotDot(Pixel* dest, std::int32_t x16, std::int32_t y16);
// Adds grey to one pixel of a pitch-320 frame, columns 0-318 and rows 31-209 only.
void plotGrey(Pixel* dest, std::int32_t x16, std::int32_t y16, std::int32_t grey);

// The fading, flickering blue background (one random value per row) and the
// large cloud (2200 particles, scene 5).
void drawLargeCloudFrame(ParticleCloud& cloud, const SpriteSet& sprites, Pixel* dest, int pitch,
                         float time, RandomSource& random);
// The small cloud (400 particles, scene 9) over whatever dest holds.
void drawSmallCloudFrame(ParticleCloud& cloud, const SpriteSet& sprites, Pixel* dest, int pitch,
                         float time);
