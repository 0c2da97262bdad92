// Scene components: the ball pusher's clear-spot check, the centre field's force, the delayed sound, the background
// switch and the mirroring markers.
#include "../gameplay/BoardFixture.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/registry/BallFactory.h"
#include "levels/walls/WallPlacer.h"
#include "mechanics/scenecomponents/SceneComponents.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace gameplay_tests {
namespace {

using namespace mechanics::scenecomponents;

using SceneComponents = BoardFixture;

// Off any board: nothing but the pusher moves the ball.
TEST(SceneComponentsPusher, APusherPushesBallsOnlyWhileItsCheckCircleIsClear) {
    // Drives the pusher without a board: the ball is made by hand and the trigger callback is
    // called directly, so no real overlap with the pusher is needed.
    platform::EngineHarness harness;
    harness.StepFrames(1);
    auto* object = platform::SceneObject::Create("Ball");
    BallComponent::AddBody(*object);
    auto* ball = object->AddComponent<BallComponent>();
    ball->Init(ItemTypesEnum::Color1_Red);
    ball->SetKinematic(false);
    ball->SetColliderEnabled(true);
    // Without gravity, any speed read later comes from the push.
    ball->RB()->SetGravityScale(0);
    auto* pusher = platform::SceneObject::Create("Pusher")->AddComponent<BallPusher>();
    auto* point = platform::SceneObject::Create("Check");
    // The checked spot is far from where the ball is made, so the ball does not count as the thing
    // that blocks it.
    point->transform()->SetPosition({-30, 0, 0});
    pusher->CheckPoint = platform::Handle<platform::Transform>(point->transform());
    pusher->CheckRadius = 0.5f;
    pusher->PushForce = {50, 0};
    harness.StepFrames(1);
    ASSERT_EQ(pusher->Hits(), 0);
    ball->RB()->SetVelocity({0, 0});
    pusher->OnTriggerStay2D(ball->Collider());
    // The push shows in the velocity only after a step has been run.
    harness.StepFrames(1);
    EXPECT_GT(ball->RB()->velocity().x, 0.1f) << "pushed while the spot is clear";

    // Something in the check circle: no push, once the next check has seen it (every 0.1 s).
    auto* blocker = platform::SceneObject::Create("Blocker");
    blocker->transform()->SetPosition({-30, 0, 0});
    blocker->AddComponent<platform::BoxCollider2D>()->SetSize({1, 1});
    // The hit count is refreshed by the timed check, not by the blocker being added, so frames
    // must pass before the second try.
    harness.StepFrames(9);
    EXPECT_EQ(pusher->Hits(), 1);
    // The first push left the ball moving; without this reset the near-zero check below would see
    // that old speed.
    ball->RB()->SetVelocity({0, 0});
    pusher->OnTriggerStay2D(ball->Collider());
    harness.StepFrames(1);
    EXPECT_NEAR(ball->RB()->velocity().x, 0.0f, 1e-3f);
}

// The sideways force is -3 times the offset from the middle, so it grows with distance and points
// back: 2 gives -6 and -1 gives 3. The downward part is -1 at each sampled offset, even in the
// middle.
TEST(SceneComponentsForces, TheCentreFieldDrawsBallsToTheMiddleAndSlightlyDown) {
    EXPECT_EQ(MoveBallsToCenter::ForceAt(2), (platform::Vector2{-6, -1}));
    EXPECT_EQ(MoveBallsToCenter::ForceAt(0), (platform::Vector2{0, -1}));
    EXPECT_EQ(MoveBallsToCenter::ForceAt(-1), (platform::Vector2{3, -1}));
}

TEST_F(SceneComponents, ASoundPlaysOnceAfterItsDelayAndTheBackgroundHidesItsRenderers) {
    Build(MakeLevel({"1"}, 1));
    auto* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    auto* play = platform::SceneObject::Create("Sound")->AddComponent<PlaySound>();
    play->Audio = "PinDestroyed";
    play->StartDelay = 0.5f;
    // Reads the list of played sounds anew at each call and counts this name alone, so other
    // sounds of the board do not matter.
    auto count = [sound] {
        const auto& played = sound->Played();
        return std::count(played.begin(), played.end(), std::string("PinDestroyed"));
    };
    // The samples stand on both sides of the 0.5 second delay: none at 0.4, one at 0.6, and still
    // one a second later.
    Seconds(0.4);
    EXPECT_EQ(count(), 0);
    Seconds(0.2);
    EXPECT_EQ(count(), 1);
    Seconds(1);
    EXPECT_EQ(count(), 1) << "once";

    auto* background = platform::SceneObject::Create("Background");
    auto* root = background->AddComponent<BackgroundRoot>();
    auto* child = platform::SceneObject::Create("Hill", background->transform());
    auto* mesh = child->AddComponent<platform::render::MeshRenderer>();
    // Called on the root, while the renderer sits on a child added after the root component; the
    // switch must reach it there.
    root->ShowHideBackground(false);
    EXPECT_FALSE(mesh->enabled());
    root->ShowHideBackground(true);
    EXPECT_TRUE(mesh->enabled());
}

TEST_F(SceneComponents, MirroringMarksTheBoxesParentOfEveryLevelOnce) {
    Build(MakeLevel({"1"}, 1));
    auto* levelRoot = Level().gameObject();
    auto* placer = platform::SceneObject::Create("WallPlacer", levelRoot->transform());
    placer->AddComponent<levels::WallPlacer>();
    auto* mirror = platform::SceneObject::Create("Mirror");
    // The level goes under the mirror object before MirrorAll runs. That call returns how many
    // levels it newly marked, hence 1 and then 0.
    levelRoot->transform()->SetParent(mirror->transform());
    auto* levels = mirror->AddComponent<MirrorLevels>();
    EXPECT_EQ(levels->MirrorAll(), 1);
    ASSERT_TRUE(Level().BoxesParent.Get());
    EXPECT_NE(Level().BoxesParent->gameObject()->GetComponent<MirrorBoxes>(), nullptr);
    EXPECT_EQ(levels->MirrorAll(), 0) << "a marked level is not marked again";
}

} // namespace
} // namespace gameplay_tests
