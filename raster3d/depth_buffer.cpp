// The one depth buffer of the show; the object pipeline allocates and steps it.
#include "mesh/mesh_records.h"

DepthBuffer depthBuffer;
