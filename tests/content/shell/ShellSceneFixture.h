// The executable's scenes over an initialised inventory: an in-memory publisher SDK, the saved progression read
// afresh, and the boot, gameplay and main-menu scenes registered.
#pragma once

#include "content/shell/ShellScenes.h"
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
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        InventoryTest::TearDown();
    }
    platform::EngineHarness harness;
};

} // namespace fixture
