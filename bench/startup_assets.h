// The show's start-up assets, built once for every benchmark that needs them.
#pragma once
#include "timeline/show_state.h"
#include "timeline/startup.h"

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
    static const bool built = (runPrecalculation(benchAssets(), benchState()), true);
    (void)built;
}
