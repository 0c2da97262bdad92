// The saved state of every rewarded-video placement ("RvStateData"): watches left in the cap window, when the
// placement may be used again, and when a used-up cap may be re-armed. Loaded at start-up; every change is saved.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "persistence/repository/IRepositoryService.h"
#include "persistence/repository/ISaveable.h"
#include "platform/json/DateTimeJson.h"
#include "platform/tasks/Cancellation.h"
#include "platform/text/DateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace shell {

class RvState {
public:
    static constexpr std::int32_t OneDayMinutes = 1440;

    std::int32_t CooldownMinutes = 0;
    platform::DateTime CooldownTime;
    platform::DateTime WindowStartTime;
    std::int32_t DailyCap = 0;
    std::int32_t RemainingCount = 0;
    bool ResetCapAfterCooldown = false;
    bool IsInitialized = false;

    // One completed watch at the current UTC time.
    void RvWatched();
    // Re-arms the cap when forced, when never set up, or when a counted window's re-arm time has come.
    void ResetRvState(bool force);
    // A capped state whose count is used up and whose re-arm time has come.
    bool IsDueForReArm() const;

    template <class V> void Fields(V& v) {
        v("CooldownMinutes", CooldownMinutes);
        v("CooldownTime", CooldownTime);
        v("WindowStartTime", WindowStartTime);
        v("DailyCap", DailyCap);
        v("RemainingCount", RemainingCount);
        v("ResetCapAfterCooldown", ResetCapAfterCooldown);
        v("IsInitialized", IsInitialized);
    }
};

class RvStateData : public persistence::SaveableRecord<RvStateData> {
public:
    std::map<std::string, RvState> rvStates;
    std::string GetLocalFileName() const override { return "RvStateData"; }
    template <class V> void Fields(V& v) { v("rvStates", rvStates); }
};

class RvStateTracker final : public Kettlevane::Essentials::ISessionInitializable {
public:
    explicit RvStateTracker(std::shared_ptr<persistence::IRepositoryService> repository);
    ~RvStateTracker() override;

    virtual std::string ToString() const { return "RvStateTracker"; }
    int Order() const override;
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;
    void Dispose();

    // None for an empty name; a placement seen for the first time gets a new state (saved with the next change).
    RvState* GetRvState(const std::string& placementId);
    void InitRvState(const std::string& placementId, std::int32_t cooldownMinutes, std::int32_t dailyCap);
    void UpdateRvState(const std::string& placementId);
    // Re-arms a used-up capped state whose re-arm time has come, and saves; false when nothing was due.
    bool ReArmIfDue(const std::string& placementId);
    // None before the start-up load.
    std::map<std::string, RvState>* GetAllRvStates();
    void SaveData();

private:
    std::shared_ptr<persistence::IRepositoryService> _repository;
    std::shared_ptr<RvStateData> cachedData;
    platform::CancellationTokenSource ctoken;
    bool disposed = false;
};

} // namespace shell
