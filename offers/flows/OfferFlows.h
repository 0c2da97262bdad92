// Offers at the moments that matter. FeaturePrioritySelector turns the client's active offers for a trigger into
// prioritised slots (one offer per slot id, the highest priority first) and triggers the best one. On that rest:
// - DadoriRoraBlockerOfferFlow: an offer on a blocking screen (lost level, out of coins) whose purchase resumes the
//   screen's own action once the purchase overlay has gone;
// - OocVariantRouter: an out-of-coins moment goes to an offer pop-up, to the mini shop or to nothing, by the remote
//   variant;
// - DadoriRoraInterstitialOfferFlow: an offer before or after an interstitial; a purchase during it skips the ad;
// - DadoriRoraMainMenuActions: one home-screen offer per menu visit for the last game's result (PostGameContext,
//   filled by DadoriRoraGameEventBridge), in a rotation over the slots kept in the settings store.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Event.h"
#include "platform/di/Lifecycle.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "shell/ads/IFSStrategyService.h"
#include "shell/shop/OfferFlowHooks.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace liveops {
class IFeature;
class Transaction;
} // namespace liveops

namespace shell {
class MainMenuScheduledActions;
}

namespace offers {

using FeatureList = std::vector<std::shared_ptr<liveops::IFeature>>;

class FeaturePrioritySelector {
public:
    static constexpr const char* LastShownKeyPrefix = "TL_LastShown_";
    static constexpr int NoPriority = std::numeric_limits<std::int32_t>::min();

    // The value of the first "slotId(...)" tag (prefix in any letter case), else the offer image, else the type.
    static std::string GetSlotId(const liveops::IFeature* feature);
    // The first priority(n) operator's value; NoPriority without one.
    static int GetPriority(const liveops::IFeature* feature);
    static FeatureList GetPrioritySlots(const FeatureList& features);
    static FeatureList GetPrioritySlots(const FeatureList& features, const std::string& trigger);
    // The next slot of the persisted home-screen rotation for the trigger (stored and saved).
    static std::shared_ptr<liveops::IFeature> SelectNextForTrigger(const FeatureList& slots,
                                                                   const std::string& trigger);
    // The first slot, best first, whose offer triggers; none without the client or when none does.
    static std::shared_ptr<liveops::IFeature> TryTriggerBestSlot(const std::string& trigger);
    static bool HasActiveFeaturesForTrigger(const std::string& trigger);
    // The client's active offers (none without the client).
    static FeatureList ActiveFeatures();
};

// Whether a purchase's transaction is the one of `feature` (or of one of its set's offers).
bool TransactionBelongsTo(const liveops::Transaction* transaction, const liveops::IFeature* feature);

class DadoriRoraBlockerOfferFlow final : public shell::IBlockerOfferFlow {
public:
    DadoriRoraBlockerOfferFlow() = default;
    ~DadoriRoraBlockerOfferFlow() override { Dispose(); }
    DadoriRoraBlockerOfferFlow(const DadoriRoraBlockerOfferFlow&) = delete;
    DadoriRoraBlockerOfferFlow& operator=(const DadoriRoraBlockerOfferFlow&) = delete;

    bool TryShow(const std::string& trigger, std::function<void()> onPurchased) override;
    void Close() override;
    void Dispose() override { Cleanup(); }

    const std::shared_ptr<liveops::IFeature>& ActiveFeature() const { return activeFeature_; }
    bool PendingResumeAfterPopup() const { return pendingResumeAfterPopup_; }

private:
    void Cleanup();
    void OnPurchaseSuccess(liveops::Transaction* transaction);
    void OnPurchaseFailed(liveops::Transaction* transaction);
    void OnBlockerHidden();

    std::shared_ptr<liveops::IFeature> activeFeature_;
    std::function<void()> onPurchased_;
    bool pendingResumeAfterPopup_ = false;
    bool subscribed_ = false;
    platform::EventToken successToken_ = 0, failedToken_ = 0, hiddenToken_ = 0;
};

class OocVariantRouter {
public:
    static constexpr const char* Popup = "popup";
    static constexpr const char* MiniShop = "miniShop";
    static constexpr const char* Control = "control";

    static std::string GetVariant();
    static bool IsPopupVariant() { return GetVariant() == Popup; }
    static bool IsShopVariant() { return GetVariant() == MiniShop; }
    // "popup": the flow's "outofcoins" offer (resuming with `onPurchased`); "miniShop": the mini shop at the
    // out-of-coins placement; false otherwise, and whenever nothing was shown.
    static bool TryHandle(shell::IBlockerOfferFlow& offerFlow, const std::string& placement,
                          shell::ShopLocation location, std::function<void()> onPurchased = nullptr);
    // Every "shop_" of a placement starting with it becomes "shop_ooc_"; other placements are kept.
    static std::string ToOocPlacement(const std::string& placement);
    static bool TryShow(const std::string& placement, shell::ShopLocation location);
};

class DadoriRoraInterstitialOfferFlow final : public shell::IInterstitialOfferFlow {
public:
    // How long a purchase started in the offer is waited for once its window has closed (unscaled seconds).
    static constexpr double PurchaseOutcomeWaitSeconds = 120.0;

    void TryShow(const std::string& trigger, std::function<void(bool)> onComplete) override;

private:
    static platform::Task<void> Run(std::string trigger, std::function<void(bool)> onComplete);
};

enum class PostGameResult { Win = 0, Lose = 1 };

class PostGameContext {
public:
    static void Set(PostGameResult result) { value_ = result; }
    static void Clear() { value_.reset(); }
    static std::optional<PostGameResult> Peek() { return value_; }
    // The value, which is cleared.
    static std::pair<bool, PostGameResult> TryConsume() {
        if (!value_) return {false, PostGameResult::Win};
        const PostGameResult result = *value_;
        value_.reset();
        return {true, result};
    }

private:
    static inline std::optional<PostGameResult> value_;
};

// Keeps PostGameContext with the bus's level results: a win, a loss (or a quit during play); a restart or a revive
// clears it.
class DadoriRoraGameEventBridge final : public platform::di::IInitializable, public platform::di::IDisposable {
public:
    DadoriRoraGameEventBridge() = default;
    ~DadoriRoraGameEventBridge() override { Dispose(); }
    DadoriRoraGameEventBridge(const DadoriRoraGameEventBridge&) = delete;
    DadoriRoraGameEventBridge& operator=(const DadoriRoraGameEventBridge&) = delete;

    void Initialize() override;
    void Dispose() override;

private:
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&) {
        PostGameContext::Set(PostGameResult::Win);
    }
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&) { PostGameContext::Set(PostGameResult::Lose); }
    void OnFailConfirmed(const Kettlevane::Essentials::GameEvents::FailConfirmed&) {
        PostGameContext::Set(PostGameResult::Lose);
    }
    void OnRestart(const Kettlevane::Essentials::GameEvents::Restart&) { PostGameContext::Clear(); }
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&) { PostGameContext::Clear(); }

    bool bound_ = false;
};

// The main menu's offer task: joins the menu's task order (group -30, after the core streak and before the live
// events' pop-ups). An offer still open from the start of the session ("appopen") is waited for first, so no
// pop-up opens over it; then one offer of the visit's trigger opens in the slot rotation.
class DadoriRoraMainMenuActions {
public:
    static constexpr double PostClosedDelay = 0.25;
    static constexpr int Group = -30;

    DadoriRoraMainMenuActions();
    ~DadoriRoraMainMenuActions();
    DadoriRoraMainMenuActions(const DadoriRoraMainMenuActions&) = delete;
    DadoriRoraMainMenuActions& operator=(const DadoriRoraMainMenuActions&) = delete;

    void AppendHomepageOffers(shell::MainMenuScheduledActions* actions);
    // The visit's trigger after the last collection ("homepage", "homepagelevelwin" or "homepagelevelloss").
    const std::string& ResolvedTrigger() const { return resolvedTrigger_; }
    platform::Task<void> TryOpenAndWaitToFinish(platform::CancellationToken cancellation);

private:
    static platform::Task<void> WaitForShownOffer(platform::CancellationToken cancellation);

    std::string resolvedTrigger_;
    platform::EventToken collectToken_ = 0;
};

// What the offers layer publishes for the shell: the blocker flows and the out-of-coins router.
class OfferFlowsService final : public shell::IOfferFlows {
public:
    std::shared_ptr<shell::IBlockerOfferFlow> CreateBlockerFlow() override {
        return std::make_shared<DadoriRoraBlockerOfferFlow>();
    }
    bool TryHandleOutOfCoins(shell::IBlockerOfferFlow& flow, const std::string& placement, shell::ShopLocation location,
                             std::function<void()> onPurchased) override {
        return OocVariantRouter::TryHandle(flow, placement, location, std::move(onPurchased));
    }
};

} // namespace offers
