// Depth buffer allocation and the bias cycle.
#include "render3d/depth_steps.h"

#include "raster/frame_layout.h"

void createDepthBuffer() {
    depthBuffer.values = new float[kFramePixels]();
    depthBuffer.bias = 0.0f;
    depthBuffer.frameCounter = 0;
}

void destroyDepthBuffer() {
    delete[] depthBuffer.values;
    depthBuffer.values = nullptr;
}

void depthFrameStep() {
    constexpr int kStepsBeforeClear = 64;
    if (depthBuffer.frameCounter > kStepsBeforeClear) {
        float* band = depthBuffer.values + kBandOffset;
        for (int i = 0; i < kBandPixels; ++i) band[i] = 0.0f;
        depthBuffer.frameCounter = 0;
        depthBuffer.bias = 0.0f;
    } else {
        depthBuffer.bias += 1.0f;
        depthBuffer.frameCounter += 1;
    }
}
