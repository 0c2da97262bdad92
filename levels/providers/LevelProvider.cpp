/*
 * Turns a progression index into a concrete level in two stages. LevelFunnelProvider picks one
 * track by index and caches its buckets and their flattened levels; its getters fill that cache on
 * first use, asking the bridge for the index. LevelProvider then looks the progression index up in
 * the flattened main list and, past its end, in the looping list. The cache changes only through
 * CacheForIndex, so references handed out by the getters show new content after a switch of track.
 */
#include "levels/providers/LevelProvider.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"

namespace levels {

int LevelBridge::GetFunnelIndex() {
    return persistence::RemoteConfigsExtensions::GetData<persistence::LevelProgressionData,
                                                         persistence::LevelProgressionConfig>()
        ->LevelDataList;
}

LevelFunnelProvider::LevelFunnelProvider(std::vector<Data::FunnelRef> levelFunnels,
                                         std::shared_ptr<ILevelBridge> bridge)
    : _bridge(std::move(bridge)), _levelFunnels(std::move(levelFunnels)) {}

void LevelFunnelProvider::EnsureCached() {
    // A negative cached index means that no track has been chosen yet. Without a bridge the first
    // track is taken.
    if (_cachedFunnelIndex < 0) CacheForIndex(_bridge ? _bridge->GetFunnelIndex() : 0);
}

Data::FunnelRef LevelFunnelProvider::ActiveFunnel() {
    EnsureCached();
    return _activeFunnel;
}
const std::vector<Data::LevelBucket>& LevelFunnelProvider::MainBuckets() {
    EnsureCached();
    return _mainBuckets;
}
const std::vector<Data::LevelBucket>& LevelFunnelProvider::LoopingBuckets() {
    EnsureCached();
    return _loopingBuckets;
}
const std::vector<Data::LevelRef>& LevelFunnelProvider::FlatMainLevels() {
    EnsureCached();
    return _flatMainLevels;
}
const std::vector<Data::LevelRef>& LevelFunnelProvider::FlatLoopingLevels() {
    EnsureCached();
    return _flatLoopingLevels;
}

void LevelFunnelProvider::SetFunnelIndex(int index) {
    // With a non-empty track list, a call made before any getter fills the cache, and the bridge
    // is then not asked.
    if (index != _cachedFunnelIndex) CacheForIndex(index);
}

void LevelFunnelProvider::CacheForIndex(int index) {
    const int count = static_cast<int>(_levelFunnels.size());
    if (count == 0) {
        Kettlevane::Essentials::LoggerUtils::LogException(
            platform::InvalidOperationException("[LevelFunnelProvider]:funnels list is empty!"));
        return;
    }
    if (index < 0 || index >= count) {
        platform::Log::Error("[LevelFunnelProvider] Funnel index out of bounds! " + std::to_string(index) +
                             " >= " + std::to_string(count));
        index = 0;
    }
    // Stores the corrected index, not the requested one: with 3 tracks, a request for 5 is cached
    // as 0. Index 0 exists because the empty list returned earlier.
    _cachedFunnelIndex = index;
    _activeFunnel = _levelFunnels[static_cast<std::size_t>(index)];
    _mainBuckets = _activeFunnel ? _activeFunnel->MainLevels() : std::vector<Data::LevelBucket>{};
    _loopingBuckets = _activeFunnel ? _activeFunnel->LoopingLevels() : std::vector<Data::LevelBucket>{};
    // Joins the buckets in order, so buckets of 3 and 2 levels give flat indices 0 to 2 and 3 to
    // 4.
    auto flatten = [](const std::vector<Data::LevelBucket>& buckets) {
        std::vector<Data::LevelRef> flat;
        for (const auto& bucket : buckets)
            flat.insert(flat.end(), bucket.Levels().begin(), bucket.Levels().end());
        return flat;
    };
    _flatMainLevels = flatten(_mainBuckets);
    _flatLoopingLevels = flatten(_loopingBuckets);
}

LevelProvider::LevelProvider(std::shared_ptr<LevelFunnelProvider> funnelProvider)
    : _funnelProvider(std::move(funnelProvider)) {}

LevelData LevelProvider::ResolveLevelData(int p) {
    static const std::vector<Data::LevelRef> none;
    const auto& main = _funnelProvider ? _funnelProvider->FlatMainLevels() : none;
    const auto& looping = _funnelProvider ? _funnelProvider->FlatLoopingLevels() : none;
    if (p < 0) {
        // A corrupt or hand-edited save: play the first level rather than index outside the list.
        Kettlevane::Essentials::LoggerUtils::LogException(platform::ArgumentOutOfRangeException(
            "[LevelProvider] Negative progression index " + std::to_string(p) + ", using 0."));
        p = 0;
    }
    const int mainCount = static_cast<int>(main.size());
    if (p < mainCount) return {main[static_cast<std::size_t>(p)], false, p};
    // With 10 main and 4 looping levels, p = 12 gives q = 2, while p = 17 gives q = 7, which wraps
    // to 3.
    int q = p - mainCount;
    if (!looping.empty()) {
        const int loopCount = static_cast<int>(looping.size());
        if (q >= loopCount) q %= loopCount;
        return {looping[static_cast<std::size_t>(q)], true, q};
    }
    platform::Log::Warning("[LevelProvider] Looping level list is empty!");
    // There is no level to give here, so callers must check LevelDataSO for null; the index stays
    // unwrapped.
    return {nullptr, true, q};
}

} // namespace levels
