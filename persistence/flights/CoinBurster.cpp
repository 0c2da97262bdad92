/*
 * Turns a coin amount into a burst of flying coins that tick up the counter as they land.
 * BurstAsync wraps BurstInternal, which finds the target, opens or reuses the overlay window,
 * converts screen positions into that window's world space and passes everything to Burster.
 * Errors and cancellation end in BurstAsync's catches, so its cleanup follows either way.
 * Overlapping bursts share _window and _ongoingCount, and the last one to end closes the window. A
 * burst's token is linked to _sceneCts, which a scene unload cancels and the next burst recreates.
 */
#include "persistence/flights/CoinBurster.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/flights/ScreenPlacement.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

#include <cfenv>
#include <cmath>

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;

namespace {

void Report(const std::string& what) {
    LoggerUtils::LogException(platform::Exception(std::string("[") + CoinBurster::Id + "] " + what));
}

// A throwing callback is logged and goes no further, so the burst's own cleanup is not disturbed.
void Finish(const std::function<void()>& onFinished) {
    if (!onFinished) return;
    try {
        onFinished();
    } catch (...) {
        LoggerUtils::LogException(std::current_exception());
    }
}

// Counts the landings of one burst and holds back what is still in flight.
struct Landing {
    platform::Handle<UIDistributableTarget> target;
    std::int32_t landed = 0;
    std::int32_t totalCoins = 1;
    std::int32_t totalAmount = 0;

    // Amount 100 in 3 coins shows 33, 67, 100 and so holds 67, 33, 0. Amount 5 in 2 coins gives
    // 2.5 at the first landing, which rounds to 2 and holds 3. totalCoins must be at least 1, as
    // it is the divisor.
    void Land() {
        // The target may be destroyed while coins are in the air; the landing still counts, so the
        // held amount keeps falling.
        if (auto* t = target.Get()) t->OnReached();
        ++landed;
        // Single precision, halves to even (the default rounding mode).
        const float shown = std::nearbyint(static_cast<float>(landed) / static_cast<float>(totalCoins) *
                                           static_cast<float>(totalAmount));
        const auto held = static_cast<std::int32_t>(static_cast<float>(totalAmount) - shown);
        Kettlevane::Essentials::DelegateExtentions::InvokeSafe(RewardEvents::OnFakeAmountChanged, RewardType::Coins,
                                                               held);
    }
};

} // namespace

platform::Transform* GetOrCreateRootTransform(const std::string& name, platform::Handle<platform::Transform>& cache) {
    // A handle whose object was destroyed yields null, so a lost root is simply made anew.
    if (auto* root = cache.Get()) return root;
    auto* object = platform::SceneObject::Create(name + "_Root");
    platform::Object::DontDestroyOnLoad(object);
    cache = platform::Handle<platform::Transform>(object->transform());
    return object->transform();
}

CoinBurster::CoinBurster(std::shared_ptr<IWindowOpener<UICoinBursterWindow>> windowManager)
    : _windowManager(std::move(windowManager)), _sceneCts(std::make_unique<platform::CancellationTokenSource>()) {
    _unloadToken = platform::SceneManager::sceneUnloaded.Subscribe([this](platform::Scene) { OnSceneUnloaded(); });
}

CoinBurster::~CoinBurster() {
    Dispose();
}

void CoinBurster::OnSceneUnloaded() {
    if (!_sceneCts) return;
    // The member is emptied before Cancel runs callbacks: a nested call returns at the check
    // above, and a burst started from a callback makes its own source.
    auto cts = std::move(_sceneCts);
    cts->Cancel();
    cts->Dispose();
}

void CoinBurster::Dispose() {
    // The subscription captures this and must go before the object does. Token 0 means not
    // subscribed, which lets the destructor repeat an earlier Dispose.
    if (_unloadToken) platform::SceneManager::sceneUnloaded.Unsubscribe(_unloadToken);
    _unloadToken = 0;
    OnSceneUnloaded();
}

UIDistributableTarget* CoinBurster::ChooseTarget() {
    RewardDistributionItemArgs coins(platform::Handle<platform::Transform>(), RewardMinimal{RewardType::Coins, 0});
    return UIDistributableTarget::Choose(coins);
}

platform::Task<void> CoinBurster::BurstAsync(CoinBurstArgs args, platform::CancellationToken ctoken) {
    if (!_sceneCts) _sceneCts = std::make_unique<platform::CancellationTokenSource>();
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(ctoken, _sceneCts->Token());
    ++_ongoingCount;
    try {
        co_await BurstInternal(std::move(args), linked->Token());
    } catch (const platform::OperationCanceledException&) {
        LoggerUtils::Log(std::string("[") + Id + "] canceled!");
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), Id);
    }
    // Reached after success, failure and cancellation alike, since the catches above let nothing
    // through.
    linked->Dispose();
    RewardServiceExtensions::ResetFakeAmounts(RewardType::Coins);
    --_ongoingCount;
    // Other bursts may still be flying coins in the shared window, so it stays open until the
    // count is back to 0.
    if (_ongoingCount <= 0 && _window) {
        _window->Close();
        _window.reset();
    }
}

platform::Task<void> CoinBurster::BurstInternal(CoinBurstArgs args, platform::CancellationToken token) {
    UIDistributableTarget* target = args.Target ? args.Target : ChooseTarget();
    if (!target) {
        Report("no UIDistributableTarget found!");
        Finish(args.OnFinished);
        co_return;
    }
    // Opening the window can take several frames, so the target is held by handle and looked up
    // again after the wait.
    platform::Handle<UIDistributableTarget> targetHandle(target);
    platform::Transform* root = GetOrCreateRootTransform(Id, _rootTransform);
    if (!_window && _windowManager) {
        auto opening = _windowManager->OpenWindowAsync(root, token);
        _window = co_await opening;
    }
    auto window = _window;
    if (!window) {
        Report("UICoinBursterWindow not opened!");
        Finish(args.OnFinished);
        co_return;
    }
    if (!window->ItemTemplate()) {
        Report("UICoinBursterWindow has no item template!");
        Finish(args.OnFinished);
        co_return;
    }
    window->TryRefreshCanvas();
    // Count is the amount, not the number of coins: with a cap of 20, an amount of 250 flies 20
    // coins under the text "+250", and an amount of 0 still flies one.
    const std::int32_t coins = args.Count < 1 ? 1 : std::min(args.Count, window->Cap());
    UIDistributableTarget* live = targetHandle.Get();
    if (!live) {
        Finish(args.OnFinished);
        co_return;
    }
    // Shared because the item callback keeps its own reference and all coins of the burst must
    // count on the same object.
    auto landing = std::make_shared<Landing>(Landing{targetHandle, 0, coins, args.Count});
    BurstArgs burst;
    burst.Id = Id;
    burst.ItemTemplate = window->ItemTemplate();
    burst.TextTemplate = window->TextTemplate();
    burst.Count = coins;
    burst.CountText = args.ShowText ? "+" + std::to_string(args.Count) : "";
    burst.SpawnPositions = {window->CanvasWorldPosition(args.SpawnPosition)};
    burst.TargetPosition = window->CanvasWorldPosition(ScreenPointOf(*live->CourierParent()));
    burst.Radius = window->CanvasWorldRadius(window->Radius());
    burst.BurstInterval = window->BurstIntervals();
    burst.DelayBeforeMove = window->DelayBeforeMove();
    burst.CourierParams = args.OverrideCourierParams ? args.OverrideCourierParams : window->CourierParams();
    burst.Parent = window->content;
    burst.OnItemReached = [landing](BurstItem&) { landing->Land(); };
    // From here Burster raises OnFinished; calling Finish after this point would report the end
    // twice.
    burst.OnFinished = args.OnFinished;
    burst.TextLingerDuration = 2;
    burst.Timeout = 5;
    co_await Burster::Burst(std::move(burst), token);
}

} // namespace persistence
