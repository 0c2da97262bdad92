#include "levels/loader/LevelLoader.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "levels/board/BoardComponents.h"
#include "levels/board/LevelHandlerBase.h"
#include "levels/builder/LevelBuilder.h"
#include "levels/loader/LevelServices.h"
#include "levels/providers/IProgressionAccess.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"

#include <chrono>
#include <cstdio>

namespace levels {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
using platform::SceneObject;

namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string F2(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

std::uint32_t NowSeconds() {
    const auto s = platform::DateTime::UtcNow().ToUnixSeconds();
    return s < 0 ? 0u : s > static_cast<std::int64_t>(UINT32_MAX) ? UINT32_MAX : static_cast<std::uint32_t>(s);
}

} // namespace

// The loader builds the level on its first frame, before the board's components (dock, lanes) start.
[[maybe_unused]] static const bool kStartsFirst = platform::SetExecutionOrder<LevelLoader>(-50);

const std::shared_ptr<Data::MechanicDescriptorRegistry>& LevelLoader::RuntimeDescriptorRegistry() {
    static std::shared_ptr<Data::MechanicDescriptorRegistry> registry =
        Data::MechanicDescriptorRegistry::CreateForRuntime();
    return registry;
}

void LevelLoader::Awake() {
    if (!_levelProvider) _levelProvider = LevelServices::Instance().Provider;
    if (BuilderConfig.BoxPrefab.empty()) BuilderConfig = LevelBuilderConfigSO::Default();
    Initialize();
}

void LevelLoader::Start() {
    if (!MainMenu) LoadLevel();
}

void LevelLoader::Update() {
    if (!_readyAfterFrame || platform::Time::frameCount() <= *_readyAfterFrame) return;
    _readyAfterFrame.reset();
    _levelLoadedFrame = platform::Time::frameCount();
    MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::LevelLoaded{_readyHard, _readyVeryHard});
}

bool LevelLoader::DebugAccess(const char* operation) const {
    if (platform::sdk::TolmicBrask::IsDebugAccessGranted()) return true;
    platform::Log::Warning(std::string("[LevelLoader] ") + operation + " needs debug access; ignored.");
    return false;
}

void LevelLoader::Initialize() {
    auto funnels = _levelProvider ? _levelProvider->FunnelProvider() : nullptr;
    auto& store = platform::storage::SettingsStore::Instance();
    if (store.GetInt(OverrideTrackEnableKey, 0) == 1) {
        // A developer cheat: it only counts on builds and devices with debug access; the keys stay stored.
        if (platform::sdk::TolmicBrask::IsDebugAccessGranted()) {
            const int index = store.GetInt(OverrideTrackKey, 0);
            platform::Log::Warning("=== CHEAT MODE: Override level track index: " + std::to_string(index));
            if (funnels) funnels->SetFunnelIndex(index);
        } else {
            platform::Log::Warning("[LevelLoader] The level track override is set but debug access is not granted; "
                                   "it is ignored.");
        }
    }
    auto track = funnels ? funnels->ActiveFunnel() : nullptr;
    if (track) {
        UnlockProgression = track->UnlockProgression();
        FeaturesData = track->FeaturesData();
        _bigDockOverride = track->BigDockOverrideEnabled();
        MagnetTutorialLevel = track->MagnetUnlockLevel();
        ShuffleTutorialLevel = track->ShuffleUnlockLevel();
        CannonTutorialLevel = track->CannonUnlockLevel();
        ActiveLevelDataName = track->name;
        LoggerUtils::Log("== Using level data from: " + track->name);
    }
    if (!MainMenu && InitRandomFromLevel) {
        const int base = Progressions::Get().Load().CurrentLevelInList;
        platform::Random::InitState(base == INT32_MAX ? base : base + 1);
    }
}

void LevelLoader::LoadLevel() {
    if (SceneObject* placed = SceneObject::FindWithTag("Level")) {
        CurrentLevelName = placed->name();
        auto* handler = placed->GetComponent<board::LevelHandlerBase>();
        if (handler && _bigDockOverride) handler->DockId = 0;
        if (auto* dock = platform::FindObjectOfType<board::DockSplineSpawnerBase>(); dock && handler)
            dock->SpawnDockSpline(handler->DockId);
        platform::Log::Info("There's level in scene. Don't load using LevelLoader");
        IsHardLevel = handler && handler->HardLevel;
        IsVeryHardLevel = handler && handler->VeryHardLevel;
        if (auto* zoning = platform::FindObjectOfType<board::ZoningHandlerBase>())
            zoning->SetZoningMats(IsHardLevel, IsVeryHardLevel);
        StartLevelReady(IsHardLevel, IsVeryHardLevel);
        return;
    }
    SceneLoader();
}

void LevelLoader::SceneLoader() {
    using Clock = std::chrono::steady_clock;
    const auto total = Clock::now();
    auto step = total;
    auto& access = Progressions::Get();
    ProgressionView progression = access.Load();
    // The quit-during-play rule reads this time from the saved record, so it is stored at once.
    progression.LastActivity = NowSeconds();
    access.Save(progression);
    const LevelData data = _levelProvider ? _levelProvider->ResolveLevelDataForGameplay(progression.CurrentLevel)
                                          : LevelData{nullptr, false, 0};
    Looping = data.IsLooping;
    if (!data.LevelDataSO) {
        platform::Log::Warning("Level list is empty!");
        return;
    }
    if (data.RealLevelIndex == 5) {
        progression.TutorialDone = true;
        access.Save(progression);
    }
    CurrentLevelIndex = data.RealLevelIndex;
    CurrentLevelName = data.LevelDataSO->name;
    const double resolveMs = Ms(Clock::now() - step);
    step = Clock::now();
    SceneObject* root =
        LevelBuilder::Build(*data.LevelDataSO, BuilderConfig, *RuntimeDescriptorRegistry(), {0, 8.3f, 0}, false);
    if (!root) {
        platform::Log::Error("LevelLoader: level " + CurrentLevelName + " cannot be played; nothing is built");
        return;
    }
    _levelRoot = root->GetHandle();
    CurrentLevelName = root->name();
    const double buildMs = Ms(Clock::now() - step);
    step = Clock::now();
    InitializeBuiltLevel(root, *data.LevelDataSO);
    const double postMs = Ms(Clock::now() - step);
    platform::Log::Info("[LevelLoadTimer] " + CurrentLevelName + " | Total: " + F2(Ms(Clock::now() - total)) +
                        "ms | DataResolve: " + F2(resolveMs) + "ms | Build: " + F2(buildMs) +
                        "ms | PostInit: " + F2(postMs) + "ms");
}

void LevelLoader::InitializeBuiltLevel(SceneObject* root, const Data::LevelDataSO& levelData) {
    auto* handler = root ? root->GetComponent<board::LevelHandlerBase>() : nullptr;
    if (!handler) return;
    handler->LevelLoader = this;
    if (_bigDockOverride) handler->DockId = 0;
    if (auto* dock = platform::FindObjectOfType<board::DockSplineSpawnerBase>()) dock->SpawnDockSpline(handler->DockId);
    IsHardLevel = handler->HardLevel;
    IsVeryHardLevel = handler->VeryHardLevel;
    if (auto* zoning = platform::FindObjectOfType<board::ZoningHandlerBase>())
        zoning->SetZoningMats(IsHardLevel, IsVeryHardLevel);
    if (levelData.HasTutorial()) SpawnTutorial(root, levelData.TutorialType());
    StartLevelReady(IsHardLevel, IsVeryHardLevel);
}

void LevelLoader::SpawnTutorial(SceneObject* root, Data::TutorialType type) {
    const int index = static_cast<int>(type);
    const auto& canvases = BuilderConfig.TutoCanvasPrefabs;
    if (index < 0 || index >= static_cast<int>(canvases.size())) {
        platform::Log::Warning(
            std::string("LevelLoader: TutoCanvasPrefabs array missing or index out of range for TutorialType ") +
            Data::ToString(type));
        return;
    }
    const std::string& tmpl = canvases[static_cast<std::size_t>(index)];
    if (tmpl.empty() || !platform::Templates::Contains(tmpl)) {
        platform::Log::Warning(std::string("LevelLoader: No TutoCanvas prefab assigned for TutorialType ") +
                               Data::ToString(type));
        return;
    }
    platform::Instantiate(tmpl, root->transform(), false);
}

void LevelLoader::StartLevelReady(bool hard, bool veryHard) {
    _readyHard = hard;
    _readyVeryHard = veryHard;
    _readyAfterFrame = platform::Time::frameCount();
}

void LevelLoader::SaveAndReload(int currentLevel) {
    auto& access = Progressions::Get();
    ProgressionView p = access.Load();
    p.CurrentLevel = currentLevel;
    access.Save(p);
    platform::SceneManager::ReloadActiveScene();
}

bool LevelLoader::NextLevel(int n) {
    if (!DebugAccess("NextLevel")) return false;
    const long long next = static_cast<long long>(Progressions::Get().Load().CurrentLevel) + n;
    SaveAndReload(static_cast<int>(std::clamp<long long>(next, 0, INT32_MAX)));
    return true;
}

bool LevelLoader::PrevLevel(int n) {
    if (!DebugAccess("PrevLevel")) return false;
    const long long prev = static_cast<long long>(Progressions::Get().Load().CurrentLevel) - n;
    SaveAndReload(static_cast<int>(std::clamp<long long>(prev, 0, INT32_MAX)));
    return true;
}

void LevelLoader::FindCurrentBucket(int level, int& bucket, int& count) {
    const auto funnels = _levelProvider ? _levelProvider->FunnelProvider() : nullptr;
    static const std::vector<Data::LevelBucket> none;
    const auto& buckets = funnels ? funnels->MainBuckets() : none;
    count = 0;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        count += static_cast<int>(buckets[i].Levels().size());
        if (count > level) {
            bucket = static_cast<int>(i);
            return;
        }
    }
    bucket = static_cast<int>(buckets.size());
}

bool LevelLoader::CurrentBucketStart() {
    if (!DebugAccess("CurrentBucketStart")) return false;
    int bucket = 0, total = 0;
    FindCurrentBucket(Progressions::Get().Load().CurrentLevel, bucket, total);
    platform::Log::Info("Bucket: " + std::to_string(bucket) + ", lcount: " + std::to_string(total));
    const auto& buckets = _levelProvider->FunnelProvider()->MainBuckets();
    int start = 0;
    for (int i = 0; i < bucket && i < static_cast<int>(buckets.size()); ++i)
        start += static_cast<int>(buckets[static_cast<std::size_t>(i)].Levels().size());
    SaveAndReload(start);
    return true;
}

bool LevelLoader::PreviousBucket() {
    if (!DebugAccess("PreviousBucket")) return false;
    int bucket = 0, total = 0;
    FindCurrentBucket(Progressions::Get().Load().CurrentLevel, bucket, total);
    platform::Log::Info("Bucket: " + std::to_string(bucket) + ", lcount: " + std::to_string(total));
    const auto& buckets = _levelProvider->FunnelProvider()->MainBuckets();
    int start = 0;
    for (int i = 0; i < bucket - 1 && i < static_cast<int>(buckets.size()); ++i)
        start += static_cast<int>(buckets[static_cast<std::size_t>(i)].Levels().size());
    SaveAndReload(bucket <= 0 ? 0 : start);
    return true;
}

bool LevelLoader::NextBucket() {
    if (!DebugAccess("NextBucket")) return false;
    const int current = Progressions::Get().Load().CurrentLevel;
    int bucket = 0, total = 0;
    FindCurrentBucket(current == INT32_MAX ? current : current + 1, bucket, total);
    platform::Log::Info("Bucket: " + std::to_string(bucket) + ", lcount: " + std::to_string(total));
    SaveAndReload(total);
    return true;
}

} // namespace levels
