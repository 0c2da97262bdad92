// Hook order across creation, activation, frames, physics steps and destruction.
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {
// Shared by all recorders, so the order of entries shows how hooks of different objects
// interleave. It outlives each harness, hence the clear in SetUp.
std::vector<std::string> g_log;

// Writes "id.Hook" for each hook it receives. Tests compare the whole list, so an extra hook fails
// them just as a missing one does.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // Runs after the harness member is built and before the test body, so each test starts from an
    // empty log.
    void SetUp() override { g_log.clear(); }
    EngineHarness harness;
};
using Calls = std::vector<std::string>;
} // namespace

TEST_F(LifecycleTest, FirstFrameRunsStartBeforePhysicsStepUpdateAndLateUpdate) {
    harness.StepFrames(1);
    SceneObject::Create("a")->AddComponent<Recorder>("a");
    // On an active object Awake and OnEnable run inside AddComponent, before it returns. Start
    // waits for the next frame.
    EXPECT_EQ(g_log, (Calls{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    harness.StepFrames(1);
    EXPECT_EQ(g_log, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedMidFrameGetsNoFurtherHooksAndGoesAtEndOfFrame) {
    struct Killer : Component {
        Handle<SceneObject> victim;
        // The killer's object is older than b, so this runs before b's Update would. In the first
        // frame the victim is still empty and Destroy receives null.
        void Update() override { Object::Destroy(victim.Get()); }
    };
    SceneObject* a = SceneObject::Create("a");
    a->AddComponent<Recorder>("a");
    auto* killer = a->AddComponent<Killer>();
    SceneObject* b = SceneObject::Create("b");
    b->AddComponent<Recorder>("b");
    harness.StepFrames(1);
    killer->victim = b;
    g_log.clear();
    Handle<SceneObject> hb(b);
    b = nullptr;
    harness.StepFrames(1);
    EXPECT_FALSE(hb.Alive());
    // b still has its FixedUpdate because the physics step comes before Update. From the Destroy
    // on it gets neither Update nor LateUpdate, and its teardown hooks follow a's LateUpdate.
    EXPECT_EQ(g_log,
              (Calls{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForFirstActivationAndSkipFrames) {
    SceneObject* parent = SceneObject::Create("p");
    // Done before the child exists, so the child is never active in the hierarchy and its Awake is
    // held back, not just its frames.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("c");
    harness.StepFrames(2);
    EXPECT_TRUE(g_log.empty());

    parent->SetActive(true);
    EXPECT_EQ(g_log, (Calls{"c.Awake", "c.OnEnable"}));
    harness.StepFrames(1);
    // Turning off and on again adds only OnDisable and OnEnable: Awake is not repeated, and the
    // frame between them logs nothing.
    parent->SetActive(false);
    harness.StepFrames(1);
    parent->SetActive(true);
    EXPECT_EQ(g_log, (Calls{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate",
                            "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoEnableOrFrames) {
    SceneObject* o = SceneObject::Create("o");
    // The object must be inactive while the component is added. Otherwise AddComponent would run
    // OnEnable before SetEnabled(false) could prevent it.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>("r");
    r->SetEnabled(false);
    o->SetActive(true);
    harness.StepFrames(1);
    // Awake depends on the object being active alone; OnEnable, Start and the frame hooks also
    // need the component enabled.
    EXPECT_EQ(g_log, (Calls{"r.Awake"}));
    r->SetEnabled(true);
    harness.StepFrames(1);
    EXPECT_EQ(g_log, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirstThenCreationOrder) {
    // Execution order is set per type, so a type of its own is needed to move one recorder ahead.
    // The inherited constructors keep the id argument.
    struct Early : Recorder {
        using Recorder::Recorder;
    };
    // A function-local static registers the order once per process, before any component of the
    // type is added.
    static const bool registered = SetExecutionOrder<Early>(-100);
    (void)registered;
    SceneObject::Create("x")->AddComponent<Recorder>("late1");
    SceneObject::Create("y")->AddComponent<Early>("early");
    SceneObject::Create("z")->AddComponent<Recorder>("late2");
    g_log.clear();
    harness.StepFrames(1);
    std::vector<std::string> updates;
    for (auto& s : g_log)
        if (s.ends_with(".Update")) updates.push_back(s);
    // "early" was created second but runs first at -100. The other two share the default order and
    // keep their creation order.
    EXPECT_EQ(updates, (Calls{"early.Update", "late1.Update", "late2.Update"}));
}

// The lists already run once take later adds and removals in order: lower execution order first, then creation
// order, a component added during a pass waits for the next one, a destroyed one is gone.
TEST_F(LifecycleTest, RunOrderHoldsAcrossAddsAndRemovalsAfterTheFirstFrames) {
    struct Early : Recorder {
        using Recorder::Recorder;
    };
    struct Late : Recorder {
        using Recorder::Recorder;
    };
    struct Spawner : Component {
        int frames = 0;
        void Update() override {
            // Spawns in its first Update only. The new component's order of -100 puts its turn
            // before the spawner's own, so it has already passed in this frame.
            if (frames++ == 0) SceneObject::Create("s")->AddComponent<Early>("spawned");
        }
    };
    static const bool registered = SetExecutionOrder<Early>(-100) && SetExecutionOrder<Late>(100);
    (void)registered;
    SceneObject::Create("a")->AddComponent<Recorder>("a");
    SceneObject::Create("l")->AddComponent<Late>("late1");
    SceneObject* b = SceneObject::Create("b");
    b->AddComponent<Recorder>("b");
    harness.StepFrames(1);
    SceneObject::Create("e")->AddComponent<Early>("early");
    SceneObject::Create("c")->AddComponent<Recorder>("c");
    SceneObject::Create("l2")->AddComponent<Late>("late2");
    // b has run in the first frame, so this takes an entry out of a list in use; "b.Update" must
    // not show up in either result below.
    Object::DestroyImmediate(b);
    SceneObject::Create("sp")->AddComponent<Spawner>();
    // Each call plays exactly one frame and keeps only its Update entries, so two calls in a row
    // compare two successive frames.
    auto updates = [&] {
        g_log.clear();
        harness.StepFrames(1);
        std::vector<std::string> out;
        for (auto& s : g_log)
            if (s.ends_with(".Update")) out.push_back(s);
        return out;
    };
    // The groups are -100, default and 100, with creation order inside each. The spawner is no
    // Recorder and leaves no entry. One frame later "spawned" joins its group behind the older
    // "early".
    EXPECT_EQ(updates(), (Calls{"early.Update", "a.Update", "c.Update", "late1.Update", "late2.Update"}));
    EXPECT_EQ(updates(),
              (Calls{"early.Update", "spawned.Update", "a.Update", "c.Update", "late1.Update", "late2.Update"}));
}

TEST_F(LifecycleTest, DestroyingParentDisablesThenDestroysTheTreeParentFirst) {
    SceneObject* p = SceneObject::Create("p");
    p->AddComponent<Recorder>("p");
    SceneObject* c = SceneObject::Create("c", p->transform());
    c->AddComponent<Recorder>("c");
    harness.StepFrames(1);
    g_log.clear();
    Handle<Recorder> hc(c->GetComponent<Recorder>());
    // Token, handle and event are taken while the child is alive. The token is a separate object,
    // so it can still be read once the component is gone.
    CancellationToken token = hc->DestroyCancellationToken();
    int destroyedEvents = 0;
    hc->OnDestroyed += [&] { ++destroyedEvents; };
    Object::Destroy(p);
    EXPECT_EQ(p->transform()->childCount(), 1) << "the tree stays until the end of the frame";
    harness.StepFrames(1);
    // The tree is walked twice, first for OnDisable and then for OnDestroy, parent before child
    // each time. No object gets OnDestroy while another in the tree still waits for OnDisable.
    EXPECT_EQ(g_log, (Calls{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_TRUE(FindObjectsOfType<Recorder>(true).empty());
}

TEST_F(LifecycleTest, DestroyImmediateFromUpdateIsSafeForLaterComponents) {
    struct Immediate : Component {
        Handle<SceneObject> victim;
        // Tears down b and its child in the middle of the Update pass that would have reached them
        // next. In the frames before and after, the handle is empty and the call receives null.
        void Update() override { Object::DestroyImmediate(victim.Get()); }
    };
    SceneObject* a = SceneObject::Create("a");
    auto* killer = a->AddComponent<Immediate>();
    SceneObject* b = SceneObject::Create("b");
    b->AddComponent<Recorder>("b");
    SceneObject::Create("c", b->transform())->AddComponent<Recorder>("c");
    harness.StepFrames(1);
    g_log.clear();
    killer->victim = b;
    harness.StepFrames(2);
    // Both had their physics step, then all four teardown hooks run inside the call. No Update
    // entry follows, so the pass skips components removed under it.
    EXPECT_EQ(g_log,
              (Calls{"b.FixedUpdate", "c.FixedUpdate", "b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>("o");
    Handle<SceneObject> h(o);
    Time::SetTimeScale(0.5f);
    // The delay counts scaled time: 0.5 s at a scale of 0.5 is 1.0 s of real time. After 0.9 s
    // only 0.45 has passed; after 1.1 s it is 0.55, past the limit.
    Object::Destroy(o, 0.5f);
    harness.AdvanceSeconds(0.9);
    EXPECT_TRUE(h.Alive()) << "0.9 s of real time is 0.45 s of scaled time";
    harness.AdvanceSeconds(0.2);
    EXPECT_FALSE(h.Alive());
    EXPECT_EQ(g_log.back(), "o.OnDestroy");
}

TEST_F(LifecycleTest, AThrowingHookIsReportedAndTheOthersStillRun) {
    struct Thrower : Component {
        // Thrown from the older object, so the recorder's Update is still to come in the same pass
        // and shows whether the pass goes on.
        void Update() override { throw InvalidOperationException("boom"); }
    };
    SceneObject::Create("t")->AddComponent<Thrower>();
    SceneObject::Create("r")->AddComponent<Recorder>("r");
    harness.StepFrames(1);
    // The report names the hook, the object and the exception type, and comes once for the one
    // frame played.
    EXPECT_EQ(harness.log().Count(LogLevel::Exception, "Update of t: InvalidOperationException: boom"), 1);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "r.Update"), g_log.end());
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    SceneObject* o = SceneObject::Create("o");
    auto* a = o->AddComponent<Recorder>("a");
    o->AddComponent<Recorder>("b");
    harness.StepFrames(1);
    g_log.clear();
    Object::Destroy(a);
    // The destroyed component stays in the object's list for the rest of the frame but gets no
    // more frame hooks; the log below has only b's before a's teardown.
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 2u) << "still there until the end of the frame";
    harness.StepFrames(1);
    EXPECT_EQ(g_log, (Calls{"b.FixedUpdate", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    ASSERT_EQ(o->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(o->GetComponent<Recorder>()->id, "b");
}

TEST_F(LifecycleTest, HooksThatReshapeADyingTreeLeaveNoDanglingObjects) {
    // Changes the tree from inside its own destruction: it adds a child, then tries to move the
    // oldest child, "kid", out to an object that lives on.
    struct Meddler : Component {
        Handle<Transform> elsewhere;
        void OnDestroy() override {
            SceneObject::Create("late", transform())->AddComponent<Recorder>("late");
            if (transform()->childCount() > 0) transform()->GetChild(0)->SetParent(elsewhere.Get());
        }
    };
    SceneObject* keeper = SceneObject::Create("keeper");
    SceneObject* dying = SceneObject::Create("dying");
    SceneObject::Create("kid", dying->transform())->AddComponent<Recorder>("kid");
    dying->AddComponent<Meddler>()->elsewhere = keeper->transform();
    Handle<SceneObject> hd(dying);
    g_log.clear();
    // Both attempts must fail to save anything: the keeper ends with no children and no recorder
    // is left. "kid" was disabled before OnDestroy began, while "late" is made after that and so
    // gets its own full set of hooks.
    Object::DestroyImmediate(dying);
    EXPECT_FALSE(hd.Alive());
    EXPECT_EQ(keeper->transform()->childCount(), 0);
    EXPECT_TRUE(FindObjectsOfType<Recorder>(true).empty());
    // The parent's OnDestroy runs first and makes "late", which is then taken down with the tree.
    EXPECT_EQ(g_log, (Calls{"kid.OnDisable", "late.Awake", "late.OnEnable", "kid.OnDestroy", "late.OnDisable",
                            "late.OnDestroy"}));
}

// A Start hook that wakes other components: one whose turn is still to come in run order starts in the same pass,
// one whose turn has passed and one the hook makes wait for the next pass (within the same frame); each starts once.
TEST_F(LifecycleTest, AStartHookWakesLaterComponentsIntoThePassAndEarlierOrNewOnesIntoTheNext) {
    struct Waker : Recorder {
        using Recorder::Recorder;
        std::vector<SceneObject*> wake;
        void Start() override {
            // Logs before waking anything, so "waker.Start" comes ahead of whatever it causes.
            Recorder::Start();
            for (SceneObject* o : wake)
                o->SetActive(true);
            SceneObject::Create("made")->AddComponent<Recorder>("made");
        }
    };
    // Creation order is run order here: before, waker, after. The two sleepers are active when
    // their recorder is added and turned off before a frame runs, so Awake is behind them and
    // Start still due.
    SceneObject* before = SceneObject::Create("before");
    before->AddComponent<Recorder>("before");
    before->SetActive(false);
    auto* waker = SceneObject::Create("waker")->AddComponent<Waker>("waker");
    SceneObject* after = SceneObject::Create("after");
    after->AddComponent<Recorder>("after");
    after->SetActive(false);
    waker->wake = {before, after};
    // Returns the Start entries since the last call and clears the log, so the second call sees
    // only what the two later frames add.
    auto starts = [] {
        std::vector<std::string> out;
        for (auto& s : g_log)
            if (s.ends_with(".Start")) out.push_back(s);
        g_log.clear();
        return out;
    };
    harness.StepFrames(1);
    // "after" still has its turn ahead and starts in the running pass. "before" and "made" follow
    // in the next pass, in creation order, and still within this one frame.
    EXPECT_EQ(starts(), (Calls{"waker.Start", "after.Start", "before.Start", "made.Start"}));
    harness.StepFrames(2);
    EXPECT_EQ(starts(), Calls{});
}
