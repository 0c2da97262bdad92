// Offers of one kind under common conditions and a common cooldown: a purchase cooldown of any of its offers rests
// the whole campaign, and a multi-step offer in progress is kept as first met even when the document changes.
#pragma once

#include "liveops/campaigns/CampaignProgression.h"
#include "liveops/conditions/Conditionnal.h"
#include "liveops/conditions/PurchaseConditions.h"
#include "liveops/features/IFeature.h"

#include <optional>
#include <typeindex>

namespace liveops {

class Campaign : public Conditionnal {
public:
    // Loads the campaign's cache file and its cooldown.
    Campaign(std::string id, std::string name);
    ~Campaign() override;
    Campaign(const Campaign&) = delete;
    Campaign& operator=(const Campaign&) = delete;

    std::shared_ptr<IBlackboard> Blackboard() override;
    // The conditions, the operators, and no campaign cooldown at the client clock's now.
    bool CanUse(ConditionFlags ignoreFlags) override;
    bool AddCondition(std::shared_ptr<ICondition> condition) override;

    // Accepts a feature listed in offersId and of the campaign's class (that of the first feature offered).
    bool SetupFeature(const std::shared_ptr<IFeature>& feature);
    // Removes the fetched records of this campaign that the cache rules out, then appends the cached records.
    void SyncServerFeaturesWithProgression(std::vector<std::shared_ptr<IServerFeature>>& serverFeatures);
    // Deletes the cache file; no cooldown afterwards.
    void Reset();

    CampaignCache& GetCachedData() { return _campaignProgression.GetCachedData(); }
    const std::vector<std::shared_ptr<IFeature>>& ActiveFeatures() const { return _activeFeatures; }
    const CooldownTracker& Tracker() const { return _cooldownTracker; }

    std::string id;
    std::string name;
    std::vector<std::string> offersId;
    platform::Event<const std::string&, IFeature&> activeFeatureStatusChanged;

private:
    bool IsSameKind(const IFeature& feature);
    void OnCooldownStarted(int hours, platform::DateTime start);

    struct Subscription {
        std::weak_ptr<IFeature> feature;
        platform::EventToken status = 0;
        std::weak_ptr<PurchaseConditions> purchase;
        platform::EventToken cooldown = 0;
    };

    std::vector<std::shared_ptr<IFeature>> _activeFeatures;
    CampaignProgression _campaignProgression;
    CooldownTracker _cooldownTracker;
    std::optional<std::type_index> _featureType;
    std::vector<Subscription> subscriptions_;
};

} // namespace liveops
