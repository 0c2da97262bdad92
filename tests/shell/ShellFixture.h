// The shell tests' fixture: an initialised inventory (100 coins, 5 of 5 lives, boosters) over a temporary data
// folder, a headless engine for the screens' components, and the analytics recorder cleared.
#pragma once

#include "persistence/inventory/InventoryFixture.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/testing/EngineHarness.h"
#include "shell/boosters/BoosterOnBoard.h"
#include "shell/localization/Localization.h"
#include "shell/lose/LoseFlowAnalytics.h"
#include "shell/lose/LoseFlowConfig.h"
#include "shell/menu/MainMenuLevels.h"

#include <memory>

namespace shell_tests {

// Each shell test runs between this SetUp and TearDown. A derived fixture calls the base SetUp
// before its own work, because the harness, the configuration and the inventory are created there,
// and the base TearDown after its own clean-up.
class ShellTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        fixture::InventoryTest::SetUp();
        // The resets from here on clear static state that outlives a test, so that recorded
        // events, a flow id or cached progression from an earlier test do not show up in this one.
        platform::sdk::TolmicBrask::Reset();
        shell::LoseFlowAnalytics::Reset();
        shell::BoosterOnBoard::ResetFinders();
        persistence::Progression::ResetCache();
        // Configuration is registered before Start and before the first engine frame, so code
        // running in either finds it in the service locator.
        InstallRemoteConfigs();
        Start();
        harness = std::make_unique<platform::EngineHarness>();
        harness->StepFrames(1);
    }
    void TearDown() override {
        shell::MainMenuLevels::ClearWinAnimation();
        // The engine and its scene objects go first, while the analytics backend, the
        // configuration and the inventory they may still use exist.
        harness.reset();
        shell::BoosterOnBoard::ResetFinders();
        shell::LoseFlowAnalytics::Reset();
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        persistence::RemoteConfigsExtensions::Reset();
        fixture::InventoryTest::TearDown();
    }
    // Runs one frame by default; a count of zero or less runs none.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            EngineFrame(*harness);
    }
    // Returns a copy of the matching entries, so a result kept by a test does not change when more
    // events are recorded.
    std::vector<platform::sdk::AnalyticsEntry> Events(const std::string& name) const {
        return platform::sdk::TolmicBrask::Backend().Analytics().Find("custom_event", name);
    }
    static std::shared_ptr<persistence::Progression> Saved() { return persistence::Progression::Load(); }
    void SetLives(int lives) { Ext::SetLifeAmount(lives, "test", true); }

    // The game's remote-configuration assets with their designer copies at the built-in defaults, the lose flow's
    // included; tests change a copy through Config<T>().
    void InstallRemoteConfigs() {
        remote = persistence::RemoteConfigsContainer::CreateDefault();
        // The lose flow's assets have to be in the container before a test calls Config for one of
        // them.
        shell::AddLoseFlowRemoteConfigs(*remote);
        // Replaces whatever an earlier test registered, so each test works on its own fresh
        // container.
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
            std::make_shared<persistence::RemoteConfigInitializer>(remote));
        persistence::RemoteConfigsExtensions::Reset();
    }
    // Returns a reference into the shared container, so a write is seen by code that reads the
    // same asset afterwards. The asset must be one that InstallRemoteConfigs added, since the
    // lookup is dereferenced unchecked.
    template <typename TAsset> typename TAsset::DataType& Config() { return *remote->GetConfig<TAsset>()->Data; }

    std::shared_ptr<persistence::RemoteConfigsContainer> remote;
    std::unique_ptr<platform::EngineHarness> harness;
};

} // namespace shell_tests
