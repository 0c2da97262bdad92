/*
 * Exercises a schedule of tagged jobs that runs by group and then by priority, using jobs that
 * write to a shared log as they start and end. The fixture builds a schedule on a cancellation
 * source, the tests append jobs through a builder, and the run advances only as frames are
 * stepped. Order is read from the log, while failures are read from the recording bridge, since a
 * run with a broken job still completes successfully.
 */
#include "foundation/scheduling/ScheduledActions.h"

#include "EngineFixture.h"
#include "platform/tasks/Waits.h"

#include <string>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;

class MenuSchedule : public ScheduledActions<std::string, MenuSchedule> {
public:
    using ScheduledActions::ScheduledActions;
    // Hands subscribers of OnCollectTasks the concrete type, which is why their handlers can take
    // a MenuSchedule*.
    MenuSchedule* GetSelf() override { return this; }
};

using Log = std::vector<std::string>;

// Logs "+name" when it starts and "-name" after `frames` frames.
platform::Task<void> Job(Log* log, std::string name, int frames, platform::CancellationToken token) {
    log->push_back("+" + name);
    // A cancelled token ends the wait by exception, so the "-name" entry is missing for a job that
    // was stopped midway.
    co_await platform::Frames(frames, token);
    log->push_back("-" + name);
}

// Waits a frame before it throws, so the failure arrives while the job is being awaited and not
// from the call that creates the task.
platform::Task<void> Failing() {
    co_await platform::NextFrame();
    throw platform::InvalidOperationException("popup broke");
}

class ScheduledActionsTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bridge = InstallBridge();
        cts = std::make_shared<platform::CancellationTokenSource>();
        schedule = std::make_unique<MenuSchedule>("MainMenu", cts);
        Step();
    }
    void TearDown() override {
        // The event is static and outlives the schedule; without this, the throwing handler of one
        // test would still be subscribed in the next.
        MenuSchedule::OnCollectTasks.Clear();
        EngineTest::TearDown();
    }
    std::shared_ptr<TaskAction> Add(const std::string& name, int group, int priority, int frames = 1,
                                    bool parallel = false) {
        TaskAction::Builder builder;
        // Name and frames are copied into the callback, but the log is reached through the
        // fixture, so a job must not run after the fixture is gone.
        builder.Tag(name).Group(group).Priority(priority).SetTask(
            [this, name, frames](platform::CancellationToken t) { return Job(&log, name, frames, t); });
        if (parallel) builder.Parallel();
        schedule->Append(builder.Build());
        // A second Build gives the same job that was appended, not a copy.
        return builder.Build();
    }
    // Steps a fixed number of frames and returns the task unchecked; a test with longer jobs must
    // pass a larger count, or its task will still be pending.
    platform::Task<void> RunToEnd(int frames = 30) {
        auto task = schedule->Execute();
        Step(frames);
        return task;
    }

    std::shared_ptr<fixture::RecordingBridge> bridge;
    std::shared_ptr<platform::CancellationTokenSource> cts;
    std::unique_ptr<MenuSchedule> schedule;
    Log log;
};

TEST_F(ScheduledActionsTest, EmptyScheduleCompletesAtOnce) {
    // No frame is stepped here, so an empty run has to finish inside Execute itself.
    EXPECT_TRUE(schedule->Execute().IsCompletedSuccessfully());
}

TEST_F(ScheduledActionsTest, GroupsAscendThenPrioritiesStablyInAppendOrder) {
    Add("g0", 0, 0);
    // Groups run -1000, -30, 0. Inside -30, priority 1 goes before 5, and the two jobs at priority
    // 1 keep their append order.
    Add("late", -30, 5);
    Add("first", -1000, 0);
    Add("early", -30, 1);
    Add("early-twin", -30, 1);
    EXPECT_TRUE(RunToEnd().IsCompletedSuccessfully());
    EXPECT_EQ(log, Log({"+first", "-first", "+early", "-early", "+early-twin", "-early-twin", "+late", "-late", "+g0",
                        "-g0"}));
}

TEST_F(ScheduledActionsTest, ParallelJobsStartFirstAndTheNextGroupWaitsForThem) {
    Add("seq", 0, 0, 1);
    // Priority 10 would put this job after "seq", yet being parallel it starts first. Its 5 frames
    // outlast the single frame of "seq", so "next" in group 1 must wait for "-par".
    Add("par", 0, 10, 5, /*parallel=*/true);
    Add("next", 1, 0, 1);
    EXPECT_TRUE(RunToEnd().IsCompletedSuccessfully());
    EXPECT_EQ(log, Log({"+par", "+seq", "-seq", "-par", "+next", "-next"}));
}

TEST_F(ScheduledActionsTest, FailingAndEmptyJobsAreSkipped) {
    TaskAction::Builder failing;
    failing.Tag("popup").Priority(1).SetTask([](platform::CancellationToken) { return Failing(); });
    schedule->Append(failing.Build());
    // A job with no task set is passed over silently: only the popup adds a report.
    schedule->Append(TaskAction::Builder().Tag("nobody").Build());
    Add("after", 0, 2);
    EXPECT_TRUE(RunToEnd().IsCompletedSuccessfully());
    EXPECT_EQ(log, Log({"+after", "-after"}));
    ASSERT_EQ(bridge->reports.size(), 1u);
    EXPECT_EQ(fixture::MessageOf(bridge->reports[0]),
              "TaskAction::Error executing task [[popup]-Group:[0]-Prio:[1]-Parallel:[False]]");
}

TEST_F(ScheduledActionsTest, StopEndsTheAwaitedJobAtOnceAndNothingLaterStarts) {
    Add("long", 0, 0, 100);
    Add("never", 0, 1);
    Add("never-group", 1, 0);
    auto task = schedule->Execute();
    // Two frames into a wait of 100, so Stop meets a job that is still running.
    Step(2);
    schedule->Stop();
    EXPECT_EQ(schedule->Cts(), nullptr);
    Step(3);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(log, Log({"+long"}));
    // A stop is not an error, so the cancelled wait must leave no report.
    EXPECT_TRUE(bridge->reports.empty());
}

TEST_F(ScheduledActionsTest, CollectingAsksEveryFeatureAndReportsOneThatThrows) {
    // The throwing handler is subscribed first, so the task added by the second one proves that
    // collecting went on after the failure.
    MenuSchedule::OnCollectTasks.Subscribe([](MenuSchedule*) { throw std::runtime_error("feature broke"); });
    MenuSchedule::OnCollectTasks.Subscribe(
        [](MenuSchedule* s) { s->Append(TaskAction::Builder().Tag("from feature").Build()); });
    schedule->CollectingTasks();
    ASSERT_EQ(schedule->Tasks().size(), 1u);
    ASSERT_EQ(bridge->reports.size(), 1u);
    EXPECT_EQ(fixture::MessageOf(bridge->reports[0]), "Exception during [self] task handlers");
}

TEST_F(ScheduledActionsTest, BuilderGivesTheSameJobEachTime) {
    TaskAction::Builder builder;
    EXPECT_EQ(builder.Build(), builder.Priority(3).Build());
    // Priority was set after the first Build, and it still shows, because the builder changes the
    // one job it hands out.
    EXPECT_EQ(builder.Build()->GetPriority(), 3);
}

} // namespace
