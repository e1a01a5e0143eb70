// Scene 4: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene4(const SceneInput&) { return surfaceA; }
