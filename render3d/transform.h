// The linear-algebra kit of the 3D elements: 4x4 matrices, the Transform block
// that places an object or a particle cloud in front of the camera, a
// single-precision arctangent and the two vector helpers of the mesh builder.
//
// All arithmetic is float, one rounding per operation. Points are row vectors
// multiplied from the left (p' = p * M); the translation lives in row 3.
#pragma once

// Sixteen floats, row-major: m[row][column].
struct Mat4 {
    float m[4][4];
};

// out = a * b; out must not alias a or b.
void mulMat4(Mat4& out, const Mat4& a, const Mat4& b);
void copyMat4(Mat4& dst, const Mat4& src);
void setIdentity(Mat4& m);

// The angle of the point (x, y) in [-pi, pi]: the double arctangent rounded to float.
float atan2Single(float y, float x);

// The current object-to-camera matrix and the last factor each operation built.
// The usual sequence reset, scale, rotate, translate gives
// current = Rz * Ry * Rx * S * T: turned about z, then y, then x, scaled, moved.
struct Transform {
    Mat4 current;
    Mat4 translation;
    Mat4 scaling;
    Mat4 rotationX;
    Mat4 rotationY;
    Mat4 rotationZ;

    void reset();                                // current = identity
    void translate(float x, float y, float z);   // current = current * T
    void scale(float sx, float sy, float sz);    // current = S * current
    void rotate(float ax, float ay, float az);   // current = Rz * (Ry * (Rx * current))
};

struct Point4 {
    float x, y, z, w;
};

// Component-wise (p + q) / 2; symmetric in p and q bit for bit.
Point4 midpoint(const Point4& p, const Point4& q);

// (x, y, z) scaled to unit length, w passed through; the zero vector unchanged.
Point4 normalized(const Point4& p);
