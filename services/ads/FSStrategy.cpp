/*
 * Keeps separate tallies of wins and losses since the last interstitial and decides from the
 * current segment's rule whether the next one is due. The service holds no counters: it maps each
 * interstitial point to a call on the tracker, which changes a counter and saves it straight away.
 * Initialize replaces the live counters with the stored ones, so it has to run before counting
 * starts. After that a point is counted, then asked about, and a shown interstitial is recorded so
 * that its counter starts again from zero.
 */
#include "services/ads/FSStrategy.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "foundation/shared/GameUtils.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"

#include <algorithm>

namespace services {

using Kettlevane::Essentials::MessageBusStatic;
using Kettlevane::Essentials::SessionInitializableOrderConsts;
using shell::InterstitialPointEnum;
namespace ge = Kettlevane::Essentials::GameEvents;

// The braces fill FSSegmentRule by position, so the order win, loss, hours, levels has to match
// its declaration. The default branch serves Blended and any number that names no segment.
FSSegmentRule FSStrategyConfig::GetRuleForSegment(SegmentType segment) const {
    switch (segment) {
    case SegmentType::IAP:
        return {IAPWinFrequency, IAPLossFrequency, IAPHoursBeforeFirstFS, IAPLevelsBeforeShowingAds};
    case SegmentType::IAA:
        return {IAAWinFrequency, IAALossFrequency, IAAHoursBeforeFirstFS, IAALevelsBeforeShowingAds};
    default:
        return {BlendedWinFrequency, BlendedLossFrequency, BlendedHoursBeforeFirstFS, BlendedLevelsBeforeShowingAds};
    }
}

FSStrategyTracker::FSStrategyTracker(std::shared_ptr<persistence::IRepositoryService> repository)
    : _repository(std::move(repository)) {
    MessageBusStatic::Bus().Bind<ge::Revive>(this, &FSStrategyTracker::OnRevive);
}

FSStrategyTracker::~FSStrategyTracker() {
    Dispose();
}

int FSStrategyTracker::Order() const {
    return SessionInitializableOrderConsts::FS_STRATEGY_TRACKER;
}

platform::Task<void> FSStrategyTracker::Initialize(platform::CancellationToken ctoken) {
    auto loaded = co_await _repository->Load<FSTrackerSaveData>(ctoken);
    // When nothing is stored a zeroed record takes its place, because Persist writes through
    // cachedData without a null check.
    cachedData = loaded.Record ? loaded.Record : std::make_shared<FSTrackerSaveData>();
    WinsSinceLastFS = cachedData->WinsSinceLastFS;
    LossesSinceLastFS = cachedData->LossesSinceLastFS;
}

void FSStrategyTracker::Dispose() {
    // The destructor calls Dispose too, so the flag keeps an earlier explicit call from unbinding
    // twice.
    if (disposed) return;
    disposed = true;
    MessageBusStatic::Bus().UnBind<ge::Revive>(this, &FSStrategyTracker::OnRevive);
    cts.Cancel();
}

void FSStrategyTracker::Persist() {
    // Without a repository the counters still work, but only in memory.
    if (!_repository) return;
    cachedData->WinsSinceLastFS = WinsSinceLastFS;
    cachedData->LossesSinceLastFS = LossesSinceLastFS;
    // Each save carries the counters of its moment; the repository serialises the writes of the record.
    _repository->Save(std::make_shared<FSTrackerSaveData>(*cachedData), cts.Token()).Forget();
}

void FSStrategyTracker::CountWin() {
    ++WinsSinceLastFS;
    Persist();
}
void FSStrategyTracker::CountLoss() {
    ++LossesSinceLastFS;
    Persist();
}
void FSStrategyTracker::RecordWinFSShown() {
    WinsSinceLastFS = 0;
    Persist();
}
void FSStrategyTracker::RecordLossFSShown() {
    LossesSinceLastFS = 0;
    Persist();
}
bool FSStrategyTracker::ShouldShowOnWin(const FSSegmentRule& rule) const {
    // A frequency of zero or less switches win interstitials off. With a frequency of 2 the first
    // win gives 1 >= 2, false, and the second 2 >= 2, true; it stays true until RecordWinFSShown
    // clears the counter.
    return rule.WinFrequency > 0 && WinsSinceLastFS >= rule.WinFrequency;
}
bool FSStrategyTracker::ShouldShowOnLoss(const FSSegmentRule& rule) const {
    return rule.LossFrequency > 0 && LossesSinceLastFS >= rule.LossFrequency;
}
void FSStrategyTracker::OnRevive(const ge::Revive&) {
    // A revive takes back one counted loss, 3 becoming 2; the floor keeps a revive with no counted
    // loss at 0 instead of -1.
    LossesSinceLastFS = std::max(0, LossesSinceLastFS - 1);
    Persist();
}

FSStrategyService::FSStrategyService(std::shared_ptr<FSStrategyTracker> tracker,
                                     std::shared_ptr<ICampaignSegmentationService> segmentation)
    : _tracker(std::move(tracker)), _segmentation(std::move(segmentation)) {}

FSSegmentRule FSStrategyService::CurrentRule() const {
    auto config = persistence::RemoteConfigsExtensions::GetData<FSStrategyData, FSStrategyConfig>();
    // Config and segment are fetched at each call, so a change in either applies to the next
    // question. Without a segmentation service the Blended rule holds.
    return config->GetRuleForSegment(_segmentation ? _segmentation->GetUserSegment() : SegmentType::Blended);
}

// A restart counts as a loss; points other than these three leave both counters alone.
void FSStrategyService::CountEvent(InterstitialPointEnum point) {
    if (point == InterstitialPointEnum::Complete)
        _tracker->CountWin();
    else if (point == InterstitialPointEnum::Fail || point == InterstitialPointEnum::Restart)
        _tracker->CountLoss();
}

// Changes no counter, so it can be asked repeatedly; the point has to be counted beforehand to
// weigh in the answer.
bool FSStrategyService::ShouldShowFS(InterstitialPointEnum point) {
    const FSSegmentRule rule = CurrentRule();
    const long long hours = static_cast<long long>(Kettlevane::Essentials::GameUtils::CurrentHour()) -
                            persistence::GeneralSettings::Load()->InstallHour;
    // The limit itself passes: with 24 required, a difference of 23 is refused and 24 goes on.
    if (hours < rule.HoursBeforeFirstFS) return false;
    // The level is widened before adding 1, so the largest value can't overflow. With 5 required,
    // CurrentLevel 3 gives 4 and is refused, while 4 gives 5 and passes.
    if (static_cast<long long>(persistence::Progression::Load()->CurrentLevel) + 1 < rule.LevelsBeforeShowingAds)
        return false;
    if (point == InterstitialPointEnum::Complete) return _tracker->ShouldShowOnWin(rule);
    if (point == InterstitialPointEnum::Fail || point == InterstitialPointEnum::Restart)
        return _tracker->ShouldShowOnLoss(rule);
    return false;
}

// Only the counter of the shown kind is cleared; a win interstitial leaves the losses standing.
void FSStrategyService::RecordFSShown(InterstitialPointEnum point) {
    if (point == InterstitialPointEnum::Complete)
        _tracker->RecordWinFSShown();
    else
        _tracker->RecordLossFSShown();
}

// Looks at the frequencies alone, so true doesn't mean that the hour and level limits have been
// passed.
bool FSStrategyService::IsFSEnabledForCurrentSegment() const {
    const FSSegmentRule rule = CurrentRule();
    return rule.WinFrequency > 0 || rule.LossFrequency > 0;
}

} // namespace services
