/*
 * Runs tweens against a clock the tests step by hand and checks the values they write, the
 * callbacks they raise and the state of their handles. A test creates tweens whose setters write
 * to a fixture field or a local, then calls Frame or Frames, which advance time, update the tweens
 * and tick the task scheduler in that order. Callbacks append to a shared log, so their order can
 * be compared as well as their number. The clock, tween manager and scheduler are static state,
 * reset before and after each test.
 */
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // Static state outlives the fixture object. A tween left over from one test would hold lambdas
    // over a dead `this` or dead locals, so the reset runs at both ends.
    static void ResetAll() {
        TweenManager::Reset();
        TaskScheduler::Reset();
        Time::Reset();
    }
    // Time moves first so that the tweens see this frame's step. The default of 0.25 is exact in
    // binary, so adding up quarter seconds brings no rounding drift.
    static void Frame(double dt = 0.25) {
        Time::BeginFrame(dt);
        TweenManager::Update();
        TaskScheduler::Tick();
    }
    static void Frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    // The linear ease makes expected values easy to work out: from 0, Linear(1, 1) stands at 0.25
    // after one default frame. Both lambdas use `this`, so the tween must not run after the
    // fixture is gone.
    Tween Linear(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    float value = 0;
    std::vector<std::string> log;
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};
} // namespace

TEST_F(TweenTest, PlaysWithTheDefaultEaseAndCompletes) {
    auto t = Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 2.0f, 1.0f)
                 .OnComplete(Note("complete"))
                 .OnKill(Note("kill"));
    Frames(2);
    // 1 - (1 - 0.5)^2 is 0.75, and 0.75 of the way from 0 to 2 is 1.5.
    EXPECT_FLOAT_EQ(value, 1.5f); // OutQuad at half time
    Frames(2);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    t.Kill(); // safe on a dead handle
    t.SetDelay(1).OnComplete(Note("never"));
}

TEST_F(TweenTest, KillVersusComplete) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*end)(Tween&);
        float value;
        std::vector<std::string> log;
    };
    // A plain kill leaves the value where one frame put it, at 0.25. The completing forms write
    // the end value first and raise "complete" before "kill".
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 0.25f, {"kill"}},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 1.0f, {"complete", "kill"}},
        {"complete", [](Tween& t) { t.Complete(); }, 1.0f, {"complete", "kill"}},
        {"kill by id", [](Tween&) { EXPECT_EQ(TweenManager::KillById("move"), 1); }, 0.25f, {"kill"}},
    };
    for (const auto& c : cases) {
        value = 0;
        log.clear();
        auto t = Linear(1, 1).SetId("move").OnComplete(Note("complete")).OnKill(Note("kill"));
        Frame();
        c.end(t);
        EXPECT_FLOAT_EQ(value, c.value) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        // Four frames are a full second, more than the 0.75 s a live tween would have left.
        Frames(4);
        EXPECT_FLOAT_EQ(value, c.value) << c.name << ": a dead tween moves no more";
    }
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstUpdateAndDelayWaits) {
    auto now = Linear(5, 0).OnComplete(Note("done"));
    // A frame with no time in it is enough to finish a tween of zero duration.
    Frame(0);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(log.size(), 1u);
    value = 0;
    Linear(1, 1).SetDelay(0.4f);
    Frame();
    EXPECT_FLOAT_EQ(value, 0);
    Frame(); // 0.15 of it closes the delay, 0.1 plays
    // 0.4f has no exact binary form, so the remainder is compared with a tolerance.
    EXPECT_NEAR(value, 0.1f, 1e-6f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
    Time::SetTimeScale(0);
    float scaled = 0;
    Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    Linear(1, 1).SetUpdate(true);
    bool called = false;
    // The last argument makes the delayed call ignore the time scale too. Two frames give exactly
    // 0.5 s, so the call fires on reaching its delay, not only after passing it.
    Tweens::DelayedCall(
        0.5f, [&] { called = true; }, true);
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, LoopKinds) {
    struct Case {
        LoopType type;
        // The value after 1.5 s, halfway through the second loop, and the value once both loops
        // are over. Yoyo runs the second loop back from 1 to 0, while Incremental carries on from
        // 1 to 2.
        float at1_5, end;
    };
    const Case cases[] = {{LoopType::Restart, 0.5f, 1}, {LoopType::Yoyo, 0.5f, 0}, {LoopType::Incremental, 1.5f, 2}};
    for (const auto& c : cases) {
        value = 0;
        auto t = Linear(1, 1).SetLoops(2, c.type);
        Frames(6);
        EXPECT_FLOAT_EQ(value, c.at1_5) << static_cast<int>(c.type);
        Frames(2);
        EXPECT_FLOAT_EQ(value, c.end) << static_cast<int>(c.type);
        EXPECT_FALSE(t.IsActive());
    }
    value = 0;
    auto forever = Linear(1, 1).SetLoops(-1, LoopType::Yoyo);
    // 400 quarter-second frames are 100 whole loops. Counted from 0, even loops go up, so loop 100
    // is at its start and heads for 1.
    Frames(400);
    EXPECT_TRUE(forever.IsActive());
    forever.Complete(); // ends at the end of the loop it is in: loop 100, going up
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, LinkDeathKillsWithoutCallbacks) {
    bool alive = true;
    auto t = Linear(1, 1).SetLink([&] { return alive; }).OnComplete(Note("complete")).OnKill(Note("kill"));
    auto waited = Tweens::WaitForCompletion(t);
    Frame();
    alive = false;
    // The link is found dead before the setter runs, so the value stays at 0.25.
    Frame();
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(waited.IsCompleted());
    // The wait ends either way; its result tells a finished tween (true) from a killed one
    // (false).
    EXPECT_FALSE(waited.GetResult());

    auto finishing = Linear(1, 0.5f);
    auto done = Tweens::WaitForCompletion(finishing);
    Frames(2);
    EXPECT_TRUE(done.GetResult());
    // An empty handle gives a finished wait at once, with no frame in between.
    EXPECT_FALSE(Tweens::WaitForCompletion(Tween()).GetResult());
}

TEST_F(TweenTest, SequenceTiming) {
    float a = 0, b = 0;
    auto ta = Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    auto tb = Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    // Continues from wherever `a` was left when it starts, at 1.5 s.
    auto back = Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    // The timeline: `ta` from 0 to 1 s with `tb` beside it until 0.5, a gap to 1.5, "middle" at
    // 1.5, then `back` until 2.5. "early" sits at an absolute time and adds no length.
    auto seq = Tweens::Sequence()
                   .Append(ta)
                   .Join(tb)
                   .AppendInterval(0.5f)
                   .AppendCallback(Note("middle"))
                   .Append(back)
                   .InsertCallback(0.25f, Note("early"))
                   .OnComplete(Note("end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1u); // the nested tweens belong to the sequence
    Frame();
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(log, std::vector<std::string>{"early"});
    // Eight frames in all, 2.0 s: `back` is halfway from 1 to 0.
    Frames(4);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "middle"}));
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "middle", "end"}));
    EXPECT_FALSE(ta.IsActive());
}

TEST_F(TweenTest, SequenceInsertPrependAndLoops) {
    float a = 0, b = 0;
    auto ta = Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    auto tb = Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    // Prepending pushes `ta` back by the 0.5 s of `tb`, so `b` moves from 0 to 0.5 s and `a` from
    // 0.5 to 1.5 s.
    auto seq = Tweens::Sequence().Append(ta).Prepend(tb).SetLoops(2, LoopType::Restart);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(a, 0);
    Frames(4); // 1.5 s: one loop done, the second one begins at the start again
    // 0.25 s into the second loop: `b` is halfway again and `a` is back at its start value.
    Frame();
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    Frames(5);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FALSE(seq.IsActive());

    float c = 0;
    auto late = Tweens::To<float>([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    // Nothing fills the first second, so `c` waits until 1.0 s and is halfway at 1.25 s.
    auto inserted = Tweens::Sequence().Insert(1.0f, late);
    Frames(4);
    EXPECT_FLOAT_EQ(c, 0);
    Frame();
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_TRUE(inserted.IsActive());
}

TEST_F(TweenTest, TweensOfVectorsColoursAndRotations) {
    Vector3 pos{0, 0, 0};
    Color col = Color::Black();
    Quaternion rot = Quaternion::Identity();
    Tweens::To<Vector3>([&] { return pos; }, [&](Vector3 v) { pos = v; }, Vector3{2, 4, -2}, 1).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return col; }, [&](Color v) { col = v; }, Color::White(), 1).SetEase(Ease::Linear);
    Tweens::To<Quaternion>([&] { return rot; }, [&](Quaternion v) { rot = v; }, Quaternion::Euler(0, 0, 90), 1)
        .SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(pos.y, 2);
    EXPECT_FLOAT_EQ(col.g, 0.5f);
    // Half of the 90 degree turn is 45, compared as an angle rather than component by component.
    EXPECT_NEAR(Quaternion::Angle(rot, Quaternion::Euler(0, 0, 45)), 0, 1e-3f);
}

TEST_F(TweenTest, ThrowingSetterEndsOnlyItsTween) {
    int reports = 0;
    TaskScheduler::UnobservedException += [&](std::exception_ptr) { ++reports; };
    // The throwing tween is created before the good one, so the test also shows that the exception
    // does not cut the update short for the tween after it.
    auto bad = Tweens::To<float>([] { return 0.0f; }, [](float) { throw InvalidOperationException("gone"); }, 1.0f, 1);
    auto good = Linear(1, 1);
    Frame();
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(reports, 1);
}
