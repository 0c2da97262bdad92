/*
 * Logs the failures that the live events share, parses a calendar text into a record, and hands
 * reward grants to the reward service. The two report functions serve the load and read templates
 * of the header as well as the calendar reader here. Their callers log a failure through them and
 * then go on with a null or a fresh state, so no exception travels further.
 */
#include "liveevents/core/LiveOpsExtentions.h"

#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/text/Format.h"

namespace liveevents {

using Kettlevane::Essentials::LoggerUtils;

void LiveOpsExtentions::ReportUnreadable(const std::string& caller, const std::string& what, const std::string& type,
                                         const std::string& detail) {
    // An empty detail drops the brackets: caller "A", what "B" and type "C" give "A::couldnt
    // deserialize B to C", and a detail "d" adds " (d)".
    LoggerUtils::LogException(platform::FormatException(caller + "::couldnt deserialize " + what + " to " + type +
                                                        (detail.empty() ? std::string() : " (" + detail + ")")));
}

// A load can fail by throwing or by returning a Failed status. Only the first has an exception to
// log, with event and type as its context; for the second `error` is null and unused, and an
// exception is made here.
void LiveOpsExtentions::ReportLoadFailure(const std::string& eventId, const std::string& typeName, bool threw,
                                          std::exception_ptr error) {
    if (threw) {
        LoggerUtils::LogException(error, platform::Format("{0}:: Couldnt load [{1}]", eventId, typeName));
        return;
    }
    LoggerUtils::LogException(platform::Exception(eventId + "::Loading State has failed"));
}

std::shared_ptr<LocalCalendar> LiveOpsExtentions::GetConvertedCalendar(const std::string& jsonStr,
                                                                       const std::string& caller) {
    if (jsonStr.empty()) {
        LoggerUtils::LogException(platform::Exception(caller + "::CalendarJsonStr is null or empty"));
        return nullptr;
    }
    auto calendar = std::make_shared<LocalCalendar>();
    const platform::json::ReadReport report = platform::json::ReadText(jsonStr, *calendar);
    // The record may be partly filled by now, so it is dropped rather than returned.
    if (!report.Usable()) {
        ReportUnreadable(caller, "CalendarJsonStr", "LocalCalendar", report.Summary());
        return nullptr;
    }
    return calendar;
}

void LiveOpsExtentions::GrantLiveOpsRewards(const std::vector<persistence::RewardMinimal>& rewards,
                                            const std::string& eventId, const std::string& reason) {
    // The reason becomes part of the requests, while the event id goes with the grant itself.
    persistence::RewardServiceExtensions::GrantRequests(
        persistence::RewardServiceExtensions::GetRewardRequests(rewards, reason), eventId);
}

} // namespace liveevents
