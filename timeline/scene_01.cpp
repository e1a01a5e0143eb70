// Scene 1: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene1(const SceneInput&) { return surfaceA; }
