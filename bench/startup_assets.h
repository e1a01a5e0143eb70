// The show's start-up assets, built once for every benchmark that needs them.
#pragma once
#include "tests/precalculated_show.h"

inline ShowAssets& benchAssets() { return precalculatedAssets(); }
inline ShowState& benchState() { return precalculatedState(); }
inline void ensureStartupAssets() { ensurePrecalculated(); }
