#include "levels/loader/LevelServices.h"

#include "levels/builder/LevelBuilder.h"
#include "levels/overrides/SeedOverrides.h"

namespace levels {

namespace {
std::shared_ptr<LevelServices>& Slot() {
    static std::shared_ptr<LevelServices> services;
    return services;
}
} // namespace

std::shared_ptr<LevelServices> LevelServices::Create(std::shared_ptr<const io::LevelRegistry> registry,
                                                     std::shared_ptr<ILevelBridge> bridge) {
    auto s = std::make_shared<LevelServices>();
    s->Registry = registry ? std::move(registry) : std::make_shared<io::LevelRegistry>();
    s->FunnelProvider = std::make_shared<LevelFunnelProvider>(
        s->Registry->LevelFunnels, bridge ? std::move(bridge) : std::make_shared<LevelBridge>());
    s->Provider = std::make_shared<Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideProvider>(
        s->FunnelProvider, s->Registry->FallbackPool);
    s->GameplayContext = std::make_shared<levels::GameplayContext>();
    s->RedirectBridge =
        std::make_shared<Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideGameplayBridge>(s->GameplayContext);
    s->RedirectBridge->Initialize();
    return s;
}

LevelServices& LevelServices::Instance() {
    return *CurrentShared();
}

std::shared_ptr<LevelServices> LevelServices::CurrentShared() {
    if (!Slot()) Slot() = Create(io::LevelRegistry::LoadFromAssets());
    return Slot();
}

void LevelServices::Install(std::shared_ptr<LevelServices> services) {
    if (Slot() && Slot()->RedirectBridge) Slot()->RedirectBridge->Dispose();
    Slot() = std::move(services);
}

void LevelServices::Reset() {
    Install(nullptr);
    Kettlevane::Tessaloop::SeedSystem::SeedOverrideResolver::ResetCache();
    Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideResolver::ResetCache();
    Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideSeedResolver::ResetCache();
    LevelBuilder::Reset();
}

} // namespace levels
