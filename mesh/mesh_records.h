// The records the object pipeline fills and the triangle fillers read: vertex,
// face and the depth buffer. They sit below both 3D folders so that neither
// has to know the other's insides.
#pragma once
#include <cstdint>

struct Vec3 {
    float x, y, z;
};

struct TexCoord {
    float u, v;
};

// Outcode bits: which clip edge a projected point lies beyond.
enum : std::uint32_t {
    kOutAbove = 1,  // screenY < clipTop
    kOutBelow = 2,  // screenY > clipBottom
    kOutLeft = 4,   // screenX < clipLeft
    kOutRight = 8,  // screenX > clipRight
};

struct Vertex {
    Vec3 pos;          // model space; the mesh builders write it
    Vec3 view;         // camera space, every frame
    float screenX, screenY;
    float depth;       // camera-space z
    Vec3 normal;       // unit normal from the model positions
    Vec3 viewNormal;   // unit normal from the camera-space positions
    std::int32_t fixX, fixY;  // 16.16 screen position, rasterizer scratch
    float invDepth;    // reciprocal depth as the transform defines it
    float u, v;        // first texture pair, in texels
    float s, t;        // second texture pair, in texels
    std::int32_t texelKey;    // (trunc(v) & 255) * 256 + (trunc(u) & 255)
    std::uint32_t outcode;
};

struct Face {
    Vertex* a;
    Vertex* b;
    Vertex* c;
    TexCoord uvA, uvB, uvC;  // the corners' texture pairs as seen from this face
};

// 320 x 240 floats indexed like the frame. A stored value is an interpolated
// invDepth plus the bias; larger is nearer. The bias rises by one each frame
// instead of clearing, and the band is cleared only when the bias resets.
struct DepthBuffer {
    float* values = nullptr;
    float bias = 0.0f;
    std::int32_t frameCounter = 0;
};

extern DepthBuffer depthBuffer;
