// The gameplay scene on a level that teaches a booster: the booster's button comes in front of the dimmed screen
// with its hint, the rest of the screen takes no tap, and a tap on the button launches the booster and puts the
// button back in the booster bar; a loss while it waits puts it back the same way.
#include "ShellSceneFixture.h"
#include "content/gameplay/GameplayScene.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiQuery.h"
#include "shell/tutorial/UIBoosterTutorial.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {
using namespace content::shell;
using persistence::Progression;
using platform::ui::UiQuery;
namespace ge = Kettlevane::Essentials::GameEvents;

constexpr const char* kFront = "GameCanvas/Tutorials/Booster/Foreground/Shuffle";
constexpr const char* kHome = "GameCanvas/Boosters/Shuffle";

class BoosterTutorialScene : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        platform::render::Screen::SetResolution(540, 960);
        platform::input::Input::SetScreenSize(540, 960);
        ShellSceneTest::SetUp();
    }
    void TapAt(platform::Vector3 world) {
        const platform::Vector3 p = platform::render::Camera::Instance()->WorldToScreenPoint(world);
        const platform::Vector2 screen{p.x, p.y};
        platform::input::Input::BeginFrame();
        platform::input::Input::PointerMove(screen);
        platform::input::Input::PointerDown(screen);
        harness.StepFrames(1);
        platform::input::Input::BeginFrame();
        platform::input::Input::PointerUp(screen);
        harness.StepFrames(1);
    }
    // Opens the gameplay scene on the zero-based level and waits out the tutorial's delay.
    void Play(int level) {
        auto progression = Progression::Load();
        progression->CurrentLevel = level;
        Progression::Save(progression);
        ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
        harness.AdvanceSeconds(1);
    }
};

TEST_F(BoosterTutorialScene, TheTaughtBoosterComesInFrontAndItsTapLaunchesItAndPutsItBack) {
    const int ownStock = Ext::GetBoosterAmount("Shuffle");
    Play(7); // the shuffle's level
    ASSERT_TRUE(UiQuery::Exists(kFront));
    EXPECT_FALSE(UiQuery::Exists(kHome));
    EXPECT_EQ(UiQuery::Text("GameCanvas/Tutorials/Booster/Hint"),
              "Tap the shuffle to bring other customers to the front!");
    EXPECT_TRUE(UiQuery::Exists("GameCanvas/Tutorials/Booster/Hand"));
    EXPECT_FALSE(UiQuery::Tap("GameCanvas/Boosters/Magnet")) << "the dim takes taps beside the booster";
    const int stock = Ext::GetBoosterAmount("Shuffle");
    ASSERT_GT(stock, 0);

    int launched = 0;
    Kettlevane::Essentials::MessageHandler<ge::PowerUpActivated> count{
        [&launched](const ge::PowerUpActivated&) { ++launched; }};
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Bind(count);
    ASSERT_TRUE(UiQuery::Tap(kFront));
    harness.StepFrames(2);
    bus.UnBind(count);
    EXPECT_EQ(launched, 1) << "the tap on the moved button launched the booster";
    EXPECT_EQ(Ext::GetBoosterAmount("Shuffle"), stock - 1);
    EXPECT_EQ(Ext::GetBoosterAmount("Shuffle"), ownStock) << "the tutorial's booster is the free one of its level";
    EXPECT_TRUE(UiQuery::Exists(kHome)) << "back in the booster bar";
    EXPECT_FALSE(UiQuery::Exists("GameCanvas/Tutorials/Booster"));
    EXPECT_TRUE(UiQuery::Tap("GameCanvas/Boosters/Magnet")) << "the screen takes taps again";
}

TEST_F(BoosterTutorialScene, ALossOrABoxPlayedWhileItWaitsPutsTheButtonBackAndItIsShownOnceOnlyOnItsLevel) {
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"a loss", [&bus] { bus.Send(ge::Failed{7}); }},
        {"a box played another way", [&bus] { bus.Send(ge::BoxActivated{}); }},
    };
    for (const auto& [what, end] : endings) {
        // As on a profile that has not seen it.
        platform::storage::SettingsStore::Instance().DeleteKey(
            Kettlevane::UITutorial::UIBoosterTutorial::ShownKey(Dravelin::Common::PowerUpTypeEnum::Shuffle));
        Play(7);
        ASSERT_TRUE(UiQuery::Exists(kFront)) << what;
        end();
        harness.StepFrames(2);
        EXPECT_TRUE(UiQuery::Exists(kHome)) << what;
        EXPECT_FALSE(UiQuery::Exists("GameCanvas/Tutorials/Booster")) << what;
    }

    // Shown once: the level played again does not bring it back.
    Play(7);
    EXPECT_TRUE(UiQuery::Exists(kHome));
    EXPECT_FALSE(UiQuery::Exists("GameCanvas/Tutorials/Booster"));

    // A later level with the board's booster hints does not teach again.
    Play(21);
    EXPECT_FALSE(UiQuery::Exists("GameCanvas/Tutorials/Booster"));
    Play(2);
    EXPECT_TRUE(UiQuery::Exists(kHome));
    EXPECT_FALSE(UiQuery::Exists("GameCanvas/Tutorials/Booster"));
}

TEST_F(BoosterTutorialScene, TheCannonWaitsForBallsOnTheDockBeforeItComesInFront) {
    Play(10); // the cannon's level, where it unlocks
    const char* front = "GameCanvas/Tutorials/Booster/Foreground/Cannon";
    EXPECT_FALSE(UiQuery::Exists("GameCanvas/Tutorials/Booster")) << "nothing to fire yet";
    ASSERT_TRUE(UiQuery::Exists("GameCanvas/Boosters/Cannon"));
    // Play boxes until some balls wait on the dock.
    for (int column = 0; column < 8 && !UiQuery::Exists(front); ++column)
        for (int row = 0; row < 8 && !UiQuery::Exists(front); ++row) {
            TapAt(content::gameplay::GameplayScene::CellPosition(column, row));
            harness.AdvanceSeconds(0.3);
        }
    harness.AdvanceSeconds(1);
    ASSERT_TRUE(UiQuery::Exists(front));
    EXPECT_EQ(UiQuery::Text("GameCanvas/Tutorials/Booster/Hint"),
              "Tap the cannon to fire the dock's balls at the customers!");
}

} // namespace
