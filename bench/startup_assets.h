// The show's start-up assets, built once for every benchmark that needs them.
#pragma once
#include "timeline/startup.h"

inline void ensureStartupAssets() {
    static const bool built = (runPrecalculation(), true);
    (void)built;
}
