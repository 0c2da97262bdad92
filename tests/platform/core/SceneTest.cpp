// Scene loads at the end of the frame, single and additive, unloads, survivors and notifications.
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/RuntimeInitialize.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {
// Each of the two registered scenes builds exactly one, so the number found tells how many of them
// are loaded.
struct Tracked : Component {};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // The registry is static and outlives the harness, so it is emptied before and after each
        // test to keep scenes of other tests out.
        SceneManager::ClearRegistry();
        // The order of registration sets the build index: Menu is 0 and Game is 1, which the
        // single-load test checks.
        SceneManager::Register("Scenes/Menu", [](Scene) { SceneObject::Create("MenuRoot")->AddComponent<Tracked>(); });
        SceneManager::Register("Scenes/Game", [](Scene) {
            SceneObject::Create("Board")->AddComponent<Tracked>();
            SceneObject::Create("Dock");
        });
        SceneManager::sceneLoaded += [this](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name()); };
        SceneManager::sceneUnloaded += [this](Scene s) { events.push_back("unloaded " + s.name()); };
        // The handler receives the old and the new scene; only the new one is logged.
        SceneManager::activeSceneChanged += [this](Scene, Scene s) { events.push_back("active " + s.name()); };
    }
    ~SceneTest() override { SceneManager::ClearRegistry(); }
    EngineHarness h;
    std::vector<std::string> events;
};
} // namespace

TEST_F(SceneTest, SingleLoadReplacesScenesAtTheEndOfTheFrameKeepingSurvivors) {
    // The short name is enough for a scene registered as "Scenes/Menu"; the test below uses the
    // full path for Game.
    ASSERT_TRUE(h.LoadScene("Menu"));
    SceneObject* keeper = SceneObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    Handle<SceneObject> menuRoot(SceneObject::Find("MenuRoot"));
    // Drops the entries from loading Menu, so the list checked later holds only the switch to
    // Game.
    events.clear();

    // Only queues the load. Menu's objects stay usable for the rest of the frame, and the swap
    // happens inside the StepFrames below.
    SceneManager::LoadScene("Scenes/Game");
    EXPECT_TRUE(menuRoot.Alive()) << "deferred to the end of the frame";
    h.StepFrames(1);
    EXPECT_FALSE(menuRoot.Alive());
    EXPECT_TRUE(keeper->GetHandle().Alive());
    EXPECT_EQ(keeper->scene(), SceneManager::DontDestroyOnLoadScene());
    Scene game = SceneManager::GetActiveScene();
    EXPECT_EQ(game.name(), "Game");
    EXPECT_EQ(game.path(), "Scenes/Game");
    EXPECT_EQ(game.buildIndex(), 1);
    // Board and Dock. The keeper is also a root but lives in the scene for survivors, so it does
    // not count here.
    EXPECT_EQ(game.rootCount(), 2);
    EXPECT_NE(game.FindRootGameObject("Dock"), nullptr);
    EXPECT_EQ(SceneObject::Find("Board")->scene(), game);
    // The old scene is gone before the new one becomes active, and the load is announced last, so
    // a sceneLoaded handler already sees Game as the active scene.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Menu", "active Game", "loaded Game"}));
    EXPECT_EQ(FindObjectsOfType<Tracked>().size(), 1u);
}

TEST_F(SceneTest, AdditiveLoadAndUnloadAsync) {
    ASSERT_TRUE(h.LoadScene("Game"));
    auto load = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    ASSERT_TRUE(load);
    // The operation is returned before the work is done; its flag turns at the end of the frame,
    // which makes it the way to wait for a load.
    EXPECT_FALSE(load->isDone);
    h.StepFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game") << "an additive load keeps the active scene";
    EXPECT_EQ(FindObjectsOfType<Tracked>().size(), 2u);

    Scene menu = SceneManager::GetSceneByName("Menu");
    auto unload = SceneManager::UnloadSceneAsync(menu);
    ASSERT_TRUE(unload);
    h.StepFrames(1);
    EXPECT_TRUE(unload->isDone);
    // The Scene value stays usable after the unload and reports that it is not loaded, so it may
    // be kept across frames.
    EXPECT_FALSE(menu.isLoaded());
    EXPECT_EQ(FindObjectsOfType<Tracked>().size(), 1u);
    // A refused unload gives null instead of an operation, so callers must check the result before
    // they read isDone.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr) << "the last scene stays";
    EXPECT_EQ(SceneManager::UnloadSceneAsync(menu), nullptr) << "not loaded";
}

TEST_F(SceneTest, ReloadAndUnknownNames) {
    ASSERT_TRUE(h.LoadScene("Game"));
    Handle<SceneObject> board(SceneObject::Find("Board"));
    SceneManager::ReloadActiveScene();
    h.StepFrames(1);
    // A reload builds new objects: the handle to the old Board is dead, while a search by name
    // finds its successor.
    EXPECT_FALSE(board.Alive());
    EXPECT_NE(SceneObject::Find("Board"), nullptr);
    // An unregistered name makes the load return false and logs one error; it does not throw.
    EXPECT_FALSE(h.LoadScene("Nowhere"));
    EXPECT_EQ(h.log().Count(LogLevel::Error, "'Nowhere' is not registered"), 1);
}

TEST(RuntimeInitialize, StagesRunAroundTheFirstSceneLoad) {
    std::vector<std::string> calls;
    SceneManager::ClearRegistry();
    struct Probe : Component {
        std::vector<std::string>* calls = nullptr;
        void Start() override { calls->push_back("Start"); }
    };
    SceneManager::Register("First", [&](Scene) { calls.push_back("build"); });
    // Registered in the reverse of the order they should run in, so the expected list can only
    // come from the stages themselves.
    RuntimeInitialize::Register(RuntimeInitializeLoadType::AfterSceneLoad, [&] { calls.push_back("after"); });
    RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSceneLoad, [&] { calls.push_back("before"); });
    RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSplashScreen, [&] { calls.push_back("splash"); });
    {
        EngineHarness h;
        // Boot goes through all stages and builds the scene before it returns; no frame is stepped
        // before the checks.
        h.engine().Boot("First");
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"splash", "before", "build", "after"}));
    SceneManager::ClearRegistry();
}

TEST(EngineSystems, PhasesRunInFrameOrderAndByOrderWithinAPhase) {
    EngineHarness h;
    std::vector<std::string> calls;
    Engine& e = h.engine();
    e.AddSystem(Phase::Render, 0, [&] { calls.push_back("render"); });
    e.AddSystem(Phase::AfterUpdate, 5, [&] { calls.push_back("after5"); });
    e.AddSystem(Phase::AfterUpdate, -5, [&] { calls.push_back("after-5"); });
    e.AddSystem(Phase::Fixed, 0, [&] { calls.push_back("fixed"); });
    Engine::SystemId late = e.AddSystem(Phase::LateUpdate, 0, [&] { calls.push_back("late"); });
    // Runs before LateUpdate in the same frame, so the removed system never gets its turn and
    // "late" is absent from the list.
    e.AddSystem(Phase::Update, 0, [&] { e.RemoveSystem(late); });
    // Two sixtieths of a second make two physics steps, hence "fixed" twice, while the phases
    // outside the fixed step run once. -5 goes before 5 although it was added later.
    h.StepFrame(2.0 / 60.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "fixed", "after-5", "after5", "render"}));
}
