// Everything the precalculation builds for the show, in one place: built once
// by the Show in the fixed start-up order and only read afterwards.
#pragma once
#include "effects/light_shafts.h"

struct ShowAssets {
    ShaftTables shafts;
};
