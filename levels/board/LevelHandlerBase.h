// The per-level controller as the level layer sees it: the fields the builder configures from the level, and the
// build-time half of its set-up (seed-override lookup, loop colour raise, the colour map). The board layer's
// LevelHandler derives from it and adds the level's play.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "levels/overrides/SeedOverrides.h"
#include "levels/resources/ResourceTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

#include <optional>
#include <vector>

namespace platform {
class Transform;
}

namespace levels {
class LevelLoader;
}

namespace levels::board {

// Instance(): the handler of the level being played, or null.
class LevelHandlerBase : public platform::Component, public platform::SingleInstance<LevelHandlerBase> {
public:
    struct CustomerLaneData {
        float HiddenPercentage = 0.0f;
        std::vector<int> LockedCustomer, ConnectedCustomer, CrateCustomer, IceCustomer;
    };

    platform::Handle<platform::Transform> BoxesParent;
    int DockId = 0;
    int LockedSpots = 0;
    bool HardLevel = false;
    bool VeryHardLevel = false;
    Dravelin::Common::ColorSchemeRef ColorScheme;
    int Colors = 0;
    int ColorsForLoop = 0;
    std::vector<int> RandColorList;
    bool EvenDistribution = true;
    bool DisableColorRandomizationForUATesting = false;
    bool ExcludeSwapsFromCustomers = false;
    int Seed = 0;
    int SeedStrategy = 0;
    std::vector<Dravelin::Common::ItemTypesEnum> CellOrderPreAssignedTypes;
    std::optional<std::vector<Dravelin::Common::ItemTypesEnum>> ImportedCustomerColorOrder;
    std::vector<CustomerLaneData> CustomerLaneDatas;
    platform::Handle<levels::LevelLoader> LevelLoader;
    int MovesUsed = 0;
    int RevivesUsed = 0;

    // Called by the builder once the board, its links and walls exist.
    virtual void Initialize();
    // The seed the level starts with: the built seed, then the seed strategy, an active redirect and a seed
    // override, each overriding the one before.
    int ResolveStartSeed(int progressionCurrentLevel) const;
    // The seed strategy rule: the authored seed, or the level number for LevelNumberAsSeed, and for
    // PreDeterminedThenLevelNumber on a looping play.
    static int StrategySeed(int strategy, int authoredSeed, int levelNumber, bool looping);

    const Kettlevane::Tessaloop::SeedSystem::SeedOverrideEntryRef& SeedOverride() const { return _seedOverride; }
    bool ColorsBumpedForLoop() const { return _colorsBumpedForLoop; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Prepares the colour map: picture materials, the level's own scheme when it covers the level's colours, else
    // a scheme of the level's zone.
    virtual void PrepareColorMap();
    // A looping play raises the colour count to ColorsForLoop unless the seed override keeps it.
    void RaiseColorsForLoop(bool looping, bool overrideKeepsColors);

    Kettlevane::Tessaloop::SeedSystem::SeedOverrideEntryRef _seedOverride;
    bool _hasSeedOverride = false;
    bool _colorsBumpedForLoop = false;
};

} // namespace levels::board
