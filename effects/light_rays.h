// Light rays from the centre of the frame, blocked by whatever an occluder
// mask holds: the light lives in 4096 angular buckets, which the mask's pixels
// darken, are smoothed, modulated by rotating noise, coloured and added onto
// a glowing backdrop.
#pragma once
#include <cstdint>
#include <vector>

#include "raster/loop_forms.h"
#include "raster/pixel.h"

class LightRays {
public:
    static constexpr int kBuckets = 4096;  // per full turn

    std::vector<std::uint16_t> rayAngle;  // 320 x 240: bucket of each pixel, 0 .. 4095
    std::vector<Pixel> rayColour;        // per screen bucket, every frame
    std::vector<float> rayLight;         // unblocked light per rotating bucket
    std::vector<float> raySmooth;        // rayLight smoothed over 21 buckets
    std::vector<double> rayLightWide;    // work space: rayLight widened, 10 buckets wrapped on each side
    std::vector<Pixel> backdrop;         // 320 x 240 light blob with a ring

    // The colour of each light level 0 .. kFullLevel, the last one full white
    // as every level above it.
    static constexpr std::int32_t kFullLevel = 510;
    std::vector<Pixel> levelColour;

    // trunc(270 n^5) of each bucket's noise n for the step cachedStep: the
    // noise only moves five times per unit of time, so it is kept between frames.
    std::vector<std::int32_t> rayPeak;
    std::vector<double> rayNoise;  // work space of rayPeak: each bucket's noise
    std::int32_t cachedStep = 0;
    bool peakValid = false;

    // Sizes the fields, paints the backdrop and fills rayAngle.
    void init();
    // Writes rows 30-209 of dest; any non-zero mask word in the central 80 x 80
    // square blocks light.
    void drawLightRays(Pixel* dest, int destPitch, float time, const Pixel* mask, int maskPitch);
    // The same with the last loop chosen: Loops::plain adds two pixels in one
    // 64-bit word, Loops::lanes four in the lanes of a vector. The same
    // pixels; drawLightRays runs the form of kLoops.
    template <Loops kForm>
    void drawLightRaysWith(Pixel* dest, int destPitch, float time, const Pixel* mask, int maskPitch);
};
