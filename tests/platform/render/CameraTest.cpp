// Camera projections: known screen points, round trips between world, screen and viewport, rays, the main camera.
#include "RenderFixture.h"
#include "platform/render/Screen.h"

#include <cmath>

using namespace platform;
using namespace platform::render;

namespace {
// Checks camera projection against a 540 by 960 screen. World points go through the camera to
// screen, viewport, draw coordinates or rays, and the results are compared with hand-worked values
// or mapped back to where they began. MakeCamera supplies cameras that stand at z -10 until a test
// moves them, which is why a depth of 10 recurs. The last test turns from projection to which
// camera counts as the main one.
class CameraTest : public rendertest::RenderFixture {};

// Compares z as well, because screen and viewport points carry their distance from the camera
// there.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST_F(CameraTest, OrthographicMapsTheViewToTheHeadlessScreenWithTheOriginBottomLeft) {
    Camera* cam = MakeCamera();
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {270, 480, 10});
    ExpectNear(cam->WorldToScreenPoint({0, 5, 0}), {270, 960, 10});     // top edge: size 5 is half the height
    // Size 5 over 960 pixels gives 96 pixels per unit, so x is 270 - 2.8125 * 96 = 0 and the depth
    // is 2 - (-10) = 12.
    ExpectNear(cam->WorldToScreenPoint({-2.8125f, -5, 2}), {0, 0, 12}); // bottom-left corner, aspect 540/960
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10});
    // Draw points count y downwards from the top, so screen y 0 becomes 960.
    EXPECT_EQ(cam->ToDrawPoint({10, 0, 0}), (Vector2{10, 960}));
}

TEST_F(CameraTest, ScreenAndWorldRoundTripForBothProjections) {
    struct Case {
        bool ortho;
        Vector3 cameraPos, cameraEuler, world;
    };
    const Case cases[] = {
        {true, {0, 0, -10}, {0, 0, 0}, {1.5f, -2, 0}},
        {true, {3, 1, -5}, {0, 0, 30}, {-1, 4, 2}},
        {false, {0, 0, -10}, {0, 0, 0}, {1.5f, -2, 0}},
        {false, {2, 8, -6}, {40, 0, 0}, {0.5f, 1, 3}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.ortho);
        cam->transform()->SetPosition(c.cameraPos);
        cam->transform()->SetEulerAngles(c.cameraEuler);
        // The z kept in this result is what lets the inverse call pick one point on the pixel's
        // line of sight.
        Vector3 screen = cam->WorldToScreenPoint(c.world);
        ExpectNear(cam->ScreenToWorldPoint(screen), c.world);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(c.world)), c.world);
        // The ray through that pixel passes through the point.
        Ray ray = cam->ScreenPointToRay(screen);
        // With a unit direction, this projection is the distance along the ray to the spot nearest
        // the point.
        float along = Vector3::Dot(c.world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), c.world, 2e-3f);
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, PerspectiveShrinksWithDistanceAndScreenToWorldUsesThePlaneDistance) {
    Camera* cam = MakeCamera(false);
    Vector3 nearP = cam->WorldToScreenPoint({1, 0, 0}), farP = cam->WorldToScreenPoint({1, 0, 10});
    // Subtracting the centre column, 270, leaves the sideways offset, which shrinks as depth grows
    // from 10 to 20.
    EXPECT_GT(nearP.x - 270, farP.x - 270);
    EXPECT_NEAR(farP.z, 20, 1e-4f);
    // The screen centre at distance 10 is the board's origin; at 20 it is 10 further along the view.
    ExpectNear(cam->ScreenToWorldPoint({270, 480, 10}), {0, 0, 0});
    ExpectNear(cam->ScreenToWorldPoint({270, 480, 20}), {0, 0, 10});
    // A point on the camera plane stays finite.
    Vector3 s = cam->WorldToScreenPoint({1, 0, -10});
    // The depth here is -10 - (-10) = 0, so an unguarded perspective divide would give infinity.
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST_F(CameraTest, ScreenSizeFollowsTheScreenAndRefusesNonsense) {
    Camera* cam = MakeCamera();
    Screen::SetResolution(1080, 1920);
    EXPECT_EQ(cam->pixelWidth(), 1080);
    // Twice the height doubles the scale to 192 pixels per unit: 960 + 5 * 192 = 1920.
    ExpectNear(cam->WorldToScreenPoint({0, 5, 0}), {540, 1920, 10});
    Screen::SetResolution(0, -4);
    EXPECT_EQ(cam->pixelHeight(), 1920);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllCamerasCanIncludeInactiveOnes) {
    EXPECT_EQ(Camera::Instance(), nullptr);
    // Created before the tagged cameras, so creation order alone would wrongly make it the main
    // one.
    auto* untagged = SceneObject::Create("Other")->AddComponent<Camera>();
    Camera* first = MakeCamera(true, "First");
    Camera* second = MakeCamera(true, "Second");
    EXPECT_EQ(Camera::Instance(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Instance(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Instance(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged}));
    // The count takes in the disabled camera as well as the one on an inactive object.
    EXPECT_EQ(Camera::allCameras(true).size(), 3u);
}
