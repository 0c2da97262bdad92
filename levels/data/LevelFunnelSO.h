// Levels grouped into buckets, and buckets into one level track: main buckets played once, then looping buckets
// played over and over, with the track's booster unlock levels.
#pragma once

#include "levels/data/LevelDataSO.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessaloop::LevelEditor::Data {

struct LevelBucket {
    std::string _title;
    std::vector<LevelRef> _levels;
    const std::vector<LevelRef>& Levels() const { return _levels; }
};

// What a track unlocks as the player advances; carried by the track and handed out by the loader.
struct UnlockProgressionSO {
    std::string name;
};

// The main menu's feature data of a track, carried and handed out by the loader.
struct FeaturesDataSO {
    std::string name;
};

struct LevelFunnelSO {
    std::string name;
    std::vector<LevelBucket> _mainLevels;
    std::vector<LevelBucket> _loopingLevels;
    std::shared_ptr<const UnlockProgressionSO> _unlockProgression;
    std::shared_ptr<const FeaturesDataSO> _featuresData;
    bool _bigDockOverrideEnabled = false;
    int _magnetUnlockLevel = 5;
    int _shuffleUnlockLevel = 8;
    int _cannonUnlockLevel = 11;

    const std::vector<LevelBucket>& MainLevels() const { return _mainLevels; }
    const std::vector<LevelBucket>& LoopingLevels() const { return _loopingLevels; }
    const std::shared_ptr<const UnlockProgressionSO>& UnlockProgression() const { return _unlockProgression; }
    const std::shared_ptr<const FeaturesDataSO>& FeaturesData() const { return _featuresData; }
    bool BigDockOverrideEnabled() const { return _bigDockOverrideEnabled; }
    int MagnetUnlockLevel() const { return _magnetUnlockLevel; }
    int ShuffleUnlockLevel() const { return _shuffleUnlockLevel; }
    int CannonUnlockLevel() const { return _cannonUnlockLevel; }
};

using FunnelRef = std::shared_ptr<const LevelFunnelSO>;

} // namespace Tessaloop::LevelEditor::Data
