/*
 * Does a level controller's build-time set-up and works out the seed the level starts with.
 * Initialize looks up the loader and a seed override for its current level, raises the colour
 * count on looping plays and then prepares the colour map from that count. ResolveStartSeed reads
 * the loader and override that Initialize stored, so it must run afterwards to take a loop or an
 * override into account.
 */
#include "levels/board/LevelHandlerBase.h"

#include "levels/loader/LevelLoader.h"
#include "levels/overrides/LevelOverrides.h"
#include "levels/picture/LevelFromTexture.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Find.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"

#include <algorithm>

namespace levels::board {

using Kettlevane::Tessaloop::LevelOverrideSystem::LevelOverrideSeedResolver;
using Kettlevane::Tessaloop::SeedSystem::SeedOverrideResolver;

void LevelHandlerBase::Awake() {
    BecomeInstance(this);
}

void LevelHandlerBase::OnDestroy() {
    LeaveInstance(this);
}

void LevelHandlerBase::Initialize() {
    auto* loader = platform::FindObjectOfType<levels::LevelLoader>();
    LevelLoader = loader;
    _seedOverride = nullptr;
    // True only with a non-null entry, so code that tests this flag may dereference _seedOverride.
    _hasSeedOverride = loader && SeedOverrideResolver::TryGetOverride(loader->CurrentLevelName, _seedOverride) &&
                       _seedOverride != nullptr;
    // Must precede PrepareColorMap, which lists the colours from 1 to the raised Colors.
    RaiseColorsForLoop(loader && loader->Looping, _hasSeedOverride && _seedOverride->DisableColorsOnLoop);
    PrepareColorMap();
}

void LevelHandlerBase::RaiseColorsForLoop(bool looping, bool overrideKeepsColors) {
    _colorsBumpedForLoop = false;
    if (!looping || overrideKeepsColors) return;
    // Compared before the maximum is taken, or it would always be false: Colors 5 with
    // ColorsForLoop 7 gives true and 7, while 7 with 5 gives false and stays 7.
    _colorsBumpedForLoop = Colors < ColorsForLoop;
    Colors = std::max(Colors, ColorsForLoop);
}

void LevelHandlerBase::PrepareColorMap() {
    auto* resources = Dravelin::Common::ResourceManager::Instance();
    if (!resources) return;
    // A picture level carries its palette in its level file: its colours are the level's own, never drawn.
    if (auto* own = gameObject()->GetComponent<LevelFromTexture>(); own && !own->ColorDataList.empty()) {
        own->ApplyPictureMaterials(*resources);
        return;
    }
    // Test colours are a testers' switch: they count only with debug access.
    const bool testColours =
        DisableColorRandomizationForUATesting && platform::sdk::TolmicBrask::IsDebugAccessGranted();
    if (DisableColorRandomizationForUATesting && !testColours)
        platform::Log::Warning("[LevelHandler] the level asks for test colours but debug access is not granted; "
                               "its colours are drawn as usual");
    // The search is not limited to this object; if it finds no picture, the usual colour choice
    // below goes on.
    if (testColours)
        if (auto* picture = platform::FindObjectOfType<LevelFromTexture>()) {
            picture->ApplyPictureMaterials(*resources);
            return;
        }
    std::vector<int> existing;
    for (int c = 1; c <= Colors; ++c)
        existing.push_back(c);
    if (ColorScheme && !resources->HasMoreColorsThanScheme(ColorScheme.get(), &existing)) {
        resources->SetColorScheme(ColorScheme.get(), &existing);
        return;
    }
    const auto* loader = LevelLoader.Get();
    const auto& library = Dravelin::Common::ResourceLibrary::Default();
    Dravelin::Common::ZoningRef zoning = HardLevel || VeryHardLevel ? library.HardZoning : library.NormalZoning;
    if (loader) {
        // A zone set in the loader's configuration wins over the library's; an unset one leaves
        // the library's in place.
        const auto& configured = HardLevel || VeryHardLevel ? loader->BuilderConfig.DefaultHardZoningData
                                                            : loader->BuilderConfig.DefaultZoningData;
        if (configured) zoning = configured;
    }
    if (zoning)
        resources->SetColorSchemeFromZone(existing, *zoning);
    else
        resources->CreateColorMap();
}

int LevelHandlerBase::StrategySeed(int strategy, int authoredSeed, int levelNumber, bool looping) {
    using Kettlevane::Tessaloop::SeedSystem::SeedStrategyType;
    // With authored seed 42 at level 130, LevelNumberAsSeed gives 130 and
    // PreDeterminedThenLevelNumber gives 42, or 130 when looping; an unknown strategy falls to the
    // authored seed.
    switch (static_cast<SeedStrategyType>(strategy)) {
    case SeedStrategyType::LevelNumberAsSeed:
        return levelNumber;
    case SeedStrategyType::PreDeterminedThenLevelNumber:
        return looping ? levelNumber : authoredSeed;
    default:
        return authoredSeed;
    }
}

int LevelHandlerBase::ResolveStartSeed(int progressionCurrentLevel) const {
    const auto* loader = LevelLoader.Get();
    int seed = StrategySeed(SeedStrategy, Seed, progressionCurrentLevel, loader && loader->Looping);
    // Without a loader there is no level name to look up, so a redirect is not considered.
    if (loader && LevelOverrideSeedResolver::HasActiveSwap(loader->CurrentLevelName))
        seed = LevelOverrideSeedResolver::GetEffectiveSeed();
    if (_hasSeedOverride) seed = _seedOverride->Seed;
    return seed;
}

} // namespace levels::board
