// The writhing helix takes its sines a block at a time; every vertex must
// come out as the one-vertex formula gives it, in full blocks and in the
// short last one.
#include <gtest/gtest.h>

#include <cstring>

#include "raster/show_math.h"
#include "render3d/object3d.h"

TEST(Helix, WrithedVerticesMatchTheOneVertexFormula) {
    for (const int n : {500, 70, 1}) {
        Object3D helix;
        helix.buildHelix(n);
        for (const float time : {0.0f, 1.5f, 37.25f, 2113.7f}) {
            helix.animateHelix(time);
            for (int j = 0; j < n; ++j) {
                const double a = static_cast<double>(time) + 0.004 * j;
                const double twist = j * 0.08333333333333333;
                const float x = static_cast<float>(50.0 * showSin(18.0 * showCos(a) + twist));
                const float y = static_cast<float>(50.0 * showCos(18.0 * showSin(a) + twist));
                ASSERT_EQ(std::memcmp(&helix.vertices[j].pos.x, &x, sizeof x), 0) << n << " " << time << " " << j;
                ASSERT_EQ(std::memcmp(&helix.vertices[j].pos.y, &y, sizeof y), 0) << n << " " << time << " " << j;
            }
        }
    }
}
