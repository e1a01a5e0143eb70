// Scene 6: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene6(const SceneInput&) { return surfaceA; }
