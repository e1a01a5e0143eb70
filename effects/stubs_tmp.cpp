// Temporary empty bodies so that the effect headers link while the effects are written.
#include "effects/light_rays.h"
#include "effects/light_shafts.h"
#include "effects/particle_cloud.h"
#include "effects/rotozoomer.h"
#include "effects/tunnel.h"

// Gives the effects' tables, buffers and objects their storage, and their functions bodies that do
// nothing. No draw call writes to its destination, so a frame keeps whatever the caller put there.
// The build and init functions compute nothing either, so the tables stay at the zeros static
// storage starts with, and the calls may come in any order.
std::int32_t waveTable[1024];
std::int32_t cosineRamp[1024];
std::int32_t plasmaShade[512];
void buildShadeTables() {}
void Rotozoomer::init() {}
void Rotozoomer::transformCorner(Corner&, float, float, float, float, float) {}
void Rotozoomer::drawPlain(Pixel*, int, float, const Texture256*) {}
void Rotozoomer::drawSmooth(Pixel*, int, float, const Texture256*) {}
void WobbleRotozoomer::drawWobbled(Pixel*, int, float, const Texture256*) {}
Rotozoomer rotozoomA;
WobbleRotozoomer rotozoomB;
void greyRow(int, Pixel*, int) {}
void greyColumn(int, Pixel*, int) {}

Pixel warmRamp[256], coolRamp[256], shaftRamp[256];
std::int32_t reciprocalTable[1023];
void buildShaftTables() {}
void setShaftTint(int) {}
void drawLightShafts(int, int, Pixel*, int, const Pixel*, int, int, int) {}

// Nothing below assigns these two, so they stay null until other code sets them.
LightRays* lightRays = nullptr;
Pixel* occluderBuffer = nullptr;
void LightRays::init() {}
void LightRays::release() {}
void LightRays::drawLightRays(Pixel*, int, float, const Pixel*, int) {}

std::uint32_t randomState = 1;
// Returns 0 without advancing randomState, so a loop that waits for a different value would not
// end.
std::int32_t nextRandom() { return 0; }
void ParticleCloud::build(int) {}
void ParticleCloud::animate(float) {}
void ParticleCloud::draw(Pixel*, int) {}
void ParticleCloud::release() {}
ParticleCloud largeCloud, smallCloud;
void plotDot(Pixel*, std::int32_t, std::int32_t) {}
void plotGrey(Pixel*, std::int32_t, std::int32_t, std::int32_t) {}
void drawLargeCloudFrame(Pixel*, int, float) {}
void drawSmallCloudFrame(Pixel*, int, float) {}

Tunnel tunnel;
void Tunnel::init(float, float, const Texture256*, const Texture256*) {}
// Tunnel's destructor calls this; the vectors and textures are still freed by their own
// destructors.
void Tunnel::release() {}
void Tunnel::drawRays(Pixel*, int, float, const Texture256*) {}
void Tunnel::drawTunnel(Pixel*, int, float) {}
