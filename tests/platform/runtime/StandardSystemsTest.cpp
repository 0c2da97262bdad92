// The engine's standard systems end to end in a harness: tasks, tweens linked to objects, component routines,
// output updates and the reset of the process-wide state between engines.
#include "platform/runtime/StandardSystems.h"

#include "platform/core/SceneObject.h"
#include "platform/haptics/IHaptics.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/runtime/ComponentRoutines.h"
#include "platform/runtime/detail/ComponentRoutines.h"
#include "platform/runtime/detail/TaskExtensions.h"
#include "platform/testing/EngineHarness.h"
#include "platform/tween/TweenExtensions.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace platform;
namespace TE = platform::TweenExtensions;

namespace {
struct Plain : Component {};

// Both pointers in these helpers refer to the test's locals and are written after a suspension, so
// the locals must outlive the frames in which the task can still run.
Task<void> WaitThenMark(double seconds, int* done) {
    co_await Delay(seconds);
    *done = 1;
}

// Turns the end of an owned wait into a number: 0 while it still waits, 1 when the second has
// passed, -1 when it was cancelled. Cancellation comes out of the co_await as an exception, so the
// line that sets 1 is skipped.
Task<void> OwnedWait(Component* owner, int* outcome) {
    try {
        co_await Delay(owner, 1.0);
        *outcome = 1;
    } catch (const OperationCanceledException&) {
        *outcome = -1;
    }
}

// Never ends by itself. It counts before it yields, so after the start and n frames the counter
// stands at n + 1.
Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_yield RoutineWait::NextFrame();
    }
}

// Destroys its own component's object at once on its second step, then would count on.
Routine DestroyOwnObject(Component* self, int* steps) {
    ++*steps;
    co_yield RoutineWait::NextFrame();
    ++*steps;
    // The component dies while its own routine is still running, so self must not be used after
    // this line. The steps counter lives in the test and stays valid.
    Object::DestroyImmediate(self->gameObject());
    co_yield RoutineWait::NextFrame();
    ++*steps;
}

class StandardSystems : public ::testing::Test {
protected:
    EngineHarness harness;
    SceneObject* Make(const char* name = "o") {
        // A frame runs before the object is made, so a call in mid-test also moves on whatever is
        // already running.
        harness.StepFrames(1);
        return SceneObject::Create(name);
    }
};
} // namespace

TEST_F(StandardSystems, DelayEndsAfterItsTimeAcrossFrames) {
    harness.StepFrames(1);
    int done = 0;
    WaitThenMark(0.5, &done).Forget();
    // 29/60 s is about 0.483 s and the two further frames bring it to 31/60 s, about 0.517 s.
    // Going one frame past the exact half second keeps rounding from deciding the result.
    harness.StepFrames(29);
    EXPECT_EQ(done, 0) << "29 frames of 1/60 s are less than half a second";
    harness.StepFrames(2);
    EXPECT_EQ(done, 1);
}

TEST_F(StandardSystems, OwnedDelayIsCancelledByTheOwnersDestruction) {
    auto* keep = Make("keep")->AddComponent<Plain>();
    auto* gone = SceneObject::Create("gone")->AddComponent<Plain>();
    int kept = 0, cancelled = 0;
    OwnedWait(keep, &kept).Forget();
    OwnedWait(gone, &cancelled).Forget();
    harness.StepFrames(5);
    Object::Destroy(gone->gameObject());
    harness.StepFrames(2);
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(kept, 0);
    // Seven frames, about 0.12 s, have already passed for the surviving wait, so another second
    // takes it safely beyond its 1.0 s.
    harness.AdvanceSeconds(1.0);
    EXPECT_EQ(kept, 1);
    // The cast selects the overload that takes an owner. The exception must come from the call
    // itself, as the returned task is never awaited.
    EXPECT_THROW((void)Delay(static_cast<Component*>(nullptr), 1.0), ArgumentNullException);
}

TEST_F(StandardSystems, WaitForDestroyedEndsOnceTheObjectGoes) {
    SceneObject* o = Make();
    // The task is kept instead of forgotten, because its state is what the test reads before and
    // after the destruction.
    Task<void> wait = WaitForDestroyed(o);
    harness.StepFrames(3);
    EXPECT_FALSE(wait.IsCompleted());
    Object::Destroy(o);
    harness.StepFrames(2);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    // A null object counts as already gone: the task is complete when it is returned, with no
    // frame run in between.
    EXPECT_TRUE(WaitForDestroyed(nullptr).IsCompletedSuccessfully());
}

TEST_F(StandardSystems, TransformTweenMovesAndDiesSilentlyWithItsObject) {
    SceneObject* o = Make();
    int completed = 0, killed = 0;
    Tween t = TE::DOMove(o->transform(), {10, 0, 0}, 1.0f);
    t.SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    harness.AdvanceSeconds(0.5);
    // Linear from 0 to 10 in one second gives 5 at half time. A frame moves the object by about
    // 0.17, so the tolerance allows for roughly three frames.
    EXPECT_NEAR(o->transform()->position().x, 5.0f, 0.5f);
    Object::Destroy(o);
    harness.StepFrames(2);
    EXPECT_FALSE(t.IsActive());
    t.Complete(); // after death: nothing may touch the freed transform
    EXPECT_EQ(completed + killed, 0) << "a tween that dies with its target calls nothing";
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(StandardSystems, AxisRotationAndScaleTweensReachTheirEnds) {
    SceneObject* o = Make();
    Transform* tr = o->transform();
    // Four tweens share one transform, and each may write only its own part. The untouched x must
    // still be 0 at the end, which fails if an axis tween writes back a whole stale position.
    TE::DOMoveY(tr, 3.0f, 0.25f);
    TE::DOLocalMoveZ(tr, -2.0f, 0.25f);
    TE::DORotate(tr, {0, 0, 90}, 0.25f);
    TE::DOScale(tr, 2.0f, 0.25f);
    harness.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(tr->position().x, 0.0f);
    EXPECT_FLOAT_EQ(tr->position().y, 3.0f);
    EXPECT_FLOAT_EQ(tr->localPosition().z, -2.0f);
    EXPECT_NEAR(tr->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(tr->localScale(), (Vector3{2, 2, 2}));

    // The turn starts at the 90 degrees left by the tween above, so 450 is a full circle further
    // on. After half a second it stands at 90 + 180 = 270, while the short way would not move at
    // all, since 450 and 90 are the same angle.
    TE::DOLocalRotate(tr, {0, 0, 450}, 1.0f, TE::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    harness.AdvanceSeconds(0.5);
    EXPECT_NEAR(tr->localEulerAngles().z, 270.0f, 3.0f) << "past half a turn, not the short way to 90";
    harness.AdvanceSeconds(0.6);
    EXPECT_NEAR(tr->localEulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(StandardSystems, KillTweensOfStopsWithoutCompletingAndTokenKillsWithCallback) {
    SceneObject* o = Make();
    int completed = 0, killed = 0;
    TE::DOLocalMoveX(o->transform(), 10.0f, 1.0f).OnComplete([&] { ++completed; });
    harness.AdvanceSeconds(0.25);
    EXPECT_EQ(TE::KillTweensOf(o), 1);
    float stoppedAt = o->transform()->localPosition().x;
    harness.AdvanceSeconds(1.0);
    // Exact equality is right here: once the tween is killed, nothing writes the position any
    // more.
    EXPECT_EQ(o->transform()->localPosition().x, stoppedAt);
    EXPECT_EQ(completed, 0);

    CancellationTokenSource cts;
    Tween value = TE::DOFloat(
        o, [] { return 0.0f; }, [](float) {}, 1.0f, 5.0f);
    TE::SetCancellation(value, cts.Token()).OnKill([&] { ++killed; });
    harness.StepFrames(2);
    // No frame runs between the cancel and the checks, so the kill and its callback must happen
    // inside Cancel.
    cts.Cancel();
    EXPECT_FALSE(value.IsActive()) << "killed at once on cancel";
    EXPECT_EQ(killed, 1);
}

TEST_F(StandardSystems, DelayedCallOfADestroyedOwnerNeverRuns) {
    SceneObject* a = Make("a");
    SceneObject* b = SceneObject::Create("b");
    int calls = 0;
    TE::DelayedCall(a, 0.1f, [&] { ++calls; });
    // The different step tells the callbacks apart: 1 means only the first ran, 10 only the
    // second, 11 both.
    TE::DelayedCall(b, 0.1f, [&] { calls += 10; });
    Object::Destroy(b);
    harness.AdvanceSeconds(0.3);
    EXPECT_EQ(calls, 1);
}

TEST_F(StandardSystems, RoutinesStopOnDisableAndDoNotResume) {
    auto* c = Make()->AddComponent<Plain>();
    int frames = 0;
    RoutineId id = StartRoutine(c, CountFrames(&frames));
    EXPECT_EQ(frames, 1) << "runs to its first yield at once";
    harness.StepFrames(3);
    EXPECT_EQ(frames, 4);
    c->SetEnabled(false);
    EXPECT_FALSE(IsRoutineRunning(c, id));
    // Enabling the component again must not bring the stopped routine back; the counter stays at 4
    // over three more frames.
    c->SetEnabled(true);
    harness.StepFrames(3);
    EXPECT_EQ(frames, 4);

    // The start itself takes the counter from 4 to 5, and the two frames after the deactivation
    // add nothing.
    StartRoutine(c, CountFrames(&frames));
    c->gameObject()->SetActive(false);
    harness.StepFrames(2);
    EXPECT_EQ(frames, 5) << "deactivating the object stops them too";
    EXPECT_EQ(StartRoutine(c, CountFrames(&frames)), 0u) << "an inactive component starts none";
    EXPECT_EQ(harness.log().Count(LogLevel::Error, "routine can only start"), 1);
}

TEST_F(StandardSystems, RoutinesEndWithTheirComponentAndStopByIdOrAll) {
    auto* c = Make()->AddComponent<Plain>();
    int a = 0, b = 0;
    RoutineId first = StartRoutine(c, CountFrames(&a));
    StartRoutine(c, CountFrames(&b));
    EXPECT_EQ(RunningRoutineCount(c), 2u);
    EXPECT_TRUE(StopRoutine(c, first));
    EXPECT_EQ(RunningRoutineCount(c), 1u);
    // The first routine was stopped after its starting step and stays at 1; the second makes that
    // step plus two frames, 3.
    harness.StepFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    StopAllRoutines(c);
    EXPECT_EQ(RunningRoutineCount(c), 0u);
    harness.StepFrames(1);
    EXPECT_EQ(b, 3);

    // The start raises the counter from 3 to 4. The destruction is requested before the next
    // frame, so not even that frame may resume the routine.
    StartRoutine(c, CountFrames(&b));
    Object::Destroy(c->gameObject());
    harness.StepFrames(3);
    EXPECT_EQ(b, 4) << "a destroyed component's routines never resume";
}

TEST_F(StandardSystems, ARoutineMayDestroyItsOwnComponentMidStep) {
    auto* c = Make()->AddComponent<Plain>();
    auto* other = SceneObject::Create("other")->AddComponent<Plain>();
    int steps = 0, frames = 0;
    StartRoutine(c, DestroyOwnObject(c, &steps));
    StartRoutine(other, CountFrames(&frames));
    // The first frame runs the second step, which destroys the component, so c dangles from here
    // on. The third step would make the counter 3.
    harness.StepFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(frames, 4) << "the other component's routines go on";
}

namespace {
struct CountingHaptics : haptics::NullHaptics {
    int updates = 0;
    void Update(float) override { ++updates; }
};
} // namespace

TEST(StandardSystemsOutputs, HapticsInstalledBeforeTheEngineAreUpdatedEachFrameAndForgottenWithIt) {
    // The test holds its own reference, so the counter can still be read after the engine has let
    // go of the object.
    auto h = std::make_shared<CountingHaptics>();
    runtime::SetHaptics(h);
    {
        EngineHarness harness;
        harness.StepFrames(4);
    }
    EXPECT_EQ(h->updates, 4);
    EXPECT_EQ(runtime::GetHaptics(), nullptr);
}

TEST(StandardSystemsReset, NothingCarriesOverFromOneHarnessToTheNext) {
    {
        EngineHarness first;
        first.StepFrames(1);
        auto* o = SceneObject::Create("o");
        auto* c = o->AddComponent<Plain>();
        o->AddComponent<CircleCollider2D>();
        // The tween of 10 s and the wait of 100 s far outlast the single frame below, so both are
        // still pending when the first harness ends.
        TE::DOMoveX(o->transform(), 5.0f, 10.0f);
        Delay(100.0).Forget();
        int frames = 0;
        StartRoutine(c, CountFrames(&frames));
        Physics2D::IgnoreLayerCollision(3, 4);
        first.StepFrames(1);
        // Without these two checks the zeros expected from the second harness would prove nothing.
        ASSERT_GT(TweenManager::ActiveCount(), 0u);
        ASSERT_GT(TaskScheduler::PendingWaits(), 0u);
    }
    EngineHarness second;
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    EXPECT_EQ(TaskScheduler::PendingWaits(), 0u);
    EXPECT_EQ(Physics2D::world().BodyCount(), 0u);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    // Running frames makes a leftover that the counts above do not show come to light, since it
    // would be resumed here.
    second.StepFrames(2);
}
