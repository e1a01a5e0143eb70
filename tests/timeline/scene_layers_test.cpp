// Scene compositions hand their layers exactly the time arguments they are
// meant to, down to the last bit of the float.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "precalculated_show.h"
#include "mesh/mesh_records.h"
#include "raster/frame_layout.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"

namespace {

class SceneLayersTest : public ::testing::Test {
protected:
    static const ShowAssets& assets() { return precalculatedAssets(); }
    static void SetUpTestSuite() { ensurePrecalculated(); }
    // Every frame starts from the state the precalculation left (the sheet
    // built), so that the composed frame and the sheet's own render see the
    // same one.
    void freshState() { state = std::make_unique<ShowState>(precalculatedState()); }
    std::unique_ptr<ShowState> state;
};

// The sheet of scenes 3 and 7 runs at 0.1 * t formed in double and rounded
// once to a float. The times are frames of the show where a float product
// 0.1f * t lands one step away and moves the sheet. What a frame leaves in
// the sheet's vertices (placed, rippled and projected for the frame) is a
// function of the sheet's time alone, so the composed scene must leave them
// as the sheet's own render at the double tenth leaves them, and not as at
// the float product: the scene's promise, whatever else it draws.
struct GridSceneCase {
    int scene;
    float t;
    std::int32_t position, row;
};

// Every vertex's screen position and depth, bit for bit.
std::vector<std::uint32_t> placement(const Object3D& object) {
    std::vector<std::uint32_t> bits;
    for (const Vertex& v : object.vertices)
        for (const float f : {v.screenX, v.screenY, v.depth}) {
            std::uint32_t b;
            std::memcpy(&b, &f, sizeof b);
            bits.push_back(b);
        }
    return bits;
}

TEST_F(SceneLayersTest, GridScenesRunTheirSheetAtTheDoubleTenthOfTheSceneTime) {
    const GridSceneCase cases[] = {
        {3, 19.1474991f, 4, 58},
        {3, 19.4249992f, 4, 59},
        {7, 1.89625001f, 14, 6},
        {7, 2.91374993f, 14, 9},
    };
    for (const GridSceneCase& c : cases) {
        const auto sheetAt = [&](float sheetTime) {
            freshState();
            std::vector<Pixel> scratch(kFramePixels, 0u);
            if (c.scene == 3)
                renderRippleGrid(scratch.data(), state->objects.grid, assets().ramps, assets().ripple,
                                 state->rippleMap.data(), state->depth, sheetTime);
            else
                renderGlowGrid(scratch.data(), state->objects.grid, assets().ramps, assets().sprites,
                               assets().ripple, state->rippleMap.data(), state->depth, sheetTime);
            return placement(state->objects.grid);
        };
        const auto doubleTenth = sheetAt(static_cast<float>(0.1 * static_cast<double>(c.t)));
        const auto floatTenth = sheetAt(0.1f * c.t);
        ASSERT_NE(doubleTenth, floatTenth) << "t = " << c.t << " does not tell the two apart";

        freshState();
        const SceneInput in{c.t, c.position, c.row, c.position * 64 + c.row};
        if (c.scene == 3) {
            composeScene3(assets(), *state, in);
        } else {
            composeScene7(assets(), *state, in);
        }
        EXPECT_TRUE(placement(state->objects.grid) == doubleTenth) << "scene " << c.scene << " at t = " << c.t;
    }
}

}  // namespace
