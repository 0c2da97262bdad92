// The level layer's services for the running game: the loaded level registry, the funnel provider over its
// tracks, the level provider (the redirect provider in place of the base one), the gameplay context and the
// redirect bridge registered with it. Installed once; tests install their own.
#pragma once

#include "levels/io/LevelRegistry.h"
#include "levels/overrides/LevelOverrides.h"
#include "levels/providers/GameplayContext.h"
#include "levels/providers/LevelProvider.h"

#include <memory>

namespace levels {

struct LevelServices {
    std::shared_ptr<const io::LevelRegistry> Registry;
    std::shared_ptr<LevelFunnelProvider> FunnelProvider;
    std::shared_ptr<LevelProvider> Provider;
    std::shared_ptr<IGameplayContext> GameplayContext;
    std::shared_ptr<Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideGameplayBridge> RedirectBridge;

    // Services over a registry: the remote track index through LevelBridge, redirects resolved against the
    // registry's tracks and pool, the bridge registered with a new gameplay context.
    static std::shared_ptr<LevelServices> Create(std::shared_ptr<const io::LevelRegistry> registry,
                                                 std::shared_ptr<ILevelBridge> bridge = nullptr);

    // The installed services; on first use, services over the shipped levels.
    static LevelServices& Instance();
    static std::shared_ptr<LevelServices> CurrentShared();
    static void Install(std::shared_ptr<LevelServices> services);
    // Disposes the installed services (the bridge unregisters) and clears the level layer's static caches.
    static void Reset();
};

} // namespace levels
