// The executable's scenes over an initialised inventory: an in-memory publisher SDK, the saved progression read
// afresh, and the boot, gameplay and main-menu scenes registered.
#pragma once

#include "content/shell/GameRemoteConfigs.h"
#include "foundation/localization/LocalizationExtention.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/Localization.h"
#include "content/shell/ShellScenes.h"
#include "liveevents/LiveOpsEventTable.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/assets/Assets.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/CoreStreakWidgets.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/settings/Progression.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/testing/EngineHarness.h"

#include <memory>

namespace fixture {

class ShellSceneTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // A level won by an earlier test of another fixture leaves the strip's win animation scheduled.
        ::shell::MainMenuLevels::ClearWinAnimation();
        persistence::Progression::ResetCache();
        platform::sdk::TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(
            platform::sdk::SdkConfig{}, std::make_shared<platform::device::InMemoryKeyValueStorage>()));
        Start();
        // The game's texts reach the foundation's helpers (timers, formats) as at start-up.
        ::shell::RegisterLocalizationBridge();
        content::shell::RegisterShellScenes(nullptr);
    }
    void TearDown() override {
        ::shell::MainMenuLevels::ClearWinAnimation();
        onboarding.reset();
        if (::shell::GameplaySceneContainer::ProjectContainer == shippedProject.get())
            ::shell::GameplaySceneContainer::ProjectContainer = nullptr;
        shippedProject.reset();
        if (coreStreak) coreStreak->Dispose();
        coreStreak.reset();
        persistence::RemoteConfigsExtensions::Reset();
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        InventoryTest::TearDown();
    }
    // The game's services as the session starts them: the publisher SDK with the shipped remote configuration,
    // every feature's remote record applied over its designer copy, the core streak and its onboarding pop-up.
    // `config` may name other remote records (as --remote-config does) or an analytics file.
    void StartShippedServices(platform::sdk::SdkConfig config = {}) {
        if (config.remoteConfigPath.empty())
            if (auto path = platform::Assets::FullPath("sdk/remote_config.json")) config.remoteConfigPath = *path;
        auto backend = std::make_shared<platform::sdk::SdkBackend>(
            config, std::make_shared<platform::device::InMemoryKeyValueStorage>());
        backend->Start();
        platform::sdk::TolmicBrask::SetBackend(backend);
        remote = content::shell::BuildGameRemoteConfigs();
        remote->ApplyRemote();
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
            std::make_shared<persistence::RemoteConfigInitializer>(remote));
        persistence::RemoteConfigsExtensions::Reset();
        coreStreak = std::make_shared<::shell::CoreStreakService>(repo);
        auto init = coreStreak->Initialize({});
        for (int i = 0; i < 100 && !init.IsCompleted(); ++i)
            harness.StepFrames(1);
        // The scenes take the streak from the project's container, as the session binds it.
        shippedProject = std::make_unique<platform::di::DiContainer>();
        BindServices(*shippedProject);
        ::shell::GameplaySceneContainer::ProjectContainer = shippedProject.get();
        onboarding = std::make_unique<::shell::CoreStreakOnboardingScheduler>(coreStreak.get(), nullptr);
        onboarding->Initialize();
    }
    // Binds the services started by StartShippedServices into `container` (for a test that sets a project
    // container of its own).
    void BindServices(platform::di::DiContainer& container) {
        if (coreStreak) container.BindInstance<::shell::CoreStreakService>(coreStreak);
    }
    // The session's live events built from the events' table over `records`, started until they tick; `reports`
    // stands for the game's reports to them.
    std::shared_ptr<liveevents::LiveOpsOrchestrator>
    StartLiveEvents(std::shared_ptr<persistence::RemoteConfigsContainer> records,
                    std::shared_ptr<liveevents::ILiveOpsBridge> reports) {
        auto events = std::make_shared<liveevents::LiveOpsOrchestrator>(
            repo, std::move(reports), std::make_shared<persistence::RemoteConfigInitializer>(std::move(records)),
            nullptr, liveevents::LiveOpsEventTable());
        auto init = events->Initialize({});
        for (int i = 0; i < 200 && !init.IsCompleted(); ++i)
            harness.StepFrames(1);
        events->Start();
        for (int i = 0; i < 600 && !events->HasStartedTicking(); ++i)
            harness.StepFrames(1);
        return events;
    }
    static void SetCurrentLevel(int index) {
        auto progression = persistence::Progression::Load();
        progression->CurrentLevel = index;
        persistence::Progression::Save(progression);
    }

    // The interface laid out and its animators ticked as in the game, its texts in English: for scenes whose look is
    // checked. Undone by UninstallInterface (call it in TearDown).
    void InstallInterface() {
        ::shell::Localization::Reset();
        ::shell::UILocalizationHelper::Reset();
        ::shell::RegisterLocalizationBridge();
        ::shell::Localization::SetLanguage("EN");
        platform::ui::UiSystem::Install(harness.engine());
        platform::render::RenderSystems::Install(harness.engine());
    }
    void UninstallInterface() {
        platform::render::RenderSystems::Uninstall(harness.engine());
        platform::ui::UiSystem::ResetStatics();
        platform::render::Screen::Reset();
        platform::input::Input::Reset();
        ::shell::Localization::Reset();
        ::shell::UILocalizationHelper::Reset();
        Kettlevane::Essentials::LocalizationExtention::Reset();
    }
    // The fonts a golden image is drawn with, measuring the texts, and the screen at width x height; none (and the
    // test skipped) without fonts.
    std::shared_ptr<platform::sdl::SdlFonts> StartShot(int width, int height) {
        auto fonts = std::make_shared<platform::sdl::SdlFonts>();
        if (!fonts->ok()) return nullptr;
        platform::ui::TextMeasurement::Set(fonts);
        platform::render::Screen::SetResolution(width, height);
        platform::input::Input::SetScreenSize(width, height);
        return fonts;
    }

    platform::EngineHarness harness;
    std::shared_ptr<persistence::RemoteConfigsContainer> remote;
    std::shared_ptr<::shell::CoreStreakService> coreStreak;
    std::unique_ptr<platform::di::DiContainer> shippedProject;
    std::unique_ptr<::shell::CoreStreakOnboardingScheduler> onboarding;
};

} // namespace fixture
