// The show's song, "tarn": ten sections in A minor over 20 patterns of 64
// rows, turning where the pictures turn and accenting the rows they react to.
#pragma once
#include "music/xm_module.h"

XmModule composeSong();
