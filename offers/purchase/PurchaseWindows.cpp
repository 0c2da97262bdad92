/*
 * Presents the end of a store purchase, from the blocking overlay through the result windows to
 * the reward flight. TLPurchaseBlocker shows its overlay when a purchase starts and, when it ends,
 * asks the registry for a handler and gives it a callback. DefaultPurchaseCompletionHandler fills
 * its cache in ShouldHandleSuccess and empties it in HandleSuccess, so that order matters. Success
 * opens the success window, except after a rewarded video, and then UIDadoriRoraRewardWindow;
 * failure opens one of two failure windows. The callback comes last and announces that the flow is
 * over.
 */
#include "offers/purchase/PurchaseWindows.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/widgets/IconGlyphs.h"
#include "foundation/logging/LoggerUtils.h"
#include "liveops/transactions/Transaction.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "persistence/claim/RewardVisualsSO.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/Templates.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include "platform/tasks/Combinators.h"
#include "platform/tasks/TaskCompletionSource.h"

namespace offers {

using Kettlevane::Essentials::DelegateExtentions;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Windows::UIRootType;
using Kettlevane::Windows::WindowExtensions;
using Kettlevane::Windows::WindowManager;
using Kettlevane::Windows::WindowSystemInstaller;

namespace {
// Called in pairs around the presentation: true announces each reward's amount as fake, false sets
// it back to 0. Both calls need the same list, or a type would keep its fake amount.
void SetFakeAmounts(const std::vector<persistence::RewardMinimal>& rewards, bool start) {
    for (const auto& reward : rewards)
        if (reward.Amount > 0)
            DelegateExtentions::InvokeSafe(&persistence::RewardEvents::OnFakeAmountChanged, reward.Type,
                                           start ? reward.Amount : 0);
}
void WarnTimedOut() {
    LoggerUtils::LogWarning("[DefaultPurchaseCompletionHandler] Animation callback timed out after " +
                            std::to_string(static_cast<int>(DefaultPurchaseCompletionHandler::AnimationTimeoutMs)) +
                            "ms");
}
} // namespace

// Types without a case of their own fall to the green gift, so a new reward type still gets an
// icon.
RewardIcon RewardIconOf(persistence::RewardType type) {
    using persistence::RewardType;
    using platform::ui::SpriteShape;
    namespace icons = Kettlevane::Essentials::icons;
    const platform::Color white{1, 1, 1, 1};
    switch (type) {
    case RewardType::Coins:
        return {{0.98f, 0.75f, 0.18f, 1}, SpriteShape::Circle, icons::Coin, {0.72f, 0.46f, 0.04f, 1}};
    case RewardType::InfiniteLives:
        return {{0.90f, 0.28f, 0.30f, 1}, SpriteShape::Heart, icons::Infinite, white};
    case RewardType::Shuffle:
        return {{0.22f, 0.50f, 0.92f, 1}, SpriteShape::Circle, icons::Shuffle, white};
    case RewardType::Magnet:
        return {{0.58f, 0.30f, 0.85f, 1}, SpriteShape::Circle, icons::Magnet, white};
    case RewardType::Cannon:
        return {{1.0f, 0.45f, 0.12f, 1}, SpriteShape::Circle, icons::Cannon, white};
    case RewardType::NoAds:
    case RewardType::NoAdsNonConsumable:
        return {{0.90f, 0.28f, 0.30f, 1}, SpriteShape::Circle, icons::Ban, white};
    default:
        return {{0.25f, 0.72f, 0.38f, 1}, SpriteShape::Circle, icons::Gift, white};
    }
}

void ShowRewardIcon(platform::ui::Image& icon, persistence::RewardType type) {
    const RewardIcon look = RewardIconOf(type);
    icon.color = look.color;
    icon.sprite = platform::ui::Sprite::Shape(look.backing);
    platform::Transform* holder = icon.transform();
    platform::Transform* found = holder->Find("Glyph");
    platform::ui::Text* glyph = found ? found->gameObject()->GetComponent<platform::ui::Text>() : nullptr;
    // The glyph child is found by name and reused, so showing another reward in the same icon
    // replaces the glyph instead of stacking a second one.
    if (!glyph) {
        platform::SceneObject* o = platform::ui::CreateUiObject("Glyph", icon.gameObject());
        o->GetComponent<platform::ui::RectTransform>()->StretchToParent();
        glyph = o->AddComponent<platform::ui::Text>();
        glyph->SetAlignment(platform::ui::TextAnchor::MiddleCenter);
        glyph->settings.wordWrap = false;
        // The glyph covers the whole icon and would otherwise catch the taps meant for what lies
        // beneath it.
        glyph->raycastTarget = false;
    }
    const auto* rect = icon.gameObject()->GetComponent<platform::ui::RectTransform>();
    const float side = rect ? std::min(rect->rect().width, rect->rect().height) : 0.0f;
    // The smaller side decides, so the glyph fits a non-square icon: 100 by 80 gives 44. With no
    // rect or a zero size it falls back to 40.
    glyph->SetFontSize(side > 0 ? side * 0.55f : 40.0f);
    glyph->color = look.glyphColor;
    glyph->SetText(look.glyph ? look.glyph : "");
}

void PurchaseRewardCell::Setup(const persistence::RewardMinimal& reward) {
    if (auto* image = icon.Get()) ShowRewardIcon(*image, reward.Type);
    if (auto* text = amount.Get()) {
        const bool noAds =
            reward.Type == persistence::RewardType::NoAds || reward.Type == persistence::RewardType::NoAdsNonConsumable;
        // The removal of ads has no amount worth showing, so a fixed text replaces it.
        text->SetText(noAds ? std::string("No ads")
                            : persistence::RewardVisualExtension::GetAmountText(reward.Type, reward.Amount));
    }
}

// Returns a copy in child order, which is the order in which ShowRewards created the cells; the
// reward window relies on it to pair cells with rewards by index.
std::vector<platform::SceneObject*> PurchaseRewardRow::Cells() const {
    std::vector<platform::SceneObject*> cells;
    platform::Transform* row = transform();
    for (int i = 0; i < row->childCount(); ++i)
        cells.push_back(row->GetChild(i)->gameObject());
    return cells;
}

void TLPurchaseSpinner::Update() {
    phase_ += platform::Time::unscaledDeltaTime() * turnsPerSecond;
    // Keeps only the fraction of a turn, so the phase stays in 0 to 1 and does not lose precision
    // over a long wait.
    phase_ -= std::floor(phase_);
    const float count = static_cast<float>(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (auto* dot = dots[i].Get()) {
            // The distance of a dot behind the head, as a fraction of the circle; adding count
            // keeps the fmod argument from going negative. With 8 dots and phase 0.25 the head is
            // dot 2: it gets alpha 1, dot 1 is 1/8 behind and gets 0.9, and dot 3 is 7/8 behind
            // and gets 0.3.
            const float behind = std::fmod(phase_ * count - static_cast<float>(i) + count, count) / count;
            dot->color.a = 1.0f - 0.8f * behind;
        }
}

void PurchaseRewardRow::ShowRewards(const std::vector<persistence::RewardMinimal>& rewards) {
    platform::Transform* row = transform();
    // The destruction has to be immediate: the loop ends only because childCount drops with each
    // pass, and old cells must not remain among the new ones.
    while (row->childCount() > 0)
        platform::SceneObject::DestroyImmediate(row->GetChild(0)->gameObject());
    const auto merged = persistence::RewardServiceExtensions::GetMergedRewards(rewards);
    // Centres the row on its parent: three cells with spacing 200 stand at -200, 0 and 200. With
    // no rewards the value goes unused, as the loop does not run.
    const float start = -cellSpacing * static_cast<float>(merged.size() - 1) / 2;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        platform::SceneObject* cell = platform::Instantiate(cellTemplate, row);
        if (!cell) return;
        if (auto* rt = cell->GetComponent<platform::ui::RectTransform>())
            rt->SetAnchoredPosition({start + cellSpacing * static_cast<float>(i), 0});
        if (auto* view = cell->GetComponent<PurchaseRewardCell>()) view->Setup(merged[i]);
    }
}

DefaultPurchaseCompletionHandler::DefaultPurchaseCompletionHandler(WindowManager* windowManager,
                                                                   std::shared_ptr<DadoriRoraRewardMapper> rewardMapper)
    : _windowManager(windowManager), _rewardMapper(std::move(rewardMapper)) {
    // Premium is sampled when the purchase starts, because by its completion the purchase itself
    // could have made the player premium, and the no-ads reward would then be left out of the
    // presentation.
    startedToken_ = TLPurchaseEvents::OnPurchaseStarted.Subscribe(
        [this] { _wasAlreadyPremium = platform::sdk::TolmicBrask::IsPremium(); });
}

DefaultPurchaseCompletionHandler::~DefaultPurchaseCompletionHandler() {
    Dispose();
}

// Clears the flag that running coroutines share, so they stop using this object after their wait.
// Zeroing the token makes a second call harmless, which matters because the destructor calls this
// too.
void DefaultPurchaseCompletionHandler::Dispose() {
    *alive_ = false;
    if (startedToken_) TLPurchaseEvents::OnPurchaseStarted.Unsubscribe(startedToken_);
    startedToken_ = 0;
}

// A manager given to the constructor wins; otherwise the installer is asked on each call, so this
// object may be created before the window system is ready.
WindowManager* DefaultPurchaseCompletionHandler::Manager() const {
    return _windowManager ? _windowManager : WindowSystemInstaller::Manager();
}

// More than a query: it fills the cache that HandleSuccess presents, and it accepts each
// transaction, null included. Without this call first, HandleSuccess would have no rewards to
// show.
bool DefaultPurchaseCompletionHandler::ShouldHandleSuccess(liveops::Transaction* transaction) {
    // The transaction lets go of its listeners when it completes: what the presentation needs is taken now.
    _cachedRewards = ExtractAnimatableRewards(transaction);
    _cachedTransaction = Cached{};
    if (transaction && transaction->Receipt())
        _cachedTransaction->rewardedVideo =
            dynamic_cast<const liveops::RewardedVideoPrice*>(transaction->Receipt()->price.get()) != nullptr;
    return true;
}

// Returns the rewards in line order, leaving out lines the mapper cannot resolve. A player who was
// premium before the purchase does not see no-ads among them, since it brought nothing new.
std::vector<persistence::RewardMinimal>
DefaultPurchaseCompletionHandler::ExtractAnimatableRewards(const liveops::Transaction* transaction) {
    std::vector<persistence::RewardMinimal> rewards;
    if (!transaction || !_rewardMapper) return rewards;
    const auto* lines = transaction->Rewards();
    if (!lines || !*lines) return rewards;
    for (const auto& line : **lines) {
        auto reward = _rewardMapper->TryResolveRewardMinimal(line, false);
        if (!reward) continue;
        const bool noAds = reward->Type == persistence::RewardType::NoAds ||
                           reward->Type == persistence::RewardType::NoAdsNonConsumable;
        if (noAds && _wasAlreadyPremium) continue;
        rewards.push_back(*reward);
    }
    return rewards;
}

// The coroutine runs detached, so it gets its own share of alive_ to find out whether this object
// still exists after a wait.
void DefaultPurchaseCompletionHandler::HandleSuccess(std::function<void()> onConfirm) {
    HandleSuccessAsync(this, alive_, std::move(onConfirm)).Forget();
}

void DefaultPurchaseCompletionHandler::HandleFailure(std::function<void()> onConfirm) {
    // A store that never initialised gets its own window; any other status leads to the general
    // purchase failure.
    const auto status = platform::sdk::TolmicBrask::GetIAPStatus();
    const bool iapInitFailed = status == platform::sdk::IAPInitializationState::InitializationFailed ||
                               status == platform::sdk::IAPInitializationState::NotInitialized;
    OpenFailureWindowAsync(this, iapInitFailed, std::move(onConfirm)).Forget();
}

// Static, with the handler passed as a pointer, because the handler may be destroyed while the
// success window is open. After that wait self may be used only if alive is still true; the
// cleanup at the end needs only locals.
platform::Task<void> DefaultPurchaseCompletionHandler::HandleSuccessAsync(DefaultPurchaseCompletionHandler* self,
                                                                          std::shared_ptr<bool> alive,
                                                                          std::function<void()> onConfirm) {
    // The cache is moved into locals and cleared before the first wait, so another purchase
    // completing meanwhile cannot change what this run presents.
    const Cached cached = self->_cachedTransaction.value_or(Cached{});
    self->_cachedTransaction.reset();
    const std::vector<persistence::RewardMinimal> rewards = std::move(self->_cachedRewards);
    self->_cachedRewards.clear();
    SetFakeAmounts(rewards, true);
    try {
        // After a rewarded video the success window is skipped and the reward animation follows
        // directly.
        if (!cached.rewardedVideo)
            if (WindowManager* manager = self->Manager()) {
                if (auto* window = manager->OpenWindowAsync<PurchaseSuccessWindow>(UIRootType::Local)) {
                    window->ShowRewards(rewards);
                    co_await WindowExtensions::WaitForWindowClosed(*window);
                }
            }
        // If the handler was disposed during the wait, only the animation is dropped; the fake
        // amounts are still reset and the callback still runs.
        if (*alive) co_await self->PlayRewardAnimationAsync(rewards);
    } catch (...) {
        // An exception from the windows stops here, since otherwise onConfirm would not run and
        // the blocker's flow would never be reported as finished.
        LoggerUtils::LogException(std::current_exception(), "");
    }
    SetFakeAmounts(rewards, false);
    if (onConfirm) onConfirm();
}

platform::Task<void>
DefaultPurchaseCompletionHandler::PlayRewardAnimationAsync(std::vector<persistence::RewardMinimal> rewards) {
    WindowManager* manager = Manager();
    if (!manager || rewards.empty()) co_return;
    // A handle rather than a pointer, because the window may be destroyed during the wait; the
    // unsubscription at the end then finds nothing and is skipped.
    platform::Handle<Kettlevane::Windows::Window> opened;
    platform::EventToken closedToken = 0;
    try {
        auto* window = manager->OpenWindowAsync<UIDadoriRoraRewardWindow>(UIRootType::Local);
        if (!window) co_return;
        opened = platform::Handle<Kettlevane::Windows::Window>(window);
        platform::TaskCompletionSource<void> signal;
        // Closing the window and finishing the flight both set the same signal. Whichever comes
        // first ends the wait, and TrySetResult tolerates the second. Closed is subscribed before
        // ShowRewards because an empty list finishes inside that call.
        closedToken = window->Closed.Subscribe([signal]() mutable { signal.TrySetResult(); });
        window->ShowRewards(rewards, [signal]() mutable { signal.TrySetResult(); });
        std::vector<platform::Task<void>> waits;
        waits.push_back(signal.Task());
        // The timeout is kept in milliseconds but passed in seconds. A negative index means that
        // no signal came in time; this is only logged, so the purchase flow goes on.
        const int first = co_await platform::WhenAny(waits, AnimationTimeoutMs / 1000.0, true);
        if (first < 0) WarnTimedOut();
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "");
    }
    if (auto* window = opened.Get(); window && closedToken) window->Closed.Unsubscribe(closedToken);
}

platform::Task<void> DefaultPurchaseCompletionHandler::OpenFailureWindowAsync(DefaultPurchaseCompletionHandler* self,
                                                                              bool iapInitFailed,
                                                                              std::function<void()> onConfirm) {
    // Runs the callback from its destructor, so it is called after the window closes, when no
    // manager exists and when opening throws. The handler itself is needed only before the wait.
    struct Confirm {
        std::function<void()> f;
        ~Confirm() {
            if (f) f();
        }
    } confirm{std::move(onConfirm)};
    if (WindowManager* manager = self->Manager()) {
        if (iapInitFailed)
            co_await WindowExtensions::OpenAndWaitAsync<IAPInitFailedWindow>(*manager, {});
        else
            co_await WindowExtensions::OpenAndWaitAsync<PurchaseFailureWindow>(*manager, {});
    }
}

void UIDadoriRoraRewardWindow::OnAwake() {
    Window::OnAwake();
    if (auto* button = collectButton.Get())
        button->onClick.Subscribe([self = platform::Handle<UIDadoriRoraRewardWindow>(this)] {
            if (auto* w = self.Get()) w->Collect();
        });
}

void UIDadoriRoraRewardWindow::ShowRewards(const std::vector<persistence::RewardMinimal>& rewards,
                                           std::function<void()> onCompleted) {
    // The merged list is kept because Update looks up a cell's type by index; the row must be
    // given the same list for the two to line up.
    rewards_ = persistence::RewardServiceExtensions::GetMergedRewards(rewards);
    onCompleted_ = std::move(onCompleted);
    flying_ = false;
    if (auto* row = cells.Get()) row->ShowRewards(rewards_);
    if (auto* button = collectButton.Get()) button->gameObject()->SetActive(true);
    // Nothing to collect: the window closes at once and the callback still runs, so the waiting
    // handler is released.
    if (rewards_.empty()) Finish();
}

void UIDadoriRoraRewardWindow::Collect() {
    auto* row = cells.Get();
    // A call during the flight cuts it short, and a missing row leaves nothing to animate; both
    // complete at once.
    if (flying_ || !row) return Finish();
    flying_ = true;
    elapsed_ = 0;
    from_.clear();
    for (platform::SceneObject* cell : row->Cells()) {
        auto* rt = cell->GetComponent<platform::ui::RectTransform>();
        // A cell without a rect still gets an entry, so that the positions keep the same indexes
        // as the cells.
        from_.push_back(rt ? rt->anchoredPosition() : platform::Vector2{});
    }
    if (auto* button = collectButton.Get()) button->gameObject()->SetActive(false);
}

void UIDadoriRoraRewardWindow::Update() {
    if (!flying_) return;
    elapsed_ += static_cast<float>(platform::Time::unscaledDeltaTime());
    const float t = std::min(1.0f, elapsed_ / FlightSeconds);
    // Squaring makes the flight start slowly and speed up: at half time a cell has covered a
    // quarter of its way and is scaled to 0.875, and it arrives at half size.
    const float eased = t * t;
    const std::vector<platform::SceneObject*> list =
        cells.Get() ? cells.Get()->Cells() : std::vector<platform::SceneObject*>{};
    // Bounded by both lists, since the row is read anew each frame and may no longer hold the
    // number of cells recorded in Collect.
    for (int i = 0; i < static_cast<int>(list.size()) && i < static_cast<int>(from_.size()); ++i) {
        platform::SceneObject* cell = list[static_cast<std::size_t>(i)];
        const auto type = i < static_cast<int>(rewards_.size()) ? rewards_[static_cast<std::size_t>(i)].Type
                                                                : persistence::RewardType::Coins;
        const platform::Vector2 target = type == persistence::RewardType::Coins           ? coinTarget
                                         : type == persistence::RewardType::InfiniteLives ? lifeTarget
                                                                                          : boosterTarget;
        const platform::Vector2 a = from_[static_cast<std::size_t>(i)];
        if (auto* rt = cell->GetComponent<platform::ui::RectTransform>())
            rt->SetAnchoredPosition({a.x + (target.x - a.x) * eased, a.y + (target.y - a.y) * eased});
        const float scale = 1.0f - 0.5f * eased;
        cell->transform()->SetLocalScale({scale, scale, 1});
    }
    if (t >= 1.0f) Finish();
}

void UIDadoriRoraRewardWindow::Finish() {
    flying_ = false;
    // The callback is taken out of the member before Close, so if closing leads back here it
    // cannot run twice. It is called last, when the window no longer needs its own state.
    auto done = std::move(onCompleted_);
    onCompleted_ = nullptr;
    Close();
    if (done) done();
}

void TLPurchaseBlocker::Awake() {
    // A registry assigned beforehand is kept; the shared one is only the default.
    if (!_completionRegistry) _completionRegistry = SharedRegistry;
    Hide();
}

// The callbacks capture this directly, so OnDisable has to remove them before the component can go
// away.
void TLPurchaseBlocker::OnEnable() {
    startedToken_ = TLPurchaseEvents::OnPurchaseStarted.Subscribe([this] { ShowBlocker(); });
    successToken_ =
        TLPurchaseEvents::OnPurchaseSuccess.Subscribe([this](liveops::Transaction* t) { OnPurchaseSuccess(t); });
    failedToken_ =
        TLPurchaseEvents::OnPurchaseFailed.Subscribe([this](liveops::Transaction* t) { OnPurchaseFailed(t); });
}

void TLPurchaseBlocker::OnDisable() {
    TLPurchaseEvents::OnPurchaseStarted.Unsubscribe(startedToken_);
    TLPurchaseEvents::OnPurchaseSuccess.Unsubscribe(successToken_);
    TLPurchaseEvents::OnPurchaseFailed.Unsubscribe(failedToken_);
    startedToken_ = successToken_ = failedToken_ = 0;
}

void TLPurchaseBlocker::ShowBlocker() {
    if (auto* canvas = overlayCanvas.Get()) canvas->gameObject()->SetActive(true);
    TLPurchaseEvents::RaiseBlockerShown();
}

void TLPurchaseBlocker::Hide() {
    if (auto* canvas = overlayCanvas.Get()) canvas->gameObject()->SetActive(false);
}

bool TLPurchaseBlocker::IsShown() const {
    auto* canvas = overlayCanvas.Get();
    return canvas && canvas->gameObject()->activeSelf();
}

void TLPurchaseBlocker::OnPurchaseSuccess(liveops::Transaction* transaction) {
    auto handler = _completionRegistry ? _completionRegistry->GetHandlerForSuccess(transaction) : nullptr;
    // The overlay goes before the handler starts, so it does not cover the windows the handler
    // opens. Listeners are told only in OnFlowComplete, so the hidden event marks the end of the
    // whole flow, not the moment the overlay disappears.
    Hide();
    // Without a handler there is nothing to wait for, and the flow ends at once.
    if (!handler) return OnFlowComplete();
    handler->HandleSuccess([self = platform::Handle<TLPurchaseBlocker>(this)] {
        if (auto* blocker = self.Get())
            blocker->OnFlowComplete();
        else
            TLPurchaseEvents::RaiseBlockerHidden();
    });
}

// Mirrors the success path with the registry's failure handler, including the end of the flow when
// there is none.
void TLPurchaseBlocker::OnPurchaseFailed(liveops::Transaction* transaction) {
    auto handler = _completionRegistry ? _completionRegistry->GetHandlerForFailure(transaction) : nullptr;
    Hide();
    if (!handler) return OnFlowComplete();
    handler->HandleFailure([self = platform::Handle<TLPurchaseBlocker>(this)] {
        if (auto* blocker = self.Get())
            blocker->OnFlowComplete();
        else
            TLPurchaseEvents::RaiseBlockerHidden();
    });
}

void TLPurchaseBlocker::OnFlowComplete() {
    TLPurchaseEvents::RaiseBlockerHidden();
}

} // namespace offers
