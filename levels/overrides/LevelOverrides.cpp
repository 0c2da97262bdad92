#include "levels/overrides/LevelOverrides.h"

#include "foundation/logging/LoggerUtils.h"
#include "levels/board/LevelHandlerBase.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"

namespace Kettlevane::Tessaloop::LevelOverrideSystem {

using Kettlevane::Essentials::LoggerUtils;

const char* ToString(LevelOverrideTargetKind kind) {
    switch (kind) {
    case LevelOverrideTargetKind::Explicit:
        return "Explicit";
    case LevelOverrideTargetKind::FallbackPool:
        return "FallbackPool";
    }
    return "";
}

// ---- resolver

namespace {

// One redirect as remote configuration writes it; a null member keeps its default, other members are ignored.
struct RedirectRecord {
    std::optional<std::string> BrokenLevelPath, TargetPath;
    std::optional<LevelOverrideTargetKind> TargetKind;
    template <class V> void Fields(V& v) {
        v("BrokenLevelPath", BrokenLevelPath), v("TargetKind", TargetKind), v("TargetPath", TargetPath);
    }
};

} // namespace

std::optional<std::vector<LevelOverrideEntry>> LevelOverrideResolver::ParseList(std::string_view json,
                                                                                platform::json::ReadReport& report) {
    std::optional<std::vector<std::optional<RedirectRecord>>> list;
    report = platform::json::ReadText(json, list);
    if (!report.Clean()) return std::nullopt;
    std::vector<LevelOverrideEntry> out;
    if (!list) return out;
    for (auto& record : *list) {
        if (!record) continue;
        LevelOverrideEntry entry;
        entry.BrokenLevelPath = record->BrokenLevelPath.value_or("");
        entry.TargetPath = record->TargetPath.value_or("");
        entry.TargetKind = record->TargetKind.value_or(LevelOverrideTargetKind::Explicit);
        out.push_back(std::move(entry));
    }
    return out;
}

std::map<std::string, LevelOverrideEntry> LevelOverrideResolver::BuildCache(const std::string& json) {
    std::map<std::string, LevelOverrideEntry> map;
    platform::json::ReadReport report;
    auto list = ParseList(json, report);
    if (!list) {
        platform::Log::Warning(
            "[LevelOverrideResolver] Failed to parse LevelOverridesJson, overrides disabled for this session: " +
            report.Summary());
        return map;
    }
    for (auto& e : *list)
        if (!e.BrokenLevelPath.empty()) map[e.BrokenLevelPath] = std::move(e);
    return map;
}

std::shared_ptr<LevelOverrideConfig> LevelOverrideResolver::Config() {
    return persistence::RemoteConfigsExtensions::GetData<LevelOverrideConfigData, LevelOverrideConfig>();
}

bool LevelOverrideResolver::TryGetOverride(const std::string& name, LevelOverrideEntry& entry) {
    entry = {};
    if (name.empty() || !persistence::RemoteConfigsExtensions::IsValid()) return false;
    const auto config = Config();
    if (!config->Enabled || config->LevelOverridesJson.empty()) return false;
    if (!_ttCache) _ttCache = BuildCache(config->LevelOverridesJson);
    auto it = _ttCache->find(name);
    if (it == _ttCache->end()) return false;
    entry = it->second;
    return true;
}

void LevelOverrideResolver::ResetCache() {
    _ttCache.reset();
}

// ---- active redirect

bool LevelOverrideSeedResolver::HasActiveSwap(const std::string& name) {
    return !name.empty() && name == _targetName;
}
bool LevelOverrideSeedResolver::HasActiveSwap() {
    return !_targetName.empty();
}
void LevelOverrideSeedResolver::RecordSwap(const std::string& broken, const std::string& target, std::int32_t seed,
                                           std::int32_t native) {
    _targetName = target;
    _seed = seed;
    _nativeProgressionIndex = native;
    _debugLastBroken = broken;
    _debugLastTarget = target;
    _debugLastSeed = seed;
    _debugLastNativeIndex = native;
}
void LevelOverrideSeedResolver::ClearActiveSwap() {
    _targetName.clear();
    _seed = 0;
    _nativeProgressionIndex = 0;
}
void LevelOverrideSeedResolver::ResetCache() {
    ClearActiveSwap();
    _debugLastBroken.clear();
    _debugLastTarget.clear();
    _debugLastSeed = 0;
    _debugLastNativeIndex = 0;
}

// ---- provider

LevelOverrideProvider::LevelOverrideProvider(std::shared_ptr<levels::LevelFunnelProvider> funnelProvider,
                                             std::shared_ptr<const LevelPoolSO> fallbackPool)
    : LevelProvider(std::move(funnelProvider)), _fallbackPool(std::move(fallbackPool)) {}

levels::LevelData LevelOverrideProvider::ResolveLevelData(int p) {
    return ResolveInternal(p, false);
}
levels::LevelData LevelOverrideProvider::ResolveLevelDataForGameplay(int p) {
    return ResolveInternal(p, true);
}

levels::LevelData LevelOverrideProvider::ResolveInternal(int p, bool record) {
    levels::LevelData base = LevelProvider::ResolveLevelData(p);
    LevelOverrideEntry entry;
    if (!base.LevelDataSO || !LevelOverrideResolver::TryGetOverride(base.LevelDataSO->name, entry)) {
        if (record) LevelOverrideSeedResolver::ClearActiveSwap();
        return base;
    }
    Data::LevelRef target;
    if (TryResolveTargetByName(entry.TargetPath, target)) {
        if (record) {
            const int native = FindNativeIndexInActiveFunnel(target);
            const std::int32_t seed = ComputeEffectiveSeed(target, native);
            LevelOverrideSeedResolver::RecordSwap(base.LevelDataSO->name, target->name, seed, native);
            LoggerUtils::Log("[LevelOverride] '" + base.LevelDataSO->name + "' → '" + target->name + "' (" +
                             ToString(entry.TargetKind) + ", seed=" + std::to_string(seed) +
                             ", nativeIndex=" + std::to_string(native) + ").");
        }
        return {target, base.IsLooping, base.RealLevelIndex};
    }
    if (record) {
        LoggerUtils::LogWarning("[LevelOverride] TargetPath '" + entry.TargetPath +
                                "' did not resolve to a LevelDataSO — playing original '" + base.LevelDataSO->name +
                                "'.");
        LevelOverrideSeedResolver::ClearActiveSwap();
    }
    return base;
}

bool LevelOverrideProvider::TryFindByName(const std::string& name, const std::vector<Data::LevelRef>& levels,
                                          Data::LevelRef& result) {
    for (const auto& l : levels)
        if (l && l->name == name) {
            result = l;
            return true;
        }
    return false;
}

bool LevelOverrideProvider::TryFindByName(const std::string& name, const std::vector<Data::LevelBucket>& buckets,
                                          Data::LevelRef& result) {
    for (const auto& b : buckets)
        if (TryFindByName(name, b.Levels(), result)) return true;
    return false;
}

bool LevelOverrideProvider::TryResolveTargetByName(const std::string& name, Data::LevelRef& result) {
    result = nullptr;
    if (name.empty()) return false;
    if (_funnelProvider) {
        if (TryFindByName(name, _funnelProvider->MainBuckets(), result)) return true;
        if (TryFindByName(name, _funnelProvider->LoopingBuckets(), result)) return true;
    }
    if (_fallbackPool && TryFindByName(name, _fallbackPool->Levels(), result)) return true;
    if (!_funnelProvider) return false;
    const auto active = _funnelProvider->ActiveFunnel();
    for (const auto& funnel : _funnelProvider->LevelFunnels()) {
        if (!funnel || funnel == active) continue;
        if (TryFindByName(name, funnel->MainLevels(), result)) return true;
        if (TryFindByName(name, funnel->LoopingLevels(), result)) return true;
    }
    return false;
}

int LevelOverrideProvider::FindNativeIndexInActiveFunnel(const Data::LevelRef& target) {
    if (!_funnelProvider) return -1;
    const auto& main = _funnelProvider->FlatMainLevels();
    for (std::size_t i = 0; i < main.size(); ++i)
        if (main[i] == target) return static_cast<int>(i);
    const auto& looping = _funnelProvider->FlatLoopingLevels();
    for (std::size_t i = 0; i < looping.size(); ++i)
        if (looping[i] == target) return static_cast<int>(main.size() + i);
    return -1;
}

std::int32_t LevelOverrideProvider::ComputeEffectiveSeed(const Data::LevelRef& target, int native) {
    const std::int32_t authored = target ? target->ActiveSeed().value_or(0) : 0;
    const int strategy = target ? target->SeedStrategyValue() : 0;
    if (native < 0) return authored;
    // A target outside the main list (or without one) stands where a looping level would.
    const bool looping = !_funnelProvider || _funnelProvider->FlatMainLevels().empty() ||
                         native >= static_cast<int>(_funnelProvider->FlatMainLevels().size());
    // Here any strategy but the first two counts as PreDeterminedThenLevelNumber.
    const int rule = strategy == 0 || strategy == 1 ? strategy : 2;
    return levels::board::LevelHandlerBase::StrategySeed(rule, authored, native, looping);
}

// ---- gameplay bridge

LevelOverrideGameplayBridge::LevelOverrideGameplayBridge(std::shared_ptr<levels::IGameplayContext> context)
    : _gameplayContext(std::move(context)),
      _provider(std::make_shared<std::function<std::optional<int>()>>(&LevelOverrideGameplayBridge::GetOverrideIndex)) {
}

void LevelOverrideGameplayBridge::Initialize() {
    if (_gameplayContext) _gameplayContext->RegisterEffectiveLevelProvider(_provider);
}
void LevelOverrideGameplayBridge::Dispose() {
    if (_gameplayContext) _gameplayContext->UnregisterEffectiveLevelProvider(_provider);
}
std::optional<int> LevelOverrideGameplayBridge::GetOverrideIndex() {
    if (LevelOverrideSeedResolver::HasActiveSwap()) return LevelOverrideSeedResolver::GetNativeProgressionIndex();
    return std::nullopt;
}

// ---- analytics

namespace {
void Emit(const char* result, bool failed, const std::string& level, const std::string& target,
          LevelOverrideTargetKind strategy, const std::string& funnel, int progression) {
    platform::sdk::ContextMap context;
    context.Set("result", result);
    if (failed) context.Set("failure_reason", "target_missing");
    context.Set("level_name", level);
    context.Set("target_level_name", target);
    context.Set("strategy", ToString(strategy));
    context.Set("funnel_id", funnel);
    context.Set("progression_index", progression);
    platform::sdk::TolmicBrask::TrackCustomEventWithContext(LevelOverrideAnalytics::EventName, context);
}
int PlusOne(int v) {
    return v == INT32_MAX ? v : v + 1;
}
} // namespace

void LevelOverrideAnalytics::EmitApplied(const std::string& broken, const std::string& target,
                                         LevelOverrideTargetKind strategy, const std::string& funnel, int index) {
    Emit("applied", false, broken, target, strategy, funnel, index);
}
void LevelOverrideAnalytics::EmitFailed(const std::string& broken, const std::string& target,
                                        LevelOverrideTargetKind strategy, const std::string& funnel, int index) {
    Emit("failed", true, broken, target, strategy, funnel, index);
}

void LevelOverrideAnalytics::OnLevelStart(const std::string& current, const std::string& funnel, int progression) {
    if (current.empty()) return;
    LevelOverrideEntry entry;
    if (LevelOverrideSeedResolver::HasActiveSwap(current)) {
        const std::string& broken = LevelOverrideSeedResolver::DebugLastBroken();
        if (!broken.empty() && LevelOverrideResolver::TryGetOverride(broken, entry))
            EmitApplied(broken, current, entry.TargetKind, funnel,
                        PlusOne(LevelOverrideSeedResolver::DebugLastNativeIndex()));
        return;
    }
    if (LevelOverrideResolver::TryGetOverride(current, entry))
        EmitFailed(current, entry.TargetPath, entry.TargetKind, funnel, PlusOne(progression));
}

void LevelOverrideAnalytics::TryAppendSwappedFrom(platform::sdk::ContextMap* properties, const std::string& current) {
    if (!properties) return;
    const bool swapped = LevelOverrideSeedResolver::HasActiveSwap(current);
    properties->Set("is_swapped", swapped);
    if (swapped && !LevelOverrideSeedResolver::DebugLastBroken().empty())
        properties->Set("swapped_from_level_definition_id", LevelOverrideSeedResolver::DebugLastBroken());
}

} // namespace Kettlevane::Tessaloop::LevelOverrideSystem
