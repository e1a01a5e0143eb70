// Matrix products and the Transform factors, float step by step.
#include "render3d/transform.h"

#include <cmath>

#include "raster/show_math.h"

// Entries of out are stored while later ones still read a and b, so a product written over one of
// its own factors would mix old and new values. That is why translate and premultiply multiply
// into a local matrix and copy it back.
void mulMat4(Mat4& out, const Mat4& a, const Mat4& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // The product is rounded to float on its own before the sum takes it; fusing or
                // reordering these steps could change the last bits.
                const float product = a.m[r][k] * b.m[k][c];
                sum = sum + product;
            }
            out.m[r][c] = sum;
        }
    }
}

void copyMat4(Mat4& dst, const Mat4& src) { dst = src; }

void setIdentity(Mat4& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = (r == c) ? 1.0f : 0.0f;
}

float atan2Single(float y, float x) {
    return static_cast<float>(showAtan2(static_cast<double>(y), static_cast<double>(x)));
}

namespace {

struct SinCos {
    float s, c;
};

SinCos sinCos(float angle) {
    const double a = static_cast<double>(angle);
    return {static_cast<float>(showSin(a)), static_cast<float>(showCos(a))};
}

// current = factor * current.
void premultiply(Mat4& current, const Mat4& factor) {
    Mat4 product;
    mulMat4(product, factor, current);
    copyMat4(current, product);
}

}  // namespace

void Transform::reset() { setIdentity(current); }

void Transform::translate(float x, float y, float z) {
    setIdentity(translation);
    translation.m[3][0] = x;
    translation.m[3][1] = y;
    translation.m[3][2] = z;
    Mat4 product;
    // Multiplied on the right, so the offset acts after everything already in current and is not
    // scaled or turned by it: after scale(2, 2, 2), translate(5, 0, 0) takes x = 1 to 1 * 2 + 5 =
    // 7. A later scale or rotate keeps row 3, since its factor's last row is (0, 0, 0, 1).
    mulMat4(product, current, translation);
    copyMat4(current, product);
}

void Transform::scale(float sx, float sy, float sz) {
    setIdentity(scaling);
    scaling.m[0][0] = sx;
    scaling.m[1][1] = sy;
    scaling.m[2][2] = sz;
    premultiply(current, scaling);
}

void Transform::rotate(float ax, float ay, float az) {
    const SinCos x = sinCos(ax);
    const SinCos y = sinCos(ay);
    const SinCos z = sinCos(az);

    setIdentity(rotationX);
    rotationX.m[1][1] = x.c;
    rotationX.m[1][2] = x.s;
    rotationX.m[2][1] = -x.s;
    rotationX.m[2][2] = x.c;

    setIdentity(rotationY);
    rotationY.m[0][0] = y.c;
    rotationY.m[0][2] = -y.s;
    rotationY.m[2][0] = y.s;
    rotationY.m[2][2] = y.c;

    setIdentity(rotationZ);
    rotationZ.m[0][0] = z.c;
    rotationZ.m[0][1] = z.s;
    rotationZ.m[1][0] = -z.s;
    rotationZ.m[1][1] = z.c;

    // The factor multiplied in last meets a point first, so swapping these calls gives a different
    // orientation.
    premultiply(current, rotationX);
    premultiply(current, rotationY);
    premultiply(current, rotationZ);
}

Point4 midpoint(const Point4& p, const Point4& q) {
    const float x = p.x + q.x;
    const float y = p.y + q.y;
    const float z = p.z + q.z;
    // w is set to 0, not averaged, and normalized passes it on.
    return {x / 2.0f, y / 2.0f, z / 2.0f, 0.0f};
}

Point4 normalized(const Point4& p) {
    const float xx = p.x * p.x;
    const float yy = p.y * p.y;
    const float zz = p.z * p.z;
    const float lengthSquared = xx + yy + zz;
    // Without this return the inverse would be infinite and 0 * infinity would give NaN. Vectors
    // so short that their squares underflow to zero also come back unchanged. Otherwise (3, 0, 4)
    // gives 25, length 5 and (0.6, 0, 0.8).
    if (lengthSquared == 0.0f) return p;
    const float length = static_cast<float>(std::sqrt(static_cast<double>(lengthSquared)));
    const float inverse = 1.0f / length;
    return {p.x * inverse, p.y * inverse, p.z * inverse, p.w};
}
