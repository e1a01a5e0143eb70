// Scene compositions against their own layers drawn by hand: each scene must
// hand its layers exactly the time arguments it is meant to, down to the last
// bit of the float.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "precalculated_show.h"
#include "effects/rotozoomer.h"
#include "mesh/mesh_records.h"
#include "raster/frame_layout.h"
#include "raster/textures.h"
#include "render3d/depth_steps.h"
#include "render3d/scene_renders.h"
#include "timeline/scenes.h"
#include "timeline/transitions.h"

namespace {

class SceneLayersTest : public ::testing::Test {
protected:
    static const ShowAssets& assets() { return precalculatedAssets(); }
    static void SetUpTestSuite() { ensurePrecalculated(); }
    // Every frame starts from a black picture and a fresh depth buffer, so that
    // the composed frame and the reference see the same state.
    void freshState() {
        state = std::make_unique<ShowState>();
    }
    std::unique_ptr<ShowState> state;
    static std::vector<Pixel> band(const Pixel* frame) {
        return {frame + kBandOffset, frame + kBandOffset + kBandPixels};
    }
};

// The 3D layer of scenes 3 and 7 runs at 0.1 * t formed in double and rounded
// once to a float. The times are frames of the show where a float product
// 0.1f * t lands one step away and moves pixels of the sheet.
struct GridSceneCase {
    int scene;
    float t;
    std::int32_t position, row;
};

TEST_F(SceneLayersTest, GridScenesRunTheirSheetAtTheDoubleTenthOfTheSceneTime) {
    const GridSceneCase cases[] = {
        {3, 19.1474991f, 4, 58},
        {3, 19.4249992f, 4, 59},
        {7, 1.89625001f, 14, 6},
        {7, 2.91374993f, 14, 9},
    };
    for (const GridSceneCase& c : cases) {
        const float sheetTime = static_cast<float>(0.1 * static_cast<double>(c.t));
        ASSERT_NE(sheetTime, 0.1f * c.t) << "t = " << c.t << " does not tell the two apart";

        // Reference: the layers the composition consists of on such a row (no
        // discs, no dissolve; the flash and the blur are cued touches laid over
        // the composition afterwards).
        freshState();
        std::vector<Pixel> reference(kFramePixels, 0u);
        if (c.scene == 3) {
            renderRippleGrid(reference.data(), state->objects.grid, assets().ramps, assets().ripple,
                             state->rippleMap.data(), state->depth, sheetTime);
        } else {
            drawRotozoomPlain(reference.data(), kFrameWidth, -2.75f * c.t, &assets().textures.slate);
            renderGlowGrid(reference.data(), state->objects.grid, assets().ramps, assets().sprites,
                           assets().ripple, state->rippleMap.data(), state->depth, sheetTime);
            drawDashedBands(reference.data());
        }

        freshState();
        const SceneInput in{c.t, c.position, c.row, c.position * 64 + c.row};
        if (c.scene == 3) {
            composeScene3(assets(), *state, in);
        } else {
            composeScene7(assets(), *state, in);
        }
        const FrameSurface* shown = &state->surfaceA;
        EXPECT_TRUE(band(shown->pixels()) == band(reference.data()))
            << "scene " << c.scene << " at t = " << c.t;
    }
}

}  // namespace
