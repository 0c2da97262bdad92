/*
 * Drives the game state through bus messages and a scene reload, then checks the state and the
 * time scale that result. SetUp registers a builder for the scene "Board" and loads it, so a
 * manager exists before a test body runs. A reload runs the same builder again, which is how the
 * build count reveals it. TearDown resets the application and the cached progression before the
 * base fixture tears down.
 */
#include "shell/game/GameManager.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/testing/EngineHarness.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;
using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

class GameManagerTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        persistence::Progression::ResetCache();
        Start();
        platform::SceneManager::Register("Board", [this](platform::Scene) {
            ++builds;
            platform::SceneObject::Create("GameManager")->AddComponent<GameManager>();
        });
        ASSERT_TRUE(harness.LoadScene("Board"));
    }
    void TearDown() override {
        platform::Application::Reset();
        persistence::Progression::ResetCache();
        InventoryTest::TearDown();
    }
    platform::EngineHarness harness;
    int builds = 0;
};

TEST_F(GameManagerTest, StatesFollowTheLevelMessages) {
    GameManager* manager = GameManager::Find();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    EXPECT_EQ(manager->GetState(), GameStateEnum::Menu);
    MessageBusStatic::Bus().Send(ge::Start{0});
    EXPECT_EQ(manager->GetState(), GameStateEnum::Playing);
    // Stopped first, so the later check for 1 shows that the Failed message brings the time scale
    // back.
    platform::Time::SetTimeScale(0);
    MessageBusStatic::Bus().Send(ge::Failed{});
    EXPECT_EQ(manager->GetState(), GameStateEnum::Menu);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    MessageBusStatic::Bus().Send(ge::Revive{});
    EXPECT_EQ(manager->GetState(), GameStateEnum::Playing);
    // No confetti set: only the time scale and the state change.
    MessageBusStatic::Bus().Send(ge::Completed{});
    EXPECT_EQ(manager->GetState(), GameStateEnum::Menu);
}

TEST_F(GameManagerTest, ContinueWhilePausedReloadsIntoANewSceneAtFullSpeedAndRecordsTheActivity) {
    platform::Time::SetTimeScale(0);
    // Zeroed here, so a non-zero value at the end must have been written after this point.
    persistence::Progression::Load()->LastActivity = 0;
    MessageBusStatic::Bus().Send(ge::Continue{});
    harness.StepFrames(2);
    // One build comes from the load in SetUp and the second from the reload.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_NE(persistence::Progression::Load(true)->LastActivity, 0u);
    // Looked up again, because a manager found before the reload would belong to the old scene.
    ASSERT_NE(GameManager::Find(), nullptr);
    EXPECT_EQ(GameManager::Find()->GetState(), GameStateEnum::Menu);
}

} // namespace
