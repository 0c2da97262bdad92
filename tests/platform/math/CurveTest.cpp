#include "platform/math/AnimationCurve.h"
#include "platform/math/detail/Bezier.h"
#include "platform/math/detail/Gradient.h"
#include "platform/math/Spline.h"

#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(AnimationCurve, LinearEaseInOutAndEdgeCases) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const float times[] = {0, 0.25f, 0.5f, 0.75f, 1};
    const float easeValues[] = {0, 0.15625f, 0.5f, 0.84375f, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(linear.Evaluate(times[i] * 2), times[i] * 10, 1e-4f);
        EXPECT_NEAR(ease.Evaluate(times[i]), easeValues[i], 1e-4f);
    }
    EXPECT_FLOAT_EQ(linear.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(50), 10);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1, 7)}).Evaluate(-3), 7.0f);
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).Evaluate(1), 5.0f);

    // An infinite tangent holds the left value; a weighted key with weight 1/3 matches the unweighted curve.
    Keyframe step(0, 1, 0, std::numeric_limits<float>::infinity());
    EXPECT_EQ(AnimationCurve({step, Keyframe(1, 3)}).Evaluate(0.9f), 1.0f);
    Keyframe a(0, 0, 0, 2), b(1, 1, 2, 0);
    AnimationCurve plain({a, b});
    a.weightedMode = WeightedMode::Out;
    EXPECT_NEAR(AnimationCurve({a, b}).Evaluate(0.3f), plain.Evaluate(0.3f), 1e-4f);
    a.outWeight = 1;
    EXPECT_NE(AnimationCurve({a, b}).Evaluate(0.3f), plain.Evaluate(0.3f));
}

TEST(AnimationCurve, WrapModesAndKeyEditing) {
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 1);
    c.postWrapMode = WrapMode::Loop;
    c.preWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(c.Evaluate(3.5f), 0.25f, 1e-4f);
    EXPECT_NEAR(c.Evaluate(6.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.25f, 1e-4f);
    EXPECT_NEAR(c.Evaluate(-2.0f), 0.5f, 1e-4f);
    c.postWrapMode = WrapMode::ClampForever;
    EXPECT_FLOAT_EQ(c.Evaluate(100), 1);

    AnimationCurve k;
    EXPECT_EQ(k.AddKey(2, 20), 0);
    EXPECT_EQ(k.AddKey(1, 10), 0);
    EXPECT_EQ(k.AddKey(2, 99), -1);
    EXPECT_EQ(k.length(), 2);
    EXPECT_EQ(k.MoveKey(0, Keyframe(3, 30)), 1);
    EXPECT_EQ(k.MoveKey(0, Keyframe(3, 0)), -1);
    EXPECT_EQ(k.keys()[0].time, 2);
    k.RemoveKey(5);
    k.RemoveKey(0);
    EXPECT_EQ(k.Evaluate(0), 30);
}

TEST(Gradient, BlendAndFixedModes) {
    Gradient g({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    Color mid = g.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.75f);
    EXPECT_FLOAT_EQ(mid.b, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.75f);
    EXPECT_EQ(g.Evaluate(-1), Color::Red());
    g.mode = GradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.25f).b, 1.0f);
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
}

TEST(Bezier, EndPointsTangentsAndLength) {
    Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    ExpectNear(Bezier::QuadraticPoint(p0, p1, p3, 0), p0);
    ExpectNear(Bezier::QuadraticPoint(p0, p1, p3, 1), p3);
    ExpectNear(Bezier::CubicPoint(p0, p1, p2, p3, 0), p0);
    ExpectNear(Bezier::CubicPoint(p0, p1, p2, p3, 1), p3);
    ExpectNear(Bezier::CubicTangent(p0, p1, p2, p3, 0), (p1 - p0) * 3);
    ExpectNear(Bezier::QuadraticTangent(p0, p1, p3, 1), (p3 - p1) * 2);
    EXPECT_NEAR(Bezier::CubicLength(p0, {1, 0, 0}, {3, 0, 0}, p3), 4.0f, 1e-4f);
    float coarse = Bezier::CubicLength(p0, p1, p2, p3, 4), fine = Bezier::CubicLength(p0, p1, p2, p3, 256);
    EXPECT_LT(coarse, fine);
    EXPECT_GT(fine, 4.0f);
    EXPECT_NEAR(Bezier::QuadraticLength(p0, p1, p3, 0), 4.0f, 1e-5f);
}

TEST(Spline, OpenPathLengthDistanceAndIndexUnits) {
    Spline line({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}}, false, TangentMode::Linear);
    EXPECT_EQ(line.GetCurveCount(), 2);
    EXPECT_NEAR(line.GetLength(), 10.0f, 1e-4f);
    ExpectNear(line.EvaluatePosition(0.5f), {5, 0, 0});
    ExpectNear(line.GetPointAtDistance(7), {7, 0, 0});
    ExpectNear(line.GetPointAtDistance(70), {10, 0, 0});
    ExpectNear(line.EvaluateTangent(1).Normalized(), {1, 0, 0});
    EXPECT_NEAR(line.ConvertIndexUnitToNormalizedUnit(1.0f), 0.4f, 1e-4f);
    EXPECT_NEAR(line.ConvertNormalizedUnitToIndexUnit(0.4f), 1.0f, 1e-3f);
    EXPECT_NEAR(line.ConvertNormalizedUnitToIndexUnit(line.ConvertIndexUnitToNormalizedUnit(1.3f)), 1.3f, 1e-3f);
    std::vector<Vector3> points = line.Sample(6);
    ASSERT_EQ(points.size(), 6u);
    ExpectNear(points.front(), {0, 0, 0});
    ExpectNear(points[3], {6, 0, 0});
    ExpectNear(points.back(), {10, 0, 0});
    EXPECT_TRUE(Spline().Sample(3).size() == 3 && Spline().GetLength() == 0);
    ExpectNear(Spline({{1, 2, 3}}).EvaluatePosition(0.7f), {1, 2, 3});
}

TEST(Spline, ClosedLoopIsContinuousAndWraps) {
    // A smooth loop through the corners of a square: it must close without a seam in position or direction.
    Spline loop;
    loop.SetClosed(true);
    const Quaternion facing = Quaternion::Euler(90, 0, 0); // knot up = +z, out of the loop's plane
    for (Vector3 p : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{-1, 0, 0}, Vector3{0, -1, 0}})
        loop.Add(BezierKnot(p, {}, {}, facing), TangentMode::AutoSmooth);
    EXPECT_EQ(loop.GetCurveCount(), 4);
    ExpectNear(loop.EvaluatePosition(0), {1, 0, 0});
    ExpectNear(loop.EvaluatePosition(1), {1, 0, 0});
    ExpectNear(loop.EvaluatePosition(0.25f), {0, 1, 0});
    ExpectNear(loop.EvaluateTangent(1).Normalized(), loop.EvaluateTangent(0).Normalized());
    ExpectNear(loop.EvaluatePosition(1.25f), loop.EvaluatePosition(0.25f));
    ExpectNear(loop.EvaluatePosition(-0.75f), loop.EvaluatePosition(0.25f));
    float length = loop.GetLength();
    EXPECT_GT(length, 4 * std::sqrt(2.0f));
    EXPECT_LT(length, 2 * Mathf::PI * 1.1f);
    ExpectNear(loop.GetPointAtDistance(length + 0.1f), loop.GetPointAtDistance(0.1f));
    std::vector<Vector3> points = loop.Sample(8);
    float gap = Vector3::Distance(points[7], points[0]);
    for (int i = 1; i < 8; ++i)
        EXPECT_NEAR(Vector3::Distance(points[i - 1], points[i]), gap, 0.02f);
    ExpectNear(loop.EvaluateUpVector(0.3f), {0, 0, 1}, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(loop.EvaluateUpVector(0.3f), loop.EvaluateTangent(0.3f).Normalized()), 0, 1e-4f);

    loop.SetClosed(false);
    EXPECT_EQ(loop.GetCurveCount(), 3);
    ExpectNear(loop.EvaluatePosition(1), {0, -1, 0});
}

TEST(Spline, EditsRebuildLengthAndMirroredTangents) {
    Spline s({{0, 0, 0}, {1, 0, 0}}, false, TangentMode::Linear);
    EXPECT_NEAR(s.GetLength(), 1, 1e-5f);
    s.Add(BezierKnot({1, 2, 0}), TangentMode::Linear);
    EXPECT_NEAR(s.GetLength(), 3, 1e-5f);
    s.SetKnot(0, BezierKnot({-1, 0, 0}));
    EXPECT_NEAR(s.GetLength(), 4, 1e-5f);
    s.RemoveAt(2);
    EXPECT_NEAR(s.GetLength(), 2, 1e-5f);
    s.SetKnot(1, BezierKnot({1, 0, 0}, {}, {0, 1, 0}));
    s.SetTangentMode(1, TangentMode::Mirrored);
    ExpectNear(s[1].TangentIn, {0, -1, 0});
}
