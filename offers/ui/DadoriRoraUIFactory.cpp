/*
 * Opens the popup window for an offer and reports how each attempt ended. ShowFeature moves the
 * pending cancellation token into an Attempt and starts ShowAttempt, which picks type, identifier
 * and root, waits for a root if needed, opens the window and ends in FinishAttempt, which raises
 * OnShowAttemptCompleted. AwaitNextShowResult has to run before ShowFeature, since it stores that
 * token and subscribes to the event. The token, the attempt counter and the last window are
 * static, so all factories share them.
 */
#include "offers/ui/DadoriRoraUIFactory.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveops/features/FeatureStatus.h"
#include "liveops/features/IFeature.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/ui/OfferPopupWindow.h"
#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/tasks/Waits.h"
#include "platform/time/Time.h"

namespace offers {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Windows::UIRootType;
using Kettlevane::Windows::WindowManager;
using Kettlevane::Windows::WindowSystemInstaller;
using Kettlevane::Windows::WindowType;

// The match is exact and case-sensitive. Null means the type is unsupported, and ShowAttempt then
// closes the offer without a window.
const WindowType* DadoriRoraUIFactory::ResolveWindowType(const liveops::IFeature& feature) {
    const std::string& type = feature.type();
    if (type == "1PO") return &WindowType::Of<SingleOfferPopup>();
    if (type == "2PO" || type == "3PO") return &WindowType::Of<MultiOfferPopup>();
    if (type == "NPO") return &WindowType::Of<NpoOfferPopup>();
    return nullptr;
}

// One lose trigger is enough, whatever other triggers the feature has: LevelLoseHard alone gives
// EgpOffer.
UIRootType DadoriRoraUIFactory::ResolveRootType(const liveops::IFeature& feature) {
    for (const char* lose :
         {DadoriRoraTriggers::LevelLose, DadoriRoraTriggers::LevelLoseHard, DadoriRoraTriggers::LevelLoseVeryHard})
        if (feature.HasTrigger(lose)) return UIRootType::EgpOffer;
    return UIRootType::Local;
}

WindowManager* DadoriRoraUIFactory::Manager() const {
    return _windowManager ? _windowManager : WindowSystemInstaller::Manager();
}

// Null when neither a registry nor a manager exists; both lookups below take that as "no entry".
std::shared_ptr<Kettlevane::Windows::UIRegistry> DadoriRoraUIFactory::Registry() const {
    if (_registry) return _registry;
    WindowManager* manager = Manager();
    return manager ? manager->Builder().Registry() : nullptr;
}

// The offer image is returned only if it is registered for this window type. With an unregistered
// image the result is nullopt, so the offer falls back to the type's entry without an identifier
// instead of being skipped.
std::optional<std::string> DadoriRoraUIFactory::ResolveIdentifier(const WindowType& windowType,
                                                                  const liveops::IFeature& feature) const {
    const auto& visual = feature.visual();
    if (!visual || visual->offerImage.empty()) return std::nullopt;
    auto registry = Registry();
    if (!registry || !registry->TryGetEntryByTypeAndIdentifier(windowType.name, visual->offerImage))
        return std::nullopt;
    return visual->offerImage;
}

bool DadoriRoraUIFactory::HasRegisteredEntry(const WindowType& windowType,
                                             const std::optional<std::string>& identifier) const {
    auto registry = Registry();
    return registry && registry->TryGetEntryByTypeAndIdentifier(windowType.name, identifier.value_or("")) != nullptr;
}

// A listed root may no longer be alive, so being in the list is not enough; one live root of the
// type is.
bool DadoriRoraUIFactory::HasRoot(UIRootType type) const {
    WindowManager* manager = Manager();
    if (!manager) return false;
    for (const auto& [rootType, roots] : manager->Builder().Roots()) {
        if (rootType != type) continue;
        for (const auto& root : roots)
            if (root.Alive()) return true;
    }
    return false;
}

// Holds strong references, so the factory and the feature outlive the attempt's wait, and its own
// copy of the token, because the static one is cleared at once.
struct DadoriRoraUIFactory::Attempt {
    std::shared_ptr<DadoriRoraUIFactory> self;
    std::shared_ptr<liveops::IFeature> feature;
    platform::CancellationToken token;
};

void DadoriRoraUIFactory::ShowFeature(const std::shared_ptr<liveops::IFeature>& feature) {
    if (!feature) {
        // Cleared here too, or the next show would inherit a token meant for this one.
        pendingCancellationToken_ = {};
        LoggerUtils::LogError("[DadoriRoraIntegration] ShowFeature called with null feature");
        platform::sdk::TolmicBrask::LogException(
            platform::ArgumentNullException("[DadoriRoraIntegration] ShowFeature: null feature"));
        // Raised although nothing was attempted, so that a caller of AwaitNextShowResult is not
        // left waiting. The counter was not raised, so FinishAttempt is bypassed.
        OnShowAttemptCompleted.Raise(nullptr);
        return;
    }
    // shared_from_this needs the factory to be owned by a shared_ptr.
    auto* attempt = new Attempt{shared_from_this(), feature, pendingCancellationToken_};
    // Counted before the task starts, so FinishAttempt finds the attempt counted even if it ends
    // without suspending.
    ++attemptsInFlight_;
    pendingCancellationToken_ = {};
    ShowAttempt(attempt).Forget();
}

platform::Task<void> DadoriRoraUIFactory::ShowAttempt(Attempt* attempt) {
    // Keeps the attempt alive until the coroutine ends; the raw pointers below depend on it.
    const std::unique_ptr<Attempt> owned(attempt);
    DadoriRoraUIFactory* self = attempt->self.get();
    liveops::IFeature* feature = attempt->feature.get();
    const platform::CancellationToken token = attempt->token;
    OfferPopupWindow* window = nullptr;
    try {
        const WindowType* type = ResolveWindowType(*feature);
        if (!type) {
            LoggerUtils::LogWarning("[DadoriRoraIntegration] Skipping unsupported feature type '" + feature->type() +
                                    "' (" + feature->name() + ")");
        } else {
            const auto identifier = self->ResolveIdentifier(*type, *feature);
            if (!self->HasRegisteredEntry(*type, identifier)) {
                LoggerUtils::LogWarning("[DadoriRoraIntegration] No UIEntry for " + type->name + " (identifier: '" +
                                        identifier.value_or("default") + "'). Offer '" + feature->name() +
                                        "' skipped — may require app update.");
            } else {
                const UIRootType root = ResolveRootType(*feature);
                if (!self->HasRoot(root)) {
                    // No scene shows windows of this layer yet: the first scene's roots register on its first frame.
                    LoggerUtils::Log(std::string("[DadoriRoraIntegration] Holding offer '") + feature->name() +
                                     "' until a " + Kettlevane::Windows::ToString(root) + " window root exists");
                    // Unscaled time lets the deadline pass even while the game's time scale is
                    // zero. A hold begun at 12.0 s ends at 17.0 s at the latest.
                    const double until = platform::Time::unscaledTime() + HoldForRootSeconds;
                    co_await platform::WaitUntil(
                        [self, root, until] { return self->HasRoot(root) || platform::Time::unscaledTime() >= until; },
                        token);
                    // Running out of time only logs. The open is still tried, and a null result
                    // closes the offer.
                    if (!self->HasRoot(root))
                        LoggerUtils::LogWarning("[DadoriRoraIntegration] No window root for offer '" + feature->name() +
                                                "' after " + std::to_string(static_cast<int>(HoldForRootSeconds)) +
                                                " s");
                }
                // Also covers the path without a wait, where a token cancelled beforehand has not
                // been looked at yet.
                token.ThrowIfCancellationRequested();
                WindowManager* manager = self->Manager();
                platform::Component* opened =
                    manager ? manager->OpenWindowAsync(type, root, identifier.value_or(""), token) : nullptr;
                window = dynamic_cast<OfferPopupWindow*>(opened);
                if (window) {
                    if (self->_noAdsPolicy) window->Construct(self->_noAdsPolicy);
                    window->Initialize(attempt->feature, self->_rewardMapper);
                } else {
                    LoggerUtils::LogWarning("[DadoriRoraIntegration] Failed to open offer window for '" +
                                            feature->name() + "'");
                }
            }
        }
    } catch (const platform::OperationCanceledException&) {
        LoggerUtils::Log("[DadoriRoraIntegration] Showing offer '" + feature->name() + "' was cancelled");
        // Construct or Initialize may throw after the window was assigned; clearing it makes
        // FinishAttempt treat the attempt as failed and close the offer.
        window = nullptr;
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "");
        window = nullptr;
    }
    FinishAttempt(feature, window);
}

void DadoriRoraUIFactory::FinishAttempt(liveops::IFeature* feature, OfferPopupWindow* window) {
    // ResetForTests may have zeroed the counter during an attempt, so the guard keeps it from
    // going negative.
    if (attemptsInFlight_ > 0) --attemptsInFlight_;
    lastWindow_ = platform::Handle<OfferPopupWindow>(window);
    // The queue moves on to the next offer only when this one is closed.
    if (!window && feature) feature->SetStatus(liveops::ToString(liveops::FeatureStatus::Closed));
    // Raised last, so handlers that ask IsOfferShowing see the updated counter and window.
    OnShowAttemptCompleted.Raise(window);
}

platform::Task<OfferPopupWindow*> DadoriRoraUIFactory::AwaitNextShowResult(platform::CancellationToken cancellation) {
    // The latest call wins: a second call before the show replaces the first one's token, though
    // both waits complete with the same attempt.
    pendingCancellationToken_ = cancellation;
    // Shared by the event handler and the cancellation callback; whichever runs first detaches the
    // other or leaves it without effect.
    struct Wait {
        platform::TaskCompletionSource<OfferPopupWindow*> source;
        platform::EventToken token = 0;
        platform::CancellationTokenRegistration registration;
    };
    auto wait = std::make_shared<Wait>();
    wait->token = OnShowAttemptCompleted.Subscribe([wait](OfferPopupWindow* window) {
        OnShowAttemptCompleted.Unsubscribe(wait->token);
        wait->registration.Dispose();
        wait->source.TrySetResult(window);
    });
    if (cancellation.CanBeCanceled()) {
        auto cancel = [wait, cancellation] {
            OnShowAttemptCompleted.Unsubscribe(wait->token);
            // Cleared only if still this call's token, as a later call may have stored its own.
            if (pendingCancellationToken_ == cancellation) pendingCancellationToken_ = {};
            wait->source.TrySetResult(nullptr);
        };
        // A token already cancelled completes the wait at once with null, without registering.
        if (cancellation.IsCancellationRequested())
            cancel();
        else
            wait->registration = cancellation.Register(cancel);
    }
    // The subscription holds the wait until the next attempt; a cancellation holds it until it fires.
    return wait->source.Task();
}

bool DadoriRoraUIFactory::IsOfferShowing() {
    // Covers the hold for a root, when there is no window to ask yet.
    if (attemptsInFlight_ > 0) return true;
    OfferPopupWindow* window = lastWindow_.Get();
    return window && window->State() != Kettlevane::Windows::WindowState::Closed &&
           window->gameObject()->activeInHierarchy();
}

// Does not stop a running attempt. Waits still open lose their handler, so only their cancellation
// can complete them.
void DadoriRoraUIFactory::ResetForTests() {
    pendingCancellationToken_ = {};
    attemptsInFlight_ = 0;
    lastWindow_ = {};
    OnShowAttemptCompleted.Clear();
}

} // namespace offers
