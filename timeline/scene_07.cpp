// Scene 7: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene7(const SceneInput&) { return surfaceA; }
