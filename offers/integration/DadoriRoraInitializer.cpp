/*
 * Starts the offers integration for a session and binds its services. InstallBindings fills the
 * container; when the initializer is resolved there, the completion registry and the restore hook
 * are set up first. Its Initialize then runs one coroutine that builds the bridge, the factories
 * and the clock, awaits the client and registers the purchase delegate. An exception from the
 * client start is held until the delegate is in place and then thrown on. The AppOpen trigger
 * comes last, when client and delegate are both there.
 */
#include "offers/integration/DadoriRoraInitializer.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveops/client/DadoriRora.h"
#include "foundation/locator/ServiceLocator.h"
#include "offers/flows/OfferFlows.h"
#include "offers/integration/CustomConditions.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/UtcDateTimeProvider.h"
#include "offers/purchase/PurchaseWindows.h"
#include "offers/ui/DadoriRoraUIFactory.h"
#include "persistence/items/InventoryItemCollection.h"
#include "shell/menu/RestorePurchasesHook.h"

namespace offers {

using Kettlevane::Essentials::ISessionInitializable;
using Kettlevane::Essentials::LoggerUtils;

// The cancellation token is ignored: once begun, the start-up runs to its end or to an exception.
platform::Task<void> DadoriRoraInitializer::Initialize(platform::CancellationToken) {
    return Run(this);
}

// A static coroutine that holds only a bare pointer to its object. The initializer must stay alive
// until the returned task has finished, because members are still read and written after the
// co_await.
platform::Task<void> DadoriRoraInitializer::Run(DadoriRoraInitializer* self) {
    // Both contexts subscribe to the purchase events before the delegate that raises them is
    // registered.
    TLPlacementContext::Init();
    ShopAnalyticsContext::Init();
    auto granter = std::make_shared<DadoriRoraRewardGranter>(self->rewardMapper_, self->inventory_);
    auto bridge =
        std::make_shared<TessaloopDadoriRoraBridge>(self->rewardMapper_, granter, self->inventory_, self->noAdsPolicy_);
    self->transactionValidator_ = std::make_shared<TransactionValidator>(self->rewardMapper_);
    self->transactionValidator_->Initialize();
    auto operators = std::make_shared<CustomOperatorFactory>();
    auto decorators = std::make_shared<CustomDecoratorFactory>();
    if (self->offerWindows_) {
        auto factory = std::make_shared<DadoriRoraUIFactory>(self->offerWindows_->windowManager,
                                                             self->offerWindows_->uiRegistry, self->rewardMapper_);
        factory->SetNoAdsPolicy(self->noAdsPolicy_);
        self->uiFactory_ = factory;
    }
    auto clock = std::make_shared<UtcDateTimeProvider>();

    std::exception_ptr failure;
    try {
        // A replaced StartClient is not given the interface factory, though uiFactory_ is still
        // set when there are offer windows.
        if (StartClient)
            co_await StartClient(bridge, operators, decorators, clock);
        else
            co_await liveops::DadoriRora::Initialize(bridge, operators, decorators, self->uiFactory_, clock);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // The address stays empty when there is no client or no config response, and is sent all
        // the same. After a failed start nothing is sent.
        std::string url;
        if (auto client = liveops::DadoriRora::GetFeatureClient(); client && client->GetConfigResponse())
            url = client->GetConfigResponse()->url;
        platform::sdk::TolmicBrask::SetCrashReportingCustomData(DADORIRORA_OFFERS_CONFIG_URL, url);
    }

    auto legacy = LegacyIAPCollection::Load();
    // When Load yields nothing, the fallback service is built with an empty product list, so the
    // manager still has a service to call.
    auto fallback =
        std::make_shared<PreDadoriRoraIAPFallbackRewardService>(legacy ? legacy->Products : std::vector<IAPDataSO>{});
    // Registered even when the client could not start: answers to pending store purchases still reach the game,
    // and the legacy products are still granted.
    self->purchaseManager_ = std::make_shared<DadoriRoraPurchaseManager>(std::move(fallback));
    platform::sdk::TolmicBrask::RegisterPurchaseDelegate(self->purchaseManager_);
    LoggerUtils::Log("[DadoriRoraIntegration] Purchase delegate registered");
    // Thrown before the trigger, so a failed start reaches whoever awaits the task and AppOpen is
    // not fired.
    if (failure) std::rethrow_exception(failure);

    // A start can end without an exception and still leave no client, as a replaced StartClient
    // may; the trigger is then skipped.
    if (auto client = liveops::DadoriRora::GetFeatureClient()) client->Trigger(DadoriRoraTriggers::AppOpen);
}

void RegisterOfferFlowServices() {
    using Kettlevane::Essentials::ServiceLocator;
    ServiceLocator::RegisterOrReplace<shell::IInterstitialOfferFlow>(
        std::make_shared<DadoriRoraInterstitialOfferFlow>());
    ServiceLocator::RegisterOrReplace<shell::IOfferFlows>(std::make_shared<OfferFlowsService>());
}

void RegisterRestorePurchasesHook() {
    shell::RestorePurchasesHook::request = [] { RestorePurchasesHelper::RequestRestore(); };
}

// The FromMethod lambdas run when the container needs the object, not here. Their side effects,
// setting SharedRegistry and the restore hook, therefore happen on resolving; only the flow
// services are registered directly by this call.
void InstallerDadoriRora::InstallBindings(platform::di::DiContainer& c) {
    using platform::di::DiContainer;
    c.BindInterfacesAndSelfTo<DadoriRoraRewardMapper>().FromMethod([](DiContainer& d) {
        auto items = d.TryResolve<persistence::InventoryItemCollection>();
        return items ? DadoriRoraRewardMapper::Load(*items) : std::make_shared<DadoriRoraRewardMapper>();
    });
    c.Bind<INoAdsVisibilityPolicy>().To<NoAdsVisibilityPolicy>().AsSingle();
    c.BindInterfacesAndSelfTo<DefaultPurchaseCompletionHandler, IPurchaseCompletionHandler>().FromMethod(
        [](DiContainer& d) {
            return std::make_shared<DefaultPurchaseCompletionHandler>(nullptr, d.Resolve<DadoriRoraRewardMapper>());
        });
    c.BindInterfacesAndSelfTo<PurchaseCompletionRegistry>().FromMethod([](DiContainer& d) {
        auto registry = std::make_shared<PurchaseCompletionRegistry>();
        registry->Register(d.Resolve<DefaultPurchaseCompletionHandler>());
        // The scenes' purchase overlays hand their outcomes to this registry.
        TLPurchaseBlocker::SharedRegistry = registry;
        return registry;
    });
    // An empty OfferWindows differs from none: the optional holds a value, so Run builds the
    // interface factory, with a null window manager and registry.
    c.BindInterfacesAndSelfTo<DadoriRoraInitializer, ISessionInitializable>().FromMethod([](DiContainer& d) {
        // The overlays find the registry before the first purchase.
        d.Resolve<PurchaseCompletionRegistry>();
        RegisterRestorePurchasesHook();
        // Offers open in the process's window system, whose roots the scenes register.
        return std::make_shared<DadoriRoraInitializer>(
            d.Resolve<DadoriRoraRewardMapper>(), d.Resolve<persistence::IInventoryService>(),
            d.Resolve<INoAdsVisibilityPolicy>(), DadoriRoraInitializer::OfferWindows{});
    });
    // The last game's result for the home screen's offer, heard from the first level on.
    c.BindInterfacesAndSelfTo<DadoriRoraGameEventBridge, platform::di::IInitializable, platform::di::IDisposable>()
        .AsSingle()
        .NonLazy();
    // The home screen's offer joins every main-menu visit's task order.
    c.BindInterfacesAndSelfTo<DadoriRoraMainMenuActions>().AsSingle().NonLazy();
    // The shell's screens reach the offer moments through the locator.
    RegisterOfferFlowServices();
}

} // namespace offers
