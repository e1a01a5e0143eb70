// The show's start-up assets, built once for every benchmark that needs them.
#pragma once
#include "timeline/startup.h"

// The random source the clouds were built from; the large cloud's frames read on from it.
inline RandomSource& benchRandom() {
    static RandomSource random;
    return random;
}

inline void ensureStartupAssets() {
    static const bool built = (runPrecalculation(benchRandom()), true);
    (void)built;
}
