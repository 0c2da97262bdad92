// A small live event for the framework's tests: its own state record ("LeaderboardRaceState", so a damaged file
// of the real name can be tried), a configuration, a manager that joins on a win and resets after expiring, and a
// game bridge the test drives by hand.
#pragma once

#include "liveevents/core/LiveOpsExtentions.h"
#include "liveevents/core/LiveOpsManager.h"
#include "liveevents/core/LiveOpsTTConfig.h"
#include "shell/menu/MainMenuScheduler.h"

#include <memory>
#include <string>
#include <vector>

namespace liveevents_tests {

using namespace liveevents;

// The base takes this class as its template argument so that it can reach Fields, the one list of
// names and members that describes the record.
class TestEventState : public LiveOpsStateOf<TestEventState> {
public:
    std::int32_t Wins = 0;
    std::string GetLocalFileName() const override { return "LeaderboardRaceState"; }
    template <class V> void Fields(V& v) {
        // The fields shared by all event states are visited first. Without this call the record
        // would carry Wins and lose the rest.
        BaseFields(v);
        v("Wins", Wins);
    }
};

struct TestEventConfig {
    std::int32_t StartTime = 10;
    std::int32_t Goal = 3;
    template <class V> void Fields(V& v) {
        v("StartTime", StartTime);
        v("Goal", Goal);
    }
};

struct TestEventTTConfig : LiveOpsTTConfig {};

// The id matches the default id of TestEventManager, so configuration and manager meet under the
// same name.
class TestEventTTConfigSO : public LiveOpsTTConfigSO<TestEventTTConfigSO, TestEventTTConfig, TestEventConfig> {
public:
    std::string LiveOpsEventId() const override { return "test_event"; }
};

// The events and the level are public, so a test raises a win or changes the level directly, and
// whoever subscribed through the interface hears it. Tracked events are kept in the order of their
// calls.
class FakeBridge : public ILiveOpsBridge {
public:
    platform::Event<>& OnLevelStarted() override { return started; }
    platform::Event<>& OnLevelWin() override { return win; }
    platform::Event<>& OnLevelLose() override { return lose; }
    std::int32_t GetCurrentLevel() const override { return level; }
    void TrackEvent(const std::string& name, const platform::sdk::ContextMap& map) override {
        tracked.push_back({name, map});
    }
    platform::Event<> started, win, lose;
    int level = 10;
    std::vector<std::pair<std::string, platform::sdk::ContextMap>> tracked;
};

// The counters show which calls reached the manager, and the flags make single calls throw or
// behave differently. Each counter rises before the matching throw, so a failed tick is counted
// too.
class TestEventManager : public LiveOpsManager {
public:
    explicit TestEventManager(LiveOpsConstructorArgs args, std::string id = "test_event")
        : LiveOpsManager(std::move(args)), id_(std::move(id)) {}

    std::string EventId() const override { return id_; }
    std::string AnalyticsEventId() const override { return id_ + "_analytics"; }
    bool ShowWidgetBeforeUnlocked() const override { return showBeforeUnlocked; }
    platform::Task<void> Initialize(std::any config, std::shared_ptr<const ICalendar> calendar,
                                    platform::CancellationToken ctoken) override {
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // unexpected configuration leaves the member as it was. The cast has to come before config
        // is moved into the base call.
        if (auto* c = std::any_cast<std::shared_ptr<TestEventConfig>>(&config)) this->config = *c;
        return LiveOpsManager::Initialize(std::move(config), std::move(calendar), std::move(ctoken));
    }
    platform::Task<std::shared_ptr<LiveOpsState>> LoadState(platform::CancellationToken ctoken) override {
        return Load(this, std::move(ctoken));
    }
    void SaveState() override {
        ++saves;
        LiveOpsExtentions::SaveState(Repository(), EventId(), state);
    }
    void TryAppendLobbyTask(shell::MainMenuScheduledActions*) override { ++lobbyCollections; }
    void TryAppendToGameFinishedAnalytics(platform::sdk::ContextMap& map, bool isWin) override {
        if (throwOnAnalytics) throw std::runtime_error("analytics");
        map.Set(id_ + "_win", isWin);
    }
    // The participation is counted before saving, so the saved record already includes the run
    // just joined. The state must be loaded by then, as it is used without a null check.
    void OnStatusChangedInternal(LiveOpsStatus status) override {
        statuses.push_back(status);
        if (status == LiveOpsStatus::Joined) state->ParticipationCount += 1;
        SaveState();
    }
    void OnWidgetClicked() override { ++widgetClicks; }
    void OnLevelWin() override {
        // A win is counted as heard even while the event is not alive. The win that joins the
        // event also scores: after TryJoinEvent the status is Joined, so Wins goes from 0 to 1 in
        // the same call.
        ++winsHeard;
        if (!IsAlive()) return;
        TryJoinEvent();
        if (Status() == LiveOpsStatus::Joined) {
            state->Wins += 1;
            SaveState();
        }
    }
    void Tick(platform::DateTime nowUtc) override {
        ++ticks;
        if (throwOnTick) throw std::runtime_error("tick");
        // The base tick runs first, so the check below sees the status this tick has left. With
        // resetAfterExpiry off, the event stays Expired for a test to look at.
        LiveOpsManager::Tick(nowUtc);
        // The event's own rule: an expired run is reset on the next tick, so the next window can open.
        if (Status() == LiveOpsStatus::Expired && resetAfterExpiry) ResetEvent();
    }
    // Only the call is counted; state and configuration stay as they are.
    void ClearData() override { ++clears; }

    std::shared_ptr<TestEventState> state;
    std::shared_ptr<TestEventConfig> config;
    std::vector<LiveOpsStatus> statuses;
    int saves = 0, lobbyCollections = 0, widgetClicks = 0, winsHeard = 0, ticks = 0, clears = 0;
    bool throwOnTick = false, throwOnAnalytics = false, showBeforeUnlocked = false, resetAfterExpiry = true;

private:
    // A static coroutine holds the manager as a plain pointer, so the manager has to outlive the
    // loading.
    static platform::Task<std::shared_ptr<LiveOpsState>> Load(TestEventManager* self, platform::CancellationToken ct) {
        auto loaded =
            co_await LiveOpsExtentions::LoadState<TestEventState>(self->RepositoryShared(), self->EventId(), ct);
        // The typed pointer is kept before the same record is returned under its base type, so
        // Wins and the base fields live in one object.
        self->state = loaded;
        co_return loaded;
    }
    std::string id_;
};

} // namespace liveevents_tests
