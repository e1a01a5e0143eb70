// The triangle fillers and the line drawer on a frame's worth of work: a
// 40 x 25 sheet of 2000 small front faces across the band, handed over as the
// draw modes build them, and its 2000 edges; then the 3D layers of scenes 1,
// 8 and 9 over the show's own objects, and scene 1's wire alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "mesh/mesh_records.h"
#include "raster/frame_layout.h"
#include "raster3d/polygon_clip.h"
#include "raster3d/line_ramp.h"
#include "raster3d/raster_interface.h"
#include "bench/startup_assets.h"
#include "render3d/scene_renders.h"

namespace {

// A slightly warped grid of vertices straddling the window edges, so that the
// clipper has work on the rim; two faces per cell.
struct Sheet {
    static constexpr int kColumns = 41, kRows = 26;
    std::vector<Vertex> vertices = std::vector<Vertex>(kColumns * kRows);
    std::vector<Face> faces;
    // The faces as the draw modes hand them over: no map coordinates, the
    // normal's pair (light map), the face's pair and the normal's (textured).
    std::vector<RasterFace> flat, lit, textured;
    std::vector<Pixel> frame = std::vector<Pixel>(kFramePixels, 0u);
    std::vector<float> depth = std::vector<float>(kFramePixels, 0.0f);
    std::unique_ptr<Texture256> texture = std::make_unique<Texture256>();
    std::vector<Pixel> ramp = std::vector<Pixel>(64, 0x0A0A0Au);

    Sheet() {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                Vertex& v = vertices[r * kColumns + c];
                v.screenX = -6.0f + c * 8.3f + (r % 3) * 0.37f;
                v.screenY = 26.0f + r * 7.4f + (c % 5) * 0.21f;
                v.view = {v.screenX, v.screenY, 0.0f};
                v.depth = 20.0f + 0.1f * c;
                v.invDepth = 1.0f / v.depth;
                v.viewNormal = {(c - 20) / 25.0f, (r - 12) / 15.0f, -0.5f};
                v.u = c * 6.0f;
                v.v = r * 9.0f;
                v.outcode = outcodeOf(v.screenX, v.screenY);
            }
        for (int r = 0; r + 1 < kRows; ++r)
            for (int c = 0; c + 1 < kColumns; ++c) {
                Vertex* p = &vertices[r * kColumns + c];
                faces.push_back({p, p + kColumns, p + kColumns + 1, {}, {}, {}});
                faces.push_back({p, p + kColumns + 1, p + 1, {}, {}, {}});
            }
        for (Pixel& t : texture->texels) t = 0x204060u;
        const auto normalCoord = [](float n) { return float(128.0 + 127.0 * double(n)); };
        const auto corner = [&](const Vertex& v, int mapping) {
            RasterCorner c{v.screenX, v.screenY, v.depth, v.invDepth, {0.0f, 0.0f, 0.0f, 0.0f}, v.outcode};
            const float s = normalCoord(v.viewNormal.x), t = normalCoord(v.viewNormal.y);
            if (mapping == 1) c.coords[0] = s, c.coords[1] = t;
            if (mapping == 2) c.coords[0] = v.u, c.coords[1] = v.v, c.coords[2] = s, c.coords[3] = t;
            return c;
        };
        for (const Face& f : faces) {
            flat.push_back({corner(*f.a, 0), corner(*f.b, 0), corner(*f.c, 0)});
            lit.push_back({corner(*f.a, 1), corner(*f.b, 1), corner(*f.c, 1)});
            textured.push_back({corner(*f.a, 2), corner(*f.b, 2), corner(*f.c, 2)});
        }
    }
};

Sheet& sheet() {
    static Sheet s;
    return s;
}

template <class Draw>
void runFaces(benchmark::State& state, const std::vector<RasterFace>& faces, Draw draw) {
    Sheet& s = sheet();
    RenderTarget target{s.frame.data(), s.depth.data(), kFrameWidth, 0.0f};
    for (auto _ : state) {
        target.depthBias += 1.0f;
        for (const RasterFace& f : faces) draw(f, target);
        benchmark::DoNotOptimize(s.frame.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(faces.size()));
}

void fillGlowSheet(benchmark::State& state) {
    runFaces(state, sheet().flat, [](const RasterFace& f, const RenderTarget& t) { fillGlow(f, t, 0x0A0A0Au); });
}
void fillSolidSheet(benchmark::State& state) {
    runFaces(state, sheet().flat, [](const RasterFace& f, const RenderTarget& t) { fillSolid(f, t, 0x563610u); });
}
void fillLightMappedSheet(benchmark::State& state) {
    runFaces(state, sheet().lit,
             [](const RasterFace& f, const RenderTarget& t) { fillLightMapped(f, t, *sheet().texture); });
}
void fillTexturedEnvSheet(benchmark::State& state) {
    runFaces(state, sheet().textured, [](const RasterFace& f, const RenderTarget& t) {
        fillTexturedEnv(f, t, *sheet().texture, *sheet().texture);
    });
}

template <class Line>
void wireSheet(benchmark::State& state, Line line) {
    Sheet& s = sheet();
    const RenderTarget target{s.frame.data(), nullptr, kFrameWidth, 0.0f};
    for (auto _ : state) {
        for (const Face& f : s.faces) {
            line(target, f.b->screenX, f.b->screenY, f.c->screenX, f.c->screenY);
            line(target, f.c->screenX, f.c->screenY, f.a->screenX, f.a->screenY);
        }
        benchmark::DoNotOptimize(s.frame.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(s.faces.size()) * 2);
}
void drawWireSheet(benchmark::State& state) {
    const LineRamp ramp = lineRampOf(sheet().ramp.data());
    wireSheet(state, [&](const RenderTarget& t, float x0, float y0, float x1, float y1) {
        drawAntialiasedLine(t, x0, y0, x1, y1, ramp);
    });
}
// The 3D layers of scenes 1, 8 and 9 as the show draws them: 64 frames of
// each render over the show's own objects and maps, from a black frame.
template <class Render>
void sceneRender(benchmark::State& state, float t0, Render render) {
    ensureStartupAssets();
    std::vector<Pixel> frame(kFramePixels, 0u);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            std::fill(frame.begin() + kBandOffset, frame.begin() + kBandOffset + kBandPixels, 0u);
            render(frame.data(), t0 + 0.04625f * float(i));  // 2.775 / 60 per frame
        }
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
void glowSphereFrames(benchmark::State& state) {
    sceneRender(state, 2.5f, [](Pixel* p, float t) {
        renderGlowSphere(p, benchState().objects.sphere, benchAssets().ramps, benchState().depth, t, true);
    });
}
// The glow sphere's wire alone, placed as renderGlowSphere places it: the
// line drawer on short edges in every direction, and the wire mode's face loop.
void sphereWireFrames(benchmark::State& state) {
    sceneRender(state, 2.5f, [](Pixel* p, float t) {
        Object3D& sphere = benchState().objects.sphere;
        sphere.transform.reset();
        sphere.transform.rotate(t, t, t);
        sphere.transform.translate(float(54.0 * std::sin(0.9 * t)), 0.0f,
                                   float(360.0 + 70.0 * std::cos(3.0 * t) - 40.0 * t));
        sphere.transformVertices();
        const ShadeRamps& ramps = benchAssets().ramps;
        sphere.drawWire(renderTarget(p, benchState().depth), 2000, ramps.teal[20], ramps.navy[20]);
    });
}
void morphBlobFrames(benchmark::State& state) {
    sceneRender(state, 4.1f, [](Pixel* p, float t) {
        renderMorphBlob(p, benchState().objects.sphere, benchAssets().ramps, benchState().depth, t);
    });
}
void solidBlobFrames(benchmark::State& state) {
    sceneRender(state, 2.0f, [](Pixel* p, float t) {
        renderSolidBlob(p, benchState().objects.sphere, benchAssets().ramps, benchState().depth, t);
    });
}

}  // namespace

BENCHMARK(fillGlowSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(fillSolidSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(fillLightMappedSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(fillTexturedEnvSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(drawWireSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(glowSphereFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(sphereWireFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(morphBlobFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(solidBlobFrames)->Unit(benchmark::kMicrosecond);
