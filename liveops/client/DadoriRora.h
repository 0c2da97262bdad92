// The live-operations client's facade: it owns the client's single instances, runs the start-up, and links what the
// game supplies (the bridge, the interface factory, the operator and decorator factories and the clock).
#pragma once

#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/client/FeatureClient.h"
#include "liveops/client/FeatureQueue.h"
#include "liveops/client/IDadoriRoraBridge.h"
#include "liveops/client/ShopManager.h"
#include "liveops/core/TimeProvider.h"
#include "liveops/debug/DadoriRoraDebuggerManager.h"
#include "liveops/decorators/DecoratorFactory.h"
#include "liveops/operators/OperatorFactory.h"
#include "liveops/storage/PersistentData.h"
#include "liveops/transactions/TransactionReceipt.h"
#include "platform/tasks/Task.h"

#include <functional>
#include <memory>

namespace liveops {

class DadoriRora {
public:
    static constexpr const char* GlobalContext = "DadoriRora_Global";

    // Builds the single instances; runs by itself before the facade is first used, and again inside Reload.
    static void Init();
    // The first call fetches, builds and links; a later call stores the bridge and interface factory, installs
    // the given clock (or the local one), drops every init-finished subscriber and reloads. Any argument may be none.
    static platform::Task<void> Initialize(std::shared_ptr<IDadoriRoraBridge> bridge,
                                           std::shared_ptr<IOperatorFactory> operatorFactory,
                                           std::shared_ptr<IDecoratorFactory> decoratorFactory,
                                           std::shared_ptr<IUIFactory> uiFactory,
                                           std::shared_ptr<IDateTimeProvider> dateTimeProvider);
    // Rebuilds the client and initialises it again with the linked bridge, interface factory and factories.
    static platform::Task<void> Reload();

    // Also called at once when the client is already initialised (it stays subscribed).
    static platform::EventToken SubscribeOnInitFinishedEvent(std::function<void()> onInitFinished);
    static void UnSubscribeOnInitFinishedEvent(platform::EventToken token);

    // Each is ignored while one is linked (until Reload).
    static void LinkBridge(std::shared_ptr<IDadoriRoraBridge> bridge);
    static void LinkUIFactory(std::shared_ptr<IUIFactory> uiFactory);
    // Replaces the stored factories and runs them over the active features.
    static void LinkConditionFactories(std::shared_ptr<IOperatorFactory> operatorFactory,
                                       std::shared_ptr<IDecoratorFactory> decoratorFactory);
    // Reattaches each active feature to its purchase still under way.
    static void RetrieveTransaction();
    static void OnTransactionComplete(const TransactionReceipt& receipt, bool isSuccess);

    static std::shared_ptr<liveops::ShopManager> ShopManager();
    static std::shared_ptr<liveops::FeatureClient> GetFeatureClient();
    static std::shared_ptr<DadoriRoraSettings> Settings();
    static std::shared_ptr<DadoriRoraDebuggerManager> DebuggerManager();
    static std::shared_ptr<IBlackboard> GlobalBlackboard();
    static bool IsInitialized();
    static const std::shared_ptr<IDadoriRoraBridge>& Bridge();
    static FeatureTracker& Tracker();

    // Tests: forgets every instance, link and subscriber.
    static void Reset();

private:
    static platform::Task<void> FirstInitialize(std::shared_ptr<IDadoriRoraBridge> bridge,
                                                std::shared_ptr<IOperatorFactory> operatorFactory,
                                                std::shared_ptr<IDecoratorFactory> decoratorFactory,
                                                std::shared_ptr<IUIFactory> uiFactory,
                                                std::shared_ptr<IDateTimeProvider> dateTimeProvider);
    static void EnsureInit();
};

} // namespace liveops
