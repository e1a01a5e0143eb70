// The records of a mesh: vertex and face, with the outcode bits the object
// pipeline sets and the clipper reads. They sit below both 3D folders.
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
    float invDepth;    // reciprocal depth as the transform defines it
    float u, v;        // texture pair, in texels; the mesh builder's (faces keep their own)
    std::int32_t texelKey;    // (trunc(v) & 255) * 256 + (trunc(u) & 255)
    std::uint32_t outcode;
};

struct Face {
    Vertex* a;
    Vertex* b;
    Vertex* c;
    TexCoord uvA, uvB, uvC;  // the corners' texture pairs as seen from this face
};
