// A steady fixed step of the largest shipped level with 30 balls riding the dock allocates nothing once warm: the
// lane triggers read the dock's balls in place and the engine walks its systems without a copy.
#include "content/gameplay/GameplayScene.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/testing/EngineHarness.h"
#include "support/AllocationCounter.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace content::gameplay;

TEST(DockFixedStepAllocation, ASteadyStepWithThirtyBallsOnTheDockAllocatesNothing) {
    const ShippedTrack track = LoadShippedMainTrack();
    // Points into the track, which must outlive it, and stays null if no level has the wanted
    // name.
    const BoardLevel* level = nullptr;
    for (const BoardLevel& l : track.Levels)
        if (l.Name == "L021") level = &l;
    ASSERT_NE(level, nullptr);
    platform::EngineHarness harness;
    harness.StepFrames(1);
    platform::input::Input::Reset();
    BoardSceneRefs refs = GameplayScene::Build(*level);
    harness.StepFrames(2);
    ASSERT_TRUE(refs.dock.Alive());
    for (int i = 29; i >= 0; --i) {
        auto* ball = platform::SceneObject::Create("ball")->AddComponent<gameplay::BallComponent>();
        // Thirty balls must still be on the dock at the end, so their colour has to be one that no
        // customer takes during the run.
        ball->Init(Dravelin::Common::ItemTypesEnum::Color18_Grey);
        refs.dock->AddPrePlacedBallToDock(ball, i);
    }
    refs.dock->ReOrderList(false);
    // Warms up before counting starts, so that storage which grows on first use is not counted.
    harness.StepFrames(240);

    std::optional<support::AllocationScope> counting;
    std::size_t allocations = 0;
    // The extreme priorities put these two systems around the others of the fixed step.
    // Allocations elsewhere in the frame, such as in input handling, stay out of the sum.
    harness.engine().AddSystem(platform::Phase::BeforeFixed, INT_MIN, [&] { counting.emplace(); });
    harness.engine().AddSystem(platform::Phase::AfterFixed, INT_MAX, [&] {
        // The count is read before the scope is closed, and a step without an open scope adds
        // nothing.
        allocations += counting ? counting->count() : 0;
        counting.reset();
    });
    for (int i = 0; i < 60; ++i) {
        platform::input::Input::BeginFrame();
        harness.StepFrames(1);
    }
    // Makes sure the steps had real work: an emptied dock could also reach zero allocations.
    EXPECT_EQ(refs.dock->GetBallsCount(), 30);
    EXPECT_EQ(allocations, 0u) << "allocations in 60 steady fixed steps";
}

} // namespace
