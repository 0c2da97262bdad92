/*
 * Gathers features of one class and relays their status changes, first to the campaign's
 * conditions and then to its saved progression. A purchase cooldown started by one feature is put
 * both in the in-memory tracker, which CanUse asks, and in the cache file, from which the
 * constructor restores it. Fetched records are merged with the cached ones so that an offer in
 * progress keeps its cached form.
 */
#include "liveops/campaigns/Campaign.h"

#include "liveops/conditions/ConditionDates.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"
#include "liveops/storage/PersistentData.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <typeinfo>

namespace liveops {
namespace {

std::string ClassName(const std::type_index& type) {
    if (type == typeid(Offer)) return "Offer";
    if (type == typeid(NPO)) return "NPO";
    if (type == typeid(Spin)) return "Spin";
    if (type == typeid(SpinSet)) return "SpinSet";
    return "Feature";
}

} // namespace

// The progression is built from the member name, as campaignName has been moved from by then. This
// relies on name being declared before _campaignProgression in the class.
Campaign::Campaign(std::string campaignId, std::string campaignName)
    : id(std::move(campaignId)), name(std::move(campaignName)), _campaignProgression(name) {
    _cooldownTracker.SetCooldownDurationInHours(_campaignProgression.GetCachedCooldownDuration());
    _cooldownTracker.SetCooldownStartDate(_campaignProgression.GetCachedCooldownStartDate());
}

Campaign::~Campaign() {
    for (const auto& subscription : subscriptions_) {
        // The handlers capture this, so they must go before the campaign does; a feature or
        // condition that has already died fails to lock and is skipped.
        if (auto feature = subscription.feature.lock()) feature->statusChanged().Unsubscribe(subscription.status);
        if (auto purchase = subscription.purchase.lock()) purchase->cooldownStarted.Unsubscribe(subscription.cooldown);
    }
}

std::shared_ptr<IBlackboard> Campaign::Blackboard() {
    if (!_blackboard) _blackboard = std::make_shared<PersistentData>(id);
    return _blackboard;
}

bool Campaign::CanUse(ConditionFlags ignoreFlags) {
    // ignoreFlags can relax the conditions but not the campaign cooldown, which is checked without
    // them.
    if (!Conditionnal::CanUse(ignoreFlags)) return false;
    return !_cooldownTracker.IsInCooldown(ConditionDates::NowUtc(), _errorMessage);
}

bool Campaign::AddCondition(std::shared_ptr<ICondition> condition) {
    if (!Conditionnal::AddCondition(condition)) return false;
    condition->LinkToId(id);
    // The handler's shared copy keeps the condition alive as long as the subscription.
    activeFeatureStatusChanged.Subscribe(
        [condition](const std::string& status, IFeature& feature) { condition->OnStatusChanged(status, feature); });
    return true;
}

bool Campaign::IsSameKind(const IFeature& feature) {
    // typeid gives the exact runtime class, so a subclass of the expected one is refused too.
    const std::type_index offered = typeid(feature);
    if (!_featureType) _featureType = offered;
    if (*_featureType == offered) return true;
    platform::Log::Warning("All features in a campaign should be of the same type. For campaign " + name +
                           " it should be " + ClassName(*_featureType));
    platform::Log::Warning("Trying to add a feature " + ClassName(offered) + " incompatible with campaign " + name);
    return false;
}

bool Campaign::SetupFeature(const std::shared_ptr<IFeature>& feature) {
    if (!feature || !IsSameKind(*feature)) return false;
    if (std::find(offersId.begin(), offersId.end(), feature->id()) == offersId.end()) {
        platform::Log::Warning("Trying to add feature " + feature->id() +
                               " to a campaign that does not have this feature");
        return false;
    }
    _activeFeatures.push_back(feature);
    Subscription subscription;
    subscription.feature = feature;
    // The campaign and its progression live as long as the feature client, which outlives its features' events.
    subscription.status = feature->statusChanged().Subscribe([this](const std::string& status, IFeature& changed) {
        // Conditions hear of the change before the progression updates its cache.
        if (activeFeatureStatusChanged.Count() > 0) activeFeatureStatusChanged.Raise(status, changed);
        _campaignProgression.OnStatusChanged(status, changed);
    });
    if (auto purchase = feature->GetCondition<PurchaseConditions>()) {
        subscription.purchase = purchase;
        subscription.cooldown = purchase->cooldownStarted.Subscribe(
            [this](int hours, platform::DateTime start) { OnCooldownStarted(hours, start); });
    }
    subscriptions_.push_back(subscription);
    return true;
}

// Tracker and cache are set together, so the cooldown holds now and after a restart.
void Campaign::OnCooldownStarted(int hours, platform::DateTime start) {
    _cooldownTracker.SetCooldownDurationInHours(hours);
    _cooldownTracker.SetCooldownStartDate(start);
    _campaignProgression.SetCooldown(hours, start);
}

void Campaign::SyncServerFeaturesWithProgression(std::vector<std::shared_ptr<IServerFeature>>& serverFeatures) {
    auto& cached = GetCachedData();
    const auto& ids = cached.FeaturesId();
    const auto& records = cached.GetFeatures();
    // Runs backwards so that an erase does not shift the entries still to be visited.
    for (auto i = serverFeatures.size(); i-- > 0;) {
        const auto& record = serverFeatures[i];
        if (!record || record->campaign != name) continue;
        // A match on either id or type removes a fetched record. With A of type T cached, fetched
        // A and B of type T both go, C of another type stays, and the cached A is appended.
        const bool cachedId = std::find(ids.begin(), ids.end(), record->id) != ids.end();
        const bool cachedType = std::any_of(records.begin(), records.end(),
                                            [&record](const auto& kept) { return kept->type == record->type; });
        if (cachedId || cachedType) serverFeatures.erase(serverFeatures.begin() + static_cast<std::ptrdiff_t>(i));
    }
    serverFeatures.insert(serverFeatures.end(), records.begin(), records.end());
}

void Campaign::Reset() {
    _campaignProgression.ResetCache();
    // Deleting the file leaves the loaded data in memory; this reload empties it, so the tracker
    // below gets the default values. Features and subscriptions are kept.
    _campaignProgression.LoadCache();
    _cooldownTracker.SetCooldownDurationInHours(_campaignProgression.GetCachedCooldownDuration());
    _cooldownTracker.SetCooldownStartDate(_campaignProgression.GetCachedCooldownStartDate());
}

} // namespace liveops
