/*
 * Flies copies of item pictures from their place on screen to matching targets, one distribution
 * at a time. DistributeAsync waits until _isBusy is free, then DistributeBusy opens the window and
 * starts the items through HandleItem. An item shrinks away, becomes a coin burst or rides a
 * courier, and each route reports through its ItemDone. The distribution waits until the shared
 * running count is back to 0, or until cancellation, and EndSteps then restores targets, counters
 * and window. Picture copies that have landed stay until the next distribution calls Clear.
 */
#include "persistence/flights/Distributor.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/flights/CourierExtentions.h"
#include "persistence/flights/ScreenPlacement.h"
#include "persistence/rewards/RewardServiceExtensions.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/tasks/Waits.h"
#include "platform/tween/Tweens.h"

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;

namespace {

void Report(const std::string& what) {
    LoggerUtils::LogException(platform::Exception("[Distributor] " + what));
}

// Scales the object to `end` in unscaled time; the tween dies with the object or with the token.
void ScaleTo(platform::Handle<platform::Transform> object, float end, float duration, platform::Ease ease,
             const platform::CancellationToken& token) {
    if (!object) return;
    auto tween = platform::Tweens::To<platform::Vector3>(
        [object] { return object ? object->localScale() : platform::Vector3::One(); },
        [object](platform::Vector3 v) {
            if (auto* t = object.Get()) t->SetLocalScale(v);
        },
        platform::Vector3{end, end, end}, duration);
    // The target is what lets KillByTarget find this tween before the object is destroyed.
    tween.SetUpdate(true).SetEase(ease).SetTarget(object.Get()).SetLink([object] { return object.Alive(); });
    if (token.CanBeCanceled()) {
        // The tween's kill callback owns the registration, so a tween that ends early does not
        // leave its callback behind on the token.
        auto registration = std::make_shared<platform::CancellationTokenRegistration>(
            token.Register([tween]() mutable { tween.Kill(); }));
        tween.OnKill([registration] { registration->Dispose(); });
    }
}

// Waits `delay` × `task` seconds of unscaled time, then runs the action; a cancellation drops it.
platform::Task<void> DelayedAction(std::function<void()> action, float delay, int task,
                                   platform::CancellationToken ctoken) {
    // A delay of 0.1 with task 3 waits 0.3 s.
    const double wait = static_cast<double>(delay) * task;
    if (wait > 0) co_await platform::DelayUnscaled(wait, ctoken);
    // With no wait there was no await to notice a cancellation, so the token is checked here as
    // well.
    if (ctoken.IsCancellationRequested()) co_return;
    action();
}

// One item's completion, run once: the held amount is released and the running count goes down. A failure
// after the item was counted runs it too, so the distribution never waits for an item that will not finish.
struct ItemDone {
    std::shared_ptr<IDistributionItemArgs> item;
    // Shared with the Run, so a completion arriving after its distribution has ended lowers that
    // run's own count and not the next one's.
    std::shared_ptr<int> running;
    bool done = false;
    void operator()() {
        if (done) return;
        // Set before the call below, so that a nested completion cannot lower the count twice.
        done = true;
        try {
            item->OnDistributed();
        } catch (...) {
            LoggerUtils::LogException(std::current_exception());
        }
        --*running;
    }
};

} // namespace

// The state of one distribution, shared by its coroutine and the item handling. The count is a
// separate allocation because item callbacks may outlive the rest.
struct Distributor::Run {
    DistributionArgs args;
    std::unique_ptr<platform::CancellationTokenSource> linked;
    platform::CancellationToken token;
    // Filled as targets are moved into the window and emptied by EndSteps.
    std::vector<platform::Handle<UIDistributableTarget>> broughtToFront;
    std::shared_ptr<UIDistributorWindow> window;
    std::shared_ptr<int> running = std::make_shared<int>(0);
};

// An item that carries no reward is looked up as Coins. The first entry of the type wins; without
// one the defaults apply, stamped with the type that was asked for.
Distributor::Lookup UIDistributorWindow::GetLookup(const IDistributionItemArgs& args) const {
    RewardType type = RewardType::Coins;
    if (auto* reward = dynamic_cast<const RewardDistributionItemArgs*>(&args); reward && reward->Reward)
        type = reward->Reward->Type;
    Distributor::Lookup resolved = defLookup;
    for (const auto& entry : lookup) {
        if (entry.RewardType == type) {
            resolved = entry;
            break;
        }
    }
    resolved.RewardType = type;
    return resolved;
}

Distributor::Distributor(std::shared_ptr<IWindowOpener<UIDistributorWindow>> windowManager,
                         std::shared_ptr<CoinBurster> coinBurster)
    : _windowManager(std::move(windowManager)), _coinBurster(std::move(coinBurster)),
      _sceneCts(std::make_unique<platform::CancellationTokenSource>()) {
    _unloadToken = platform::SceneManager::sceneUnloaded.Subscribe([this](platform::Scene) { OnSceneUnloaded(); });
}

Distributor::~Distributor() {
    Dispose();
}

void Distributor::OnSceneUnloaded() {
    if (!_sceneCts) return;
    // Emptied before Cancel, so a distribution started by a cancellation callback gets a fresh
    // source.
    auto cts = std::move(_sceneCts);
    cts->Cancel();
    cts->Dispose();
}

void Distributor::Dispose() {
    if (_unloadToken) platform::SceneManager::sceneUnloaded.Unsubscribe(_unloadToken);
    _unloadToken = 0;
    OnSceneUnloaded();
}

// Tweens are killed before their object is destroyed. Copies that are already gone, for instance
// with a reused courier, give a null handle and are skipped.
void Distributor::Clear() {
    for (auto it = _instantiatedObjs.rbegin(); it != _instantiatedObjs.rend(); ++it) {
        if (auto* copy = it->Get()) {
            platform::TweenManager::KillByTarget(copy);
            platform::Object::Destroy(copy->gameObject());
        }
    }
    _instantiatedObjs.clear();
}

platform::Task<void> Distributor::DistributeAsync(DistributionArgs args, platform::CancellationToken ctoken) {
    if (!_sceneCts) _sceneCts = std::make_unique<platform::CancellationTokenSource>();
    auto run = std::make_shared<Run>();
    run->args = std::move(args);
    run->linked = platform::CancellationTokenSource::CreateLinkedTokenSource(ctoken, _sceneCts->Token());
    run->token = run->linked->Token();
    if (run->args.Items.empty()) co_return;
    if (!GetOrCreateRootTransform("Distributor", _rootTransform)) {
        Report("GetOrCreateRootTransform returned null!");
        co_return;
    }
    try {
        // The wait is made outside the await: a lambda inside an awaited expression is not safe with this compiler.
        std::function<bool()> free = [this] { return !_isBusy; };
        auto waitFree = platform::WaitUntil(free, run->token);
        co_await waitFree;
    } catch (const platform::OperationCanceledException&) {
        // Still waiting: the running distribution's end steps are its own.
        co_return;
    }
    // Claimed only after the wait, so a distribution cancelled while queueing never touches the
    // running one's window, copies or flag.
    _isBusy = true;
    Clear();
    try {
        co_await DistributeBusy(run);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception());
    }
    // Runs for success, failure and cancellation alike; without it the busy flag would stay set
    // and block later distributions.
    EndSteps(run);
    run->linked->Dispose();
}

platform::Task<void> Distributor::DistributeBusy(std::shared_ptr<Run> run) {
    if (_windowManager) {
        auto opening = _windowManager->OpenWindowAsync(_rootTransform.Get(), run->token);
        run->window = co_await opening;
    }
    _window = run->window;
    if (!run->window) {
        Report("UIDistributorWindow not opened!");
        co_return;
    }
    run->window->TryRefreshCanvas();
    // All items are set going in this one pass; their individual delays spread them out in time. A
    // cancellation stops the pass between items.
    for (std::size_t i = 0; i < run->args.Items.size(); ++i) {
        run->token.ThrowIfCancellationRequested();
        HandleItem(run, i);
    }
    // Holds just the counter, not the whole run. With no usable item the count is 0 from the start
    // and the wait has nothing to wait for.
    std::function<bool()> allDone = [running = run->running] { return *running <= 0; };
    auto waitAllDone = platform::WaitUntil(allDone, run->token);
    co_await waitAllDone;
    if (run->args.EndDelay > 0) co_await platform::DelayUnscaled(run->args.EndDelay, run->token);
}

platform::Transform* Distributor::CopyPicture(const std::shared_ptr<Run>& run, platform::Transform* picture,
                                              platform::Vector3 at) {
    const float windowScale = run->window->ScaleFactor();
    // Keeps the copy's size on screen when the two canvases scale differently: a source factor of
    // 2 in a window of factor 1 doubles the local scale. A window factor of 0 or less leaves the
    // scale as it is.
    const float s = windowScale > 0 ? run->args.SourceCanvasScaleFactor / windowScale : 1.0f;
    platform::SceneObject* copy = platform::Instantiate(picture->gameObject(), run->window->Content(), false);
    // HandleItem catches this and completes the item, so the count still comes down.
    if (!copy) throw platform::InvalidOperationException("the picture could not be copied");
    FollowOnScreen(*copy);
    auto* t = copy->transform();
    t->SetLocalScale(picture->localScale() * s);
    t->SetPosition(at);
    // Recorded so that Clear can destroy the copy, whatever became of its flight.
    _instantiatedObjs.emplace_back(t);
    return t;
}

// Starts one item and returns without waiting for it. Failures are logged and complete the item;
// only a cancellation leaves this method as an exception.
void Distributor::HandleItem(const std::shared_ptr<Run>& run, std::size_t index) {
    std::shared_ptr<IDistributionItemArgs> item = run->args.Items[index];
    // Such items are never counted, so they take no delay slot and hold up nothing.
    if (!item || !item->ObjectToBeDistributed()) return;
    auto done = std::make_shared<ItemDone>(ItemDone{item, run->running});
    bool counted = false;
    try {
        item->Prepare();
        // k is the number of items under way, this one included, and multiplies the delay: with a
        // Delay of 0.1 and none finished yet, three items start after 0.1, 0.2 and 0.3 s.
        const int k = ++*run->running;
        counted = true;
        const Lookup lookup = run->window->GetLookup(*item);
        platform::Transform* picture = item->ObjectToBeDistributed().Get();
        if (!picture) throw platform::InvalidOperationException("the picture of an item is gone");
        const platform::Vector3 start = run->window->CanvasWorldPosition(ScreenPointOf(*picture));
        UIDistributableTarget* target = UIDistributableTarget::Choose(*item);
        const platform::CancellationToken token = run->token;
        if (!target) {
            platform::Handle<platform::Transform> copy(CopyPicture(run, picture, start));
            // No target wants this item, so its copy shrinks on the spot for 0.5 s and is removed
            // after the same time. A cancellation drops the removal, and the copy then waits for
            // Clear.
            auto shrink = [this, copy, done, token] {
                ScaleTo(copy, 0, 0.5f, platform::Ease::InBack, token);
                platform::Forget(DelayedAction(
                    [this, copy, done] {
                        if (auto* t = copy.Get()) {
                            platform::TweenManager::KillByTarget(t);
                            std::erase(_instantiatedObjs, copy);
                            platform::Object::Destroy(t->gameObject());
                        }
                        (*done)();
                    },
                    0.5f, 1, token));
            };
            platform::Forget(DelayedAction(shrink, lookup.Delay, k, token));
            return;
        }
        if (run->args.BringTargetsToFront) {
            // Noted before the move, so EndSteps can put the target back even if something after
            // this fails.
            run->broughtToFront.emplace_back(target);
            target->MoveToDistributor(run->window->Content());
        }
        // Measured after the move to the front, so it matches where the target now sits.
        const platform::Vector3 end = run->window->CanvasWorldPosition(ScreenPointOf(*target->CourierParent()));
        auto* reward = dynamic_cast<RewardDistributionItemArgs*>(item.get());
        // Coins fly as a burst instead of a picture copy. The burst's OnFinished completes the
        // item, and the shared token ends it together with the distribution.
        if (reward && reward->Reward && reward->Reward->Type == RewardType::Coins && _coinBurster) {
            CoinBurstArgs coins{reward->Reward->Amount, start, target, true, nullptr, [done] { (*done)(); }};
            platform::Forget(_coinBurster->BurstAsync(std::move(coins), token));
            return;
        }
        platform::Handle<platform::Transform> copy(CopyPicture(run, picture, start));
        platform::Handle<UIDistributableTarget> targetHandle(target);
        Courier::Args flight;
        flight.StartPosition = start;
        flight.EndPosition = end;
        flight.Parent = run->window->content;
        flight.Parameters = lookup.CourierParams;
        flight.CancellationToken = token;
        // Without parameters the courier falls back to its defaults, 0.5 s and linear, and these
        // values match them so that the growth stays in step with the flight.
        const float duration = lookup.CourierParams ? lookup.CourierParams->Duration : 0.5f;
        const platform::Ease ease = lookup.CourierParams ? lookup.CourierParams->Ease : platform::Ease::Linear;
        const float endScale = lookup.EndScale;
        flight.OnStarted = [copy, duration, ease, endScale, token](Courier& courier) {
            // The copy keeps its world placement and from now on is carried as the courier's
            // child.
            if (auto* t = copy.Get()) t->SetParent(courier.transform(), true);
            // The picture grows to its arrival size over the last third of the flight.
            platform::Forget(DelayedAction(
                [copy, duration, ease, endScale, token] { ScaleTo(copy, endScale, duration / 3, ease, token); },
                duration * 2 / 3, 1, token));
        };
        // Not raised for a cancelled flight, but the same token also ends the wait for the count.
        flight.OnEnded = [targetHandle, done](Courier&) {
            if (auto* t = targetHandle.Get()) t->OnReached();
            (*done)();
        };
        // The flight is captured by value, because this function has returned by the time a
        // delayed start runs.
        platform::Forget(DelayedAction([flight] { CourierExtentions::Move(flight); }, lookup.Delay, k, token));
    } catch (const platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        LoggerUtils::LogException(std::current_exception());
        // An item that failed before being counted must not lower the count, or the distribution
        // could end while others still fly.
        if (counted) (*done)();
    }
}

void Distributor::EndSteps(const std::shared_ptr<Run>& run) {
    // Targets brought to the front go back however the distribution ended.
    for (const auto& handle : run->broughtToFront)
        if (auto* target = handle.Get()) target->MoveBackToOriginals();
    run->broughtToFront.clear();
    RewardServiceExtensions::ResetFakeAmounts();
    if (run->window) run->window->Close();
    // The member is cleared only if it still refers to this run's window.
    if (_window == run->window) _window.reset();
    // Last on purpose: a waiting distribution may start once this is false, and it must find the
    // targets restored and the window closed.
    _isBusy = false;
}

} // namespace persistence
