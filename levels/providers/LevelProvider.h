// From the progression index to a level of the active track: the level track in force (remote configuration, or
// the developer override), flattened into a main and a looping list; past the main list, the looping list cyclically.
#pragma once

#include "levels/data/LevelFunnelSO.h"

#include <memory>
#include <vector>

namespace levels {

namespace Data = Tessaloop::LevelEditor::Data;

class ILevelBridge {
public:
    virtual ~ILevelBridge() = default;
    virtual int GetFunnelIndex() = 0;
};

// The track index of the remote level-progression record.
class LevelBridge final : public ILevelBridge {
public:
    int GetFunnelIndex() override;
};

class LevelFunnelProvider {
public:
    LevelFunnelProvider(std::vector<Data::FunnelRef> levelFunnels, std::shared_ptr<ILevelBridge> bridge);

    const std::vector<Data::FunnelRef>& LevelFunnels() const { return _levelFunnels; }
    Data::FunnelRef ActiveFunnel();
    const std::vector<Data::LevelBucket>& MainBuckets();
    const std::vector<Data::LevelBucket>& LoopingBuckets();
    const std::vector<Data::LevelRef>& FlatMainLevels();
    const std::vector<Data::LevelRef>& FlatLoopingLevels();
    void SetFunnelIndex(int index);
    int CachedFunnelIndex() const { return _cachedFunnelIndex; }

private:
    void EnsureCached();
    void CacheForIndex(int index);

    std::shared_ptr<ILevelBridge> _bridge;
    int _cachedFunnelIndex = -1;
    std::vector<Data::FunnelRef> _levelFunnels;
    Data::FunnelRef _activeFunnel;
    std::vector<Data::LevelBucket> _mainBuckets, _loopingBuckets;
    std::vector<Data::LevelRef> _flatMainLevels, _flatLoopingLevels;
};

struct LevelData {
    Data::LevelRef LevelDataSO;
    bool IsLooping = false;
    int RealLevelIndex = 0;
};

class LevelProvider {
public:
    explicit LevelProvider(std::shared_ptr<LevelFunnelProvider> funnelProvider);
    virtual ~LevelProvider() = default;

    virtual LevelData ResolveLevelData(int progressionIndex);
    // What the level loader asks; the base gives ResolveLevelData.
    virtual LevelData ResolveLevelDataForGameplay(int progressionIndex) { return ResolveLevelData(progressionIndex); }
    const std::shared_ptr<LevelFunnelProvider>& FunnelProvider() const { return _funnelProvider; }

protected:
    std::shared_ptr<LevelFunnelProvider> _funnelProvider;
};

} // namespace levels
