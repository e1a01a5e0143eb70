// Scene 3: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene3(const SceneInput&) { return surfaceA; }
