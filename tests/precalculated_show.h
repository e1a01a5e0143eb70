// The show's assets and the state right after the precalculation, built once
// per test or benchmark program for the cases that draw single layers and
// scenes without a whole Show.
#pragma once
#include "timeline/show_assets.h"
#include "timeline/show_state.h"
#include "timeline/startup.h"

inline ShowAssets& precalculatedAssets() {
    static ShowAssets assets;
    return assets;
}

// The clouds and the light rays the precalculation built, and what the
// layers drawn from it change.
inline ShowState& precalculatedState() {
    static ShowState state;
    return state;
}

inline void ensurePrecalculated() {
    static const bool built = (runPrecalculation(precalculatedAssets(), precalculatedState()), true);
    (void)built;
}
