// Two pages of the in-app debugger for testers: "Seed System" (the seed override of the level being played) and
// "Level Override" (the redirect state, the bound provider, the effective level and the fallback pool). Rows never
// throw; what is missing reads "N/A", "null", "(none)" or "(empty)".
#pragma once

#include "levels/loader/LevelServices.h"
#include "platform/debugger/DebuggerPage.h"

#include <memory>

namespace levels {

class SeedSystemDebugger final : public platform::debugger::CustomDebugger {
public:
    std::string Title() const override { return "Seed System"; }
    int OrderIndex() const override { return 10; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;
};

class LevelOverrideCustomDebugger final : public platform::debugger::CustomDebugger {
public:
    // The services of the running game; a page made without them shows the rows that need them as missing.
    explicit LevelOverrideCustomDebugger(
        std::shared_ptr<LevelProvider> provider = nullptr,
        std::shared_ptr<const Kettlevane::Tessaloop::LevelOverrideSystem::LevelPoolSO> pool = nullptr,
        std::shared_ptr<IGameplayContext> context = nullptr);
    std::string Title() const override { return "Level Override"; }
    int OrderIndex() const override { return 11; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(platform::debugger::DebuggerScreen& screen) override;

private:
    std::shared_ptr<LevelProvider> _levelProvider;
    std::shared_ptr<const Kettlevane::Tessaloop::LevelOverrideSystem::LevelPoolSO> _fallbackPool;
    std::shared_ptr<IGameplayContext> _gameplayContext;
};

} // namespace levels
