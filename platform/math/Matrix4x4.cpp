/*
 * Builds, combines, applies and inverts 4x4 transforms. Elements are stored column by column and
 * vectors are columns on the right, so a translation sits in m[12] to m[14] and a product applies
 * its right-hand factor first. The projection builders return identity for degenerate input, while
 * inverse returns the zero matrix.
 */
#include "platform/math/detail/Matrix4x4.h"

namespace platform {

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r = identity();
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

// Expects a unit quaternion; another length would distort the result instead of purely rotating.
// For 90 degrees about z, z = w = 0.7071, so r(1, 0) = 1 and r(0, 1) = -1, which takes the x axis
// to the y axis.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r = identity();
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - z * w);
    r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);
    r(2, 1) = 2 * (y * z + x * w);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r = identity();
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Scale acts first, then rotation, then translation, so the position is neither scaled nor turned.
// With scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

// Maps the box to [-1, 1] on all three axes, with the view looking down negative z: z = -n goes to
// -1 and z = -f goes to 1. A box with no extent on some axis gives identity, as the divisions
// below would fail.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    if (r == l || t == b || f == n) return identity();
    Matrix4x4 o = identity();
    o(0, 0) = 2 / (r - l);
    o(1, 1) = 2 / (t - b);
    o(2, 2) = -2 / (f - n);
    o(0, 3) = -(r + l) / (r - l);
    o(1, 3) = -(t + b) / (t - b);
    o(2, 3) = -(f + n) / (f - n);
    return o;
}

// `fov` is the full vertical angle in degrees and `aspect` is width over height. With n = 1 and f
// = 3, p(2, 2) = -2 and p(2, 3) = -3, so z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1 after
// the divide by w.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    float tanHalf = std::tan(fov * Mathf::Deg2Rad * 0.5f);
    if (aspect == 0 || n == f || tanHalf == 0 || !std::isfinite(tanHalf)) return identity();
    // Starts from a default matrix rather than identity because p(3, 3) has to be 0 here; a 1
    // would be added to w.
    Matrix4x4 p;
    p(0, 0) = 1 / (tanHalf * aspect);
    p(1, 1) = 1 / tanHalf;
    p(2, 2) = (f + n) / (n - f);
    p(2, 3) = 2 * f * n / (n - f);
    // Copies -z into w, so the later divide shrinks points with distance.
    p(3, 2) = -1;
    return p;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    auto row = [&](int i) { return m[i] * v.x + m[4 + i] * v.y + m[8 + i] * v.z + m[12 + i] * v.w; };
    return {row(0), row(1), row(2), row(3)};
}

// Applies the full matrix, including the perspective divide. Where w is 0 there is no finite
// point, and the undivided coordinates are returned.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    if (r.w == 0) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// Skips the divide by w, so it matches MultiplyPoint just for matrices whose bottom row is 0, 0,
// 0, 1, such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

// A w of 0 cancels the translation column, so directions are turned and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = (*this)(col, row);
    return r;
}

namespace {
// Cofactor expansion; `inv` receives the adjugate, the result is the determinant.
float Adjugate(const float* a, float* inv) {
    // The cofactors are written already transposed, so dividing `inv` by the determinant gives the
    // inverse directly. `inv` must not overlap `a`, since every later entry still reads the input.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Reuses four finished cofactors, so the determinant costs four more products.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
} // namespace

float Matrix4x4::determinant() const {
    float adj[16];
    return Adjugate(m, adj);
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    float det = Adjugate(m, r.m);
    // A singular or overflowing matrix gives zero() instead of infinities or NaN; callers that
    // need a real inverse have to check for it.
    if (det == 0 || !std::isfinite(det)) return zero();
    for (float& v : r.m)
        v /= det;
    return r;
}

// Compares exactly, with no tolerance: 0 equals -0, and a matrix holding NaN does not equal
// itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

} // namespace platform
