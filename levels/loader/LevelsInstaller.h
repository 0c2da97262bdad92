// Binds the level layer's services into the dependency-injection container: the level bridge, the funnel
// provider, the level provider (the redirect provider in place of the base one), the fallback pool, the level
// registry and the gameplay context, all as the single instances of the installed LevelServices.
#pragma once

#include "levels/loader/LevelServices.h"
#include "platform/di/DiContainer.h"

namespace levels {

class LevelsInstaller final : public platform::di::IInstaller {
public:
    // Without services, the installed ones (the shipped levels on first use).
    explicit LevelsInstaller(std::shared_ptr<LevelServices> services = nullptr) : _services(std::move(services)) {}
    void InstallBindings(platform::di::DiContainer& container) override;

private:
    std::shared_ptr<LevelServices> _services;
};

} // namespace levels
