// The shipped main menu's buttons under a finger (the profile switched on as the shipped remote configuration does):
// each presses down while held and springs back on release, and the release on the button still clicks it.
#include "content/shell/ShellSceneFixture.h"
#include "content/shell/ShellScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "services/sdk/TolmicBridges.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/profile/UserAvatarCatalog.h"
#include "shell/profile/UserProfileService.h"

#include <gtest/gtest.h>

namespace {
using namespace content::shell;
using platform::SceneObject;

class ButtonPressSceneTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        InstallInterface();
        platform::render::Screen::SetResolution(540, 960);
        platform::input::Input::SetScreenSize(540, 960);
        StartShippedServices();
        // The profile as the session starts it, so the top bar shows its button.
        profile = std::make_shared<::shell::UserProfileService>(
            repo, ::shell::UserAvatarCatalogSO::LoadFromAssets(),
            std::make_shared<services::UserProfileBridge>(services::UserProfileBridge::ShippedBadWords()));
        auto init = profile->Initialize({});
        FramesUntil(init);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        ASSERT_TRUE(profile->IsEnabled());
    }
    // Frames as the game runs them: the finger's samples reach the interface, then the engine steps.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform::input::Input::BeginFrame();
            platform::ui::UiSystem::ProcessPointers(platform::ui::UiSystem::SamplesFromInput());
            EngineFrame(harness);
        }
    }
    void Finger(bool down, platform::Vector2 at) {
        platform::input::Input::BeginFrame();
        if (down)
            platform::input::Input::FingerDown(0, at);
        else
            platform::input::Input::FingerUp(0, at);
        platform::ui::UiSystem::ProcessPointers(platform::ui::UiSystem::SamplesFromInput());
        EngineFrame(harness);
    }
    void TearDown() override {
        UninstallInterface();
        ::shell::MainMenuScheduler::Cancel();
        profile.reset();
        ShellSceneTest::TearDown();
    }

    std::shared_ptr<::shell::UserProfileService> profile;
};

TEST_F(ButtonPressSceneTest, MenuButtonsPressDownWhileHeldAndSpringBack) {
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.StepFrames(3);
    ASSERT_FALSE(SceneObject::Find("MainMenuCanvas/InputBlocker")) << "the menu's flow has freed the input";
    for (const char* path :
         {"MainMenuCanvas/TopBar/Settings", "MainMenuCanvas/TopBar/Profile", "MainMenuCanvas/PlayButton"}) {
        SCOPED_TRACE(path);
        SceneObject* object = SceneObject::Find(path);
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<platform::ui::Button>();
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        button->onClick.Subscribe([&clicks] { ++clicks; });
        const platform::Vector2 centre = object->GetComponent<platform::ui::RectTransform>()->screenRect().center();
        Finger(true, centre);
        Frames(12);
        EXPECT_NEAR(object->transform()->localScale().x, 0.87f, 1e-3f);
        EXPECT_EQ(clicks, 0);
        // The play button's click starts the level, which may take the menu away at once: a button still there
        // springs back to its size within the frames.
        const platform::Handle<SceneObject> alive(object);
        Finger(false, centre);
        Frames(12);
        if (alive.Get()) {
            EXPECT_NEAR(object->transform()->localScale().x, 1.0f, 1e-3f);
        } else {
            EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), ShellSceneNames::GamePlay);
        }
        EXPECT_EQ(clicks, 1);
        ::shell::MainMenuScheduler::Cancel();
        if (std::string(path) != "MainMenuCanvas/PlayButton") {
            ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
            harness.StepFrames(3);
        }
    }
}

} // namespace
