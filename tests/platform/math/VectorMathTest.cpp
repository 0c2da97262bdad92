#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"

using namespace platform;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // A quarter turn about z takes right to up; the board relies on this for its z rotations.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Up(), Vector3::Forward());
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    ExpectNear(q * Vector3{1, 2, 3}, composed * Vector3{1, 2, 3});
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 0, 270}, {45, 300, 10}, {350, 5, 185}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        ExpectNear(Quaternion::Euler(q.EulerAngles()) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3});
    }
    ExpectNear(Quaternion::Euler(0, 0, 270).EulerAngles(), {0, 0, 270}, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForward) {
    Vector3 dir = Vector3{1, 1, 0}.Normalized();
    ExpectNear(Quaternion::LookRotation(dir, Vector3::Back()) * Vector3::Forward(), dir);
    ExpectNear(Quaternion::LookRotation(Vector3::Zero()) * Vector3::Forward(), Vector3::Forward());
}

TEST(Mathf, RoundingRulesAndSaturation) {
    EXPECT_EQ(Mathf::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(Mathf::RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(Mathf::RoundHalfAwayFromZero(2.5), 3.0);
    EXPECT_EQ(Mathf::RoundHalfAwayFromZero(-2.5), -3.0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
}

TEST(Color, HsvRoundTripAndHtml) {
    Color c{0.2f, 0.6f, 0.4f, 1};
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
    Color parsed;
    ASSERT_TRUE(Color::TryParseHtmlString("#FF800040", parsed));
    EXPECT_EQ(Color32::From(parsed), (Color32{255, 128, 0, 64}));
    EXPECT_FALSE(Color::TryParseHtmlString("#GG0000", parsed));
    EXPECT_FALSE(Color::TryParseHtmlString("#123", parsed));
}
