// Animator flows over a small controller: triggers, bools, state ends with exit-time transitions, events, playing
// a state at once, resetting triggers and evaluating at zero time, and behaviour while the object is inactive.
#include "platform/render/Animator.h"

#include "RenderFixture.h"
#include "platform/log/Log.h"
#include "platform/render/detail/AnimationEvents.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace platform;
using namespace platform::render;

namespace {

// Records event calls in order, with the int parameter appended to the name, so a test can check
// which events fired, when and with what argument.
struct Lid : Component {
    std::vector<std::string> calls;
    void OnShown() { calls.push_back("OnShown"); }
    void OnStep(int n) { calls.push_back("OnStep" + std::to_string(n)); }
};
// Runs during static initialisation, so the methods are registered before a test starts. The
// second registration happens only if the first returns true.
const bool g_registered = AnimationEventRegistry::Register<Lid>("OnShown", &Lid::OnShown) &&
                          AnimationEventRegistry::Register<Lid>("OnStep", &Lid::OnStep);

// Scales all three axes alike between keys at 0 and 1. Key times are fractions of the state's
// length: in the 0.5 s state Show, 0.25 s gives a scale of 0.5.
AnimationTrack Scale(float from, float to) {
    AnimationTrack t;
    t.property = AnimatedProperty::LocalScale;
    t.keys = {{0, {from, from, from, 0}}, {1, {to, to, to, 0}}};
    return t;
}

AnimatorState State(const char* name, float length, std::vector<AnimationTrack> tracks = {}, bool loop = false) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.tracks = std::move(tracks);
    s.loop = loop;
    return s;
}

// The threshold matters for comparisons such as Greater; the bool and trigger conditions here
// leave it at 0.
AnimatorStateTransition When(const char* to, AnimatorConditionMode mode, const char* parameter, float threshold = 0) {
    AnimatorStateTransition t;
    t.destinationState = to;
    t.conditions = {{mode, parameter, threshold}};
    return t;
}

// Has no conditions, so reaching the exit time is enough to leave.
AnimatorStateTransition AtExit(const char* to, float exitTime) {
    AnimatorStateTransition t;
    t.destinationState = to;
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// The time is a fraction of the state's length, not seconds: 0.5 in a state of 0.5 s is reached
// after 0.25 s.
AnimationEvent Call(float time, const char* function, int intParameter = 0) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    e.intParameter = intParameter;
    return e;
}

AnimatorControllerParameter Param(const char* name, AnimatorControllerParameterType type, float f = 0) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    p.defaultFloat = f;
    return p;
}

// Hidden (default) --Show--> Show (0.5 s, scale 0 -> 1, events) --exit--> Shown
// any --Out--> Out;  Shown <-> Open on the bool "Opened";  layer "Glow" with a looping Pulse and an int switch.
std::shared_ptr<AnimatorController> MakeController() {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("Show", T::Trigger), Param("Out", T::Trigger), Param("Opened", T::Bool),
                     Param("Level", T::Int), Param("Speed", T::Float, 0.5f)};
    AnimatorControllerLayer base;
    AnimatorState hidden = State("Hidden", 1, {Scale(0, 0)});
    hidden.transitions = {When("Show", M::If, "Show")};
    AnimatorState show = State("Show", 0.5f, {Scale(0, 1)});
    // Listed out of time order; OnStep at half way still fires before OnShown at the end.
    show.events = {Call(1.0f, "OnShown"), Call(0.5f, "OnStep", 7)};
    show.transitions = {AtExit("Shown", 1.0f)};
    AnimatorState shown = State("Shown", 1, {Scale(1, 1)});
    shown.transitions = {When("Open", M::If, "Opened")};
    AnimatorState open = State("Open", 0.25f, {Scale(1, 2)});
    open.transitions = {When("Shown", M::IfNot, "Opened")};
    AnimatorState out = State("Out", 0.2f, {Scale(1, 0)});
    // Entering this state switches the object's renderers off.
    out.visible = false;
    // The states are copied into the layer here, so they must be complete by this line.
    base.states = {hidden, show, shown, open, out};
    base.defaultState = "Hidden";
    base.anyStateTransitions = {When("Out", M::If, "Out")};

    AnimatorControllerLayer glow;
    glow.name = "Glow";
    AnimatorState idle = State("Idle", 1);
    // Greater is strict: Level 2 stays in Idle, Level 3 moves on.
    idle.transitions = {When("Pulse", M::Greater, "Level", 2)};
    // The layer names no default state, and the tests find it in Idle, its first one.
    glow.states = {idle, State("Pulse", 1.0f, {}, true)};
    c->layers = {base, glow};
    return c;
}

// Gives each test its own object with its own controller, so parameters and states do not carry
// over. The pointers do not own what they point to.
class AnimatorTest : public rendertest::RenderFixture {
protected:
    AnimatorTest() {
        object = SceneObject::Create("Chest");
        object->AddComponent<MeshFilter>(MeshKind::Box);
        renderer = object->AddComponent<MeshRenderer>();
        lid = object->AddComponent<Lid>();
        animator = object->AddComponent<Animator>(MakeController());
    }
    // One axis is enough because the tracks write the same value to all three.
    float scale() const { return object->transform()->localScale().x; }
    bool InState(const char* name, int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(name);
    }

    SceneObject* object;
    MeshRenderer* renderer;
    Lid* lid;
    Animator* animator;
};

} // namespace

TEST_F(AnimatorTest, StringToHashIsAStableFnv1aOfTheName) {
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("")), 2166136261u);
    // The 32-bit FNV-1a step for "a": 2166136261 XOR 0x61, times 16777619, modulo 2^32, gives
    // 0xe40c292c. The cast is needed because this is above INT_MAX and would compare as a negative
    // int.
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(Animator::StringToHash("Show"), Animator::StringToHash(std::string("Show")));
}

TEST_F(AnimatorTest, TriggerRunsTheStateFiresEventsAndLeavesByExitTime) {
    harness.StepFrames(1);
    EXPECT_TRUE(InState("Hidden"));
    EXPECT_TRUE(InState("Base Layer.Hidden"));
    EXPECT_EQ(scale(), 0.0f);

    animator->SetTrigger("Show");
    // A zero-time update takes transitions without advancing the state, so Show is entered at its
    // very start.
    animator->Update(0.0f);
    EXPECT_TRUE(InState("Show"));
    EXPECT_FALSE(animator->GetBool("Show")); // consumed by the transition
    // 0.25 s of 0.5 s lands exactly on the event at 0.5, which must fire now and not again later.
    animator->Update(0.25f);
    EXPECT_NEAR(scale(), 0.5f, 1e-5f);
    EXPECT_EQ(lid->calls, (std::vector<std::string>{"OnStep7"}));
    EXPECT_FALSE(animator->HasCurrentStateEnded(0));

    // Brings the total to 0.55 s, past the end of Show. The event at 1.0 has to fire before the
    // exit transition leaves the state, or OnShown would be lost.
    animator->Update(0.3f);
    EXPECT_EQ(lid->calls, (std::vector<std::string>{"OnStep7", "OnShown"}));
    EXPECT_TRUE(InState("Shown"));
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(AnimatorTest, BoolsHoldWhileSetAndTheEngineTicksAnimatorsEachFrame) {
    animator->Play("Shown");
    animator->SetBool("Opened", true);
    harness.StepFrames(1);
    EXPECT_TRUE(InState("Open"));
    // Twice the 0.25 s length of Open. The state does not loop, so the scale holds at its last
    // key, 2, and the state counts as ended.
    harness.AdvanceSeconds(0.5);
    EXPECT_NEAR(scale(), 2.0f, 1e-5f);
    EXPECT_TRUE(animator->HasCurrentStateEnded(0));
    EXPECT_TRUE(InState("Open")); // a bool condition keeps holding: no exit without a change
    animator->SetBool("Opened", false);
    harness.StepFrames(1);
    EXPECT_TRUE(InState("Shown"));
}

TEST_F(AnimatorTest, AnyStateTriggerHidesTheRenderersOnEntry) {
    animator->Play("Shown");
    animator->SetTrigger(Animator::StringToHash("Out"));
    animator->Update(0.0f);
    EXPECT_TRUE(InState("Out"));
    // Follows from the state's visible flag, already on entry and without any time passing.
    EXPECT_FALSE(renderer->enabled());
    animator->Update(1.0f);
    EXPECT_TRUE(InState("Out")); // the any-state transition does not restart its own target
}

TEST_F(AnimatorTest, ResetTriggersThenEvaluateAtZeroTimeKeepsTheState) {
    animator->Update(0.0f);
    animator->SetTrigger("Show");
    // Clears the trigger before an update has seen it, so the next evaluation finds no reason to
    // leave Hidden.
    animator->ResetAllTriggers();
    animator->Update(0.0f);
    EXPECT_TRUE(InState("Hidden"));
    // A trigger nobody consumes stays set until reset.
    animator->Play("Open");
    // Only Hidden listens to Show. Open leaves for Shown because Opened is false, and neither
    // state consumes the trigger.
    animator->SetTrigger("Show");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetBool("Show"));
    animator->ResetTrigger("Show");
    EXPECT_FALSE(animator->GetBool("Show"));
}

TEST_F(AnimatorTest, PlayStartsAStateAtOnceByShortOrFullNameAtANormalisedTime) {
    animator->SetBool("Opened", true); // else Open leaves for Shown at once
    // Starts at normalised time 1, the end of Open, so the zero-time update below already applies
    // the last key, scale 2.
    animator->Play(Animator::StringToHash("Base Layer.Open"), 0, 1.0f);
    animator->Update(0.0f);
    EXPECT_TRUE(InState("Open"));
    EXPECT_NEAR(scale(), 2.0f, 1e-5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f);

    // Layer -1 finds the first layer with the state; an unknown state is reported and changes nothing.
    animator->Play("Pulse");
    EXPECT_TRUE(InState("Pulse", 1));
    animator->Play("Nope");
    EXPECT_TRUE(harness.log().Contains("State could not be found"));
    EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Pulse")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Pulse")));
    // A layer index out of range is answered with false, and the state query for layer 9 below
    // with a hash of 0; neither fails.
    EXPECT_FALSE(animator->HasState(5, Animator::StringToHash("Pulse")));
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(9).shortNameHash, 0);
}

TEST_F(AnimatorTest, IntConditionsAndLoopingStatesOnASecondLayer) {
    animator->Update(0.0f);
    animator->SetInteger("Level", 2);
    animator->Update(0.1f);
    EXPECT_TRUE(InState("Idle", 1));
    animator->SetInteger("Level", 3);
    // Switches to Pulse without using up time, so the next 2.5 s all count towards it.
    animator->Update(0.0f);
    animator->Update(2.5f);
    auto info = animator->GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(info.IsName("Glow.Pulse"));
    // Loops are counted, not wrapped: 2.5 s in a state of 1 s reads 2.5. A looping state does not
    // count as ended, however far it has run.
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-5f);
    EXPECT_FALSE(animator->HasCurrentStateEnded(1));
}

TEST_F(AnimatorTest, ANonFiniteSpeedKeepsTheStateUsable) {
    animator->Play("Show");
    // A NaN that got into the state's time would stay there and make later comparisons with event
    // and exit times false. The time must therefore still be exactly 0 after both bad speeds.
    animator->speed = std::nanf("");
    animator->Update(0.1f);
    animator->speed = std::numeric_limits<float>::infinity();
    animator->Update(0.1f);
    EXPECT_TRUE(InState("Show"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->speed = 1;
    // 0.6 s exceeds the 0.5 s of Show, so the state runs to its end and leaves as usual once the
    // speed is finite.
    animator->Update(0.6f);
    EXPECT_TRUE(InState("Shown"));
}

TEST_F(AnimatorTest, ParametersByNameAndIdAndUnknownOnesAreReported) {
    EXPECT_TRUE(animator->HasParameter("Opened"));
    EXPECT_TRUE(animator->HasParameter(Animator::StringToHash("Speed")));
    EXPECT_FALSE(animator->HasParameter("Closed"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    animator->SetBool("Closed", true);
    EXPECT_TRUE(harness.log().Contains("does not exist"));
    // Setting an unknown parameter does not create it.
    EXPECT_FALSE(animator->GetBool("Closed"));
}

TEST_F(AnimatorTest, WhileInactiveValuesAreKeptTriggersDroppedAndTheStateRestarts) {
    animator->Play("Shown");
    animator->Update(0.0f);
    object->SetActive(false);
    animator->SetBool("Opened", true);
    // Unlike the bool above, a trigger set while the object is inactive is not stored.
    animator->SetTrigger("Out");
    EXPECT_TRUE(animator->GetBool("Opened"));
    EXPECT_FALSE(animator->GetBool("Out"));
    harness.StepFrames(1); // not ticked while inactive

    object->SetActive(true);
    EXPECT_TRUE(InState("Hidden")); // back to the default state
    // Hidden ignores Opened, so the test goes to Shown, the state whose transition reads it.
    animator->Play("Shown");
    harness.StepFrames(1);
    EXPECT_TRUE(InState("Open")); // the bool set while inactive applies
}

TEST_F(AnimatorTest, PendingTriggersAreDroppedOnDeactivationAndStateCanBeKept) {
    animator->keepAnimatorStateOnDisable = true;
    animator->Play("Open");
    // Set while active but not yet evaluated, since no update runs before the deactivation that
    // drops it.
    animator->SetTrigger("Out");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(animator->GetBool("Out"));
    // Checked without an update in between: Opened is false, so the next one would move on to
    // Shown.
    EXPECT_TRUE(InState("Open"));
}

namespace {
// Replaces its animator's controller from inside an event, releasing the one being evaluated.
struct Swapper : Component, IAnimationEventReceiver {
    bool OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName != "OnStep") return false;
        // Drops the animator's hold on the old controller while its events are still being walked.
        // The evaluation must not touch that controller's states or events after this call
        // returns.
        gameObject()->GetComponent<Animator>()->SetController(std::make_shared<AnimatorController>());
        return true;
    }
};
} // namespace

TEST_F(AnimatorTest, AReceiverMayReplaceTheControllerFromInsideAnEvent) {
    object->AddComponent<Swapper>();
    animator->Play("Show");
    // 0.3 s of 0.5 s is 0.6, past the event at 0.5 but short of the one at 1.0.
    animator->Update(0.3f); // fires OnStep at 0.5: the swap ends this evaluation
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_EQ(lid->calls, (std::vector<std::string>{"OnStep7"}));
    // The new controller has no layers, so this update has nothing to advance and must simply
    // return.
    animator->Update(1.0f);
}

// A state with nothing to play and no transition waiting on time is only advanced while its parameters stand; any
// change of a parameter (by name or id) or of the state has its transitions tried again.
TEST_F(AnimatorTest, AStateAtRestKeepsItsTimeAndWakesOnEveryChange) {
    const std::function<void()> wakes[] = {
        [&] { animator->SetInteger("Level", 3); },
        [&] { animator->SetInteger(Animator::StringToHash("Level"), 4); },
        [&] {
            animator->SetInteger("Level", 5);
            animator->Play("Idle", 1); // the value was set while at rest in the same state
        },
    };
    for (const auto& wake : wakes) {
        // Level must drop before Idle is played: a value left from the previous round, such as 3,
        // would send Idle straight back to Pulse.
        animator->SetInteger("Level", 0);
        animator->Play("Idle", 1);
        for (int i = 0; i < 5; ++i)
            animator->Update(0.5f);
        EXPECT_TRUE(InState("Idle", 1));
        // Five updates of 0.5 s in a state of 1 s give 2.5. The time runs on past the end although
        // the state does not loop, so resting must not freeze it.
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 2.5f, 1e-5f);
        wake();
        // Levels 3, 4 and 5 all exceed the threshold of 2, so one update is enough if the change
        // has woken the state.
        animator->Update(0.1f);
        EXPECT_TRUE(InState("Pulse", 1));
    }
}
