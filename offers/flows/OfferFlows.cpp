/*
 * Picks offers for a trigger, opens them and waits for what the player does with them, then hands
 * control back to the screen, the ad or the menu that asked. The selector reduces the active
 * features to ranked slots; the blocker and interstitial flows trigger the best slot that accepts,
 * while the menu task walks the slots through an index kept in the settings store. The flows learn
 * of purchases through the static TLPurchaseEvents, so each subscription has to be paired with an
 * unsubscription. The bus bridge writes the last level result and the menu collection consumes it,
 * which decides the menu's trigger.
 */
#include "offers/flows/OfferFlows.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/scheduling/TaskAction.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/features/FeatureSet.h"
#include "liveops/features/FeatureStatus.h"
#include "liveops/features/IFeature.h"
#include "liveops/transactions/Transaction.h"
#include "offers/integration/CustomConditions.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "offers/ui/DadoriRoraUIFactory.h"
#include "offers/ui/OfferPopupWindow.h"
#include "persistence/items/InventoryItemSO.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/core/Exceptions.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/Waits.h"
#include "platform/time/Time.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/windows/WindowManager.h"

#include <algorithm>
#include <map>

namespace offers {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

// --- priority slots ---

namespace {

// The length check comes first, so a text shorter than the prefix is refused before the
// comparison.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           persistence::KeysEqualIgnoringCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

std::optional<std::string> SlotIdTagValue(const std::string& tag) {
    static const std::string prefix = "slotId(";
    // The prefix has 7 characters and the closing bracket is one more, so a tag needs at least 9
    // to hold a value. "slotId(shop)" has 12: the value starts at 7, runs for 12 - 7 - 1 = 4
    // characters and is "shop".
    if (tag.size() <= 8 || !StartsWithIgnoringCase(tag, prefix) || tag.back() != ')') return std::nullopt;
    std::string value = tag.substr(prefix.size(), tag.size() - prefix.size() - 1);
    if (value.empty()) return std::nullopt;
    return value;
}

} // namespace

// Two features with the same id compete for one slot, so the fallbacks matter: untagged offers
// that share an image, or have no image and share a type, also share a slot. A null feature gives
// an empty id.
std::string FeaturePrioritySelector::GetSlotId(const liveops::IFeature* feature) {
    if (!feature) return {};
    auto* mutableFeature = const_cast<liveops::IFeature*>(feature);
    for (const std::string& tag : mutableFeature->Tags())
        if (auto value = SlotIdTagValue(tag)) return *value;
    if (const auto& visual = feature->visual(); visual && !visual->offerImage.empty()) return visual->offerImage;
    return feature->type();
}

// Only the first priority operator counts, even if a later one has a higher value. NoPriority is
// the smallest 32-bit integer, so a feature without the operator ranks below negative priorities
// too.
int FeaturePrioritySelector::GetPriority(const liveops::IFeature* feature) {
    if (!feature) return NoPriority;
    for (const auto& op : const_cast<liveops::IFeature*>(feature)->Operators())
        if (auto* priority = dynamic_cast<const PriorityOperator*>(op.get())) return priority->Priority();
    return NoPriority;
}

// Keeps one feature per slot id and then sorts the slots by priority. Null features are skipped,
// so callers may dereference each entry of the result.
FeatureList FeaturePrioritySelector::GetPrioritySlots(const FeatureList& features) {
    struct Slot {
        std::shared_ptr<liveops::IFeature> best;
        int priority;
    };
    std::vector<Slot> slots;
    std::map<std::string, std::size_t> bySlotId;
    for (const auto& feature : features) {
        if (!feature) continue;
        const std::string id = GetSlotId(feature.get());
        const int priority = GetPriority(feature.get());
        // The map holds an index into slots. The size is read before the push, so it is the
        // position the new slot is about to take; the index stays right because nothing is sorted
        // until all features are placed.
        auto [it, added] = bySlotId.try_emplace(id, slots.size());
        if (added)
            slots.push_back({feature, priority});
        else if (priority > slots[it->second].priority)
            slots[it->second] = {feature, priority};
    }
    // The stable sort keeps slots of equal priority in the order their ids first appeared. In the
    // example above the result is C, B.
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.priority > b.priority; });
    FeatureList result;
    result.reserve(slots.size());
    for (auto& slot : slots)
        result.push_back(std::move(slot.best));
    return result;
}

// Filters by trigger before the slots are formed. Otherwise a higher-priority feature for another
// trigger could win a slot and hide the one that fits.
FeatureList FeaturePrioritySelector::GetPrioritySlots(const FeatureList& features, const std::string& trigger) {
    FeatureList matching;
    for (const auto& feature : features)
        if (feature && feature->HasTrigger(trigger)) matching.push_back(feature);
    return GetPrioritySlots(matching);
}

// The stored number is a position in the list, not the identity of an offer, so a changed list
// shifts which offer comes next. The new position is saved before the offer is triggered, so an
// offer that then refuses still uses up its turn.
std::shared_ptr<liveops::IFeature> FeaturePrioritySelector::SelectNextForTrigger(const FeatureList& slots,
                                                                                 const std::string& trigger) {
    if (slots.empty()) return nullptr;
    auto& store = platform::storage::SettingsStore::Instance();
    const std::string key = LastShownKeyPrefix + trigger;
    long long last = store.GetInt(key, -1);
    // A damaged entry below the "none yet" value starts the rotation over.
    if (last < -1) last = -1;
    const long long count = static_cast<long long>(slots.size());
    // A stored index from a longer list wraps into the current slots.
    const int next = static_cast<int>((last + 1) % count);
    // With nothing stored last is -1 and next is 0. With 4 stored and 3 slots left, (4 + 1) % 3
    // gives 2. The empty list was returned earlier, so the division never has a zero count.
    store.SetInt(key, next);
    store.Save();
    return slots[static_cast<std::size_t>(next)];
}

FeatureList FeaturePrioritySelector::ActiveFeatures() {
    auto client = liveops::DadoriRora::GetFeatureClient();
    return client ? client->GetActiveFeatures() : FeatureList{};
}

// A refusal moves on to the next slot, so the returned feature is the best one that accepted, not
// necessarily the first in the list.
std::shared_ptr<liveops::IFeature> FeaturePrioritySelector::TryTriggerBestSlot(const std::string& trigger) {
    if (!liveops::DadoriRora::GetFeatureClient()) return nullptr;
    for (const auto& feature : GetPrioritySlots(ActiveFeatures(), trigger))
        if (feature->TryTrigger(trigger, false)) return feature;
    return nullptr;
}

// Only looks and triggers nothing. A true result therefore does not promise that a later
// TryTrigger will succeed.
bool FeaturePrioritySelector::HasActiveFeaturesForTrigger(const std::string& trigger) {
    return liveops::DadoriRora::GetFeatureClient() && !GetPrioritySlots(ActiveFeatures(), trigger).empty();
}

// --- blocker flow ---

bool TransactionBelongsTo(const liveops::Transaction* transaction, const liveops::IFeature* feature) {
    // The match goes by the receipt's purchaseId, so a transaction without a receipt or with an
    // empty id belongs to nothing. For a feature set, the id of a member counts as well as the
    // set's own.
    if (!transaction || !feature || !transaction->Receipt()) return false;
    const std::string& id = transaction->Receipt()->purchaseId;
    if (id.empty()) return false;
    if (id == feature->id()) return true;
    if (auto* set = dynamic_cast<liveops::IFeatureSet*>(const_cast<liveops::IFeature*>(feature)))
        for (const auto& member : set->Features())
            if (member && member->id() == id) return true;
    return false;
}

// Starts from a clean state on each call: an offer left from an earlier call is closed and its
// callback dropped without being run. When no slot accepts the trigger, the second Cleanup removes
// the new subscriptions and onPurchased is never called.
bool DadoriRoraBlockerOfferFlow::TryShow(const std::string& trigger, std::function<void()> onPurchased) {
    if (!liveops::DadoriRora::GetFeatureClient()) {
        LoggerUtils::LogWarning("[DadoriRoraIntegration] DadoriRora.FeatureClient is null -- offer flow skipped for "
                                "trigger '" +
                                trigger + "'");
        return false;
    }
    Cleanup();
    onPurchased_ = std::move(onPurchased);
    // The three handlers capture a bare this. Cleanup, which the destructor also reaches through
    // Dispose, must unsubscribe them before the object goes.
    successToken_ = TLPurchaseEvents::OnPurchaseSuccess.Subscribe(
        [this](liveops::Transaction* transaction) { OnPurchaseSuccess(transaction); });
    failedToken_ = TLPurchaseEvents::OnPurchaseFailed.Subscribe(
        [this](liveops::Transaction* transaction) { OnPurchaseFailed(transaction); });
    hiddenToken_ = TLPurchaseEvents::OnBlockerHidden.Subscribe([this] { OnBlockerHidden(); });
    subscribed_ = true;
    activeFeature_ = FeaturePrioritySelector::TryTriggerBestSlot(trigger);
    if (activeFeature_) return true;
    Cleanup();
    return false;
}

// Closes the offer but keeps the subscriptions, the callback and activeFeature_. A purchase whose
// outcome arrives after the close can still be matched and resume the screen; Cleanup is the full
// teardown.
void DadoriRoraBlockerOfferFlow::Close() {
    if (activeFeature_) activeFeature_->SetStatus(liveops::ToString(liveops::FeatureStatus::Closed));
}

void DadoriRoraBlockerOfferFlow::Cleanup() {
    // The member is emptied before the status changes, so a call that comes back here while the
    // offer closes finds no feature and does not close it twice.
    if (auto feature = std::exchange(activeFeature_, nullptr))
        feature->SetStatus(liveops::ToString(liveops::FeatureStatus::Closed));
    // The flag makes repeated calls harmless and keeps tokens that were never issued, or were
    // already given back, from being unsubscribed.
    if (subscribed_) {
        TLPurchaseEvents::OnPurchaseSuccess.Unsubscribe(successToken_);
        TLPurchaseEvents::OnPurchaseFailed.Unsubscribe(failedToken_);
        TLPurchaseEvents::OnBlockerHidden.Unsubscribe(hiddenToken_);
        subscribed_ = false;
    }
    onPurchased_ = nullptr;
    pendingResumeAfterPopup_ = false;
}

void DadoriRoraBlockerOfferFlow::OnPurchaseSuccess(liveops::Transaction* transaction) {
    // Success only marks the resume as due. The callback waits for OnBlockerHidden, so the screen
    // does not continue underneath the purchase overlay.
    if (TransactionBelongsTo(transaction, activeFeature_.get())) pendingResumeAfterPopup_ = true;
}

void DadoriRoraBlockerOfferFlow::OnPurchaseFailed(liveops::Transaction* transaction) {
    // A failure of this offer withdraws a resume that was due; transactions of other offers leave
    // the flag as it is.
    if (TransactionBelongsTo(transaction, activeFeature_.get())) pendingResumeAfterPopup_ = false;
}

void DadoriRoraBlockerOfferFlow::OnBlockerHidden() {
    // The overlay can also go away without a successful purchase of this offer. The flow then
    // stays subscribed, so a further attempt can still count.
    if (!pendingResumeAfterPopup_) return;
    // The callback is moved out first because Cleanup clears onPurchased_. It runs last so that it
    // may call TryShow again without the new offer's state being wiped by this Cleanup.
    auto resume = std::exchange(onPurchased_, nullptr);
    Cleanup();
    if (resume) resume();
}

// --- out-of-coins routing ---

std::string OocVariantRouter::GetVariant() {
    auto config = persistence::RemoteConfigsExtensions::GetData<persistence::OocData, persistence::OocConfig>();
    return config ? config->OocVariant : std::string(Control);
}

bool OocVariantRouter::TryHandle(shell::IBlockerOfferFlow& offerFlow, const std::string& placement,
                                 shell::ShopLocation location, std::function<void()> onPurchased) {
    const std::string variant = GetVariant();
    // The variant is compared exactly, including letter case, and any other text behaves like
    // control. Only the pop-up path uses onPurchased; the mini shop path drops it without running
    // it.
    if (variant == Popup) return offerFlow.TryShow(DadoriRoraTriggers::OutOfCoins, std::move(onPurchased));
    if (variant == MiniShop) return TryShow(ToOocPlacement(placement), location);
    return false;
}

std::string OocVariantRouter::ToOocPlacement(const std::string& placement) {
    static const std::string from = "shop_", to = "shop_ooc_";
    // Only a placement that begins with "shop_" is rewritten; one that has it further in comes
    // back unchanged.
    if (placement.rfind(from, 0) != 0) return placement;
    std::string result;
    std::size_t start = 0;
    // Searches the original text, so the inserted "shop_ooc_" is not scanned again.
    // "shop_level_shop_end" matches at 0 and 11 and becomes "shop_ooc_level_shop_ooc_end".
    // Applying the function twice adds "ooc_" twice, so pass it a plain placement.
    for (std::size_t at = placement.find(from); at != std::string::npos; at = placement.find(from, start)) {
        result.append(placement, start, at - start).append(to);
        start = at + from.size();
    }
    return result.append(placement, start, std::string::npos);
}

bool OocVariantRouter::TryShow(const std::string& placement, shell::ShopLocation location) {
    shell::IShopPanel* shop = shell::IShopPanel::Instance();
    if (!shop) return false;
    shop->ShowMiniShop(placement, location);
    return true;
}

// --- interstitial flow ---

void DadoriRoraInterstitialOfferFlow::TryShow(const std::string& trigger, std::function<void(bool)> onComplete) {
    // Returns without waiting for the offer; the answer comes through onComplete, where true means
    // show the ad and false means skip it.
    Run(trigger, std::move(onComplete)).Forget();
}

// Both parameters are taken by value because the coroutine outlives the caller's references once
// it first suspends.
platform::Task<void> DadoriRoraInterstitialOfferFlow::Run(std::string trigger, std::function<void(bool)> onComplete) {
    auto complete = [&onComplete](bool showAd) {
        // Emptying the callback before the call means it runs at most once, and an empty one is
        // simply ignored.
        if (auto run = std::exchange(onComplete, nullptr)) run(showAd);
    };
    if (!liveops::DadoriRora::GetFeatureClient()) {
        LoggerUtils::LogWarning(
            "[DadoriRoraIntegration] DadoriRora.FeatureClient is null -- interstitial offer skipped");
        complete(true);
        co_return;
    }
    // What the purchase events said while the offer was up: a buy closes the offer's window at once, its outcome
    // comes after, so a purchase started in the window is waited for before the answer.
    struct Seen {
        bool started = false, purchased = false, failed = false;
    };
    // Each handler holds a share of the flags, so they stay alive as long as any subscription
    // does.
    auto seen = std::make_shared<Seen>();
    const platform::EventToken startedToken =
        TLPurchaseEvents::OnPurchaseStarted.Subscribe([seen] { seen->started = true; });
    const platform::EventToken token =
        TLPurchaseEvents::OnPurchaseSuccess.Subscribe([seen](liveops::Transaction*) { seen->purchased = true; });
    const platform::EventToken failedToken =
        TLPurchaseEvents::OnPurchaseFailed.Subscribe([seen](liveops::Transaction*) { seen->failed = true; });
    platform::CancellationTokenSource attempt;
    bool outcome = true;
    try {
        // The wait is set up before the trigger, so a window opened during TryTriggerBestSlot is
        // not missed.
        auto shown = DadoriRoraUIFactory::AwaitNextShowResult(attempt.Token());
        // Without an accepted offer no window will come, so the wait is cancelled. Whether it then
        // ends with null or with a cancellation exception, outcome stays true and the ad is shown.
        if (!FeaturePrioritySelector::TryTriggerBestSlot(trigger)) attempt.Cancel();
        OfferPopupWindow* window = co_await shown;
        if (window) {
            co_await Kettlevane::Windows::WindowExtensions::WaitForWindowClosed(*window);
            // The extra wait applies only to a purchase that began and has no result yet. If the
            // window closes at 50 seconds, it ends on success, on failure or at 170.
            if (seen->started && !seen->purchased && !seen->failed) {
                // The wait holds no share of `seen`: a shared pointer captured by a lambda made inside the awaited
                // expression was released once too often by the compiler's coroutine frame (freed while the wait
                // still held it). This frame owns `seen` until the wait is over.
                const double until = platform::Time::unscaledTime() + PurchaseOutcomeWaitSeconds;
                const Seen* outcomes = seen.get();
                std::function<bool()> answered = [outcomes, until] {
                    return outcomes->purchased || outcomes->failed || platform::Time::unscaledTime() >= until;
                };
                co_await platform::WaitUntil(std::move(answered));
            }
            // Only a successful purchase skips the ad; a failure or an expired wait still shows
            // it.
            outcome = !seen->purchased;
        }
    } catch (const platform::OperationCanceledException&) {
        outcome = true;
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "");
        outcome = true;
    }
    // Placed after the try block so that normal, cancelled and failed runs all pass through it.
    // The answer is given last, when none of these handlers is left to react to what the callback
    // starts.
    TLPurchaseEvents::OnPurchaseStarted.Unsubscribe(startedToken);
    TLPurchaseEvents::OnPurchaseSuccess.Unsubscribe(token);
    TLPurchaseEvents::OnPurchaseFailed.Unsubscribe(failedToken);
    attempt.Dispose();
    complete(outcome);
}

// --- game-event bridge ---

void DadoriRoraGameEventBridge::Initialize() {
    // A second call must not bind again, or each game event would be handled twice.
    if (bound_) return;
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Completed>(this, &DadoriRoraGameEventBridge::OnCompleted);
    bus.Bind<ge::Failed>(this, &DadoriRoraGameEventBridge::OnFailed);
    bus.Bind<ge::FailConfirmed>(this, &DadoriRoraGameEventBridge::OnFailConfirmed);
    bus.Bind<ge::Restart>(this, &DadoriRoraGameEventBridge::OnRestart);
    bus.Bind<ge::Revive>(this, &DadoriRoraGameEventBridge::OnRevive);
    bound_ = true;
}

void DadoriRoraGameEventBridge::Dispose() {
    if (!bound_) return;
    // Mirrors the Bind list in Initialize. A new Bind needs its UnBind here, since the bus was
    // given this object's pointer.
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Completed>(this, &DadoriRoraGameEventBridge::OnCompleted);
    bus.UnBind<ge::Failed>(this, &DadoriRoraGameEventBridge::OnFailed);
    bus.UnBind<ge::FailConfirmed>(this, &DadoriRoraGameEventBridge::OnFailConfirmed);
    bus.UnBind<ge::Restart>(this, &DadoriRoraGameEventBridge::OnRestart);
    bus.UnBind<ge::Revive>(this, &DadoriRoraGameEventBridge::OnRevive);
    bound_ = false;
}

// --- main-menu offers ---

DadoriRoraMainMenuActions::DadoriRoraMainMenuActions() {
    collectToken_ = shell::MainMenuScheduledActions::OnCollectTasks.Subscribe(
        [this](shell::MainMenuScheduledActions* actions) { AppendHomepageOffers(actions); });
}

DadoriRoraMainMenuActions::~DadoriRoraMainMenuActions() {
    shell::MainMenuScheduledActions::OnCollectTasks.Unsubscribe(collectToken_);
}

void DadoriRoraMainMenuActions::AppendHomepageOffers(shell::MainMenuScheduledActions* actions) {
    // The result is consumed even when actions is null or no offer follows, so it shapes one
    // collection only. After a win the first collection resolves to the level-win trigger and the
    // next, without a new game, to the plain home page.
    const auto [hasResult, result] = PostGameContext::TryConsume();
    resolvedTrigger_ = !hasResult                      ? DadoriRoraTriggers::HomePage
                       : result == PostGameResult::Win ? DadoriRoraTriggers::HomePageLevelWin
                                                       : DadoriRoraTriggers::HomePageLevelLoss;
    if (!actions) return;
    const bool offerShown = DadoriRoraUIFactory::IsOfferShowing();
    // An offer already on screen is reason enough to add the task, even with no feature for this
    // trigger: the task then holds the menu's order until that offer has closed.
    if (!offerShown && !FeaturePrioritySelector::HasActiveFeaturesForTrigger(resolvedTrigger_)) return;
    // The task captures a bare this, so this object has to outlive it. The trigger is read when
    // the task starts, while the tag is fixed now.
    actions->Append(Kettlevane::Essentials::TaskAction::Builder()
                        .SetTask([this](platform::CancellationToken token) { return TryOpenAndWaitToFinish(token); })
                        .Group(Group)
                        .Priority(0)
                        .Tag("tl_" + resolvedTrigger_)
                        .Build());
}

platform::Task<void> DadoriRoraMainMenuActions::WaitForShownOffer(platform::CancellationToken cancellation) {
    // An offer queued before the menu (the session's "appopen") is closed before anything else opens.
    co_await platform::WaitWhile([] { return DadoriRoraUIFactory::IsOfferShowing(); }, cancellation);
}

platform::Task<void> DadoriRoraMainMenuActions::TryOpenAndWaitToFinish(platform::CancellationToken cancellation) {
    // Copied because a new collection may change resolvedTrigger_ while this coroutine is
    // suspended.
    const std::string trigger = resolvedTrigger_;
    try {
        co_await WaitForShownOffer(cancellation);
        // Built after the wait, so the slots reflect the offers active now and not those at
        // collection time.
        const FeatureList slots =
            FeaturePrioritySelector::GetPrioritySlots(FeaturePrioritySelector::ActiveFeatures(), trigger);
        // Each pass moves the stored rotation on by one, so the bound gives each slot one try.
        // With 3 slots and 1 stored, the tries go to 2, 0 and 1.
        for (std::size_t attempt = 0; attempt < slots.size(); ++attempt) {
            auto feature = FeaturePrioritySelector::SelectNextForTrigger(slots, trigger);
            if (!feature) break;
            // Linked to the menu's token: cancelling the menu ends this attempt, while cancelling
            // the attempt leaves the menu's token alone.
            auto source = platform::CancellationTokenSource::CreateLinkedTokenSource(
                std::vector<platform::CancellationToken>{cancellation});
            auto shown = DadoriRoraUIFactory::AwaitNextShowResult(source->Token());
            if (!feature->TryTrigger(trigger, false)) {
                // The refused offer will open no window, so its wait is cancelled and finished
                // before the source is disposed and the next slot is tried.
                source->Cancel();
                co_await shown;
                source->Dispose();
                continue;
            }
            OfferPopupWindow* window = co_await shown;
            if (window) {
                co_await Kettlevane::Windows::WindowExtensions::WaitForWindowClosed(*window, cancellation);
                co_await platform::Delay(PostClosedDelay, cancellation);
            }
            // An accepted trigger ends the loop even if no window came of it, so a visit triggers
            // at most one offer.
            source->Dispose();
            break;
        }
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        // Logged and not passed on, so the menu task completes instead of failing.
        LoggerUtils::LogException(std::current_exception(), "");
    }
}

} // namespace offers
