// The "Game Cheats" page over the executable's gameplay scene: a typed level reloads the scene on that level, and the
// interface, the booster row and the board's walls hide and show again for screenshots.
#include "../shell/ShellSceneFixture.h"
#include "content/gameplay/ShippedLevels.h"
#include "devtools/cheats/GameBasicsDebugger.h"
#include "gameplay/level/LevelHandler.h"
#include "levels/walls/WallPlacer.h"
#include "platform/core/Find.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "shell/screen/GameScreen.h"

#include <gtest/gtest.h>

namespace {

using platform::debugger::DebuggerRegistry;

// Opens the cheat page before each test. The registry is static state, so it is reset on both
// sides of a test to keep pages and granted access from reaching the next one.
class CheatPageSceneTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        DebuggerRegistry::Reset();
        DebuggerRegistry::Instance().SetAccessGranted(true);
        DebuggerRegistry::Instance().Register<devtools::GameBasicsDebugger>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // page open.
        ASSERT_TRUE(DebuggerRegistry::Instance().OpenPage("Game Cheats"));
    }
    void TearDown() override {
        DebuggerRegistry::Reset();
        ShellSceneTest::TearDown();
    }
    static bool Press(const char* label) { return DebuggerRegistry::Instance().PressButton(label); }
    // Counts the enabled renderers under the wall placer, each adding 0 or 1. Without a placer the
    // result is 0, the same as with all walls hidden.
    static int WallsDrawn() {
        auto* walls = platform::FindObjectOfType<levels::WallPlacer>(true);
        int drawn = 0;
        for (auto* r : walls ? walls->gameObject()->GetComponentsInChildren<platform::render::MeshRenderer>(true)
                             : std::vector<platform::render::MeshRenderer*>{})
            drawn += r->enabled();
        return drawn;
    }
};

TEST_F(CheatPageSceneTest, ALevelTypedReloadsTheSceneOnItAndScenePartsHideAndShow) {
    const auto track = content::gameplay::LoadShippedMainTrack();
    ASSERT_GE(track.Levels.size(), 3u);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
    harness.StepFrames(2);
    // Typed levels count from 1, so "3" must load Levels[2]; the size check above guards that
    // index.
    ASSERT_TRUE(DebuggerRegistry::Instance().SubmitInput("Level: ", "3"));
    harness.StepFrames(3);
    ASSERT_NE(gameplay::LevelHandler::Instance(), nullptr);
    EXPECT_EQ(gameplay::LevelHandler::Instance()->LevelName, track.Levels[2].Name);

    // Looked up after the reload, so that the screen belongs to the scene now running.
    auto* screen = platform::FindObjectOfType<shell::UIHandler>();
    ASSERT_NE(screen, nullptr);
    auto* canvas = screen->gameObject()->GetComponent<platform::ui::Canvas>();
    ASSERT_TRUE(Press("Hide UI"));
    EXPECT_FALSE(canvas->enabled());
    ASSERT_TRUE(Press("Show UI"));
    EXPECT_TRUE(canvas->enabled());
    ASSERT_TRUE(Press("Hide Boosters"));
    // Boosters are hidden by deactivating their object, whereas the interface above keeps its
    // object and disables the canvas.
    EXPECT_FALSE(screen->PowerUps.Get()->activeSelf());
    ASSERT_TRUE(Press("Show Boosters"));
    EXPECT_TRUE(screen->PowerUps.Get()->activeSelf());
    const int walls = WallsDrawn();
    // Without this check, a scene with no walls at all would pass the comparisons below with 0
    // each time.
    EXPECT_GT(walls, 0);
    ASSERT_TRUE(Press("Hide Background"));
    EXPECT_EQ(WallsDrawn(), 0);
    ASSERT_TRUE(Press("Show Background"));
    EXPECT_EQ(WallsDrawn(), walls);
}

} // namespace
