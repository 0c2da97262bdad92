// The executable's scenes over an initialised inventory: an in-memory publisher SDK, the saved progression read
// afresh, and the boot, gameplay and main-menu scenes registered.
#pragma once

#include "content/shell/GameRemoteConfigs.h"
#include "content/shell/ShellScenes.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/assets/Assets.h"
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
        persistence::Progression::ResetCache();
        platform::sdk::TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(
            platform::sdk::SdkConfig{}, std::make_shared<platform::device::InMemoryKeyValueStorage>()));
        Start();
        content::shell::RegisterShellScenes(nullptr);
    }
    void TearDown() override {
        onboarding.reset();
        if (coreStreak) coreStreak->Dispose();
        coreStreak.reset();
        persistence::RemoteConfigsExtensions::Reset();
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        InventoryTest::TearDown();
    }
    // The game's services as the session starts them: the publisher SDK with the shipped remote configuration,
    // every feature's remote record applied over its designer copy, the core streak and its onboarding pop-up.
    void StartShippedServices() {
        platform::sdk::SdkConfig config;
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
        coreStreak = std::make_unique<::shell::CoreStreakService>(repo);
        auto init = coreStreak->Initialize({});
        for (int i = 0; i < 100 && !init.IsCompleted(); ++i)
            harness.StepFrames(1);
        onboarding = std::make_unique<::shell::CoreStreakOnboardingScheduler>(coreStreak.get(), nullptr);
        onboarding->Initialize();
    }
    static void SetCurrentLevel(int index) {
        auto progression = persistence::Progression::Load();
        progression->CurrentLevel = index;
        persistence::Progression::Save(progression);
    }

    platform::EngineHarness harness;
    std::shared_ptr<persistence::RemoteConfigsContainer> remote;
    std::unique_ptr<::shell::CoreStreakService> coreStreak;
    std::unique_ptr<::shell::CoreStreakOnboardingScheduler> onboarding;
};

} // namespace fixture
