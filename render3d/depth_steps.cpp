// The depth buffer's reset and its bias cycle.
#include "render3d/depth_steps.h"

void resetDepthBuffer(DepthBuffer& depth) {
    for (float& value : depth.values) value = 0.0f;
    depth.bias = 0.0f;
    depth.frameCounter = 0;
}

void depthFrameStep(DepthBuffer& depth) {
    // 65 steps raise the bias (counts 0 to 64), the 66th clears.
    constexpr int kRaisesBeforeClear = 65;
    if (depth.frameCounter >= kRaisesBeforeClear) {
        float* band = depth.values + kBandOffset;
        for (int i = 0; i < kBandPixels; ++i) band[i] = 0.0f;
        depth.frameCounter = 0;
        depth.bias = 0.0f;
    } else {
        depth.bias += 1.0f;
        depth.frameCounter += 1;
    }
}
