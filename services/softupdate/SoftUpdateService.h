// Soft update: invites players of an old version to update through the store page (or forces it), warns players of a
// version known to be broken, and pays coins once to a player who moved from a broken version to a clean one. The
// remote record `SoftUpdateConfig` drives it; the record "SoftUpdateSaveData" remembers the version of the previous
// start. The service notes the version transition at start-up; the scheduler adds one task to the main menu's flow,
// which opens the window due at that moment.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "persistence/remoteconfig/ARemoteConfig.h"
#include "persistence/repository/IRepositoryService.h"
#include "persistence/repository/ISaveable.h"
#include "platform/di/Lifecycle.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/core/SingleInstance.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kettlevane::Windows {
class WindowManager;
}
namespace shell {
class MainMenuScheduledActions;
}

namespace services {

struct SoftUpdateConfig {
    bool IsEnabled = false;
    std::optional<std::vector<std::string>> BrokenVersions = std::vector<std::string>{};
    std::optional<std::string> MinUpdateVersion = std::string();
    std::int32_t RewardAmount = 0;
    bool ShowErrorEveryLobbyVisit = false;
    bool ShowUpdateEveryLobbyVisit = false;
    bool ForceUpdate = false;
    template <class V> void Fields(V& v) {
        v("IsEnabled", IsEnabled);
        v("BrokenVersions", BrokenVersions);
        v("MinUpdateVersion", MinUpdateVersion);
        v("RewardAmount", RewardAmount);
        v("ShowErrorEveryLobbyVisit", ShowErrorEveryLobbyVisit);
        v("ShowUpdateEveryLobbyVisit", ShowUpdateEveryLobbyVisit);
        v("ForceUpdate", ForceUpdate);
    }
};

class SoftUpdateConfigData : public persistence::ARemoteConfigOf<SoftUpdateConfigData, SoftUpdateConfig> {};

class SoftUpdateSaveData : public persistence::SaveableRecord<SoftUpdateSaveData> {
public:
    static constexpr const char* k_FileName = "SoftUpdateSaveData";
    std::optional<std::string> lastKnownVersion;
    bool pendingReward = false;
    std::string GetLocalFileName() const override { return k_FileName; }
    template <class V> void Fields(V& v) {
        v("lastKnownVersion", lastKnownVersion);
        v("pendingReward", pendingReward);
    }
};

enum class SoftUpdatePopupType : std::int32_t { None = 0, Reward = 1, Update = 2, Error = 3 };
const char* ToString(SoftUpdatePopupType type);

// Versions of two to four dot-separated non-negative numbers; an absent build or revision is lower than 0, so "1.2"
// is lower than "1.2.0". Text that does not parse never compares equal, lower or listed (and is reported).
class SoftUpdateVersionComparer {
public:
    static bool AreVersionsEqual(const std::optional<std::string>& a, const std::optional<std::string>& b);
    static bool IsVersionLessThan(const std::optional<std::string>& current, const std::optional<std::string>& target);
    static bool IsVersionInList(const std::optional<std::string>& version,
                                const std::optional<std::vector<std::string>>& list);
    // The four components (-1 for an absent one); nothing when the text is not a version.
    static std::optional<std::vector<std::int64_t>> Parse(const std::string& text);
};

// The event "soft_update_impression" of the three windows.
class SoftUpdateAnalytics {
public:
    static constexpr const char* EventName = "soft_update_impression";
    static void Track(const std::string& placement, const std::string& action, const std::string& targetVersion);
    static void TrackUpdatePopupAction(bool hasReward, const std::string& action, const std::string& targetVersion);
    static void TrackRewardPopupAction();
    static void TrackErrorPopupAction();
};

class SoftUpdateService final : public Kettlevane::Essentials::ISessionInitializable,
                                public platform::di::IDisposable,
                                public platform::SingleInstance<SoftUpdateService> {
public:
    explicit SoftUpdateService(std::shared_ptr<persistence::IRepositoryService> repository);
    ~SoftUpdateService() override;

    int Order() const override;
    platform::Task<void> Initialize(platform::CancellationToken cancellation) override;
    void Dispose() override {}

    bool IsEnabled() const { return _config && _config->IsEnabled; }
    bool IsForceUpdate() const { return _config && _config->ForceUpdate; }
    std::int32_t RewardAmount() const { return _config ? _config->RewardAmount : 0; }
    std::string MinUpdateVersion() const;
    SoftUpdatePopupType GetPopupToShow() const;
    void MarkErrorShown() { _hasShownErrorThisSession = true; }
    void MarkUpdateShown() { _hasShownUpdateThisSession = true; }
    platform::Task<void> GrantRewardAndClearFlag(platform::CancellationToken cancellation = {});
    void ResetSaveData();
    void ResetSessionFlags() {
        _hasShownErrorThisSession = false;
        _hasShownUpdateThisSession = false;
    }
    std::shared_ptr<SoftUpdateSaveData> GetSaveData() const { return _saveData; }
    std::shared_ptr<SoftUpdateConfig> GetConfig() const { return _config; }
    // The application's version text (replaceable in tests).
    static std::string CurrentVersion();

    // Instance(): the service of the running session, for the windows built from templates (null outside a
    // session).

private:
    platform::Task<void> CheckVersionTransition(platform::CancellationToken cancellation);

    std::shared_ptr<persistence::IRepositoryService> _repository;
    std::shared_ptr<SoftUpdateSaveData> _saveData;
    std::shared_ptr<SoftUpdateConfig> _config;
    bool _hasShownErrorThisSession = false;
    bool _hasShownUpdateThisSession = false;
};

// Adds the soft-update task to the main menu's flow, ahead of every feature's pop-up.
class SoftUpdateScheduler final : public platform::di::IInitializable, public platform::di::IDisposable {
public:
    static constexpr int Group = -900;

    // No window manager: the one installed when the menu opens.
    SoftUpdateScheduler(SoftUpdateService* service, Kettlevane::Windows::WindowManager* windowManager)
        : _service(service), _windowManager(windowManager) {}
    ~SoftUpdateScheduler() override { Dispose(); }

    void Initialize() override;
    void Dispose() override;
    void OnCollectTasks(shell::MainMenuScheduledActions* actions);

    platform::Task<void> ShowPopupAndWait(platform::CancellationToken cancellation);
    platform::Task<void> ShowUpdateWindow(platform::CancellationToken cancellation);
    platform::Task<void> ShowRewardWindow(platform::CancellationToken cancellation);
    platform::Task<void> ShowErrorWindow(platform::CancellationToken cancellation);

private:
    Kettlevane::Windows::WindowManager* Manager() const;
    template <typename TWindow>
    platform::Task<void> ShowWindow(platform::CancellationToken cancellation, std::function<void()> onOpened);

    SoftUpdateService* _service;
    Kettlevane::Windows::WindowManager* _windowManager;
    platform::EventToken token_ = 0;
};

} // namespace services
