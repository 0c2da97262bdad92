#include "platform/math/Bounds.h"
#include "platform/math/detail/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/detail/Rect.h"
#include "platform/math/VectorInt.h"

#include <climits>
#include <gtest/gtest.h>
#include <unordered_set>

using namespace platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Rect, EdgesContainmentAndOverlap) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.max(), Vector2(40, 60));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));
    // A rect with a negative size covers the same area as its normalised form.
    Rect flipped(40, 60, -30, -40);
    EXPECT_EQ(flipped.min(), r.min());
    EXPECT_TRUE(flipped.Contains({25, 40}));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Bounds, EncapsulateContainsIntersectsClosestPoint) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    ExpectNear(b.center, {1, 0, 0});
    EXPECT_TRUE(b.Contains({3, 1, 1}));
    EXPECT_FALSE(b.Contains({3.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 2, 2})));
    ExpectNear(b.ClosestPoint({10, 0.5f, -5}), {3, 0.5f, -1});
    ExpectNear(b.ClosestPoint({0, 0, 0}), {0, 0, 0});
    b.Expand(2);
    ExpectNear(b.size(), {6, 4, 4});
}

TEST(Plane, RaycastHitsParallelAndBehind) {
    Plane ground(Vector3::Up(), Vector3{0, 2, 0});
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray({1, 5, 1}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 3);
    ExpectNear(Ray({1, 5, 1}, {0, -2, 0}).GetPoint(enter), {1, 2, 1});
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, -3);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    ExpectNear(ground.ClosestPointOnPlane({4, 9, 4}), {4, 2, 4});
}

TEST(Matrix4x4, TrsInverseAndTranspose) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
    Vector3 p{0.5f, -1, 2};
    ExpectNear(m.MultiplyPoint3x4(p), q * Vector3::Scale(p, {2, 3, 4}) + Vector3{1, 2, 3});
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    ExpectNear(m.MultiplyVector(p), q * Vector3::Scale(p, {2, 3, 4}));
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
    Matrix4x4 product = m * m.inverse();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], Matrix4x4::identity().m[i], 1e-5f);
    EXPECT_EQ(m.transpose()(0, 3), m(3, 0));
    EXPECT_EQ(m.transpose().transpose(), m);
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToClipSpace) {
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    ExpectNear(o.MultiplyPoint({2, 1, -0.5f}), {1, 1, -1});
    ExpectNear(o.MultiplyPoint({-2, -1, -10}), {-1, -1, 1});
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear(p.MultiplyPoint({2, 1, -1}), {1, 1, -1});
    ExpectNear(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-3f);
    EXPECT_EQ(Matrix4x4::Perspective(60, 0, 1, 10), Matrix4x4::identity());
    EXPECT_EQ(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::identity());
}

TEST(Vectors, EngineEqualityProjectionAndIntegerKeys) {
    EXPECT_TRUE(Vector3::NearlyEqual({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(Vector3::NearlyEqual({1, 2, 3}, {1, 2, 3.0001f}));
    EXPECT_TRUE(Vector2::NearlyEqual({0, 0}, {0, 5e-6f}));
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    ExpectNear(Vector3::Project({3, 4, 5}, {}), {});
    EXPECT_EQ(Vector3Int(INT_MAX, 0, 0) + Vector3Int(1, 0, 0), Vector3Int(INT_MIN, 0, 0));
    EXPECT_EQ(Vector3Int::RoundToInt({1.5f, -2.5f, 1e20f}), Vector3Int(2, -2, INT_MAX));
    std::unordered_set<Vector3Int> cells{{1, 2, 3}, {3, 2, 1}, {1, 2, 3}};
    EXPECT_EQ(cells.size(), 2u);
    EXPECT_EQ(Vector2Int(2, 3) * 2 - Vector2Int(1, 1), Vector2Int(3, 5));
}
