// Scene 8: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene8(const SceneInput&) { return surfaceA; }
