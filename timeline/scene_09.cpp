// Scene 9: not composed yet; draws nothing.
#include "timeline/scenes.h"

FrameSurface* composeScene9(const SceneInput&) { return surfaceA; }
