// Placing a morph made once gives every vertex field a fresh transformMorph
// gives, as the blob's shell relies on.
#include <gtest/gtest.h>

#include <cstring>

#include "render3d/mesh_builders.h"
#include "render3d/object3d.h"

namespace {

void expectSameVertices(const Object3D& a, const Object3D& b) {
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (std::size_t i = 0; i < a.vertices.size(); ++i)
        ASSERT_EQ(std::memcmp(&a.vertices[i], &b.vertices[i], sizeof(Vertex)), 0) << "vertex " << i;
}

void place(Object3D& object, float scale, float t) {
    object.transform.reset();
    if (scale != 1.0f) object.transform.scale(scale, scale, scale);
    object.transform.rotate(0.9f * t, 1.4f * t, t);
    object.transform.translate(40.0f * t - 20.0f, 0.0f, 320.0f + 30.0f * t);
}

}  // namespace

TEST(MorphReuse, SecondPlacementMatchesAFreshMorph) {
    Object3D reused, fresh;
    adoptMesh(reused, buildGeosphere(3));
    adoptMesh(fresh, buildGeosphere(3));
    for (float t : {0.0f, 1.7f, 123.4f, 1000.0f}) {
        const float time = 10.0f * t;
        place(reused, 1.0f, t);
        reused.transformMorph(time);
        place(fresh, 1.0f, t);
        fresh.transformMorph(time);
        expectSameVertices(reused, fresh);

        place(reused, 1.35f, t);
        reused.transformMorphed();
        place(fresh, 1.35f, t);
        fresh.transformMorph(time);
        expectSameVertices(reused, fresh);
    }
}

TEST(MorphReuse, PlacingWithoutPointsMakesThem) {
    Object3D object, fresh;
    object.vertices.resize(3);
    fresh.vertices.resize(3);
    for (int i = 0; i < 3; ++i) object.vertices[i].pos = fresh.vertices[i].pos = {10.0f * i, 5.0f, -3.0f};
    object.vertexCount = fresh.vertexCount = 3;
    // An object that never morphed places the points of its remembered time.
    object.morphTime = 2.5f;
    place(object, 1.0f, 0.3f);
    place(fresh, 1.0f, 0.3f);
    object.transformMorphed();
    fresh.transformMorph(2.5f);
    expectSameVertices(object, fresh);
}

// The shared sines give the plain per-vertex morph bit for bit, also for a
// vertex moved after the shares were made.
TEST(MorphReuse, SharedSinesMatchThePlainMorph) {
    Object3D shared, plain;
    adoptMesh(shared, buildGeosphere(4));
    adoptMesh(plain, buildGeosphere(4));
    plain.morphShares.clear();
    shared.vertices[7].pos.x = -0.0f;
    plain.vertices[7].pos.x = -0.0f;
    for (const float time : {0.0f, -3.25f, 0.37f, 41.9f, 1000.0f, 1083.7f, 12345.6f}) {
        shared.morphPoints(time);
        plain.morphPoints(time);
        ASSERT_EQ(std::memcmp(shared.morphedPoints.data(), plain.morphedPoints.data(),
                              plain.morphedPoints.size() * sizeof(Vec3)), 0) << "time " << time;
    }
}
