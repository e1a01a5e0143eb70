// The show's start-up assets, built once for every benchmark that needs them.
#pragma once
#include "timeline/show_state.h"
#include "timeline/startup.h"

// The random source the clouds were built from; the large cloud's frames read on from it.
inline RandomSource& benchRandom() {
    static RandomSource random;
    return random;
}

inline ShowAssets& benchAssets() {
    static ShowAssets assets;
    return assets;
}

// What the effects change while they draw.
inline ShowState& benchState() {
    static ShowState state;
    return state;
}

inline void ensureStartupAssets() {
    static const bool built = (runPrecalculation(benchAssets(), benchRandom()), true);
    (void)built;
}
