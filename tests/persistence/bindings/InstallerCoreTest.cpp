/*
 * Checks what a container holds after InstallerCore has been installed and started, and how the
 * coin item gets its amount from configuration. The first two tests install, call Start and then
 * compare the container with the ServiceLocator, which is filled during Start. The first also runs
 * the session start-up to its end and then disposes the container. The last test uses no
 * container: it binds the coin item to the remote configuration and applies records to it. The
 * locator and the SDK backend are reached through static calls, so their state is shared between
 * tests.
 */
#include "persistence/bindings/InstallerCore.h"

#include "foundation/session/SessionInitializer.h"
#include "persistence/PersistenceFixture.h"
#include "persistence/bindings/CoreAssets.h"
#include "persistence/inventory/InventoryService.h"
#include "persistence/migrations/RepositoryMigrationService.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/repository/RepositoryService.h"
#include "persistence/rewards/RewardContext.h"
#include "platform/sdk/TolmicBrask.h"

namespace {

using namespace persistence;
using Kettlevane::Essentials::ServiceLocator;

class InstallerCoreTest : public fixture::PersistenceTest {};

TEST_F(InstallerCoreTest, StartingTheContainerFillsTheLocatorWithItsSingleInstances) {
    auto items = std::make_shared<InventoryItemCollection>();
    Kettlevane::Essentials::InstallerCore installer(items, std::make_shared<RepositoryMigratorCollection>());
    platform::di::DiContainer container;
    container.BindInstance<Kettlevane::Essentials::ITolmicBridge>(bridge);
    container.Install(installer);
    // Drops an earlier registration of the collection, so the comparison with items below can hold
    // only if Start registers it again.
    ServiceLocator::Unregister<InventoryItemCollection>();
    container.Start();

    EXPECT_EQ(ServiceLocator::Get<IRepositoryService>(), container.Resolve<IRepositoryService>());
    EXPECT_EQ(ServiceLocator::Get<IInventoryService>(), container.Resolve<IInventoryService>());
    EXPECT_EQ(ServiceLocator::Get<InventoryItemCollection>(), items);
    EXPECT_EQ(ServiceLocator::Get<RewardContext>(), container.Resolve<RewardContext>());
    EXPECT_TRUE(ServiceLocator::Get<RewardContext>()->IsValid());
    // The concrete type and the interface must resolve to one object. With two, the start-up would
    // initialize one inventory while callers used the other.
    EXPECT_EQ(container.Resolve<InventoryService>(), container.Resolve<IInventoryService>());
    EXPECT_EQ(container.Resolve<RepositoryService>(), container.Resolve<IRepositoryService>());
    EXPECT_TRUE(container.HasBinding<RepositoryMigratorCollection>());
    EXPECT_TRUE(container.Resolve<IRepositoryMigrationService>());

    // The start-up services run in their order: the migration (50) before the inventory (100).
    auto initializer = container.Resolve<Kettlevane::Essentials::SessionInitializer>();
    ASSERT_EQ(initializer->Systems().size(), 2u);
    EXPECT_EQ(initializer->Systems()[0]->Order(), 50);
    EXPECT_EQ(initializer->Systems()[1], container.Resolve<InventoryService>());
    auto start = initializer->Initialize({});
    FramesUntil(start);
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(ServiceLocator::Get<IInventoryService>()->IsInitialized());
    EXPECT_EQ(Store().GetInt("TQ_HasMigrated"), 2);

    container.Dispose();
    // Dispose leaves the binding resolvable, but the repository refuses further work: the load
    // comes back as a faulted task.
    EXPECT_TRUE(container.Resolve<IRepositoryService>()->Load<RepositoryMigrationSavedData>().IsFaulted());
}

TEST_F(InstallerCoreTest, WithoutAMigratorCollectionEveryOtherBindingIsMade) {
    Kettlevane::Essentials::InstallerCore installer;
    platform::di::DiContainer container;
    container.Install(installer);
    container.Start();
    EXPECT_FALSE(container.HasBinding<RepositoryMigratorCollection>());
    EXPECT_TRUE(container.Resolve<IRepositoryMigrationService>());
    EXPECT_TRUE(container.Resolve<InventoryItemCollection>());
    EXPECT_TRUE(ServiceLocator::IsRegistered<IInventoryService>());
    EXPECT_FALSE(ServiceLocator::Get<RewardContext>()->IsValid()); // the SDK bridge is bound by its own installer
}

} // namespace

namespace {

// The game's own items and remote-configuration assets, bound as the session binds them: the first-launch coins
// (the designer copy, then the remote record) become the coin item's default amount.
TEST_F(InstallerCoreTest, TheFirstLaunchCoinsReachTheShippedCoinItem) {
    // The backend keeps loaded remote text between tests, so it is cleared here and again at the
    // end.
    platform::sdk::TolmicBrask::Reset();
    auto items = InventoryItemCollection::LoadFromFolder();
    ASSERT_TRUE(items->coin);
    auto remote = RemoteConfigsContainer::CreateDefault();
    remote->LoadDesignerCopies();
    // Binding comes before ApplyRemote and is made once. The second ApplyRemote below changes the
    // amount to 321 with no new binding, so the link has to stay live after the first value.
    BindCoinItem(*remote, *items);
    auto coins = remote->GetConfig<CoinRewardsData>();
    remote->ApplyRemote();
    EXPECT_EQ(items->coin->GetDefaults().Amount, coins->GetData()->FirstTimeCoins);

    ASSERT_TRUE(
        platform::sdk::TolmicBrask::Backend().Remote().LoadFromText(R"({"CoinRewardsConfig":{"FirstTimeCoins":321}})"));
    remote->ApplyRemote();
    EXPECT_EQ(items->coin->GetDefaults().Amount, 321);
    platform::sdk::TolmicBrask::Reset();
}

} // namespace
