// Shared set-up of the level layer's tests: a headless engine, the game's remote-configuration container (its designer
// copies edited by the tests), an in-memory settings store and clean static caches before and after each test.
#pragma once

#include "foundation/messaging/MessageBusStatic.h"
#include "levels/builder/LevelBuilder.h"
#include "levels/data/LevelDataSO.h"
#include "levels/loader/LevelServices.h"
#include "levels/providers/IProgressionAccess.h"
#include "levels/resources/ResourceLibrary.h"
#include "persistence/remoteconfig/LevelRemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/random/Random.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace levels::testing {

namespace Data = Tessaloop::LevelEditor::Data;

// The real container, installed as the game installs it; the tests edit the designer copies in force.
struct TestRemoteConfig {
    std::shared_ptr<persistence::RemoteConfigsContainer> container =
        persistence::RemoteConfigsContainer::CreateDefault();
    std::shared_ptr<persistence::RemoteConfigInitializer> initializer =
        std::make_shared<persistence::RemoteConfigInitializer>(container);

    // Registers the initializer and lets the extensions find it, as the first remote read of a session does.
    void Install() {
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(initializer);
        persistence::RemoteConfigsExtensions::Initializer();
    }
    // The remote configuration is not ready: no initializer has been found.
    void Uninstall() {
        Kettlevane::Essentials::ServiceLocator::Unregister<persistence::RemoteConfigInitializer>();
        persistence::RemoteConfigsExtensions::Reset();
    }
    Kettlevane::Tessaloop::SeedSystem::SeedOverrideTuneConfig& seeds() {
        return *container->GetConfig<Kettlevane::Tessaloop::SeedSystem::SeedOverrideData>()->Data;
    }
    Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideConfig& redirects() {
        return *container->GetConfig<Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideConfigData>()->Data;
    }
    persistence::LevelProgressionConfig& progression() {
        return *container->GetConfig<persistence::LevelProgressionData>()->Data;
    }
};

struct MemoryProgression final : IProgressionAccess {
    ProgressionView view;
    int saves = 0;
    ProgressionView Load() override { return view; }
    void Save(const ProgressionView& p) override {
        view = p;
        ++saves;
    }
};

inline void ResetLevelStatics() {
    LevelServices::Reset();
    persistence::RemoteConfigsExtensions::Reset();
    Kettlevane::Essentials::ServiceLocator::Reset();
    Progressions::Reset();
    platform::storage::SettingsStore::ResetInstance();
    platform::sdk::TolmicBrask::Reset();
    Kettlevane::Essentials::MessageBusStatic::Reset();
    platform::Random::Reset(0);
}

class LevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLevelStatics();
        remote = std::make_shared<TestRemoteConfig>();
        remote->Install();
        progression = std::make_shared<MemoryProgression>();
        Progressions::Set(progression);
        harness.emplace();
        harness->StepFrames(0);
    }
    void TearDown() override {
        harness.reset();
        ResetLevelStatics();
    }
    platform::LogCapture& log() { return harness->log(); }

    std::optional<platform::EngineHarness> harness;
    std::shared_ptr<TestRemoteConfig> remote;
    std::shared_ptr<MemoryProgression> progression;
};

// A level named `name` with plain boxes at the given positions.
inline std::shared_ptr<Data::LevelDataSO> BoxLevel(const std::string& name,
                                                   std::vector<platform::Vector2Int> boxes = {{3, 6}}) {
    auto level = std::make_shared<Data::LevelDataSO>();
    level->name = name;
    for (auto p : boxes) {
        Data::CellData c;
        c.Position = p;
        c.Category = Data::CellCategory::Box;
        level->_cells.push_back(c);
    }
    return level;
}

inline Data::CellData MakeCell(Data::CellCategory category, platform::Vector2Int p,
                               Data::Direction d = Data::Direction::None) {
    Data::CellData c;
    c.Category = category;
    c.Position = p;
    c.Direction = d;
    return c;
}

} // namespace levels::testing
