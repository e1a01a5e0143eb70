// The frame every effect draws into, and the clip window shared by the 3D
// outcodes, the triangle clipper, the line drawer and the sprite blitters.
#pragma once
#include <cstdint>

inline constexpr int kFrameWidth = 320;
inline constexpr int kFrameHeight = 240;
inline constexpr int kFramePixels = kFrameWidth * kFrameHeight;

// The drawn band: rows 30 to 209. The console shows rows 31 to 208 of it.
inline constexpr int kBandTop = 30;
inline constexpr int kBandBottom = 210;  // exclusive
inline constexpr int kBandRows = kBandBottom - kBandTop;             // 180
inline constexpr int kBandOffset = kBandTop * kFrameWidth;           // 9600
inline constexpr int kBandPixels = kBandRows * kFrameWidth;          // 57600
inline constexpr int kShownTop = 31;
inline constexpr int kShownBottom = 209;  // exclusive

inline constexpr float clipLeft = 0.0f;
inline constexpr float clipRight = 320.0f;
inline constexpr float clipTop = 30.0f;
inline constexpr float clipBottom = 210.0f;
