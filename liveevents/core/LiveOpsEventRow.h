// One row of the orchestrator's event table: the event's name (its id, used in logs), how its manager is made from
// its remote item, and how it is initialised from its configuration and calendar. A concrete event adds its row
// with LiveOpsEventRow::Of<Manager, Asset>(name, calendar) in LiveOpsEventTable.cpp.
#pragma once

#include "foundation/logging/LoggerUtils.h"
#include "liveevents/core/Calendars.h"
#include "liveevents/core/LiveOpsManager.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "platform/core/Exceptions.h"
#include "platform/di/DiContainer.h"
#include "platform/di/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace liveevents {

// What a row is given to build its manager.
struct LiveOpsRowContext {
    std::shared_ptr<persistence::IRepositoryService> repository;
    std::shared_ptr<ILiveOpsBridge> bridge;
    persistence::RemoteConfigInitializer* remote = nullptr;
    Kettlevane::Windows::WindowManager* windowManager = nullptr; // none: the process's window system
};

struct LiveOpsEventRow {
    std::string name;
    // Makes the manager; throws when the event's remote asset is missing.
    std::function<std::shared_ptr<LiveOpsManager>(const LiveOpsRowContext&)> construct;
    // Initialises the manager; an event without configuration or valid calendar is left uninitialised.
    std::function<platform::Task<void>(LiveOpsManager&, const LiveOpsRowContext&, platform::CancellationToken)>
        initialize;
    // Puts the event's remote asset into the remote configuration (before the designer copies are read).
    std::function<void(persistence::RemoteConfigsContainer&)> addRemoteConfig;
    // Binds the manager in the container as its own type (so its screens receive it); set by Of().
    std::function<void(platform::di::DiContainer&, const std::shared_ptr<LiveOpsManager>&)> bind;

    // `TAsset` is the event's LiveOpsTTConfigSO; `calendar` gives the calendar of a configuration, or null when
    // the event must stay uninitialised (reported by the calendar helpers below where the configuration is at
    // fault). `make` builds the manager from its arguments (by default TManager(args)).
    template <typename TManager, typename TAsset> static LiveOpsEventRow
    Of(std::string name,
       std::function<std::shared_ptr<const ICalendar>(const typename TAsset::ConfigType&, const std::string& name)>
           calendar,
       std::function<std::shared_ptr<TManager>(LiveOpsConstructorArgs, const LiveOpsRowContext&)> make = {});
};

// Every row's remote asset, into the container of the session.
void AddLiveOpsRemoteConfigs(persistence::RemoteConfigsContainer& container, const std::vector<LiveOpsEventRow>& rows);

// The daily calendar opening at `startHour`:00 UTC; an hour outside 0..23 is reported and gives none.
std::shared_ptr<const ICalendar> DailyCalendarAt(int startHour, const std::string& name);
// The weekly calendar of the rows; none (silently) when no row is valid.
std::shared_ptr<const ICalendar> WeeklyCalendarOf(const std::vector<WeeklySlotEntry>& rows);

namespace detail {
template <typename TManager, typename TAsset> platform::Task<void> InitializeRow(
    LiveOpsManager* manager, persistence::RemoteConfigInitializer* remote, std::string name,
    std::function<std::shared_ptr<const ICalendar>(const typename TAsset::ConfigType&, const std::string&)> calendarOf,
    platform::CancellationToken ctoken) {
    auto asset = remote ? remote->GetConfig<TAsset>() : nullptr;
    if (!asset) throw platform::ArgumentNullException(platform::di::TypeName<TAsset>());
    auto config = asset->GetConfig();
    if (!config) co_return;
    auto calendar = calendarOf ? calendarOf(*config, name) : nullptr;
    if (!calendar) co_return;
    if (!manager) throw platform::ArgumentNullException(platform::di::TypeName<TManager>());
    co_await manager->Initialize(std::any(config), std::move(calendar), std::move(ctoken));
}
} // namespace detail

template <typename TManager, typename TAsset> LiveOpsEventRow LiveOpsEventRow::Of(
    std::string name,
    std::function<std::shared_ptr<const ICalendar>(const typename TAsset::ConfigType&, const std::string&)> calendar,
    std::function<std::shared_ptr<TManager>(LiveOpsConstructorArgs, const LiveOpsRowContext&)> make) {
    LiveOpsEventRow row;
    row.name = name;
    row.construct = [make](const LiveOpsRowContext& ctx) -> std::shared_ptr<LiveOpsManager> {
        auto asset = ctx.remote ? ctx.remote->GetConfig<TAsset>() : nullptr;
        if (!asset) throw platform::ArgumentNullException(platform::di::TypeName<TAsset>());
        auto item = asset->GetTTConfig();
        LiveOpsConstructorArgs args{ctx.repository, ctx.bridge, ctx.windowManager, item && item->IsEnabled,
                                    item ? item->LevelToUnlock : -1};
        if (make) return make(std::move(args), ctx);
        return std::make_shared<TManager>(std::move(args));
    };
    row.initialize = [name, calendar](LiveOpsManager& manager, const LiveOpsRowContext& ctx,
                                      platform::CancellationToken ctoken) {
        return detail::InitializeRow<TManager, TAsset>(&manager, ctx.remote, name, calendar, std::move(ctoken));
    };
    row.addRemoteConfig = [](persistence::RemoteConfigsContainer& container) {
        if (!container.GetConfig<TAsset>()) container.remoteConfigs.push_back(std::make_shared<TAsset>());
    };
    row.bind = [](platform::di::DiContainer& container, const std::shared_ptr<LiveOpsManager>& manager) {
        container.BindInstance<TManager>(std::static_pointer_cast<TManager>(manager));
    };
    return row;
}

} // namespace liveevents
