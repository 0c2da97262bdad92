/*
 * Runs the client's start-up and rebuild over one shared FacadeState that the static methods read
 * and write. Init creates the instances, FirstInitialize fetches and then links what the game
 * supplied, and Reload tears the old build down before repeating both. The linking methods work on
 * the active features, so they come after the fetch. A successful purchase returns through
 * OnTransactionComplete, which has the features validated again.
 */
#include "liveops/client/DadoriRora.h"

#include "foundation/logging/DelegateExtentions.h"
#include "liveops/conditions/OtherConditions.h"
#include "liveops/features/NPO.h"
#include "liveops/payments/PurchaseFactory.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/log/Log.h"

namespace liveops {
namespace {

// Two flags mark two stages: built means Init has created the instances, isInitialized means a
// whole FirstInitialize has finished. Init leaves the bridge, the factories and the subscribers
// alone, which is how they survive into Reload.
struct FacadeState {
    std::shared_ptr<liveops::FeatureClient> featureClient;
    std::shared_ptr<FeatureQueue> featureQueue;
    std::shared_ptr<FeatureTracker> featureTracker;
    std::shared_ptr<IOperatorFactory> operatorFactory;
    std::shared_ptr<IDecoratorFactory> decoratorFactory;
    std::shared_ptr<IBlackboard> blackboard;
    std::shared_ptr<DadoriRoraSettings> settings;
    std::shared_ptr<DadoriRoraDebuggerManager> debuggerManager;
    std::shared_ptr<liveops::ShopManager> shopManager;
    bool isInitialized = false;
    bool built = false;
    std::shared_ptr<IDadoriRoraBridge> bridge;
    std::shared_ptr<IUIFactory> uiFactory;
    platform::Event<> OnDadoriRoraInitialized;
    platform::EventToken transactionToken = 0;
};

// The state is constructed on first use, so no other static object can reach it too early. Reset
// assigns over this same object, so a reference taken earlier stays valid but sees the new
// contents.
FacadeState& State() {
    static FacadeState state;
    return state;
}

std::vector<std::shared_ptr<IConditionnal>> AsConditionnals(const std::vector<std::shared_ptr<IFeature>>& features) {
    // A vector of features does not convert to a vector of conditionnals, so the range constructor
    // converts pointer by pointer. Each result shares ownership with the feature it came from.
    return {features.begin(), features.end()};
}

// Token 0 stands for no subscription. Zeroing it afterwards makes a second call do nothing, so
// LinkBridge, Reload and Reset can each call this without checking.
void UnsubscribeTransactions() {
    auto& state = State();
    if (state.transactionToken) TransactionRegistry::transactionCompleted().Unsubscribe(state.transactionToken);
    state.transactionToken = 0;
}

} // namespace

void DadoriRora::Init() {
    auto& state = State();
    state.built = true;
    state.blackboard = std::make_shared<PersistentData>(GlobalContext, true);
    // Load returns the cached settings once they have been read, so a Reload does not read the
    // asset again.
    state.settings = DadoriRoraSettings::Load();
    state.debuggerManager = std::make_shared<DadoriRoraDebuggerManager>();
    state.featureClient = std::make_shared<liveops::FeatureClient>();
    state.featureQueue = std::make_shared<FeatureQueue>();
    state.featureTracker = std::make_shared<FeatureTracker>();
    state.shopManager = std::make_shared<liveops::ShopManager>();
    ItemCatalog::Set(state.featureClient);
    // The hook is static and can outlive this build. A weak pointer keeps it from holding a
    // replaced client alive; once the client is gone the lookup answers null.
    std::weak_ptr<liveops::FeatureClient> client = state.featureClient;
    NonConsumableCondition::FindActiveFeature = [client](const std::string& id) -> std::shared_ptr<IFeature> {
        auto alive = client.lock();
        return alive ? alive->GetFeatureById(id) : nullptr;
    };
}

void DadoriRora::EnsureInit() {
    if (!State().built) Init();
}

platform::Task<void> DadoriRora::Initialize(std::shared_ptr<IDadoriRoraBridge> bridge,
                                            std::shared_ptr<IOperatorFactory> operatorFactory,
                                            std::shared_ptr<IDecoratorFactory> decoratorFactory,
                                            std::shared_ptr<IUIFactory> uiFactory,
                                            std::shared_ptr<IDateTimeProvider> dateTimeProvider) {
    EnsureInit();
    auto& state = State();
    if (!state.isInitialized)
        return FirstInitialize(std::move(bridge), std::move(operatorFactory), std::move(decoratorFactory),
                               std::move(uiFactory), std::move(dateTimeProvider));
    // Reload takes the bridge and the interface factory from the state, so they are stored there
    // first instead of being passed on.
    state.bridge = std::move(bridge);
    state.uiFactory = std::move(uiFactory);
    TimeProvider::SetCurrent(dateTimeProvider ? std::move(dateTimeProvider)
                                              : std::make_shared<DefaultDateTimeProvider>());
    // Cleared before the reload, so its completion reaches only those who subscribe from here on.
    state.OnDadoriRoraInitialized.Clear();
    return Reload();
}

platform::Task<void> DadoriRora::FirstInitialize(std::shared_ptr<IDadoriRoraBridge> bridge,
                                                 std::shared_ptr<IOperatorFactory> operatorFactory,
                                                 std::shared_ptr<IDecoratorFactory> decoratorFactory,
                                                 std::shared_ptr<IUIFactory> uiFactory,
                                                 std::shared_ptr<IDateTimeProvider> dateTimeProvider) {
    // Reload passes no clock, which leaves the one already installed in place.
    if (dateTimeProvider) TimeProvider::SetCurrent(dateTimeProvider);
    auto& state = State();
    // The instances of this build: a reload while a fetch runs must not mix them with the next build's.
    auto settings = state.settings;
    auto shop = state.shopManager;
    auto client = state.featureClient;
    if (settings->isShopEnabled) co_await shop->Init();
    if (settings->isOfferEnabled) {
        co_await client->Initialize();
        State().featureTracker->Initialize(client->GetActiveFeatures());
        LinkConditionFactories(operatorFactory, decoratorFactory);
    }
    // Linking waits until the features exist: LinkBridge reattaches purchases and validates the
    // active features, and LinkUIFactory hands them to the queue.
    if (bridge) LinkBridge(bridge);
    if (uiFactory) LinkUIFactory(uiFactory);
    // Set before the event is raised, so a subscriber that asks IsInitialized gets true, and one
    // that subscribes another callback has it called at once.
    State().isInitialized = true;
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(State().OnDadoriRoraInitialized, "OnDadoriRoraInitialized");
}

// This is a plain function, not a coroutine: the teardown and the rebuild happen within the call
// itself, and the returned task covers the fetch and the linking. IsInitialized answers false
// until that task has finished its work.
platform::Task<void> DadoriRora::Reload() {
    EnsureInit();
    auto& state = State();
    state.isInitialized = false;
    // The old tracker and queue are disposed while the state still holds them; Init then replaces
    // both pointers.
    state.featureTracker->Dispose();
    state.featureQueue->Dispose();
    UnsubscribeTransactions();
    Init();
    // Both slots must be empty before FirstInitialize runs, because LinkBridge and LinkUIFactory
    // return early when one is filled and the new client would stay unlinked. The operator and
    // decorator factories are copied instead, since LinkConditionFactories replaces them without
    // such a check.
    auto bridge = std::move(state.bridge);
    auto uiFactory = std::move(state.uiFactory);
    state.bridge.reset();
    state.uiFactory.reset();
    return FirstInitialize(std::move(bridge), state.operatorFactory, state.decoratorFactory, std::move(uiFactory),
                           nullptr);
}

// The callback stays subscribed after being called, so it also runs after a later Reload, unless a
// repeated Initialize has cleared the list. An empty callback is not subscribed and yields token
// 0.
platform::EventToken DadoriRora::SubscribeOnInitFinishedEvent(std::function<void()> onInitFinished) {
    if (!onInitFinished) return 0;
    auto& state = State();
    const platform::EventToken token = state.OnDadoriRoraInitialized.Subscribe(onInitFinished);
    if (state.isInitialized) onInitFinished();
    return token;
}

void DadoriRora::UnSubscribeOnInitFinishedEvent(platform::EventToken token) {
    State().OnDadoriRoraInitialized.Unsubscribe(token);
}

void DadoriRora::LinkBridge(std::shared_ptr<IDadoriRoraBridge> bridge) {
    EnsureInit();
    auto& state = State();
    if (state.bridge || !bridge) return;
    state.bridge = bridge;
    // Each hook holds its own share of the bridge, so the bridge lives as long as a hook does,
    // even after the state has let go of it.
    PurchaseFactory::SetHooks(
        [bridge](const std::string& item, std::int32_t amount) { return bridge->HasItemQuantity(item, amount); },
        [bridge](const std::string& item, std::int32_t amount) { bridge->CurrencyDebit(item, amount); },
        [bridge](const std::string& productId) { bridge->PurchaseIAP(productId); });
    TransactionRegistry::Initialize(
        [bridge](Transaction& transaction) { return bridge->RewardingMethod(transaction); });
    // Dropping an earlier subscription first keeps one handler per client, so one purchase does
    // not validate the features twice.
    UnsubscribeTransactions();
    state.transactionToken = TransactionRegistry::transactionCompleted().Subscribe(
        [](const TransactionReceipt& receipt, bool success) { OnTransactionComplete(receipt, success); });
    RetrieveTransaction();
    // Validations accumulate in the client. This one is added once per build, because the check at
    // the top lets one bridge through and Reload starts with a new client.
    state.featureClient->AddCustomFeatureValidation(
        [bridge](IFeature& feature) { return bridge->ValidateFeature(feature); });
    NonConsumablesHelper::Initialize(
        [bridge](const std::string& item, std::int32_t amount) { return bridge->HasItemQuantity(item, amount); });
    // Comes last because it relies on the validation just added and on the ownership check given
    // to NonConsumablesHelper.
    state.featureClient->RefreshValidity();
}

void DadoriRora::RetrieveTransaction() {
    EnsureInit();
    // Walks a copy, so a change to the active list during the loop cannot invalidate the
    // iteration.
    for (const auto& feature : std::vector(State().featureClient->GetActiveFeatures())) {
        // A multi-step offer buys its current step, under the step's id.
        std::string purchaseId = feature->id();
        if (auto offer = std::dynamic_pointer_cast<NPO>(feature)) {
            // With steps "a", "b" and "c" and a current step of 1, the purchase is looked up under
            // "b". At step 3 the bound fails and the offer's own id is used; a negative step turns
            // into a huge number in the cast and fails the same way.
            const auto step = static_cast<std::size_t>(offer->CurrentStep());
            if (step < offer->Features().size() && offer->Features()[step]) purchaseId = offer->Features()[step]->id();
        }
        if (auto transaction = TransactionRegistry::GetTransactionByPurchaseId(purchaseId))
            feature->LinkTransaction(transaction);
    }
}

void DadoriRora::LinkUIFactory(std::shared_ptr<IUIFactory> uiFactory) {
    EnsureInit();
    auto& state = State();
    if (state.uiFactory || !uiFactory) return;
    state.uiFactory = uiFactory;
    state.featureQueue->Initialize(
        state.featureClient->GetActiveFeatures(),
        [uiFactory](const std::shared_ptr<IFeature>& feature) { uiFactory->ShowFeature(feature); });
}

void DadoriRora::LinkConditionFactories(std::shared_ptr<IOperatorFactory> operatorFactory,
                                        std::shared_ptr<IDecoratorFactory> decoratorFactory) {
    EnsureInit();
    auto& state = State();
    // An empty factory replaces the stored one too, and its pass over the features is then
    // skipped.
    state.operatorFactory = std::move(operatorFactory);
    state.decoratorFactory = std::move(decoratorFactory);
    const auto features = state.featureClient->GetActiveFeatures();
    if (state.operatorFactory) state.operatorFactory->Process(AsConditionnals(features));
    if (state.decoratorFactory) state.decoratorFactory->AttachDecorators(features);
}

// A failed purchase changes nothing. A successful one may have made a non-consumable item owned,
// so the features are validated again to drop those that still sell it.
void DadoriRora::OnTransactionComplete(const TransactionReceipt&, bool isSuccess) {
    if (!isSuccess) return;
    auto client = State().featureClient;
    // Unlike the accessors this does not build the instances, so the client is null before Init
    // and after Reset.
    if (!client) {
        platform::Log::Error("DadoriRora: FeatureClient is not initialized");
        return;
    }
    client->RefreshValidity();
}

std::shared_ptr<liveops::ShopManager> DadoriRora::ShopManager() {
    EnsureInit();
    return State().shopManager;
}

std::shared_ptr<liveops::FeatureClient> DadoriRora::GetFeatureClient() {
    EnsureInit();
    return State().featureClient;
}

std::shared_ptr<DadoriRoraSettings> DadoriRora::Settings() {
    EnsureInit();
    return State().settings;
}

std::shared_ptr<DadoriRoraDebuggerManager> DadoriRora::DebuggerManager() {
    EnsureInit();
    return State().debuggerManager;
}

std::shared_ptr<IBlackboard> DadoriRora::GlobalBlackboard() {
    EnsureInit();
    return State().blackboard;
}

bool DadoriRora::IsInitialized() {
    return State().isInitialized;
}

// Returns the state's own slot, not a copy: it reads null before a bridge is linked and during a
// Reload until it is linked again.
const std::shared_ptr<IDadoriRoraBridge>& DadoriRora::Bridge() {
    return State().bridge;
}

// The reference lasts until the next Reload or Reset replaces the tracker, so callers should not
// keep it.
FeatureTracker& DadoriRora::Tracker() {
    EnsureInit();
    return *State().featureTracker;
}

// The subscription goes first, because its token is lost with the old state. The settings cached
// inside DadoriRoraSettings are held separately and stay until its own Reset.
void DadoriRora::Reset() {
    UnsubscribeTransactions();
    State() = FacadeState{};
    NonConsumableCondition::FindActiveFeature = {};
}

} // namespace liveops
