// The game's side of the client's "show this offer": picks the offer window from the offer's type, its template
// from the offer image, its layer from its triggers, and opens it through the window manager. A show that finds no
// window layer yet (the offers of "appopen" arrive while the boot scene is up) waits for the first scene's root, for
// at most HoldForRootSeconds, before the offer is closed unseen.
#pragma once

#include "liveops/client/IDadoriRoraBridge.h"
#include "offers/integration/Rewards.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "shell/windows/WindowManager.h"

#include <memory>
#include <optional>
#include <string>

namespace offers {

class OfferPopupWindow;

class DadoriRoraUIFactory final : public liveops::IUIFactory, public std::enable_shared_from_this<DadoriRoraUIFactory> {
public:
    static constexpr double HoldForRootSeconds = 5.0;

    // Without a window manager or registry, the process's window system is used at each show.
    DadoriRoraUIFactory(Kettlevane::Windows::WindowManager* windowManager,
                        std::shared_ptr<Kettlevane::Windows::UIRegistry> registry,
                        std::shared_ptr<DadoriRoraRewardMapper> rewardMapper)
        : _windowManager(windowManager), _registry(std::move(registry)), _rewardMapper(std::move(rewardMapper)) {}

    void ShowFeature(const std::shared_ptr<liveops::IFeature>& feature) override;
    // Handed to every window it opens (the windows hide no-ads rewards from premium players).
    void SetNoAdsPolicy(std::shared_ptr<INoAdsVisibilityPolicy> policy) { _noAdsPolicy = std::move(policy); }

    // Completes with the window of the next show attempt, or none (also when `cancellation` comes first).
    static platform::Task<OfferPopupWindow*> AwaitNextShowResult(platform::CancellationToken cancellation = {});
    // Raised at the end of every show attempt with its window, or null when none opened. Never destroyed.
    static inline platform::Event<OfferPopupWindow*>& OnShowAttemptCompleted =
        *new platform::Event<OfferPopupWindow*>();

    static const Kettlevane::Windows::WindowType* ResolveWindowType(const liveops::IFeature& feature);
    static Kettlevane::Windows::UIRootType ResolveRootType(const liveops::IFeature& feature);
    std::optional<std::string> ResolveIdentifier(const Kettlevane::Windows::WindowType& windowType,
                                                 const liveops::IFeature& feature) const;
    bool HasRegisteredEntry(const Kettlevane::Windows::WindowType& windowType,
                            const std::optional<std::string>& identifier) const;

    // An offer is on its way to the screen (held for a window root) or its window is still open.
    static bool IsOfferShowing();

    // Tests: forgets the pending token and every handler of the event.
    static void ResetForTests();

private:
    struct Attempt;
    // Owns the attempt it is given (raw, so the frame holds nothing the compiler must copy in).
    static platform::Task<void> ShowAttempt(Attempt* attempt);
    static void FinishAttempt(liveops::IFeature* feature, OfferPopupWindow* window);
    Kettlevane::Windows::WindowManager* Manager() const;
    std::shared_ptr<Kettlevane::Windows::UIRegistry> Registry() const;
    bool HasRoot(Kettlevane::Windows::UIRootType type) const;

    static inline platform::CancellationToken pendingCancellationToken_{};
    static inline int attemptsInFlight_ = 0;
    static inline platform::Handle<OfferPopupWindow> lastWindow_{};

    Kettlevane::Windows::WindowManager* _windowManager;
    std::shared_ptr<Kettlevane::Windows::UIRegistry> _registry;
    std::shared_ptr<DadoriRoraRewardMapper> _rewardMapper;
    std::shared_ptr<INoAdsVisibilityPolicy> _noAdsPolicy;
};

} // namespace offers
