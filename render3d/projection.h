// The camera every 3D element of the show shares: a point (x, y, z) in camera
// space lands at (focal * x / z + centre x, focal * y / z + centre y).
#pragma once

inline constexpr double kFocalLength = 200.0;
inline constexpr double kScreenCentreX = 160.0;
inline constexpr double kScreenCentreY = 120.0;
