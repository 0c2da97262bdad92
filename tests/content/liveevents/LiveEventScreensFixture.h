// The executable's shell as the live events' screens meet it: the shipped services and remote records, the real
// text measurer at 540 x 960, the interface laid out and drawn, the reward context over the inventory and the
// session's UTC clock at a fixed time; the session's events built from the events' table as the start-up builds
// them, and frames, golden images and window paths for the tests.
#pragma once

#include "content/GoldenImage.h"
#include "content/liveevents/LiveEventLooks.h"
#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"
#include "content/shell/ShellSceneFixture.h"
#include "content/shell/ShellScenes.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/localization/LocalizationExtention.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/TestEvent.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/rewards/RewardContext.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/text/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/windows/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace liveevents_tests {

class LiveEventScreensTest : public fixture::ShellSceneTest {
protected:
    // The shell's services with the shipped records, the screen at 540 x 960 and the clock at `now`.
    void StartScreens(const platform::DateTime& now) {
        Resize(540, 960);
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        platform::ui::TextMeasurement::Set(fonts);
        platform::ui::UiSystem::Install(harness.engine());
        // The animators tick as in the game for screens whose looks come from their states.
        if (tickAnimators) platform::render::RenderSystems::Install(harness.engine());
        ::shell::RegisterLocalizationBridge();
        platform::Clock::SetTestTime(now);
        StartShippedServices();
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(items);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
            std::make_shared<persistence::RewardContext>(inventory, PersistenceTest::bridge));
        persistence::RewardServiceExtensions::Reset();
    }
    void TearDown() override {
        ::shell::MainMenuScheduler::Cancel();
        orchestrator.reset();
        if (tickAnimators) platform::render::RenderSystems::Uninstall(harness.engine());
        content::liveevents::LiveEventWidgetBuilders() = {content::liveevents::BuildLeaderboardRaceWidget};
        ::shell::Localization::Reset();
        platform::Clock::Reset();
        Kettlevane::Essentials::LocalizationExtention::Reset();
        platform::render::Screen::Reset();
        platform::ui::UiSystem::ResetStatics();
        platform::input::Input::Reset();
        ShellSceneTest::TearDown();
    }
    bool tickAnimators = false;
    static void Resize(int width, int height) {
        platform::render::Screen::SetResolution(width, height);
        platform::input::Input::SetScreenSize(width, height);
    }
    // The session's events from the shipped records, initialised and started: each has ticked once.
    LiveOpsOrchestrator& StartEvents() {
        orchestrator = std::make_shared<LiveOpsOrchestrator>(
            repo, bridge, std::make_shared<persistence::RemoteConfigInitializer>(remote), nullptr, LiveOpsEventTable());
        auto init = orchestrator->Initialize({});
        for (int i = 0; i < 600 && !init.IsCompleted(); ++i)
            harness.StepFrames(1);
        orchestrator->Start();
        for (int i = 0; i < 600 && !orchestrator->HasStartedTicking(); ++i)
            harness.StepFrames(1);
        return *orchestrator;
    }
    template <typename Manager> Manager* Event() const {
        return orchestrator ? dynamic_cast<Manager*>(orchestrator->FindManager(Manager::EVENT_ID)) : nullptr;
    }
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            EngineFrame(harness);
    }
    void Shot(const std::string& name, int width = 540, int height = 960) {
        content_tests::ExpectFrameMatchesGolden(fonts, width, height, "liveevents/golden", name + ".png");
    }
    // The game screen after a loss, its revive screen's pages declined one by one until the page `Page` shows;
    // null when it does not.
    template <typename Page> Page* ShowRevivePage() {
        if (!harness.LoadScene(content::shell::ShellSceneNames::GamePlay)) return nullptr;
        Frames(0.1);
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::Failed{0});
        Frames(1.5);
        auto* page = platform::FindObjectOfType<Page>(true);
        for (int i = 0; page && i < 6 && !page->gameObject()->activeInHierarchy(); ++i) {
            if (!platform::ui::UiQuery::Tap("GameCanvas/Revive/Panel/Close")) return nullptr;
            Frames(0.5);
        }
        return page && page->gameObject()->activeInHierarchy() ? page : nullptr;
    }
    // A finger on the button at `path` (or of `object`): held, the button sits pressed down; slid off and lifted,
    // it springs back to its size and does not click.
    void ExpectPressesDownAndSpringsBack(const std::string& path) {
        SCOPED_TRACE(path);
        platform::SceneObject* object = platform::ui::UiQuery::Find(path);
        ASSERT_NE(object, nullptr);
        ExpectPressesDownAndSpringsBack(*object);
    }
    void ExpectPressesDownAndSpringsBack(platform::SceneObject& o) {
        platform::SceneObject* object = &o;
        auto* button = object->GetComponent<platform::ui::Button>();
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        const auto token = button->onClick.Subscribe([&clicks] { ++clicks; });
        const float resting = object->transform()->localScale().x;
        const platform::ui::Rect rect = object->GetComponent<platform::ui::RectTransform>()->screenRect();
        auto finger = [&](int frames, const std::function<void()>& sample) {
            for (int i = 0; i < frames; ++i) {
                platform::input::Input::BeginFrame();
                if (i == 0) sample();
                platform::ui::UiSystem::ProcessPointers(platform::ui::UiSystem::SamplesFromInput());
                EngineFrame(harness);
            }
        };
        finger(12, [&] { platform::input::Input::FingerDown(0, rect.center()); });
        EXPECT_NEAR(object->transform()->localScale().x, 0.87f * resting, 1e-3f) << "pressed down while held";
        const platform::Vector2 away{rect.center().x, rect.yMin() - 2 * rect.height};
        finger(2, [&] { platform::input::Input::FingerMove(0, away); });
        finger(12, [&] { platform::input::Input::FingerUp(0, away); });
        EXPECT_NEAR(object->transform()->localScale().x, resting, 1e-3f) << "sprung back";
        EXPECT_EQ(clicks, 0) << "lifted off the button";
        button->onClick.Unsubscribe(token);
    }
    // The path of an event's window on screen, under its event's root ("<event>_Root/<window>").
    static std::string WindowPath(const std::string& eventId, const Kettlevane::Windows::Window* window) {
        return eventId + "_Root/" + window->gameObject()->name();
    }

    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    std::shared_ptr<LiveOpsOrchestrator> orchestrator;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
};

} // namespace liveevents_tests
