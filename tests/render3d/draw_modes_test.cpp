// The draw modes' limits and choices, the renders' wire flash, and the mends
// for geometry that cannot be projected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "raster/frame_layout.h"
#include "raster/sprite_set.h"
#include "raster/texture256.h"
#include "render3d/depth_steps.h"
#include "render3d/object3d.h"
#include "render3d/scene_assets.h"
#include "render3d/scene_renders.h"
#include "render3d/shade_ramps.h"

namespace {

// One front-facing triangle on screen at depth 100 (corners run counter-clockwise
// on screen), or as many copies as asked, sharing three vertices.
Object3D screenTriangle(int copies = 1) {
    // Faces hold raw pointers into the vertex array, so the three vertices are in place before the
    // first face is added, and the array must not be resized afterwards.
    Object3D object;
    object.vertices.assign(3, Vertex{});
    object.vertexCount = 3;
    // With y running down, the edge product at the first corner is 0 * 90 - 90 * 100 = -9000, the
    // sign that counts as front-facing below.
    const float xy[3][2] = {{100, 60}, {100, 150}, {200, 150}};
    for (int i = 0; i < 3; ++i) {
        Vertex& v = object.vertices[i];
        v.screenX = xy[i][0];
        v.screenY = xy[i][1];
        v.depth = 100.0f;
        v.invDepth = 0.01f;
        // The view point projects back to the same pixel by 160 + 200 * x / depth: screen x 100
        // gives (100 - 160) / 2 = -30, and 160 + 200 * -30 / 100 is 100 again.
        v.view = {(v.screenX - 160) / 2, (v.screenY - 120) / 2, 100.0f};
    }
    for (int i = 0; i < copies; ++i)
        object.faces.push_back({&object.vertices[0], &object.vertices[1], &object.vertices[2], {}, {}, {}});
    object.faceCount = copies;
    object.computeViewNormals();
    return object;
}

int litPixels(const std::vector<Pixel>& frame) {
    return static_cast<int>(std::count_if(frame.begin(), frame.end(), [](Pixel p) { return p != 0; }));
}

// True when every lit pixel lies within the channel mask (lines add where they meet).
bool onlyChannels(const std::vector<Pixel>& frame, Pixel mask) {
    return std::all_of(frame.begin(), frame.end(), [&](Pixel p) { return (p & ~mask) == 0; });
}

// A frame without depth, for the modes that use none.
RenderTarget targetOf(std::vector<Pixel>& frame) { return {frame.data(), nullptr, kFrameWidth, 0.0f}; }

constexpr Pixel kRed = 0x1FF0000u;  // a saturated red carries into bit 24
constexpr Pixel kBlue = 0x0000FFu;

// Ramps that are easy to tell apart: red-only and blue-only.
struct TwoRamps {
    Pixel red[64], blue[64];
    TwoRamps() {
        for (int i = 0; i < 64; ++i) {
            // The + 1 keeps entry 0 off black, so a drawn line is lit whichever step it picks.
            // Blue stops at 64, so two full blues add to 128 and stay in their byte, while two
            // full reds reach 256.
            red[i] = static_cast<Pixel>(2 * (i + 1)) << 16;
            blue[i] = static_cast<Pixel>(i + 1);
        }
    }
};

}  // namespace

TEST(DrawModes, LimitCapsTheFacesDrawn) {
    struct Case {
        int limit;
        bool drawn;
    };
    // Zero and negative limits must draw nothing, and 2000 must stop at the one face there is
    // instead of reading past the list.
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2000, true}}) {
        Object3D tri = screenTriangle();
        std::vector<Pixel> frame(kFramePixels, 0);
        tri.drawGlow(targetOf(frame), c.limit);
        EXPECT_EQ(litPixels(frame) > 0, c.drawn) << c.limit;
    }
    // Two copies of the face add up; a limit of 1 draws one of them.
    Object3D two = screenTriangle(2);
    std::vector<Pixel> once(kFramePixels, 0), twice(kFramePixels, 0);
    two.drawGlow(targetOf(once), 1);
    two.drawGlow(targetOf(twice), 5);
    EXPECT_NE(once, twice);
}

TEST(DrawModes, WireSkipsNearFacesAndPicksRampByFacing) {
    struct Case {
        const char* what;
        void (*change)(Object3D&);
        Pixel ramp;  // the channel drawn in; 0: nothing drawn
    };
    // Swapping corners a and c turns the edge product from -9000 to +9000, which selects the
    // second ramp. In the last case depth 1 is already too near, and one such corner drops the
    // whole face.
    const Case cases[] = {
        {"front face: front ramp", [](Object3D&) {}, kRed},
        {"corners the other way round: back ramp", [](Object3D& o) { std::swap(o.faces[0].a, o.faces[0].c); }, kBlue},
        {"collinear on screen (cross exactly 0): front ramp",
         [](Object3D& o) {
             // The corners (100, 60), (200, 130) and (300, 200) give 100 * 140 - 70 * 200 = 0,
             // which pins the tie: zero goes with the front faces and is still drawn.
             o.vertices[1].screenX = 200, o.vertices[1].screenY = 130;
             o.vertices[2].screenX = 300, o.vertices[2].screenY = 200;
         },
         kRed},
        {"a corner at depth exactly 1: dropped", [](Object3D& o) { o.vertices[1].depth = 1.0f; }, 0u},
    };
    TwoRamps ramps;
    for (const Case& c : cases) {
        Object3D tri = screenTriangle();
        c.change(tri);
        std::vector<Pixel> frame(kFramePixels, 0);
        tri.drawWire(targetOf(frame), 10, ramps.red, ramps.blue);
        EXPECT_EQ(litPixels(frame) > 0, c.ramp != 0u) << c.what;
        if (c.ramp) {
            EXPECT_TRUE(onlyChannels(frame, c.ramp)) << c.what;
        }
    }
}

TEST(DrawModes, MissingMapsDrawNothing) {
    Texture256 texture{};
    std::fill(std::begin(texture.texels), std::end(texture.texels), 0x404040u);
    const auto depth = std::make_unique<DepthBuffer>();
    depthFrameStep(*depth);
    Object3D tri = screenTriangle();
    std::vector<Pixel> frame(kFramePixels, 0);
    const RenderTarget target = renderTarget(frame.data(), *depth);
    tri.texture = &texture;  // texture without envMap
    tri.drawTexturedEnv(target, 10);
    tri.drawLightMapped(target, 10);  // no lightMap
    EXPECT_EQ(litPixels(frame), 0);
    // With the same triangle, target and texture, adding the environment map alone lights pixels,
    // so the black frame above came from the missing maps.
    tri.envMap = &texture;
    tri.drawTexturedEnv(target, 10);
    EXPECT_GT(litPixels(frame), 0);
}

TEST(DrawModes, MapCoordinatesComeFromTheNormalsAndTheFacePairs) {
    // Texel (row, column) = 0x00RR00CC with even red, so addSaturate onto black keeps it.
    const auto address = std::make_unique<Texture256>();
    // Seven row bits land in bits 17 to 23 and the column in the low byte: row 1, column 128 is
    // 0x020080. Rows 128 apart share a colour, so row 128, column 255 is 0x0000FF.
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c) address->texels[r * 256 + c] = Pixel((r & 0x7F) << 17 | c);
    const auto blank = std::make_unique<Texture256>();
    struct Case {
        Vec3 normal;
        TexCoord pair;
        int column, row;  // of the texel that the normal's pair reads
    };
    // The expected texels fit 128 + 127 * n, with n the normal's x for the column and y for the
    // row: 1 gives 255, 0 gives 128 and -1 gives 1. The sign of z changes nothing, as the first
    // two normals show.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f}, 128, 128},    // facing the viewer: the centre
        {{0.0f, 0.0f, -1.0f}, {300.0f, 0.0f}, 128, 128},
        {{1.0f, 0.0f, 0.0f}, {-0.5f, 3.0f}, 255, 128},   // the extremes: 255 and 1
        {{-1.0f, 0.0f, 0.0f}, {12.0f, 383.0f}, 1, 128},
        {{0.0f, -1.0f, 0.0f}, {44.0f, 1.0f}, 128, 1},
    };
    for (const Case& c : cases) {
        Object3D tri = screenTriangle();
        // One normal for all three corners, and one pair below, keep the map coordinates constant
        // over the face, so a single covered pixel can stand for all of it.
        for (Vertex& v : tri.vertices) v.viewNormal = c.normal;
        Face& f = tri.faces[0];
        f.uvA = f.uvB = f.uvC = c.pair;
        const auto depth = std::make_unique<DepthBuffer>();
        depthFrameStep(*depth);
        std::vector<Pixel> lit(kFramePixels, 0), env(kFramePixels, 0), textured(kFramePixels, 0);
        tri.lightMap = address.get();
        tri.drawLightMapped(renderTarget(lit.data(), *depth), 10);
        tri.texture = blank.get();
        tri.envMap = address.get();
        tri.drawTexturedEnv(renderTarget(env.data(), *depth), 10);
        // The third draw puts the same triangle at the same depth, so the buffer is reset and
        // stepped again to keep earlier depths out of the result.
        resetDepthBuffer(*depth);
        depthFrameStep(*depth);
        tri.texture = address.get();
        tri.envMap = blank.get();
        tri.drawTexturedEnv(renderTarget(textured.data(), *depth), 10);
        // Pixel (110, 140) is well inside: on row 140 the triangle runs from x = 100 to 100 + 80 *
        // 100 / 90, about 189.
        const int at = 140 * kFrameWidth + 110;
        const Pixel fromNormal = address->texels[c.row * 256 + c.column];
        // Floor matters below zero: -0.5 becomes -1 and wraps to column 255, where a cast alone
        // would give 0. Likewise 300 wraps to 44 and 383 to 127.
        const int pairColumn = int(std::floor(c.pair.u)) & 255, pairRow = int(std::floor(c.pair.v)) & 255;
        EXPECT_EQ(lit[at], fromNormal) << c.column << "," << c.row;
        EXPECT_EQ(env[at], fromNormal) << c.column << "," << c.row;
        EXPECT_EQ(textured[at], address->texels[pairRow * 256 + pairColumn]) << c.pair.u << "," << c.pair.v;
    }
}

TEST(DrawModes, UnprojectableGeometryDrawsNothing) {
    TwoRamps ramps;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float bad : {inf, -inf, nan}) {
        Object3D tri = screenTriangle();
        // The edge between the other two corners is still finite, so the face has to go as a
        // whole, or the wire would leave that edge behind.
        tri.vertices[2].screenX = bad;
        std::vector<Pixel> frame(kFramePixels, 0);
        tri.drawGlow(targetOf(frame), 10);
        tri.drawWire(targetOf(frame), 10, ramps.red, ramps.blue);
        EXPECT_EQ(litPixels(frame), 0);
    }
}

class ChainTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildSpriteSet(sprites); }
    static inline SpriteSet sprites;
};

TEST_F(ChainTest, ChainEndsWithTheCoolHaloOnlyAtTheLastVertex) {
    TwoRamps ramps;
    Object3D chain;
    chain.vertices.assign(3, Vertex{});
    chain.vertexCount = 3;
    const float xy[3][2] = {{60, 100}, {160, 140}, {260, 90}};
    for (int i = 0; i < 3; ++i) {
        chain.vertices[i].screenX = xy[i][0];
        chain.vertices[i].screenY = xy[i][1];
        chain.vertices[i].depth = 200.0f;
    }
    std::vector<Pixel> full(kFramePixels, 0), cut(kFramePixels, 0);
    // The limit counts vertices, not links: 3 draws two links, while 2 draws one and stops at the
    // second vertex, which is not the chain's end.
    chain.drawChain(targetOf(full), 3, ramps.blue, sprites);
    chain.drawChain(targetOf(cut), 2, ramps.blue, sprites);
    // Around the third vertex: the cool halo only when the whole chain is drawn.
    const int last = 90 * kFrameWidth + 260;
    EXPECT_NE(full[last], 0u);
    EXPECT_EQ(cut[last], 0u);
    // The first link is drawn in both; the second only in the full chain.
    const int secondLink = 115 * kFrameWidth + 210;
    // Pixel (210, 115) is the midpoint of the second link; rounding may put the line one row up or
    // down, so three rows are accepted.
    EXPECT_NE(full[secondLink] | full[secondLink + kFrameWidth] | full[secondLink - kFrameWidth], 0u);
    EXPECT_EQ(cut[secondLink], 0u);

    // A vertex behind the camera draws neither its flare nor its links.
    chain.vertices[1].depth = -50.0f;
    std::vector<Pixel> behind(kFramePixels, 0);
    chain.drawChain(targetOf(behind), 3, ramps.blue, sprites);
    EXPECT_EQ(behind[140 * kFrameWidth + 160], 0u);
    EXPECT_NE(behind[last], 0u);
}

TEST_F(ChainTest, VertexFlaresNeedAFactorInRange) {
    Object3D points;
    points.vertices.assign(2, Vertex{});
    points.vertexCount = 2;
    points.vertices[0] = Vertex{};
    for (int i = 0; i < 2; ++i) {
        points.vertices[i].screenX = 100.0f + 100 * i;
        points.vertices[i].screenY = 120.0f;
        points.vertices[i].depth = 300.0f;
        points.vertices[i].invDepth = 200.0f / 300.0f;
    }
    // Only invDepth changes; depth stays 300 like the other vertex's, so the flare must be refused
    // on the factor alone.
    points.vertices[1].invDepth = 200.0f / 100.0f;  // too near: g = 4
    std::vector<Pixel> frame(kFramePixels, 0);
    points.drawVertexFlares(targetOf(frame), 2, 0.0f, sprites);
    EXPECT_EQ(litPixels(frame), 0);
    points.drawVertexFlares(targetOf(frame), -5, 1.0f, sprites);
    EXPECT_EQ(litPixels(frame), 0);
    points.drawVertexFlares(targetOf(frame), 2, 1.0f, sprites);
    EXPECT_NE(frame[120 * kFrameWidth + 100], 0u);
    EXPECT_EQ(frame[120 * kFrameWidth + 200], 0u);
}

TEST(SceneRenders, WireFlashRamp) {
    struct Case {
        float t;
        int ramp;
    };
    // The result -1 lies outside the ramp steps 0 to 63 and means no flash. From 4.0 to 4.25 the
    // step falls from 63 to 32.
    const Case cases[] = {
        {1352.3f, 39}, {1354.5f, -1}, {8.0f, 63}, {4.0f, 63}, {10.0f, -1},
        {4.25f, 32},    {3.0f, -1},    {2.5f, -1}, {1353.9f, 63},
    };
    for (const Case& c : cases) EXPECT_EQ(wireFlashRamp(c.t), c.ramp) << c.t;
}

TEST(SceneRenders, GlowSphereAtTimeZeroIsInfinitelyFarAndDrawsNothing) {
    auto ramps = std::make_unique<ShadeRamps>();
    auto objects = std::make_unique<SceneObjects>();
    build3DObjects(*ramps, *objects);
    std::vector<Pixel> frame(kFramePixels, 0);
    auto depth = std::make_unique<DepthBuffer>();
    renderGlowSphere(frame.data(), objects->sphere, *ramps, *depth, 0.0f, true);
    EXPECT_EQ(litPixels(frame), 0);
    renderGlowSphere(frame.data(), objects->sphere, *ramps, *depth, 0.5f, true);
    EXPECT_GT(litPixels(frame), 1000);
}

// Scene 1's sharp layer is the sphere drawn afresh at its own time, whether
// it adds the shaft layer's spans again (the same time) or not (another
// time, or spans that did not fit their log): over a patterned picture, with
// and without the wire, far (t = 0: nothing), small and close.
TEST(SceneRenders, SharpSphereLayerIsTheSphereDrawnAfresh) {
    auto ramps = std::make_unique<ShadeRamps>();
    auto objects = std::make_unique<SceneObjects>();
    build3DObjects(*ramps, *objects);
    auto depth = std::make_unique<DepthBuffer>();
    auto layers = std::make_unique<GlowSphereLayers>();
    auto tiny = std::make_unique<GlowSphereLayers>(GlowSphereLayers{GlowSpanLog(10)});
    std::vector<Pixel> pattern(kFramePixels);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = Pixel(i * 2654435761u) & 0x7F7F7Fu;
    struct Case {
        GlowSphereLayers* layers;
        float shaftTime, sharpTime;
    };
    const Case cases[] = {{layers.get(), 0.0f, 0.0f},     {layers.get(), 0.5f, 0.5f},
                          {layers.get(), 2.75f, 2.75f},   {layers.get(), 6.9f, 6.9f},
                          {layers.get(), 2.75f, 2.7500002f}, {tiny.get(), 2.75f, 2.75f}};
    for (const Case& c : cases) {
        for (const bool edges : {false, true}) {
            std::vector<Pixel> under(kFramePixels, 0), fresh = pattern, sharp = pattern;
            renderShaftSphere(under.data(), *c.layers, objects->sphere, *ramps, *depth, c.shaftTime, edges);
            renderSharpSphere(sharp.data(), *c.layers, objects->sphere, *ramps, *depth, c.sharpTime, edges);
            renderGlowSphere(fresh.data(), objects->sphere, *ramps, *depth, c.sharpTime, edges);
            EXPECT_TRUE(sharp == fresh) << c.shaftTime << " " << c.sharpTime << " " << edges;
        }
    }
    // The log too small for the sphere says so, and the spans that fitted are kept.
    EXPECT_FALSE(tiny->spans.complete());
    EXPECT_EQ(tiny->spans.end() - tiny->spans.begin(), 10);
}
