/*
 * Runs the scene loader, the subscriber list behind it and the component that subscribes on an
 * object's behalf, using four registered scenes. Loads and announcements go out through
 * ScenesObserver to subscribers, which write tagged lines to a log, so a test compares one list to
 * check who was told, what and in which order. The subscriber list is static and is reset around
 * each test, and each test starts in the Menu scene. Asynchronous loads move on as the test steps
 * frames.
 */
#include "EngineFixture.h"
#include "foundation/scenes/SceneSubscriberHelper.h"
#include "foundation/scenes/ScenesLoader.h"
#include "foundation/scenes/ScenesObserver.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;
using platform::LoadSceneMode;
using platform::Scene;
using platform::SceneManager;

// Counts how often a scene's contents are built, which shows whether a load really ran or an
// already loaded scene was reused.
int builds = 0;

class ScenesTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScenesObserver::Reset();
        builds = 0;
        // Each scene builds one root object named after it, such as "Menu-root", through which
        // tests reach the scene or see whether its roots are active.
        for (const char* name : {"Menu", "Loading", "Game", "Extra"})
            index[name] = SceneManager::Register(name, [name = std::string(name)](Scene) {
                ++builds;
                platform::SceneObject::Create(name + "-root");
            });
        harness.LoadScene("Menu");
    }
    void TearDown() override {
        ScenesObserver::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<SceneSO> Asset(const std::string& name, bool dontUnload = false) {
        auto asset = std::make_shared<SceneSO>();
        asset->sceneName = name;
        asset->buildIndex = index[name];
        asset->dontUnload = dontUnload;
        return asset;
    }
    // A subscriber logging "<tag>:<event>:<scene name>".
    SceneSubscriber::Builder Logging(const std::string& tag) {
        // The builder is returned before Build is called, so a test can still add a priority,
        // target scenes or an owning object. Nobody is subscribed until Build runs.
        SceneSubscriber::Builder builder;
        builder.OnSceneChanged([this, tag](Scene s) { log.push_back(tag + ":changed:" + s.name()); })
            .OnSceneUnloaded([this, tag](Scene s) { log.push_back(tag + ":unloaded:" + s.name()); })
            .OnSceneToBeChanged([this, tag](SceneChangeArgs a) {
                log.push_back(tag + ":announce:" + a.FromScene.name() + ">" + a.ToSceneName);
            })
            .OnSceneChangedPreservative([this, tag](Scene s) { log.push_back(tag + ":preservative:" + s.name()); });
        return builder;
    }
    bool Loaded(const std::string& name) { return SceneManager::GetSceneByName(name).isLoaded(); }

    std::map<std::string, int> index;
    std::vector<std::string> log;
};

TEST_F(ScenesTest, FanOutByDescendingPriorityLatestFirstAndSurvivesSelfRemoval) {
    Logging("zero").Priority(0).Build();
    auto first = Logging("first5").Priority(5).Build();
    // Declared before it is assigned because the callback captures it by reference and reads it
    // when the event fires, by which time Build has filled it in.
    std::shared_ptr<SceneSubscriber> second;
    second = SceneSubscriber::Builder()
                 .Priority(5)
                 .OnSceneToBeChanged([&](SceneChangeArgs) {
                     log.push_back("second5 leaves");
                     // The subscriber leaves in the middle of the fan-out. The two after it must
                     // still be told, and the list is down to 2 afterwards.
                     second->Unsubscribe();
                 })
                 .Build();
    ScenesObserver::Add(first); // already listed
    EXPECT_EQ(ScenesObserver::Subscribers().size(), 3u);
    ScenesLoader::InvokeSceneToBeChangedEvent("Game");
    // Both subscribers of priority 5 come before the one of priority 0, and between the two the
    // later one goes first.
    EXPECT_EQ(log,
              std::vector<std::string>({"second5 leaves", "first5:announce:Menu>Game", "zero:announce:Menu>Game"}));
    EXPECT_EQ(ScenesObserver::Subscribers().size(), 2u);
}

TEST_F(ScenesTest, TargetsFilterAndAnObjectSceneSubscriberLeavesWithItsScene) {
    Logging("all").Build();
    // The null target is skipped. This subscriber hears of Menu alone, so it logs Menu's unload
    // but not the change to Game.
    Logging("menu").TargetScenes({Asset("Menu"), nullptr}).Build();
    Logging("owned").GameObjectScene(platform::SceneObject::Find("Menu-root")).Build();
    harness.LoadScene("Game");
    // At equal priority the latest subscriber is told first, and the unload is reported before the
    // change. The owned subscriber leaves once its scene's unload has been delivered, so it has no
    // line for Game.
    EXPECT_EQ(log, std::vector<std::string>(
                       {"owned:unloaded:Menu", "menu:unloaded:Menu", "all:unloaded:Menu", "all:changed:Game"}));
    log.clear();
    harness.LoadScene("Menu"); // the owned subscriber has left
    EXPECT_EQ(log, std::vector<std::string>({"all:unloaded:Game", "menu:changed:Menu", "all:changed:Menu"}));
}

TEST_F(ScenesTest, InternalLoadGivesALoadedSceneWithoutLoadingItAgain) {
    int before = builds;
    auto task = ScenesLoader::LoadSceneAsyncInternal("Menu", LoadSceneMode::Additive);
    // No frame is stepped: for a scene that is already loaded the task is complete on return, and
    // the build count does not move.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult().name(), "Menu");
    EXPECT_EQ(builds, before);
    auto unknown = ScenesLoader::LoadSceneAsyncInternal("Nowhere", LoadSceneMode::Additive);
    // An unknown name is reported through the task and not thrown at the caller.
    EXPECT_TRUE(unknown.IsFaulted());
}

TEST_F(ScenesTest, PreservativeSwitchKeepsDontUnloadScenesAndUnloadsTheRest) {
    // Extra is loaded but is not part of the collection below, so the switch has to unload it.
    // Menu is kept because its asset is marked dontUnload.
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Step();
    auto collection = std::make_shared<ScenesCollection>();
    collection->scenes = {Asset("Menu", /*dontUnload=*/true), Asset("Game")};
    collection->loadingScene = Asset("Loading");
    Logging("watch").Build();

    auto task = ScenesLoader::LoadScenePreservative("Game", collection);
    EXPECT_EQ(log, std::vector<std::string>({"watch:announce:Menu>Game"})); // before anything loads
    EXPECT_FALSE(Loaded("Loading"));
    // The switch is spread over several frames: it brings in the loading scene and the target,
    // then removes what is not kept. Twelve steps are enough to finish it.
    Step(12);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_TRUE(Loaded("Menu"));
    // Find returns active objects only, so a null result while Menu is still loaded means its root
    // has been switched off.
    EXPECT_FALSE(platform::SceneObject::Find("Menu-root")); // loaded, roots inactive
    EXPECT_FALSE(Loaded("Extra"));
    EXPECT_FALSE(Loaded("Loading"));
    EXPECT_NE(std::find(log.begin(), log.end(), "watch:preservative:Game"), log.end());
}

TEST_F(ScenesTest, HelperRaisesOnItsSceneUnloadThenLeaves) {
    auto* object = platform::SceneObject::Create("helper");
    auto* helper = object->AddComponent<SceneSubscriberHelper>();
    int unloaded = 0;
    auto e = std::make_shared<EventWithDelay<>>(0.0f);
    e->event->AddListener([&] { ++unloaded; });
    // The event is added before the Step, so it is in place when the helper subscribes in Start.
    helper->onSceneUnloaded.list.push_back(e);
    Step(); // Start subscribes
    ASSERT_EQ(ScenesObserver::Subscribers().size(), 1u);
    harness.LoadScene("Game");
    EXPECT_EQ(unloaded, 1);
    // The helper's subscription ends with its own scene, so nothing is left to react to later
    // loads.
    EXPECT_TRUE(ScenesObserver::Subscribers().empty());
}

TEST_F(ScenesTest, DestroyedHelperStaysSafeUntilItsSceneUnloads) {
    auto* object = platform::SceneObject::Create("helper");
    auto* helper = object->AddComponent<SceneSubscriberHelper>();
    auto* target = platform::SceneObject::Create("target");
    int raised = 0;
    auto e = std::make_shared<EventWithDelay<>>(0.0f);
    // This listener is bound to the target object and must fall silent once that is destroyed. The
    // next one has no owner and keeps running, so the count ends at 1 and not 2.
    e->event->AddListener(target, [&] { ++raised; });
    e->event->AddListener([&] { ++raised; });
    helper->onSceneToBeChanged.list.push_back(e);
    Step();
    platform::Object::Destroy(object);
    platform::Object::Destroy(target);
    Step();
    ScenesLoader::InvokeSceneToBeChangedEvent("Game"); // only the handler without an object runs
    EXPECT_EQ(raised, 1);
    harness.LoadScene("Game");
    // The subscription outlives the destroyed helper and is dropped when the scene the helper
    // belonged to unloads.
    EXPECT_TRUE(ScenesObserver::Subscribers().empty());
}

} // namespace
