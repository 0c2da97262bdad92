// The start-up of the shop and offers integration (order 110, after the inventory and the player profile): builds the
// game's bridge, factories and UTC clock, starts the live-operations client, registers the purchase delegate with
// the publisher SDK and fires "appopen". The installer binds the integration's services.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "offers/integration/DadoriRoraPurchaseManager.h"
#include "offers/integration/PurchaseCompletionRegistry.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "offers/integration/TransactionValidator.h"
#include "liveops/core/TimeProvider.h"
#include "liveops/decorators/DecoratorFactory.h"
#include "liveops/operators/OperatorFactory.h"
#include "platform/di/DiContainer.h"
#include "shell/windows/WindowManager.h"

#include <functional>

#include <memory>
#include <optional>
#include <string>

namespace offers {

class DadoriRoraInitializer final : public Kettlevane::Essentials::ISessionInitializable {
public:
    static constexpr const char* DADORIRORA_OFFERS_CONFIG_URL = "tl-offers-url";

    // Where triggered offers are shown: a window manager and its registry (none: the process's window system).
    struct OfferWindows {
        Kettlevane::Windows::WindowManager* windowManager = nullptr;
        std::shared_ptr<Kettlevane::Windows::UIRegistry> uiRegistry;
    };

    // Without `offerWindows` no interface factory is linked: triggered offers wait in the client's queue unseen.
    DadoriRoraInitializer(std::shared_ptr<DadoriRoraRewardMapper> rewardMapper,
                          std::shared_ptr<persistence::IInventoryService> inventory,
                          std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy,
                          std::optional<OfferWindows> offerWindows = std::nullopt)
        : rewardMapper_(std::move(rewardMapper)), inventory_(std::move(inventory)),
          noAdsPolicy_(std::move(noAdsPolicy)), offerWindows_(std::move(offerWindows)) {}

    int Order() const override { return Kettlevane::Essentials::SessionInitializableOrderConsts::TOLMIC_LIVE; }
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;
    std::string ToString() const { return "DadoriRoraInitializer"; }

    // How the client is started (tests replace it to make the start fail).
    using StartClientFunc = std::function<platform::Task<void>(
        std::shared_ptr<liveops::IDadoriRoraBridge>, std::shared_ptr<liveops::IOperatorFactory>,
        std::shared_ptr<liveops::IDecoratorFactory>, std::shared_ptr<liveops::IDateTimeProvider>)>;
    // The interface factory linked at the start (none without offer windows).
    const std::shared_ptr<liveops::IUIFactory>& UIFactory() const { return uiFactory_; }
    static inline StartClientFunc StartClient;

    const std::shared_ptr<DadoriRoraPurchaseManager>& PurchaseManager() const { return purchaseManager_; }
    const std::shared_ptr<TransactionValidator>& Validator() const { return transactionValidator_; }

private:
    static platform::Task<void> Run(DadoriRoraInitializer* self);

    std::shared_ptr<DadoriRoraRewardMapper> rewardMapper_;
    std::shared_ptr<persistence::IInventoryService> inventory_;
    std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy_;
    std::optional<OfferWindows> offerWindows_;
    std::shared_ptr<liveops::IUIFactory> uiFactory_;
    std::shared_ptr<TransactionValidator> transactionValidator_;
    std::shared_ptr<DadoriRoraPurchaseManager> purchaseManager_;
};

// The integration's bindings: the reward mapper (from the designer's asset), the no-ads policy, the default completion
// handler in the completion registry, and the start-up service.
class InstallerDadoriRora final : public platform::di::IInstaller {
public:
    void InstallBindings(platform::di::DiContainer& container) override;
};

// The interstitial offer flow and the blocker flows with the out-of-coins router, for the shell (the installer calls
// it; tests that build no container do too).
void RegisterOfferFlowServices();

// The settings screen's restore button reaches the store through this (registered by the installer).
void RegisterRestorePurchasesHook();

} // namespace offers
