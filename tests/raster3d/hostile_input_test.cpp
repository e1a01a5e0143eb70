// Hostile input for the fillers and the line drawer: random, huge, tiny,
// infinite and NaN positions, degenerate and edge-on triangles, corners on
// every clip edge and corner, outcodes that disagree with their positions.
// A canary border around the frame and the depth buffer proves that every
// write lands where the primitive may write; each run is bounded to a fixed
// number of cases with a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "raster3d/raster_interface.h"
#include "raster_fixture.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();

class HostileValues {
public:
    explicit HostileValues(unsigned seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    // A screen coordinate along x (the window spans 0..320) or y (30..210).
    float coordinate(bool alongX, bool finiteOnly) {
        const float lo = alongX ? clipLeft : clipTop, hi = alongX ? clipRight : clipBottom;
        switch (pick(finiteOnly ? 9 : 10)) {
            case 0:
            case 1: return uniform(lo, hi);
            case 2:
            case 3: return uniform(lo - 600.0f, hi + 600.0f);
            case 4: return nearEdge(alongX);
            case 5: return nearEdge(alongX);
            case 6: {
                const float huge[] = {1e5f, 1e9f, 1e20f, 1e30f, 3e38f, kMax};
                return (pick(2) ? 1.0f : -1.0f) * huge[pick(6)];
            }
            case 7: {
                const float tiny[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-40f, -1e-44f};
                return tiny[pick(6)];
            }
            case 8: return uniform(lo - 2.0f, lo + 2.0f);
            default: {
                const float odd[] = {kInf, -kInf, kNaN};
                return odd[pick(3)];
            }
        }
    }

    // On a window edge (the top cut's 29.85 included) or a hair either side.
    float nearEdge(bool alongX) {
        const float xs[] = {clipLeft, clipRight};
        const float ys[] = {clipTop, clipBottom, 29.85f};
        float v = alongX ? xs[pick(2)] : ys[pick(3)];
        switch (pick(4)) {
            case 0: return v;
            case 1:
                for (int n = pick(4) + 1; n > 0; --n) v = std::nextafter(v, pick(2) ? kInf : -kInf);
                return v;
            case 2: return v + uniform(-1e-3f, 1e-3f);
            default: return v + uniform(-0.6f, 0.6f);
        }
    }

    float depth(bool finiteOnly) {
        switch (pick(24)) {
            case 0: return 2.0f;
            case 1: return std::nextafter(2.0f, 0.0f);
            case 2: return finiteOnly ? 1e30f : kInf;
            case 3: return finiteOnly ? 0.0f : kNaN;
            case 4: return uniform(-5.0f, 2.5f);
            default: return uniform(2.0f, 400.0f);
        }
    }

    float mapCoordinate(bool finiteOnly) {
        switch (pick(6)) {
            case 0: return uniform(-1e6f, 1e6f);
            case 1: return finiteOnly ? kMax : (pick(2) ? kNaN : -kInf);
            default: return uniform(-300.0f, 600.0f);
        }
    }

private:
    std::mt19937 rng_;
};

// Three corners in one of several shapes.
struct HostileTriangle {
    Vertex corners[3];
    RasterFace face;
    Pixel glow, solid;  // the colours the draw modes would pass

    HostileTriangle(HostileValues& h, bool finiteOnly, bool honestOutcodes) {
        for (Vertex& v : corners) {
            v = Vertex{};
            v.screenX = h.coordinate(true, finiteOnly);
            v.screenY = h.coordinate(false, finiteOnly);
        }
        Vertex& a = corners[0];
        Vertex& b = corners[1];
        Vertex& c = corners[2];
        switch (h.pick(8)) {
            case 0:  // collinear: c on the line through a and b
            {
                const float t = h.uniform(-2.0f, 3.0f);
                c.screenX = float(a.screenX + t * (double(b.screenX) - a.screenX));
                c.screenY = float(a.screenY + t * (double(b.screenY) - a.screenY));
                break;
            }
            case 1:  // two corners in one place
                b.screenX = a.screenX;
                b.screenY = a.screenY;
                break;
            case 2:  // smaller than a pixel
                for (Vertex* v : {&b, &c}) {
                    v->screenX = a.screenX + h.uniform(-0.7f, 0.7f);
                    v->screenY = a.screenY + h.uniform(-0.7f, 0.7f);
                }
                break;
            case 3:  // a sliver: c a hair off the line through a and b
            {
                const float t = h.uniform(0.0f, 1.0f);
                c.screenX = std::nextafter(float(a.screenX + t * (double(b.screenX) - a.screenX)), kInf);
                c.screenY = float(a.screenY + t * (double(b.screenY) - a.screenY)) + h.uniform(-0.01f, 0.01f);
                break;
            }
            case 4:  // corners on the window's corners
                for (Vertex* v : {&a, &b}) {
                    v->screenX = h.pick(2) ? clipLeft : clipRight;
                    v->screenY = h.pick(2) ? clipTop : clipBottom;
                }
                break;
            default: break;  // independent corners
        }
        for (Vertex& v : corners) {
            v.depth = h.depth(finiteOnly);
            v.invDepth = h.pick(8) ? 1.0f / std::fmax(v.depth, 1e-30f) : h.mapCoordinate(finiteOnly);
            // Mostly a camera-space position that faces the viewer as the
            // screen winding does, so that the glow has a colour to add.
            v.view = h.pick(4) ? Vec3{v.screenX, v.screenY, 0.0f}
                               : Vec3{h.uniform(-100.0f, 100.0f), h.uniform(-100.0f, 100.0f), v.depth};
            v.viewNormal = {h.uniform(-1.0f, 1.0f), h.uniform(-1.0f, 1.0f), h.uniform(-1.0f, 1.0f)};
            if (!finiteOnly && h.pick(10) == 0) v.viewNormal.x = kNaN;
            v.u = h.mapCoordinate(finiteOnly);
            v.v = h.mapCoordinate(finiteOnly);
            v.outcode = honestOutcodes ? outcodeOf(v.screenX, v.screenY) : std::uint32_t(h.pick(16));
        }
        // Half of them wound to face the viewer, so that most reach the clipper.
        if (h.pick(2) && screenCrossNegative()) std::swap(corners[1], corners[2]);
        // Corners as the textured draw mode builds them: the face's pair and
        // the pair the view normal addresses.
        RasterCorner* out[3] = {&face.a, &face.b, &face.c};
        for (int i = 0; i < 3; ++i) {
            const Vertex& v = corners[i];
            *out[i] = {v.screenX, v.screenY, v.depth, v.invDepth,
                       {v.u, v.v, float(128.0 + 127.0 * double(v.viewNormal.x)),
                        float(128.0 + 127.0 * double(v.viewNormal.y))},
                       v.outcode};
        }
        const float facing = facingRatio(corners[0].view, corners[1].view, corners[2].view);
        glow = glowColour(facing);
        solid = solidColour(facing, 0x563610u);
    }

    bool screenCrossNegative() const {
        const Vertex &a = corners[0], &b = corners[1], &c = corners[2];
        return (double(a.screenX) - b.screenX) * (double(c.screenY) - b.screenY) -
                   (double(c.screenX) - b.screenX) * (double(a.screenY) - b.screenY) <
               0.0;
    }
};

// A frame inside a canary border, drawn with a wider pitch so that a write
// past column 319 lands in the border instead of the next row, and a depth
// buffer of the same layout whose entries outside the band are canaries too.
class GuardedFrame {
public:
    static constexpr int kBorder = 8;
    static constexpr int kPitch = kFrameWidth + 2 * kBorder;
    static constexpr int kRows = kFrameHeight + 2 * kBorder;
    static constexpr Pixel kCanary = 0x00A5A5A5u;
    static constexpr float kDepthCanary = -12345.0f;

    GuardedFrame() : pixels_(kPitch * kRows, kCanary), depth_(kPitch * kRows, kDepthCanary) {
        for (int y = kBandTop; y < kBandBottom; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                at(x, y) = Pixel(x * 2654435761u) & 0x00FFFFFFu;
                depth_[kOrigin + y * kPitch + x] = 0.0f;
            }
    }

    RenderTarget target(float bias) { return {&pixels_[kOrigin], &depth_[kOrigin], kPitch, bias}; }
    Pixel& at(int x, int y) { return pixels_[kOrigin + y * kPitch + x]; }

    // Where the first canary was overwritten, or an empty string.
    std::string damage() {
        for (int r = 0; r < kRows; ++r) {
            const int y = r - kBorder;
            const bool band = y >= kBandTop && y < kBandBottom;
            for (int c = 0; c < kPitch; ++c) {
                if (band && c == kBorder) c += kFrameWidth;
                const std::string where = "column " + std::to_string(c - kBorder) + ", row " + std::to_string(y);
                if (pixels_[r * kPitch + c] != kCanary) return "pixel at " + where;
                if (!(depth_[r * kPitch + c] == kDepthCanary)) return "depth at " + where;
            }
        }
        return {};
    }

    std::uint64_t bandChecksum() {
        std::uint64_t sum = 0;
        for (int y = kBandTop; y < kBandBottom; ++y)
            for (int x = 0; x < kFrameWidth; ++x) sum = sum * 31 + at(x, y);
        return sum;
    }

private:
    static constexpr int kOrigin = kBorder * kPitch + kBorder;
    std::vector<Pixel> pixels_;
    std::vector<float> depth_;
};

std::string describe(const HostileTriangle& t) {
    std::string s;
    for (const Vertex& v : t.corners)
        s += "(" + std::to_string(v.screenX) + ", " + std::to_string(v.screenY) + ", depth " +
             std::to_string(v.depth) + ", outcode " + std::to_string(v.outcode) + ") ";
    return s;
}

std::unique_ptr<Texture256> noiseMap(unsigned seed) {
    auto map = std::make_unique<Texture256>();
    std::mt19937 rng(seed);
    for (Pixel& p : map->texels) p = rng() & 0x00FFFFFFu;
    return map;
}

TEST(HostileInput, FillersWriteOnlyInsideTheBand) {
    const auto texture = noiseMap(1), env = noiseMap(2);
    struct Regime {
        const char* name;
        bool finiteOnly, honestOutcodes;
        int cases;
        int minimumDrawn;  // about half of what the seed gives: a run that draws nothing fails
    };
    const Regime regimes[] = {
        {"finite", true, true, 3000, 150},
        {"with infinities and NaN", false, true, 3000, 90},
        {"outcodes that disagree", false, false, 1500, 12},
    };
    for (const Regime& regime : regimes) {
        HostileValues h(0x7a4e + regime.cases + regime.finiteOnly * 2 + regime.honestOutcodes);
        GuardedFrame frame;
        int drew = 0;
        std::uint64_t before = frame.bandChecksum();
        for (int i = 0; i < regime.cases; ++i) {
            HostileTriangle t(h, regime.finiteOnly, regime.honestOutcodes);
            // Every face a frame of its own, as if the buffer were cleared.
            const RenderTarget target = frame.target(float(i));
            switch (i % 4) {
                case 0: fillGlow(t.face, target, t.glow); break;
                case 1: fillSolid(t.face, target, t.solid); break;
                case 2: fillLightMapped(t.face, target, *env); break;
                default: fillTexturedEnv(t.face, target, *texture, *env); break;
            }
            const std::string damage = frame.damage();
            ASSERT_TRUE(damage.empty()) << regime.name << " case " << i << " filler " << i % 4 << ": " << damage
                                        << " from " << describe(t);
            const std::uint64_t after = frame.bandChecksum();
            drew += after != before;
            before = after;
        }
        // Not a vacuous run: a fair share of the faces really drew something.
        EXPECT_GE(drew, regime.minimumDrawn) << regime.name;
    }
}

TEST(HostileInput, LineDrawerWritesOnlyOnTheSurface) {
    // The line drawer's surface is the 320 x 240 frame at pitch 320, with
    // guard zones before and after it. Rows 29 and 211 are reachable (a pair
    // straddles a clipped end); the rows beyond them hold canaries too.
    constexpr int kGuard = 4 * kFrameWidth;
    constexpr Pixel kCanary = 0x00A5A5A5u;
    constexpr int kFirstRow = kBandTop - 1, kLastRow = kBandBottom + 1;
    std::vector<Pixel> buffer(kFramePixels + 2 * kGuard, kCanary);
    Pixel* const surface = buffer.data() + kGuard;
    for (int y = kFirstRow; y <= kLastRow; ++y)
        for (int x = 0; x < kFrameWidth; ++x) surface[y * kFrameWidth + x] = 0;
    std::vector<Pixel> ramp(64);
    for (int i = 0; i < 64; ++i) ramp[i] = Pixel(0x010101u * (i + 1));

    HostileValues h(0x11e5);
    int drawn = 0;
    std::uint64_t before = 0;
    for (int i = 0; i < 40000; ++i) {
        const bool finiteOnly = i % 3 != 0;
        float x0 = h.coordinate(true, finiteOnly), y0 = h.coordinate(false, finiteOnly);
        float x1 = h.coordinate(true, finiteOnly), y1 = h.coordinate(false, finiteOnly);
        if (h.pick(4) == 0) {  // short, steep, shallow or diagonal from a random start
            const float len = h.pick(2) ? h.uniform(0.0f, 2.0f) : h.uniform(0.0f, 400.0f);
            const float angle = h.pick(3) ? h.uniform(0.0f, 6.2831853f) : float(h.pick(8)) * 0.7853982f;
            x1 = float(x0 + len * std::cos(double(angle)));
            y1 = float(y0 + len * std::sin(double(angle)));
        }
        drawAntialiasedLine({surface, nullptr, kFrameWidth, 0.0f}, x0, y0, x1, y1, ramp.data());

        const auto untouched = [&](int from, int to) {
            for (int k = from; k < to; ++k)
                if (buffer[k] != kCanary) return k - kGuard;
            return -1 - kGuard;
        };
        const int above = untouched(0, kGuard + kFirstRow * kFrameWidth);
        const int below = untouched(kGuard + (kLastRow + 1) * kFrameWidth, int(buffer.size()));
        ASSERT_TRUE(above < -kGuard && below < -kGuard)
            << "line " << i << " (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") wrote at offset "
            << std::max(above, below);
        if (i % 64 == 63) {
            std::uint64_t sum = 0;
            for (int k = kFirstRow * kFrameWidth; k < (kLastRow + 1) * kFrameWidth; ++k) sum = sum * 31 + surface[k];
            drawn += sum != before;
            before = sum;
        }
    }
    EXPECT_GT(drawn, 40000 / 64 / 2);
}

}  // namespace
