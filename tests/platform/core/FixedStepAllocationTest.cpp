// A steady fixed step allocates nothing once warm: bodies falling onto a floor through a trigger, components with
// their own FixedUpdate, engine systems of every fixed phase, and the frame's Start pass with nothing new to start.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Receivers2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/testing/EngineHarness.h"
#include "support/AllocationCounter.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>

using namespace platform;

namespace {

// Puts a user FixedUpdate that writes a transform into every measured step, so the zero count also
// covers hook dispatch and moving a ball by 0.001 on x.
struct Drifter : Component {
    Handle<Transform> target;
    int steps = 0;
    void FixedUpdate() override {
        ++steps;
        // The handle is resolved again on each step, so a destroyed target is skipped instead of
        // dereferenced.
        if (Transform* t = target.Get()) t->SetLocalPosition(t->localPosition() + Vector3{0.001f, 0, 0});
    }
};

struct Counter : Component, ITriggerReceiver2D {
    int stays = 0;
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
};

TEST(FixedStepAllocation, ASteadyStepOfBodiesTriggersAndSystemsAllocatesNothing) {
    EngineHarness harness;
    harness.StepFrames(1);
    SceneObject* floor = SceneObject::Create("floor");
    floor->transform()->SetPosition({0, -3, 0});
    floor->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    SceneObject* zone = SceneObject::Create("zone");
    zone->transform()->SetPosition({0, -2, 0});
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->SetSize({40, 2});
    trigger->SetIsTrigger(true);
    auto* stays = zone->AddComponent<Counter>();
    // Lays 40 balls out in two rows of 20 by integer division and remainder: ball 25 gets x = 25 %
    // 20 - 10 = -5 and y = 25 / 20 = 1.
    for (int i = 0; i < 40; ++i) {
        SceneObject* ball = SceneObject::Create("ball");
        ball->transform()->SetPosition({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20), 0});
        ball->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        ball->AddComponent<Drifter>()->target = Handle<Transform>(ball->transform());
    }
    int systems = 0;
    for (Phase phase : {Phase::BeforeFixed, Phase::Fixed, Phase::AfterFixed})
        harness.engine().AddSystem(phase, 0, [&systems] { ++systems; });
    // The warm-up runs before the counting systems exist, so the balls' fall and the first growth
    // of lists stay out of the measurement.
    harness.StepFrames(240);

    // An optional lets the scope open in one callback and close in another, which a plain local
    // could not do.
    std::optional<support::AllocationScope> counting;
    std::size_t allocations = 0;
    int steps = 0;
    // INT_MIN here and INT_MAX in AfterFixed put the three order-0 systems above inside the
    // counted span.
    harness.engine().AddSystem(Phase::BeforeFixed, INT_MIN, [&] { counting.emplace(); });
    harness.engine().AddSystem(Phase::AfterFixed, INT_MAX, [&] {
        // The count has to be read before reset(), which destroys the scope that holds it.
        allocations += counting ? counting->count() : 0;
        counting.reset();
        ++steps;
    });
    const int staysBefore = stays->stays;
    harness.StepFrames(60);

    EXPECT_EQ(steps, 60);
    EXPECT_GT(stays->stays, staysBefore) << "the balls rest in the trigger, so it reports every step";
    EXPECT_GT(systems, 0);
    EXPECT_EQ(allocations, 0u) << "allocations in 60 steady fixed steps";
}

// The control for the test above: a counter that saw nothing would pass there too. One new in each
// of 3 steps must give exactly 3.
TEST(FixedStepAllocation, TheCounterSeesAnAllocationInTheStep) {
    EngineHarness harness;
    harness.StepFrames(1);
    std::optional<support::AllocationScope> counting;
    std::size_t allocations = 0;
    harness.engine().AddSystem(Phase::BeforeFixed, INT_MIN, [&] { counting.emplace(); });
    harness.engine().AddSystem(Phase::Fixed, 0, [] {
        // The volatile pointer keeps the compiler from dropping the new and delete as a pair
        // without effect.
        static int* volatile kept = nullptr;
        kept = new int(1);
        delete kept;
    });
    harness.engine().AddSystem(Phase::AfterFixed, INT_MAX, [&] {
        allocations += counting ? counting->count() : 0;
        counting.reset();
    });
    harness.StepFrames(3);
    EXPECT_EQ(allocations, 3u);
}

} // namespace
