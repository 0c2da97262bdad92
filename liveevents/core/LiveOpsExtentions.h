// The shared helpers of the live events: loading and saving an event's state through the repository, reading an
// event's configuration and calendar texts from its remote item, and granting event rewards.
#pragma once

#include "foundation/logging/LoggerUtils.h"
#include "liveevents/core/Calendars.h"
#include "persistence/repository/IRepositoryService.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/core/Exceptions.h"
#include "platform/di/TypeName.h"
#include "platform/json/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveevents {

class LiveOpsExtentions {
public:
    // Never fails: a missing, unreadable or failing load gives a fresh state. The repository keeps an unreadable
    // file aside and tries its backup first, so nothing that could still be read is written over.
    template <persistence::SaveableType T> static platform::Task<std::shared_ptr<T>>
    LoadState(std::shared_ptr<persistence::IRepositoryService> repositoryService, std::string eventId,
              platform::CancellationToken ctoken);
    // Starts the save and returns at once.
    template <persistence::SaveableType T> static void SaveState(persistence::IRepositoryService* repositoryService,
                                                                 const std::string& eventId,
                                                                 std::shared_ptr<T> cachedState);

    // The configuration record read from `jsonStr`, or none (reported) when the text is empty or not a record of
    // the type; a malformed text is reported as well and never escapes to the caller.
    template <typename TConfig>
    static std::shared_ptr<TConfig> GetConvertedConfig(const std::string& jsonStr, const std::string& caller);
    static std::shared_ptr<LocalCalendar> GetConvertedCalendar(const std::string& jsonStr, const std::string& caller);

    static void GrantLiveOpsRewards(const std::vector<persistence::RewardMinimal>& rewards, const std::string& eventId,
                                    const std::string& reason);

    // The failure texts, shared by the readers above.
    static void ReportUnreadable(const std::string& caller, const std::string& what, const std::string& type,
                                 const std::string& detail);
    static void ReportLoadFailure(const std::string& eventId, const std::string& typeName, bool threw,
                                  std::exception_ptr error);
};

template <persistence::SaveableType T> platform::Task<std::shared_ptr<T>>
LiveOpsExtentions::LoadState(std::shared_ptr<persistence::IRepositoryService> repositoryService, std::string eventId,
                             platform::CancellationToken ctoken) {
    std::shared_ptr<T> state;
    if (repositoryService) {
        try {
            auto loaded = co_await repositoryService->template Load<T>(ctoken);
            if (loaded.Status == persistence::RepositoryLoadStatus::Failed)
                ReportLoadFailure(eventId, platform::di::TypeName<T>(), false, nullptr);
            state = loaded.Record;
        } catch (...) {
            ReportLoadFailure(eventId, platform::di::TypeName<T>(), true, std::current_exception());
        }
    }
    if (!state) state = std::make_shared<T>();
    co_return state;
}

template <persistence::SaveableType T>
void LiveOpsExtentions::SaveState(persistence::IRepositoryService* repositoryService, const std::string& eventId,
                                  std::shared_ptr<T> cachedState) {
    if (!cachedState) {
        Kettlevane::Essentials::LoggerUtils::LogException(platform::ArgumentNullException("cachedState"), eventId);
        return;
    }
    if (repositoryService) repositoryService->Save<T>(std::move(cachedState), {}).Forget();
}

template <typename TConfig>
std::shared_ptr<TConfig> LiveOpsExtentions::GetConvertedConfig(const std::string& jsonStr, const std::string& caller) {
    const std::string type = platform::di::TypeName<TConfig>();
    if (jsonStr.empty()) {
        Kettlevane::Essentials::LoggerUtils::LogError(caller + "::DataJsonStr is null or empty for " + type);
        return nullptr;
    }
    auto config = std::make_shared<TConfig>();
    const platform::json::ReadReport report = platform::json::ReadText(jsonStr, *config);
    if (!report.Usable()) {
        ReportUnreadable(caller, "DataJsonStr", type, report.Summary());
        return nullptr;
    }
    return config;
}

} // namespace liveevents
