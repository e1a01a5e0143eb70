// Particle clouds: a cloud is built once from random
// directions and pulse parameters; each frame every particle breathes, is
// carried through the cloud's transform, projected and stamped.
#include "effects/particle_cloud.h"

#include <algorithm>
#include <cmath>

#include "raster/fixed_point.h"
#include "raster/frame_layout.h"
#include "raster/pixel_ops.h"
#include "raster/show_math.h"
#include "raster/sprite_set.h"
#include "render3d/projection.h"

namespace {

// Each frame runs in two passes over stored rest positions: animate writes view and screen
// coordinates into every particle, and draw only reads them back. The frame routines therefore set
// the transform first, then call animate, then draw. Both passes make the same depth test and must
// keep doing so, because a particle that fails it has no usable screen position. Building a cloud
// and painting the large cloud's background both advance the random source, so one call more or
// less changes whatever is drawn from it later.
constexpr double kSphereRadius = 170.0;

// One particle breathed by its pulse sine, carried through m and projected.
inline void placeParticle(Particle& p, double pulseSine, const Mat4& m) {
    // A sine of -1 to 1 gives a factor of 1.5 to 3.5, never negative, so a particle cannot swing
    // through the centre. With amplitudes of 0.14 to 1.14 the radius runs from about 36 (170 *
    // 0.21) to 678 (170 * 3.99).
    const float k = static_cast<float>((pulseSine + 2.5) * p.amplitude);
    const float x = p.pos.x * k, y = p.pos.y * k, z = p.pos.z * k;
    // Row-vector convention: the translation sits in row 3 of the matrix.
    p.view.x = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    p.view.y = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    p.view.z = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
    // Only particles in front of the camera are drawn; the others keep no
    // screen position, which also spares a division by a zero depth.
    if (p.view.z > 1.0f) {
        p.screenX = static_cast<float>(kFocalLength * p.view.x / p.view.z + kScreenCentreX);
        p.screenY = static_cast<float>(kFocalLength * p.view.y / p.view.z + kScreenCentreY);
    } else {
        p.screenX = p.screenY = 0.0f;
    }
}

}  // namespace

void ParticleCloud::build(int n, RandomSource& random) {
    // A negative n would turn into a huge size in the cast below.
    if (n < 0) n = 0;
    particles.assign(static_cast<std::size_t>(n), Particle{});
    count = n;
    for (Particle& p : particles) {
        // Separate statements fix the order of the draws, on which the layout depends.
        const std::int32_t a = random.next() - 16383;
        const std::int32_t b = random.next() - 16383;
        const std::int32_t c = random.next() - 16383;
        const double squares = static_cast<double>(a) * a + static_cast<double>(b) * b +
                               static_cast<double>(c) * c;
        // The one direction without a length stays at the centre.
        const double g = squares > 0.0 ? 1.0 / std::sqrt(squares) : 0.0;
        p.pos = Vec3{static_cast<float>(kSphereRadius * a * g),
                     static_cast<float>(kSphereRadius * b * g),
                     static_cast<float>(kSphereRadius * c * g)};
        p.speed = static_cast<float>(random.next() * 10.0 / 32767.0);
        p.amplitude = static_cast<float>(0.14 + random.next() / 32767.0);
        p.phase = static_cast<float>(random.next() * 0.001);
    }
}

void ParticleCloud::animate(float time) {
    // The pulse sines a block of particles at a time, side by side.
    constexpr std::size_t kBlock = 64;
    double pulse[kBlock];
    for (std::size_t first = 0; first < particles.size(); first += kBlock) {
        const std::size_t count = std::min(kBlock, particles.size() - first);
        Particle* block = particles.data() + first;
        // The block array holds the angles first and is then overwritten by their sines. The last
        // block may be shorter: 2200 particles end with one of 24.
        for (std::size_t i = 0; i < count; ++i) pulse[i] = static_cast<double>(time) * block[i].speed + block[i].phase;
        showSinMany(pulse, pulse, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) placeParticle(block[i], pulse[i], transform.current);
    }
}

void ParticleCloud::draw(Pixel* dest, int pitch, const SpriteSet& sprites) {
    if (!dest) return;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        if (!(p.view.z > 1.0f)) continue;
        // The index picks the look, so a particle keeps it from frame to frame: half are amber, a
        // quarter deep blue, a quarter dots.
        switch (i & 3u) {
        case 1:
            drawFlare(sprites.flareDeepBlue, p.screenX, p.screenY, dest, pitch);
            break;
        case 3:
            plotDot(dest, toFixed(p.screenX), toFixed(p.screenY));
            break;
        default:
            drawFlare(sprites.flareAmber, p.screenX, p.screenY, dest, pitch);
            break;
        }
    }
}

void ParticleCloud::release() {
    particles.clear();
    // Clearing alone would keep the capacity.
    particles.shrink_to_fit();
    count = 0;
}

void plotDot(Pixel* dest, std::int32_t x16, std::int32_t y16) {
    // The mask also gives a fraction of 0 to 65535 for negative positions, so subtracting it
    // rounds down to the pixel on the left or above.
    const std::int32_t fx = x16 & 0xFFFF, fy = y16 & 0xFFFF;
    const std::uint32_t x0 = static_cast<std::uint32_t>(x16 - fx);
    const std::uint32_t y0 = static_cast<std::uint32_t>(y16 - fy);
    // Unsigned, so that stepping past the largest position wraps instead of overflowing.
    const std::uint32_t x1 = x0 + 65536u, y1 = y0 + 65536u;
    // The 255 goes in before the shifts to keep precision. With fixMul as a 16.16 product, a dot
    // exactly on a pixel adds 127 there and 0 to the other three; one midway between four adds 31
    // to each.
    const std::int32_t wy0 = (65535 - fy) * 255, wy1 = fy * 255;
    const std::int32_t wx0 = 65535 - fx, wx1 = fx;
    plotGrey(dest, static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0), fixMul(wx0, wy0) >> 17);
    plotGrey(dest, static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y0), fixMul(wx1, wy0) >> 17);
    plotGrey(dest, static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y1), fixMul(wx0, wy1) >> 17);
    plotGrey(dest, static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1), fixMul(wx1, wy1) >> 17);
}

void plotGrey(Pixel* dest, std::int32_t x16, std::int32_t y16, std::int32_t grey) {
    // The shift rounds down, so a position just left of column 0 becomes -1 and is rejected, where
    // a division would give 0.
    const std::int32_t x = x16 >> 16, y = y16 >> 16;
    if (!dest || x < 0 || x > 318 || y < 31 || y > 209) return;
    Pixel& p = dest[y * kFrameWidth + x];  // always a whole frame, whatever the caller's pitch
    // Copies grey into three channels, which needs a value of at most 255 to avoid carries between
    // them.
    p = addSaturate(static_cast<Pixel>(grey) * 0x010101u, p);
}

void drawLargeCloudFrame(ParticleCloud& largeCloud, const SpriteSet& sprites, Pixel* dest,
                         int pitch, float time, RandomSource& random) {
    if (!dest) return;
    // The last picture halves every frame; each row gets its own blue flicker.
    for (int y = kShownTop; y < kShownBottom; ++y) {
        // Gives 9 to 27. A halved channel is at most 127, so the sum stays within the blue byte.
        const Pixel q = static_cast<Pixel>(truncToInt(9.0 + 18.0 * random.next() / 32767.0));
        Pixel* row = dest + y * pitch;
        for (int x = 0; x < kFrameWidth; ++x) row[x] = halvePixel(row[x]) + q;
    }
    const float turn = 0.5f * time;
    // Starting afresh makes the angle depend on time alone, not on earlier frames.
    largeCloud.transform.reset();
    largeCloud.transform.rotate(turn, turn, turn);
    largeCloud.transform.translate(140.0f, 0.0f, 900.0f);
    largeCloud.animate(time);
    largeCloud.draw(dest, pitch, sprites);
}

void drawSmallCloudFrame(ParticleCloud& smallCloud, const SpriteSet& sprites, Pixel* dest,
                         int pitch, float time) {
    if (!dest) return;
    const float turn = static_cast<float>(0.2 * static_cast<double>(time));
    smallCloud.transform.reset();
    smallCloud.transform.rotate(turn, turn, turn);
    smallCloud.transform.translate(0.0f, 0.0f, 900.0f);
    smallCloud.animate(time);
    smallCloud.draw(dest, pitch, sprites);
}
