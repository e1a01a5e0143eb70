// The tunnel tables: angle and two depths of every pixel around a centre that
// wanders inside a 520 x 280 window, and two effects drawn from them, a radial
// ray burst and a two-layer textured tunnel.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "raster/pixel.h"
#include "raster/texture256.h"

class Tunnel {
public:
    static constexpr int kColumns = 520;
    static constexpr int kRows = 280;
    static constexpr int kCentreColumn = 260;
    static constexpr int kCentreRow = 140;

    std::vector<std::int32_t> angleTable;      // 16.16, 256 units per turn, -64 .. 192
    std::vector<std::int32_t> depthTableFar;   // 16.16 texels, far distance constant
    std::vector<std::int32_t> depthTableNear;  // 16.16 texels, near distance constant
    // What drawTunnel reads of the three tables, one word per entry: the
    // texture row (angle) in bits 0-7, the two depth columns before the scroll
    // in bits 8-15 (far) and 16-23 (near), the glow weight in bits 24-31.
    std::vector<std::uint32_t> tunnelLookup;
    std::unique_ptr<Texture256> dimTexture1;   // first texture, every channel halved
    std::unique_ptr<Texture256> dimTexture2;   // second texture, every channel halved

    ~Tunnel() { release(); }
    void init(float farDistance, float nearDistance, const Texture256* texture1,
              const Texture256* texture2);
    void release();
    // dest is the first pixel of row 30; 180 rows of 320 pixels are written.
    void drawRays(Pixel* dest, int pitch, float time, const Texture256* texture) const;
    // The depth scroll is 15 texels per unit of time.
    void drawTunnel(Pixel* dest, int pitch, float time) const;
};
