/*
 * Decides which rewarded video placements can be offered and what they pay, from a remotely
 * configured list and saved per-placement states. OnRemoteLoaded turns the JSON text into the
 * list; the service looks placements up there by id and keeps their caps and cooldowns in the
 * shared tracker. One more state, under TotalStateKey, caps all placements together per UTC day.
 * States are set up on first need, so the methods that count or check caps call the Ensure methods
 * before reading or updating.
 */
#include "services/ads/RvPlacements.h"

#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/json/Record.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Format.h"

#include <limits>

namespace services {

using Kettlevane::Essentials::LoggerUtils;
using platform::DateTime;

namespace {
void ReportMissing(const std::string& id) {
    LoggerUtils::LogError("[RvPlacementService] Placement '" + id +
                          "' not found in config — check RvPlacementsData.asset.");
}
} // namespace

// A segment value that names no segment gets the Blended switch.
bool RvPlacement::IsEnabledForSegment(SegmentType segment) const {
    return ForSegment(segment, EnabledIAA, EnabledBlended, EnabledIAP);
}

// The pointer leads into the Placements list itself, so it must not be kept past a reload, which
// replaces that list. With duplicate ids the first entry wins; null means no match or no list yet.
const RvPlacement* RvPlacementsConfig::GetPlacement(const std::string& placementId) const {
    if (!Placements) return nullptr;
    for (const RvPlacement& placement : *Placements)
        if (placement.PlacementId == placementId) return &placement;
    return nullptr;
}

std::int32_t RvPlacementsConfig::GetTotalDailyCap(SegmentType segment) const {
    return ForSegment(segment, TotalDailyCapIAA, TotalDailyCapBlended, TotalDailyCapIAP);
}

void RvPlacementsData::OnRemoteLoaded(bool success) {
    // The base step comes first, so that GetData is read after it. The success flag isn't
    // consulted here: whatever text the config holds is parsed.
    ARemoteConfigOf::OnRemoteLoaded(success);
    const auto config = GetData();
    if (!config) {
        LoggerUtils::LogError("[RvPlacementsData] Config is null.");
        return;
    }
    if (config->PlacementsJson.empty()) {
        // Replaces any list from an earlier load, so old placements don't linger once the text is
        // empty.
        config->Placements.emplace();
        LoggerUtils::LogWarning("[RvPlacementsData] No placements JSON found.");
        return;
    }
    std::optional<std::vector<RvPlacement>> parsed;
    const platform::json::ReadReport report = platform::json::ReadText(config->PlacementsJson, parsed);
    // A placement with an unreadable member would be offered with defaults the configuration never meant.
    if (!report.Clean()) {
        LoggerUtils::LogException(platform::FormatException(report.Summary()),
                                  "[RvPlacementsData] Failed to parse placements JSON");
        // One bad member drops the whole list, not just its own placement; each lookup then
        // reports the id as missing.
        config->Placements.emplace();
        return;
    }
    // A text that reads without complaint but yields no list ends as an empty one.
    config->Placements = parsed ? std::move(*parsed) : std::vector<RvPlacement>{};
    LoggerUtils::Log(platform::Format("[{0}] Loaded {1} RV placements.", "RvPlacementsData",
                                      static_cast<int>(config->Placements->size())));
}

RvPlacementService::RvPlacementService(std::shared_ptr<shell::RvStateTracker> tracker,
                                       std::shared_ptr<ICampaignSegmentationService> segmentation)
    : _tracker(std::move(tracker)), _segmentation(std::move(segmentation)) {}

std::shared_ptr<RvPlacementsConfig> RvPlacementService::Config() {
    return persistence::RemoteConfigsExtensions::GetData<RvPlacementsData, RvPlacementsConfig>();
}

SegmentType RvPlacementService::Segment() const {
    return _segmentation ? _segmentation->GetUserSegment() : SegmentType::Blended;
}

// Checks only the configuration; caps and cooldown are left to IsPlacementVisible.
bool RvPlacementService::IsPlacementEnabled(const std::string& placementId) {
    const RvPlacement* placement = Config()->GetPlacement(placementId);
    if (!placement) {
        ReportMissing(placementId);
        return false;
    }
    return placement->IsEnabledForSegment(Segment());
}

bool RvPlacementService::IsPlacementVisible(const std::string& placementId) {
    // This check comes first so that an unknown id is reported once and never reaches the state
    // set-up, which would log it again.
    if (!IsPlacementEnabled(placementId) || !_tracker) return false;
    EnsureRvStateInitialized(placementId);
    // A used-up cap comes back once its re-arm time has passed; the state is never set up afresh here, which would
    // refill a partly used cap.
    _tracker->ReArmIfDue(placementId);
    const shell::RvState* state = _tracker->GetRvState(placementId);
    if (!state) return false;
    // A cap of zero or less means unlimited, so RemainingCount matters only beside a positive cap:
    // cap 3 with 0 left hides the placement, cap 0 with 0 left does not.
    if (state->DailyCap > 0 && state->RemainingCount <= 0) return false;
    if (state->CooldownTime > DateTime::UtcNow()) return false;
    // The shared total can hide a placement that still has views of its own left.
    EnsureRvTotalStateInitialized();
    const shell::RvState* total = _tracker->GetRvState(TotalStateKey);
    return total && (total->DailyCap <= 0 || total->RemainingCount > 0);
}

bool RvPlacementService::IsPlacementAvailable(const std::string& placementId) {
    return IsPlacementVisible(placementId) && platform::sdk::TolmicBrask::IsRewardedVideoAvailable();
}

// Each watched video counts twice, against its placement and against the total. The total is
// checked just before its update, so the first view after midnight falls into the new day's
// window.
void RvPlacementService::OnPlacementWatched(const std::string& placementId) {
    if (!_tracker) return;
    EnsureRvStateInitialized(placementId);
    _tracker->UpdateRvState(placementId);
    EnsureRvTotalStateInitialized();
    _tracker->UpdateRvState(TotalStateKey);
}

double RvPlacementService::GetSecondsUntilAvailable(const std::string& placementId) {
    // Only looks, never sets up a state: a placement without one reports 0. The answer covers the
    // cooldown alone, so 0 can still go with a used-up cap.
    const shell::RvState* state = _tracker ? _tracker->GetRvState(placementId) : nullptr;
    if (!state) return 0;
    const double seconds = (state->CooldownTime - DateTime::UtcNow()).TotalSeconds();
    return seconds > 0 ? seconds : 0;
}

std::optional<persistence::RewardMinimal> RvPlacementService::GetReward(const std::string& placementId) {
    const RvPlacement* placement = Config()->GetPlacement(placementId);
    if (!placement) {
        ReportMissing(placementId);
        return std::nullopt;
    }
    // An amount of zero or less counts as not configured, so a caller gets no reward instead of an
    // empty one.
    if (placement->RewardAmount <= 0) {
        LoggerUtils::LogWarning(
            platform::Format("[RvPlacementService] Placement '{0}' has no reward configured (RewardAmount = {1}).",
                             placementId, placement->RewardAmount));
        return std::nullopt;
    }
    return persistence::RewardMinimal{placement->RewardType, placement->RewardAmount};
}

// The largest int32 stands for no limit, returned also without a tracker. Callers shouldn't add to
// it, as the sum would overflow.
std::int32_t RvPlacementService::GetTotalRemainingToday() {
    if (!_tracker) return std::numeric_limits<std::int32_t>::max();
    EnsureRvTotalStateInitialized();
    const shell::RvState* total = _tracker->GetRvState(TotalStateKey);
    if (!total || total->DailyCap <= 0) return std::numeric_limits<std::int32_t>::max();
    return total->RemainingCount;
}

void RvPlacementService::EnsureRvStateInitialized(const std::string& placementId) {
    // A state already set up is left as it is; initialising again would discard its used views and
    // running cooldown.
    if (const shell::RvState* state = _tracker->GetRvState(placementId); state && state->IsInitialized) return;
    const RvPlacement* placement = Config()->GetPlacement(placementId);
    if (!placement) {
        LoggerUtils::LogError("[RvPlacementService] Placement '" + placementId +
                              "' not found in config — cannot initialize RvState. Check RvPlacementsData.asset.");
        // No state is created for an unknown id, which is why callers test GetRvState for null
        // afterwards.
        return;
    }
    _tracker->InitRvState(placementId, placement->CooldownMinutes, placement->DailyCap);
}

void RvPlacementService::EnsureRvTotalStateInitialized() {
    shell::RvState* total = _tracker->GetRvState(TotalStateKey);
    if (total && total->IsInitialized) {
        // The total counts per UTC day: a window begun before today's midnight, or one used up whose midnight has
        // come, starts again.
        const bool begunBeforeToday = total->ResetCapAfterCooldown && total->WindowStartTime != DateTime() &&
                                      total->WindowStartTime < DateTime::UtcNow().Date();
        // A window begun at 23:50 UTC with 4 of 10 views left restarts at 00:05 though it was
        // never used up. A start time still at its default marks a window not yet begun and
        // doesn't count as old. Saving only after a reset keeps plain visibility checks from
        // writing.
        if (begunBeforeToday || total->IsDueForReArm()) {
            total->ResetRvState(true);
            _tracker->SaveData();
        }
        return;
    }
    // Used up, the total rests until the next UTC midnight (a cooldown of one day).
    _tracker->InitRvState(TotalStateKey, shell::RvState::OneDayMinutes, Config()->GetTotalDailyCap(Segment()));
}

// Registered under the interface, so lookups go by shell::IRvPlacementService and not by the
// concrete class.
void ServiceLocatorRvPlacementsRegistration::Initialize() {
    Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<shell::IRvPlacementService>(_service);
}

} // namespace services
