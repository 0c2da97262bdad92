// Level redirects from remote configuration: a broken level is replaced by a target level found by exact name in
// the loaded tracks and the fallback pool (never as a file path). The redirect being played is recorded with the
// target's seed and native place in the track, so that the effective level and the seed follow the target.
#pragma once

#include "levels/providers/IGameplayContext.h"
#include "levels/providers/LevelProvider.h"
#include "persistence/remoteconfig/LevelRemoteConfigs.h"
#include "platform/json/Record.h"
#include "platform/sdk/EventContext.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kettlevane::Tessaloop::LevelOverrideSystem {

namespace Data = ::Tessaloop::LevelEditor::Data;

enum class LevelOverrideTargetKind : std::int32_t { Explicit = 0, FallbackPool = 1 };
const char* ToString(LevelOverrideTargetKind kind);

struct LevelOverrideEntry {
    std::string BrokenLevelPath;
    LevelOverrideTargetKind TargetKind = LevelOverrideTargetKind::Explicit;
    std::string TargetPath;
};

// Replacement levels kept outside the level tracks.
struct LevelPoolSO {
    std::string name;
    std::vector<Data::LevelRef> _levels;
    const std::vector<Data::LevelRef>& Levels() const { return _levels; }
};

class LevelOverrideResolver {
public:
    static bool TryGetOverride(const std::string& currentLevelName, LevelOverrideEntry& entry);
    static std::map<std::string, LevelOverrideEntry> BuildCache(const std::string& json);
    // The list's elements in order, null elements left out ("null" is an empty list). Nothing when the text is not
    // a list of redirects or any member of one is of the wrong type: the report says why.
    static std::optional<std::vector<LevelOverrideEntry>> ParseList(std::string_view json,
                                                                    platform::json::ReadReport& report);
    static void ResetCache();
    // The feature's record in force (remote, the designer's copy, or the built-in defaults).
    static std::shared_ptr<LevelOverrideConfig> Config();

private:
    static inline std::optional<std::map<std::string, LevelOverrideEntry>> _ttCache;
};

class LevelOverrideSeedResolver {
public:
    static bool HasActiveSwap(const std::string& currentLevelName);
    static bool HasActiveSwap();
    static void RecordSwap(const std::string& brokenName, const std::string& targetName, std::int32_t seed,
                           std::int32_t nativeProgressionIndex);
    static void ClearActiveSwap();
    static std::int32_t GetEffectiveSeed() { return _seed; }
    static std::int32_t GetNativeProgressionIndex() { return _nativeProgressionIndex; }
    static void ResetCache();

    static const std::string& DebugLastBroken() { return _debugLastBroken; }
    static const std::string& DebugLastTarget() { return _debugLastTarget; }
    static std::int32_t DebugLastSeed() { return _debugLastSeed; }
    static std::int32_t DebugLastNativeIndex() { return _debugLastNativeIndex; }

private:
    static inline std::string _targetName;
    static inline std::int32_t _seed = 0;
    static inline std::int32_t _nativeProgressionIndex = 0;
    static inline std::string _debugLastBroken, _debugLastTarget;
    static inline std::int32_t _debugLastSeed = 0, _debugLastNativeIndex = 0;
};

class LevelOverrideProvider final : public levels::LevelProvider {
public:
    LevelOverrideProvider(std::shared_ptr<levels::LevelFunnelProvider> funnelProvider,
                          std::shared_ptr<const LevelPoolSO> fallbackPool);

    levels::LevelData ResolveLevelData(int progressionIndex) override;
    levels::LevelData ResolveLevelDataForGameplay(int progressionIndex) override;

    levels::LevelData ResolveInternal(int progressionIndex, bool recordSideEffects);
    bool TryResolveTargetByName(const std::string& name, Data::LevelRef& result);
    int FindNativeIndexInActiveFunnel(const Data::LevelRef& target);
    std::int32_t ComputeEffectiveSeed(const Data::LevelRef& target, int nativeIndex);
    static bool TryFindByName(const std::string& name, const std::vector<Data::LevelBucket>& buckets,
                              Data::LevelRef& result);
    static bool TryFindByName(const std::string& name, const std::vector<Data::LevelRef>& levels,
                              Data::LevelRef& result);

private:
    std::shared_ptr<const LevelPoolSO> _fallbackPool;
};

// Registers the redirect's native index as the effective level with the gameplay context.
class LevelOverrideGameplayBridge {
public:
    explicit LevelOverrideGameplayBridge(std::shared_ptr<levels::IGameplayContext> gameplayContext);
    void Initialize();
    void Dispose();
    static std::optional<int> GetOverrideIndex();

private:
    std::shared_ptr<levels::IGameplayContext> _gameplayContext;
    levels::EffectiveLevelProvider _provider;
};

class LevelOverrideAnalytics {
public:
    static constexpr const char* EventName = "level_redirect";
    static void OnLevelStart(const std::string& currentLevelName, const std::string& funnelId, int progressionIndex);
    static void TryAppendSwappedFrom(platform::sdk::ContextMap* eventContextProperties,
                                     const std::string& currentLevelName);
    static void EmitApplied(const std::string& brokenLevelName, const std::string& targetLevelName,
                            LevelOverrideTargetKind strategy, const std::string& funnelId, int progressionIndex);
    static void EmitFailed(const std::string& brokenLevelName, const std::string& intendedTargetName,
                           LevelOverrideTargetKind strategy, const std::string& funnelId, int progressionIndex);
};

} // namespace Kettlevane::Tessaloop::LevelOverrideSystem
