// Scene 10: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene10(const SceneInput&) { return surfaceA; }
