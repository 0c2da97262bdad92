/*
 * Keeps the home screen badges in step with the active offers. A rebuild throws away the current
 * widgets, filters the client's active features, lets FeaturePrioritySelector pick and order them,
 * and builds a widget from the template matching each badge icon. From then on a widget follows
 * its offer's status and countdown itself, and when either ends it only clears and hides; its
 * object stays in the manager's list until the next rebuild. A failed tap reports back through the
 * callback given to Setup.
 */
#include "offers/ui/OfferWidgets.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/session/ExecutionCallbackObserver.h"
#include "liveops/analytics/AnalyticsTracker.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/conditions/TimeConditions.h"
#include "liveops/features/FeatureSet.h"
#include "liveops/features/FeatureStatus.h"
#include "liveops/features/IFeature.h"
#include "offers/debug/OffersDebuggerPages.h"
#include "offers/flows/OfferFlows.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "persistence/items/InventoryItemSO.h"
#include "platform/core/Find.h"
#include "platform/tasks/Waits.h"
#include "platform/text/DateTime.h"

namespace offers {

using Kettlevane::Essentials::LoggerUtils;

namespace {

// The wait lets the click handler that asked for the refresh return first, since the rebuild
// destroys the widget it runs in. The manager is looked up only after the wait because it may be
// gone by then.
platform::Task<void> RefreshNextFrame(platform::Handle<OfferWidgetManager> manager) {
    co_await platform::NextFrame();
    if (auto* m = manager.Get()) m->RefreshWidgets();
}

} // namespace

// --- widget ---

void OfferWidget::Setup(std::shared_ptr<liveops::IFeature> feature, std::function<void()> onTriggerFailed) {
    // Must run before _feature is replaced: Unsubscribe needs the old offer to remove the old
    // status handler.
    Clear();
    _feature = std::move(feature);
    _onTriggerFailed = std::move(onTriggerFailed);
    _isActive = true;
    if (_feature) SetupCountdown(*_feature);
    if (auto* b = button.Get()) clickToken_ = b->onClick.Subscribe([this] { OnClick(); });
    Subscribe();
    // Comes last so that, if switching the object on runs OnEnable, the offer and _isActive are
    // already set. The second Subscribe is then a no-op thanks to statusSubscribed_.
    SetVisible(true);
}

void OfferWidget::SetupCountdown(liveops::IFeature& feature) {
    auto* timer = countdown.Get();
    if (!timer) return;
    const auto& visual = feature.visual();
    if (!visual || !visual->showBadgeCountdown) {
        timer->Clear();
        ShowCountdown(false);
        return;
    }
    auto window = feature.GetCondition<liveops::TimeConditions>();
    if (!window) {
        ShowCountdown(false);
        return;
    }
    ShowCountdown(true);
    // The window gives a remaining span while the timer wants a moment in UTC: 90 minutes left at
    // 12:00 gives a target of 13:30.
    timer->SetTargetTime(platform::DateTime::UtcNow() + window->GetRemainingTime(""));
    // Setup has already cleared the token, but a direct second call would otherwise leave two
    // expiry handlers on the timer.
    if (expiredToken_) timer->OnExpired.Unsubscribe(expiredToken_);
    expiredToken_ = timer->OnExpired.Subscribe([this] { Clear(); });
}

void OfferWidget::ShowCountdown(bool visible) {
    platform::SceneObject* target = countdownContainer.Get();
    if (!target && countdown.Get()) target = countdown->gameObject();
    if (target) target->SetActive(visible);
}

// Can be called repeatedly, as expiry, a final status, the manager and OnDestroy all end here.
// Handlers are removed before _feature is dropped, and the zeroed tokens make a second call skip
// them.
void OfferWidget::Clear() {
    Unsubscribe();
    if (auto* b = button.Get(); b && clickToken_) b->onClick.Unsubscribe(clickToken_);
    clickToken_ = 0;
    if (auto* timer = countdown.Get()) {
        if (expiredToken_) timer->OnExpired.Unsubscribe(expiredToken_);
        timer->Clear();
    }
    expiredToken_ = 0;
    _feature.reset();
    _onTriggerFailed = nullptr;
    _isActive = false;
    SetVisible(false);
}

void OfferWidget::SetVisible(bool visible) {
    platform::SceneObject* target = container.Get();
    if (!target) target = gameObject();
    if (target && target->activeSelf() != visible) target->SetActive(visible);
}

void OfferWidget::Subscribe() {
    if (!_feature || statusSubscribed_) return;
    statusToken_ = _feature->statusChanged().Subscribe(
        [this](const std::string& status, liveops::IFeature&) { OnStatusChanged(status); });
    statusSubscribed_ = true;
}

void OfferWidget::Unsubscribe() {
    if (_feature && statusSubscribed_) _feature->statusChanged().Unsubscribe(statusToken_);
    statusSubscribed_ = false;
}

// Skips widgets not set up or already cleared, so only a badge with an offer is tracked as shown.
// Subscribing here restores what OnDisable removed.
void OfferWidget::OnEnable() {
    if (!_isActive || !_feature) return;
    Subscribe();
    liveops::AnalyticsTracker::TrackOfferBadgeShown(_feature->id(), _feature->name());
}

void OfferWidget::OnDisable() {
    Unsubscribe();
}

void OfferWidget::OnStatusChanged(const std::string& status) {
    if (status == liveops::ToString(liveops::FeatureStatus::PurchaseRewarded) ||
        status == liveops::ToString(liveops::FeatureStatus::InvalidData))
        Clear();
}

void OfferWidget::OnClick() {
    if (!_feature) return;
    // The local copy keeps the offer alive through TryTrigger: a status change raised there can
    // clear the widget and reset _feature.
    auto feature = _feature;
    liveops::AnalyticsTracker::TrackOfferBadgeClicked(feature->id(), feature->name());
    if (feature->TryTrigger(TLPlacementContext::WidgetTrigger, true)) return;
    if (auto failed = _onTriggerFailed) failed();
}

// --- manager ---

void OfferWidgetManager::Awake() {
    resumedToken_ = Kettlevane::Essentials::ExecutionCallbackObserver::OnAppResumed.Subscribe([this] {
        // An inactive manager can skip this, because OnEnable rebuilds when it comes back.
        if (gameObject()->activeInHierarchy()) RefreshWidgets();
    });
    // The debugger moved the offers' clock (or asked for a refresh).
    debugRefreshToken_ = OffersTimeControlsDebugger::OnOffersRefreshed.Subscribe([this] {
        if (gameObject()->activeInHierarchy()) RefreshWidgets();
    });
}

void OfferWidgetManager::OnDestroy() {
    Kettlevane::Essentials::ExecutionCallbackObserver::OnAppResumed.Unsubscribe(resumedToken_);
    OffersTimeControlsDebugger::OnOffersRefreshed.Unsubscribe(debugRefreshToken_);
    ClearActiveWidgets();
}

void OfferWidgetManager::RefreshAll() {
    for (OfferWidgetManager* manager : platform::FindObjectsOfType<OfferWidgetManager>())
        manager->RefreshWidgets();
}

void OfferWidgetManager::ClearActiveWidgets() {
    for (auto it = _activeWidgets.rbegin(); it != _activeWidgets.rend(); ++it)
        if (OfferWidget* widget = it->Get()) {
            // Drops the handlers and hides the badge right away, without relying on when the
            // object is destroyed. Widgets already destroyed elsewhere resolve to null and are
            // skipped.
            widget->Clear();
            platform::Object::Destroy(widget->gameObject());
        }
    _activeWidgets.clear();
}

void OfferWidgetManager::RefreshWidgets() {
    // Clearing first means that each early return below leaves no badges rather than outdated
    // ones.
    ClearActiveWidgets();
    auto client = liveops::DadoriRora::GetFeatureClient();
    if (!client) {
        LoggerUtils::LogError("[DadoriRoraIntegration] OfferWidgetManager: FeatureClient not available yet");
        return;
    }
    const auto& active = client->GetActiveFeatures();
    if (active.empty()) return;
    const bool hideNoAds = _noAdsPolicy && _noAdsPolicy->ShouldHideNoAds();
    FeatureList eligible;
    for (const auto& feature : active) {
        if (!feature || !feature->ShouldDisplayBadges()) continue;
        if (hideNoAds && IsFullyNoAds(*feature)) continue;
        eligible.push_back(feature);
    }
    InstantiateWidgets(FeaturePrioritySelector::GetPrioritySlots(eligible));
}

void OfferWidgetManager::InstantiateWidgets(const std::vector<std::shared_ptr<liveops::IFeature>>& features) {
    platform::SceneObject* parent = widgetContainer.Get();
    if (!parent) parent = gameObject();
    auto self = platform::Handle<OfferWidgetManager>(this);
    for (const auto& feature : features) {
        // Counts widgets built, not offers tried, so a skipped offer takes no place: with seven
        // offers and no template for the second, the first and the third to sixth are shown.
        if (static_cast<int>(_activeWidgets.size()) >= MaxWidgets) break;
        if (!feature) continue;
        const std::string icon = feature->visual() ? feature->visual()->badgeIcon : std::string();
        const OfferWidgetTemplate* make = GetWidgetTemplate(icon);
        if (!make || !*make) {
            LoggerUtils::LogError("[DadoriRoraIntegration] OfferWidgetManager: no widget for badge icon '" + icon +
                                  "' (offer '" + feature->name() + "')");
            continue;
        }
        OfferWidget* widget = nullptr;
        try {
            widget = (*make)(parent);
            if (!widget) continue;
            widget->Setup(feature, [self] { RefreshNextFrame(self).Forget(); });
            // Listed only once Setup has succeeded. If anything above throws, the catch destroys
            // the unlisted widget and the loop goes on with the next offer.
            _activeWidgets.emplace_back(widget);
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(), "");
            if (widget) platform::Object::Destroy(widget->gameObject());
        }
    }
}

// A set counts only if every member does, so one member with another reward keeps its badge. An
// empty set, a null member or a missing mapper gives false, which leaves the offer visible.
bool OfferWidgetManager::IsFullyNoAds(liveops::IFeature& feature) const {
    if (!_rewardMapper) return false;
    if (auto* set = dynamic_cast<liveops::IFeatureSet*>(&feature)) {
        if (set->Features().empty()) return false;
        for (const auto& member : set->Features())
            if (!member || !_rewardMapper->IsNoAdsOnlyReward(member->GetReward().get())) return false;
        return true;
    }
    return _rewardMapper->IsNoAdsOnlyReward(feature.GetReward().get());
}

// The first matching entry wins. The pointer refers into widgetEntries, so it must not be kept
// across changes to that list.
const OfferWidgetTemplate* OfferWidgetManager::GetWidgetTemplate(const std::string& badgeIcon) const {
    if (badgeIcon.empty()) return nullptr;
    for (const auto& entry : widgetEntries)
        if (persistence::KeysEqualIgnoringCase(entry.BadgeIcon, badgeIcon)) return &entry.WidgetTemplate;
    return nullptr;
}

// --- homepage ---

void DadoriRoraHomepageUI::OnEnable() {
    // Guards against a second subscription, whose overwritten token could no longer be removed.
    if (subscribed_) return;
    purchaseToken_ = TLPurchaseEvents::OnPurchaseSuccess.Subscribe([this](liveops::Transaction*) {
        if (auto* manager = _widgetManager.Get()) manager->RefreshWidgets();
    });
    subscribed_ = true;
}

void DadoriRoraHomepageUI::OnDisable() {
    if (!subscribed_) return;
    TLPurchaseEvents::OnPurchaseSuccess.Unsubscribe(purchaseToken_);
    subscribed_ = false;
}

} // namespace offers
