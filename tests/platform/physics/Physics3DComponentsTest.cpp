// 3D queries over collider components: poses taken from the transforms at query time, rigidbodies reported for
// colliders under them, masks, caps and disabled colliders.
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/testing/EngineHarness.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Two boxes stand on the z axis in front of the camera ray: the near one at z 0 with a kinematic
// body and its collider on a child, the far one at z 5 on layer 3 with no body.
class Physics3DComponents : public ::testing::Test {
protected:
    void SetUp() override {
        harness.StepFrames(1);
        near_ = Box("near", {0, 0, 0}, true);
        far_ = Box("far", {0, 0, 5}, false);
        far_->SetLayer(3);
    }
    // A box object; with a body, the collider sits on a child of the body's object.
    SceneObject* Box(const char* name, Vector3 at, bool withBody) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition(at);
        if (!withBody) {
            o->AddComponent<BoxCollider>();
            return o;
        }
        o->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // With the collider on a child, the hit collider's object and the rigidbody's object
        // differ, so a query that mixes them up fails the tests.
        SceneObject::Create(std::string(name) + "-shape", o->transform())->AddComponent<BoxCollider>();
        return o;
    }
    const Ray fromCamera{{0, 0, -10}, {0, 0, 1}};
    EngineHarness harness;
    SceneObject* near_ = nullptr;
    SceneObject* far_ = nullptr;
};
} // namespace

TEST_F(Physics3DComponents, RayFromTheCameraHitsTheNearestBoxAndReportsItsRigidbody) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(fromCamera, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "near-shape");
    EXPECT_EQ(hit.rigidbody, near_->GetComponent<Rigidbody>());
    // For a collider under a body the hit's transform is the body's, not the child's; without a
    // body, as for the far box below, it is the collider's own.
    EXPECT_EQ(hit.transform, near_->transform());
    // The ray starts at z -10 and the unit box's front face lies at z -0.5, hence 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);

    auto all = Physics::RaycastAll(fromCamera);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider->gameObject(), far_);
    EXPECT_EQ(all[1].rigidbody, nullptr);
    EXPECT_EQ(all[1].transform, far_->transform());
}

TEST_F(Physics3DComponents, QueriesSeeTransformsAsTheyAreNowAndSkipDisabledColliders) {
    // No frame is stepped between this move and the query, so the query itself must pick up the
    // new pose.
    near_->transform()->SetPosition({0, 3, 0}); // moved out of the ray's way this very frame
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(fromCamera, hit));
    EXPECT_EQ(hit.collider->gameObject(), far_);

    far_->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(fromCamera));
    far_->GetComponent<BoxCollider>()->SetEnabled(true);
    far_->transform()->SetLocalScale({4, 4, 4});
    EXPECT_EQ(far_->GetComponent<BoxCollider>()->bounds().size(), (Vector3{4, 4, 4}));
    // Scaled by 4 the far box spans x -2 to 2 and is hit at x 1.5; unscaled it would end at 0.5.
    EXPECT_TRUE(Physics::Raycast(Ray({1.5f, 0, -10}, {0, 0, 1})));
}

TEST_F(Physics3DComponents, MasksCapsCastsAndOverlaps) {
    RaycastHit hits[1];
    EXPECT_EQ(Physics::RaycastNonAlloc(fromCamera, hits), 1);
    EXPECT_EQ(hits[0].transform, near_->transform()) << "the nearest is kept";
    // The mask is applied before the cap, so the nearer box does not use up the single slot.
    EXPECT_EQ(Physics::RaycastNonAlloc(fromCamera, hits, Physics::Unlimited, physics::MaskOf(3)), 1);
    EXPECT_EQ(hits[0].collider->gameObject(), far_);
    EXPECT_FALSE(Physics::Raycast(fromCamera, 5.0f)) << "the near box starts 9.5 away";

    auto cast = Physics::BoxCastAll({0, 0, -10}, {0.25f, 0.25f, 0.25f}, {0, 0, 1});
    ASSERT_EQ(cast.size(), 2u);
    EXPECT_LT(cast[0].distance, cast[1].distance);

    auto inside = Physics::OverlapBox({0, 0, 2.5f}, {0.5f, 0.5f, 2.5f});
    EXPECT_EQ(inside.size(), 2u);
    auto sphere = Physics::OverlapSphere({0, 0, 5}, 1.0f, physics::MaskOf(3));
    ASSERT_EQ(sphere.size(), 1u);
    EXPECT_EQ(sphere[0]->attachedRigidbody(), nullptr);
    // Deactivating the body's object also takes out the collider on its child, leaving only the
    // far box.
    near_->SetActive(false);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 2.5f}, {0.5f, 0.5f, 2.5f}).size(), 1u);
}

TEST_F(Physics3DComponents, ABrokenTransformKeepsItsColliderWhereItWas) {
    // The NaN position must not reach the collider, which stays at its last good pose and is still
    // hit there.
    near_->transform()->SetPosition({std::nanf(""), 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(fromCamera, hit));
    EXPECT_EQ(hit.rigidbody, near_->GetComponent<Rigidbody>());
}
