// The home screen's offer widgets: up to five small badges for the offers that ask for a menu badge, one per slot,
// the best first. Each shows the art of its offer's badge icon and, when the offer asks for it and has a time
// window, a countdown to the window's end; a tap opens the offer. OfferWidgetManager rebuilds them when it is
// enabled, when the application resumes, one frame after a tap whose offer could not open, and through
// DadoriRoraHomepageUI after every successful purchase, and when the debugger moves the offers' clock; RefreshAll
// rebuilds every live manager.
#pragma once

#include "foundation/widgets/CountdownTimerText.h"
#include "offers/integration/Rewards.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace liveops {
class IFeature;
class Transaction;
} // namespace liveops

namespace offers {

class OfferWidget : public platform::Component {
public:
    platform::Handle<Kettlevane::Essentials::CountdownTimerText> countdown;
    // Shown and hidden with the countdown (its backing); the countdown's own object when not set.
    platform::Handle<platform::SceneObject> countdownContainer;
    platform::Handle<platform::ui::Button> button;
    // Switched for visibility; the widget's own object when not set.
    platform::Handle<platform::SceneObject> container;

    void Setup(std::shared_ptr<liveops::IFeature> feature, std::function<void()> onTriggerFailed);
    void Clear();
    void SetupCountdown(liveops::IFeature& feature);
    void SetVisible(bool visible);
    bool IsActive() const { return _isActive; }
    const std::shared_ptr<liveops::IFeature>& Feature() const { return _feature; }
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Clear(); }

private:
    void ShowCountdown(bool visible);
    void Subscribe();
    void Unsubscribe();
    void OnStatusChanged(const std::string& status);

    std::shared_ptr<liveops::IFeature> _feature;
    bool _isActive = false;
    std::function<void()> _onTriggerFailed;
    platform::EventToken statusToken_ = 0, clickToken_ = 0, expiredToken_ = 0;
    bool statusSubscribed_ = false;
};

// Builds a widget of one badge art under `parent`.
using OfferWidgetTemplate = std::function<OfferWidget*(platform::SceneObject* parent)>;

struct OfferWidgetEntry {
    std::string BadgeIcon;
    OfferWidgetTemplate WidgetTemplate;
};

class OfferWidgetManager : public platform::Component {
public:
    static constexpr int MaxWidgets = 5;

    platform::Handle<platform::SceneObject> widgetContainer;
    std::vector<OfferWidgetEntry> widgetEntries;

    void Construct(std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy,
                   std::shared_ptr<DadoriRoraRewardMapper> rewardMapper) {
        _noAdsPolicy = std::move(noAdsPolicy);
        _rewardMapper = std::move(rewardMapper);
    }
    void RefreshWidgets();
    void ClearActiveWidgets();
    void InstantiateWidgets(const std::vector<std::shared_ptr<liveops::IFeature>>& features);
    bool IsFullyNoAds(liveops::IFeature& feature) const;
    const OfferWidgetTemplate* GetWidgetTemplate(const std::string& badgeIcon) const;
    const std::vector<platform::Handle<OfferWidget>>& ActiveWidgets() const { return _activeWidgets; }
    // Rebuilds the widgets of every live manager.
    static void RefreshAll();

protected:
    void Awake() override;
    void OnEnable() override { RefreshWidgets(); }
    void OnDestroy() override;

private:
    std::vector<platform::Handle<OfferWidget>> _activeWidgets;
    std::shared_ptr<INoAdsVisibilityPolicy> _noAdsPolicy;
    std::shared_ptr<DadoriRoraRewardMapper> _rewardMapper;
    platform::EventToken resumedToken_ = 0, debugRefreshToken_ = 0;
};

// Rebuilds the widgets after every successful purchase while enabled.
class DadoriRoraHomepageUI : public platform::Component {
public:
    platform::Handle<OfferWidgetManager> _widgetManager;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    platform::EventToken purchaseToken_ = 0;
    bool subscribed_ = false;
};

} // namespace offers
