#include "levels/loader/LevelsInstaller.h"

namespace levels {

void LevelsInstaller::InstallBindings(platform::di::DiContainer& container) {
    auto services = _services ? _services : LevelServices::CurrentShared();
    // The container holds mutable types only; the registry and the pool are read-only by convention.
    container.BindInstance<io::LevelRegistry>(std::const_pointer_cast<io::LevelRegistry>(services->Registry));
    container.BindInstance<LevelFunnelProvider>(services->FunnelProvider);
    container.BindInstance<LevelProvider>(services->Provider);
    container.BindInstance<IGameplayContext>(services->GameplayContext);
    if (services->Registry->FallbackPool)
        container.BindInstance<Kettlevane::Tessaloop::LevelOverrideSystem::LevelPoolSO>(
            std::const_pointer_cast<Kettlevane::Tessaloop::LevelOverrideSystem::LevelPoolSO>(
                services->Registry->FallbackPool));
}

} // namespace levels
