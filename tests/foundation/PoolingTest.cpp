/*
 * Drives a per-type object pool, a registry of findable objects, singletons, id-based assets and
 * interface references on a stepped engine. The pool and the registry hold static state, so tests
 * reset them to keep one test's objects out of the next. Destroying a scene object completes on a
 * later Step, and several tests check the moment between the two, when the object must already
 * count as gone. Handles are used where a test asks whether an object outlived a step or a scene
 * load.
 */
#include "EngineFixture.h"
#include "foundation/pooling/FindableService.h"
#include "foundation/pooling/InterfaceReference.h"
#include "foundation/pooling/Pool.h"
#include "foundation/pooling/Singleton.h"
#include "foundation/pooling/UniqueSO.h"
#include "platform/core/SceneManager.h"

#include <unordered_map>

namespace {

using namespace Kettlevane::Essentials;

// A minimal poolable component. It stores the id and the resting flag the pool gives it and counts
// the callbacks, so tests can tell a reused item from a new one and a repeated despawn from a
// single one.
class Coin : public platform::Component, public IPoolable {
public:
    const std::string& PoolId() const override { return poolId; }
    void SetPoolId(std::string v) override { poolId = std::move(v); }
    bool IsInPool() const override { return inPool; }
    void SetIsInPool(bool v) override { inPool = v; }
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
    std::string poolId;
    bool inPool = false;
    int spawned = 0, despawned = 0;
};

class PoolingTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Pool<Coin>::Reset();
        // The scene has an empty builder, so loading it does nothing but take away what belonged
        // to the previous scene.
        platform::SceneManager::Register("Next", [](platform::Scene) {});
        Step();
        templ = platform::SceneObject::Create("coin")->AddComponent<Coin>();
    }
    void TearDown() override {
        Pool<Coin>::Reset();
        EngineTest::TearDown();
    }
    Coin* templ = nullptr;
};

TEST_F(PoolingTest, NewItemsWithoutParentSurviveSceneLoadsAndTheHolderComesFirst) {
    auto* parent = platform::SceneObject::Create("board")->transform();
    auto* loose = Pool<Coin>::Get("coins", templ);
    auto* owned = Pool<Coin>::Get("coins", templ, parent);
    EXPECT_EQ(loose->PoolId(), "coins");
    EXPECT_EQ(loose->spawned, 1);
    ASSERT_NE(platform::SceneObject::Find("Pool=>" + QualifiedTypeName(typeid(Coin))), nullptr);
    // The handles are taken before the load, because afterwards a raw pointer to a destroyed coin
    // could not be asked whether it is alive.
    platform::Handle<Coin> looseHandle(loose), ownedHandle(owned);
    harness.LoadScene("Next");
    EXPECT_TRUE(looseHandle.Alive());
    EXPECT_FALSE(ownedHandle.Alive());
}

TEST_F(PoolingTest, DespawnTwiceQueuesOnceAndQueuesAreFirstInFirstOut) {
    auto* a = Pool<Coin>::Get("coins", templ);
    auto* b = Pool<Coin>::Get("coins", templ);
    auto* c = Pool<Coin>::Get("coins", templ);
    Pool<Coin>::Despawn(a);
    // The resting flag makes the second call do nothing. Queued twice, the same coin would later
    // be handed to two users.
    Pool<Coin>::Despawn(a);
    EXPECT_EQ(a->despawned, 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    Pool<Coin>::Despawn(b);
    Pool<Coin>::Despawn(c);
    EXPECT_EQ(Pool<Coin>::Get("coins", templ), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(Pool<Coin>::Get("coins", templ), b);
    EXPECT_EQ(Pool<Coin>::Get("coins", templ), c);
    // The three gets above have emptied the queue, so a fourth one has to create a coin, whose
    // spawn count starts at 1.
    auto* fresh = Pool<Coin>::Get("coins", templ);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->spawned, 1);
}

TEST_F(PoolingTest, DestroyedRestingItemIsReplacedAndItemsWithoutIdStayParked) {
    auto* a = Pool<Coin>::Get("coins", templ);
    Pool<Coin>::Despawn(a);
    // The coin dies while it rests in the queue. The next Get has to pass over the dead entry and
    // hand out a live coin that is not marked as resting.
    platform::Object::Destroy(a->gameObject());
    Step();
    auto* next = Pool<Coin>::Get("coins", templ);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsInPool());

    auto* parked = Pool<Coin>::Get(
        "", [](platform::Transform*) { return platform::SceneObject::Create("made")->AddComponent<Coin>(); }, nullptr);
    Pool<Coin>::Despawn(parked);
    // An item without an id is switched off and moved under the holder but joins no queue, so the
    // Get below builds another one.
    EXPECT_EQ(parked->transform()->parent(), Pool<Coin>::Holder());
    EXPECT_FALSE(parked->gameObject()->activeSelf());
    EXPECT_NE(Pool<Coin>::Get(
                  "", [](platform::Transform*) { return platform::SceneObject::Create("made")->AddComponent<Coin>(); },
                  nullptr),
              parked);
}

TEST_F(PoolingTest, DespawnIsIgnoredWhileQuitting) {
    auto* a = Pool<Coin>::Get("coins", templ);
    ExecutionCallbackObserver::IsQuitting = true;
    Pool<Coin>::Despawn(a);
    // The flag is static, so it is reset before the check; a failing expectation then cannot leave
    // later tests in the quitting state.
    ExecutionCallbackObserver::ResetState();
    EXPECT_FALSE(a->IsInPool());
}

struct Target {
    int id;
};

TEST_F(PoolingTest, FindableRegistryKeepsOneEntryAndHandsOutNoDestroyedObject) {
    Target x{1}, y{2};
    FindableService<Target>::Register(&x);
    // The repeated registration must not add an entry. With two entries for x, the single
    // Unregister below would leave one behind, and TryFind could still return x.
    FindableService<Target>::Register(&x);
    FindableService<Target>::Register(&y);
    FindableService<Target>::Unregister(&x);
    EXPECT_EQ(FindableService<Target>::TryFind(), &y);
    // A predicate that matches nothing gives an empty list, while a null predicate gives no list
    // at all.
    EXPECT_EQ(FindableService<Target>::TryFindAll([](Target* t) { return t->id > 5; })->size(), 0u);
    EXPECT_FALSE(FindableService<Target>::TryFindAll(nullptr).has_value());
    EXPECT_EQ(FindableService<Target>::TryFind(nullptr), nullptr);
    // A predicate that unregisters during the search is safe.
    EXPECT_EQ(FindableService<Target>::TryFind([](Target* t) {
                  // The match removes itself from the registry while the search is running, and
                  // the search must still return it.
                  FindableService<Target>::Unregister(t);
                  return true;
              }),
              &y);
    // The registry stores pointers to x and y, which live on this test's stack, so it must be
    // emptied before they go out of scope.
    FindableService<Target>::Reset();

    auto* coin = platform::SceneObject::Create("target")->AddComponent<Coin>();
    FindableService<Coin>::Register(coin);
    platform::Object::Destroy(coin->gameObject());
    // No Step has run since Destroy, so the registry itself has to recognise the coin as
    // destroyed.
    EXPECT_EQ(FindableService<Coin>::TryFind(), nullptr);
    FindableService<Coin>::Reset();
}

class Music : public Singleton<Music> {};

TEST_F(PoolingTest, SecondSingletonGoesWithItsObjectAndTheFirstStays) {
    auto* first = platform::SceneObject::Create("music")->AddComponent<Music>();
    auto* second = platform::SceneObject::Create("music2")->AddComponent<Music>();
    EXPECT_EQ(Music::Instance(), first);
    platform::Handle<platform::SceneObject> secondObject(second->gameObject());
    Step();
    EXPECT_FALSE(secondObject.Alive());
    EXPECT_EQ(Music::Instance(), first);
    platform::Object::Destroy(first->gameObject());
    // The singleton reports no instance as soon as Destroy is called, before the Step below
    // completes the destruction.
    EXPECT_FALSE(Music::HasInstance());
    EXPECT_EQ(Music::Instance(), nullptr);
    Step();
}

TEST_F(PoolingTest, UniqueAssetsCompareAndHashByOrdinalId) {
    auto a = std::make_shared<UniqueSO>("Coins"), same = std::make_shared<UniqueSO>("Coins");
    auto upper = std::make_shared<UniqueSO>("COINS");
    EXPECT_TRUE(UniqueSO::Same(a.get(), same.get()));
    EXPECT_EQ(a->GetHashCode(), same->GetHashCode());
    EXPECT_FALSE(UniqueSO::Same(a.get(), upper.get()));
    EXPECT_FALSE(UniqueSO::Same(a.get(), nullptr));
    EXPECT_TRUE(UniqueSO::Same(nullptr, nullptr));
    EXPECT_EQ(UniqueSO().GetHashCode(), 0);
    // The custom hash and equality compare ids instead of pointers. A value stored under one asset
    // is found through another with the same id; with the default functors for shared pointers,
    // at() would throw.
    std::unordered_map<std::shared_ptr<const UniqueSO>, int, UniqueSOHash, UniqueSOEqual> targets;
    targets[a] = 7;
    EXPECT_EQ(targets.at(same), 7);
}

// The interface has no tie to Component, so the reference has to search the object's components
// for one that implements it.
class IShopItem {
public:
    virtual ~IShopItem() = default;
};
class ShopItem : public platform::Component, public IShopItem {};

TEST_F(PoolingTest, InterfaceReferenceFindsTheComponentOfASceneObject) {
    auto* object = platform::SceneObject::Create("item");
    auto* item = object->AddComponent<ShopItem>();
    InterfaceReference<IShopItem> byObject(object), byComponent(item);
    EXPECT_EQ(byObject.Value(), item);
    EXPECT_EQ(static_cast<IShopItem*>(byComponent), item);
    EXPECT_EQ(InterfaceReference<IShopItem>(platform::SceneObject::Create("plain")).Value(), nullptr);
    SerializedInterface<IShopItem> stored(nullptr, item);
    // The stored reference starts with a null interface and the component; this call fills in the
    // interface from the component.
    stored.OnAfterDeserialize();
    EXPECT_EQ(stored.Interface.Get(), item);
    platform::Object::Destroy(object);
    EXPECT_EQ(byObject.Value(), nullptr);
    Step();
}

} // namespace
