// Scene 2: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene2(const SceneInput&) { return surfaceA; }
