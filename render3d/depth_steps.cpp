// The depth buffer's reset and its bias cycle.
#include "render3d/depth_steps.h"

void resetDepthBuffer(DepthBuffer& depth) {
    for (float& value : depth.values) value = 0.0f;
    depth.bias = 0.0f;
    depth.frameCounter = 0;
}

void depthFrameStep(DepthBuffer& depth) {
    constexpr int kStepsBeforeClear = 64;
    if (depth.frameCounter > kStepsBeforeClear) {
        float* band = depth.values + kBandOffset;
        for (int i = 0; i < kBandPixels; ++i) band[i] = 0.0f;
        depth.frameCounter = 0;
        depth.bias = 0.0f;
    } else {
        depth.bias += 1.0f;
        depth.frameCounter += 1;
    }
}
