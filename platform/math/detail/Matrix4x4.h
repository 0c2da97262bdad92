// A 4x4 float matrix for transforms and camera projections, column-major, acting on column vectors
// (world = M * local). Projections follow the usual right-handed clip convention with depth in [-1, 1].
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/detail/Vector4.h"

namespace platform {

struct Matrix4x4 {
    float m[16] = {}; // element (row, column) at m[column * 4 + row]

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Degenerate volumes (zero width, height or depth) give the identity rather than infinities.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Full projective transform (divides by w when w is not zero).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: the bottom row is ignored.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;

    float determinant() const;
    // A singular matrix has no inverse and gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool operator==(const Matrix4x4& o) const;
};

} // namespace platform
