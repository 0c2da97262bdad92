// The dynamic rope: its sagging middle settles, a moving end kicks it, and its end sequence keeps it tight.
#include "mechanics/scenecomponents/DynamicRope.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TubeMesh.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using mechanics::scenecomponents::DynamicRope;
using platform::SceneObject;
using platform::Vector3;

// A rope between two points 4 units apart, level with each other, so the expected sag can be
// worked out by hand. The raw pointers refer to objects in the scene and are not deleted here.
class Rope : public ::testing::Test {
protected:
    void SetUp() override {
        harness.StepFrames(1);
        start = SceneObject::Create("Start")->transform();
        end = SceneObject::Create("End")->transform();
        start->SetPosition({-2, 0, 0});
        end->SetPosition({2, 0, 0});
        auto* object = SceneObject::Create("Rope");
        rope = object->AddComponent<DynamicRope>();
        // Goes over the addresses of the handles, so that each one is assigned a control object of
        // its own under the rope.
        for (auto* h : {&rope->StartControlPoint, &rope->MiddleControlPoint, &rope->EndControlPoint})
            *h =
                platform::Handle<platform::Transform>(SceneObject::Create("Control", object->transform())->transform());
        auto* tubeObject = SceneObject::Create("Tube", object->transform());
        tubeObject->AddComponent<platform::render::MeshRenderer>();
        tube = tubeObject->AddComponent<platform::render::TubeGenerator>();
        rope->TubeGenerator = platform::Handle<platform::render::TubeGenerator>(tube);
        // Comes last, when the control points and the tube are already in place for it to use.
        rope->Init(start, end, Dravelin::Common::ItemTypesEnum::Color1_Red);
    }
    Vector3 Middle() const { return rope->MiddleControlPoint->position(); }
    platform::EngineHarness harness;
    platform::Transform* start = nullptr;
    platform::Transform* end = nullptr;
    DynamicRope* rope = nullptr;
    platform::render::TubeGenerator* tube = nullptr;
};

TEST_F(Rope, ARopeWhoseEndsStayStillSettlesOnItsSaggingMiddle) {
    // Sag: half-way, down by length x slack x height.
    EXPECT_NEAR(rope->NaturalMiddlePoint().x, 0, 1e-4f);
    // With the ends 4 apart this is 4 x 0.19 x 0.6 = 0.456 below them.
    EXPECT_NEAR(rope->NaturalMiddlePoint().y, -4 * 0.19f * 0.6f, 1e-4f);
    harness.StepFrames(120);
    EXPECT_TRUE(rope->PhysicsActive()) << "the spring runs after half a second";
    // Compares all three axes, so the resting depth of z = -1 is held too, although both ends lie
    // at z = 0.
    EXPECT_LT((Middle() - Vector3{0, -4 * 0.19f * 0.6f, -1}).Magnitude(), 1e-3f);
    // The position alone could match while the middle swings through its resting point; a velocity
    // near zero rules that out.
    EXPECT_LT(rope->MiddleVelocity().Magnitude(), 1e-3f);
}

TEST_F(Rope, AnEndMovingMoreThanTheThresholdKicksTheMiddle) {
    // Lets the rope run before the end moves, so that the speed read after one more step comes
    // from the kick.
    harness.StepFrames(60);
    start->SetPosition({-2, 0.5f, 0});
    harness.StepFrames(1);
    EXPECT_GT(rope->MiddleVelocity().Magnitude(), 0.01f);
}

TEST_F(Rope, TheEndSequenceKeepsTheRopeTightWhateverItsLength) {
    // Taken before the sequence starts, as the base for the three-quarter size expected
    // afterwards.
    const float loose = rope->TubeSize();
    rope->StartEndSequence(0.2f, 0);
    harness.StepFrames(30);
    EXPECT_NEAR(rope->SlackAmount, 0, 1e-4f);
    const float size = rope->TubeSize();
    EXPECT_NEAR(size, loose * 0.75f, 1e-4f) << "the tube thins as the rope tightens";
    // Doubles the distance between the ends from 4 to 8, which must leave the slack at zero.
    end->SetPosition({6, 0, 0});
    harness.StepFrames(10);
    EXPECT_NEAR(rope->SlackAmount, 0, 1e-4f) << "the length no longer sets the slack";
    // A second thinning would show as 0.75 x 0.75 = 0.5625 of the loose size, well outside the
    // tolerance.
    rope->StartEndSequence(0.2f, 0);
    harness.StepFrames(30);
    EXPECT_NEAR(rope->TubeSize(), size, 1e-4f) << "only the first end sequence acts";
}

TEST_F(Rope, TheTubeIsDrawnAlongTheSaggingRopeAndFollowsAMovedEnd) {
    harness.StepFrames(2);
    const platform::render::Mesh* mesh = tube->mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->triangles.empty());
    // The mesh bounds are local, so the corner is taken to world space. The lambda reads them anew
    // on each call, which lets the same check serve after the end has moved; it keeps the mesh
    // pointer fetched above, so the tube must go on updating that same mesh.
    const auto reach = [&] { return tube->transform()->TransformPoint(mesh->bounds().max()).x; };
    const float lowest = tube->transform()->TransformPoint(mesh->bounds().min()).y;
    EXPECT_NEAR(reach(), 2 + tube->size * (1 + tube->style.outline), 0.02f) << "the rounded end caps the end point";
    EXPECT_LT(lowest, -4 * 0.19f * 0.6f + 0.01f) << "the tube sags with the rope";
    end->SetPosition({3, 0, 0});
    harness.StepFrames(1);
    EXPECT_GT(reach(), 3.0f);
}

} // namespace
