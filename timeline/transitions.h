// Whole-frame touches on top of the effects: the flash after an event, the
// horizontal blur that eases a cut, the fade from black, the scrolling code
// listing and the dashed bands. All work on rows 30 to 209 of a 320-wide image.
#pragma once
#include <cstdint>

#include "raster/pixel.h"
#include "timeline/scene_state.h"

struct Flash {
    std::int32_t peak = 0;        // intensity when a flash starts
    std::int32_t decay = 0;       // intensity lost per unit of scene time
    float start = 0.0f;           // scene time at which the current flash started
    std::int32_t event = 0;       // event index of the latest call
    std::int32_t previousEvent = 0;
};

// The 35 lines of assembly the code overlay scrolls through, each ending with a line feed.
extern const char* const codeListingLines[35];

// Restarts the flash on a new event index and adds the current grey.
void applyFlash(Flash& flash, Pixel* pixels, float t, std::int32_t event);
// Box blur n pixels wide of rows 30-209, source into destination.
void blurRows(int n, Pixel* dst, int dstPitch, const Pixel* src, int srcPitch);
// Scales rows 30-209 towards black; 255 and above leave them alone.
void fadeRows(Pixel* pixels, int level);
// Twelve lines of the code listing at x = 170, scrolling up with t.
void drawCodeListing(Pixel* pixels, float t);
// Two five-row bands darkened in dashes.
void drawDashedBands(Pixel* pixels);

// One step of the blur transition that follows a change of the event: blurs A
// into B while it runs. Returns true when B is the frame's result. k is the
// starting width, s the narrowing per unit of t.
bool blurTransitionStep(SceneState& scene, std::int32_t event, float t, int k, int s, Pixel* a,
                        Pixel* b);
