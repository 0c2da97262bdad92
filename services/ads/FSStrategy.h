// How often interstitials show: counters of wins and losses since the last interstitial (saved as "FSTrackerData"),
// the rules of the player's monetisation segment from remote configuration, and the decision the ads wrapper asks.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "foundation/session/ISessionInitializable.h"
#include "persistence/remoteconfig/ARemoteConfig.h"
#include "persistence/repository/IRepositoryService.h"
#include "persistence/repository/ISaveable.h"
#include "platform/tasks/Cancellation.h"
#include "services/ads/CampaignSegmentation.h"
#include "shell/ads/IFSStrategyService.h"

#include <memory>

namespace services {

// The four limits for one segment, picked out of FSStrategyConfig. GetRuleForSegment fills them by
// position, so reordering these fields would silently swap limits.
struct FSSegmentRule {
    std::int32_t WinFrequency = 0, LossFrequency = 0, HoursBeforeFirstFS = 0, LevelsBeforeShowingAds = 0;
};

// One flat set of limits per segment. The strings in Fields are the names the values are read
// under, so renaming one cuts it off from existing configuration.
struct FSStrategyConfig {
    // By these defaults each win makes an interstitial due once the 24 hours are over. IAA also
    // gets one at the second loss; the other two segments have loss frequency 0, which means none.
    std::int32_t IAAWinFrequency = 1, IAALossFrequency = 2, IAAHoursBeforeFirstFS = 24, IAALevelsBeforeShowingAds = 0;
    std::int32_t BlendedWinFrequency = 1, BlendedLossFrequency = 0, BlendedHoursBeforeFirstFS = 24,
                 BlendedLevelsBeforeShowingAds = 0;
    std::int32_t IAPWinFrequency = 1, IAPLossFrequency = 0, IAPHoursBeforeFirstFS = 24, IAPLevelsBeforeShowingAds = 0;
    FSSegmentRule GetRuleForSegment(SegmentType segment) const;
    template <class V> void Fields(V& v) {
        v("IAAWinFrequency", IAAWinFrequency);
        v("IAALossFrequency", IAALossFrequency);
        v("IAAHoursBeforeFirstFS", IAAHoursBeforeFirstFS);
        v("IAALevelsBeforeShowingAds", IAALevelsBeforeShowingAds);
        v("BlendedWinFrequency", BlendedWinFrequency);
        v("BlendedLossFrequency", BlendedLossFrequency);
        v("BlendedHoursBeforeFirstFS", BlendedHoursBeforeFirstFS);
        v("BlendedLevelsBeforeShowingAds", BlendedLevelsBeforeShowingAds);
        v("IAPWinFrequency", IAPWinFrequency);
        v("IAPLossFrequency", IAPLossFrequency);
        v("IAPHoursBeforeFirstFS", IAPHoursBeforeFirstFS);
        v("IAPLevelsBeforeShowingAds", IAPLevelsBeforeShowingAds);
    }
};

class FSStrategyData : public persistence::ARemoteConfigOf<FSStrategyData, FSStrategyConfig> {};

// The stored form of the counters. The tracker works on its own copies and brings them over in
// Persist; changing the file name or a key would lose the progress already saved.
class FSTrackerSaveData : public persistence::SaveableRecord<FSTrackerSaveData> {
public:
    std::int32_t WinsSinceLastFS = 0;
    std::int32_t LossesSinceLastFS = 0;
    std::string GetLocalFileName() const override { return "FSTrackerData"; }
    template <class V> void Fields(V& v) {
        v("WinsSinceLastFS", WinsSinceLastFS);
        v("LossesSinceLastFS", LossesSinceLastFS);
    }
};

// Owns the counters and their saving. It binds itself to the message bus by address, so it has to
// stay in place until Dispose has unbound it.
class FSStrategyTracker final : public Kettlevane::Essentials::ISessionInitializable {
public:
    explicit FSStrategyTracker(std::shared_ptr<persistence::IRepositoryService> repository);
    ~FSStrategyTracker() override;

    int Order() const override;
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;
    void Dispose();

    // The live values that the decisions read. A direct assignment reaches storage only with the
    // next call that persists.
    std::int32_t WinsSinceLastFS = 0;
    std::int32_t LossesSinceLastFS = 0;

    void CountWin();
    void CountLoss();
    void RecordWinFSShown();
    void RecordLossFSShown();
    bool ShouldShowOnWin(const FSSegmentRule& rule) const;
    bool ShouldShowOnLoss(const FSSegmentRule& rule) const;

private:
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);
    void Persist();

    std::shared_ptr<persistence::IRepositoryService> _repository;
    // Non-null from the start, so a count or revive arriving before Initialize has a record to
    // write into.
    std::shared_ptr<FSTrackerSaveData> cachedData = std::make_shared<FSTrackerSaveData>();
    // Its token goes with each save; Dispose cancels it.
    platform::CancellationTokenSource cts;
    bool disposed = false;
};

// Answers the ads wrapper from the tracker's counters and the segment's rule. After an
// interstitial has shown, RecordFSShown must follow, or the counter stays at its limit and the
// next question for that kind is answered yes again.
class FSStrategyService final : public shell::IFSStrategyService {
public:
    FSStrategyService(std::shared_ptr<FSStrategyTracker> tracker,
                      std::shared_ptr<ICampaignSegmentationService> segmentation);
    void CountEvent(shell::InterstitialPointEnum point) override;
    bool ShouldShowFS(shell::InterstitialPointEnum point) override;
    void RecordFSShown(shell::InterstitialPointEnum point) override;
    bool IsFSEnabledForCurrentSegment() const override;

private:
    FSSegmentRule CurrentRule() const;
    // Has to be non-null, since it is used unchecked; _segmentation may be null and then Blended
    // applies.
    std::shared_ptr<FSStrategyTracker> _tracker;
    std::shared_ptr<ICampaignSegmentationService> _segmentation;
};

} // namespace services
