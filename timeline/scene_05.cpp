// Scene 5: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene5(const SceneInput&) { return surfaceA; }
