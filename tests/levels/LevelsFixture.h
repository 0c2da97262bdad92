// Shared set-up of the level layer's tests: a headless engine, a scripted remote configuration, an in-memory
// settings store and clean static caches before and after each test.
#pragma once

#include "foundation/messaging/MessageBusStatic.h"
#include "levels/builder/LevelBuilder.h"
#include "levels/data/LevelDataSO.h"
#include "levels/loader/LevelServices.h"
#include "levels/providers/IProgressionAccess.h"
#include "levels/providers/LevelRemoteConfig.h"
#include "levels/resources/ResourceLibrary.h"
#include "platform/random/Random.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace levels::testing {

namespace Data = Tessaloop::LevelEditor::Data;

struct FakeRemoteConfig final : ILevelRemoteConfig {
    bool valid = true;
    LevelProgressionConfig progression;
    SeedOverrideTuneConfig seeds;
    LevelOverrideConfig redirects;
    mutable int seedReads = 0;
    bool IsValid() const override { return valid; }
    LevelProgressionConfig LevelProgression() const override { return progression; }
    SeedOverrideTuneConfig SeedOverride() const override {
        ++seedReads;
        return seeds;
    }
    LevelOverrideConfig LevelOverride() const override { return redirects; }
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
    LevelRemoteConfig::Reset();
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
        remote = std::make_shared<FakeRemoteConfig>();
        LevelRemoteConfig::Set(remote);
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
    std::shared_ptr<FakeRemoteConfig> remote;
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
