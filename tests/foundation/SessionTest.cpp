/*
 * Covers the start of a session: systems are initialized one at a time by ascending order, then
 * the startables are started, with failures reported and passed over. Fake systems and startables
 * write to one static call list, which the tests compare with the expected sequence while stepping
 * frames. Further tests cover the same flow fed from a container, the observer of application
 * pause and quit, and the handler for failures of tasks that are not awaited.
 */
#include "EngineFixture.h"
#include "foundation/session/ExecutionCallbackObserver.h"
#include "foundation/session/SessionInitializer.h"
#include "foundation/session/TaskExceptionHandler.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/tasks/Waits.h"

#include <string>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;

// One list for the whole program, so fakes made inside container callbacks can reach it too; SetUp
// must clear it for each test.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records its call; waits a frame; then fails, waits for cancellation or succeeds as told.
class FakeSystem : public ISessionInitializable {
public:
    // AwaitCancel never finishes unless its token is cancelled, and the cancellation then leaves
    // as an exception.
    enum class Mode { Succeed, Throw, AwaitCancel };
    FakeSystem(std::string name, int order, Mode mode = Mode::Succeed)
        : name_(std::move(name)), order_(order), mode_(mode) {}
    int Order() const override { return order_; }
    // The call is recorded before the coroutine is created, so the list shows when a system was
    // entered and whether its token was already cancelled at that moment.
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override {
        Calls().push_back(name_ + (ctoken.IsCancellationRequested() ? ":cancelled" : ""));
        return Run(mode_, ctoken);
    }

private:
    // Static and given its values by copy, so the suspended coroutine does not depend on the fake
    // staying alive.
    static platform::Task<void> Run(Mode mode, platform::CancellationToken token) {
        if (mode == Mode::AwaitCancel) co_await platform::WaitUntil([] { return false; }, token);
        // This wait takes no token, so a Succeed system still completes when it is entered with a
        // cancelled one.
        co_await platform::NextFrame();
        if (mode == Mode::Throw) throw platform::InvalidOperationException("remote configs broke");
    }
    std::string name_;
    int order_;
    Mode mode_;
};

class FakeStartable : public ISessionStartable {
public:
    FakeStartable(std::string name, bool fail) : name_(std::move(name)), fail_(fail) {}
    void Start() override {
        // Recorded before the throw, so a failing start still appears in the call list.
        Calls().push_back("start " + name_);
        if (fail_) throw std::runtime_error("start failed");
    }

private:
    std::string name_;
    bool fail_;
};

class SessionTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
        bridge = InstallBridge();
    }
    // With firstFails the "bridge" startable throws, and "orchestrator" behind it shows whether
    // starting went on.
    std::shared_ptr<SessionStarter> Starters(bool firstFails = false) {
        return std::make_shared<SessionStarter>(
            std::vector<std::shared_ptr<ISessionStartable>>{std::make_shared<FakeStartable>("bridge", firstFails),
                                                            std::make_shared<FakeStartable>("orchestrator", false)});
    }
    std::shared_ptr<fixture::RecordingBridge> bridge;
};

TEST_F(SessionTest, RunsByOrderStablyOneAtATimeThenStarts) {
    using M = FakeSystem::Mode;
    // Given as 100, 2, 50, 50 and expected as 2, 50, 50, 100; "migration" stays ahead of "twin"
    // because equal orders keep their given sequence.
    SessionInitializer init({std::make_shared<FakeSystem>("inventory", 100), std::make_shared<FakeSystem>("remote", 2),
                             std::make_shared<FakeSystem>("migration", 50),
                             std::make_shared<FakeSystem>("twin", 50, M::Succeed)},
                            Starters());
    auto task = init.Initialize({});
    EXPECT_EQ(Calls(), std::vector<std::string>({"remote"})); // the next waits for this one's frame
    // Four systems wait one frame each, so six frames leave room to spare.
    Step(6);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Calls(), std::vector<std::string>(
                           {"remote", "migration", "twin", "inventory", "start bridge", "start orchestrator"}));
    EXPECT_TRUE(bridge->reports.empty());
}

TEST_F(SessionTest, FailingSystemIsReportedAndTheRestStillRuns) {
    SessionInitializer init({std::make_shared<FakeSystem>("remote", 2, FakeSystem::Mode::Throw),
                             std::make_shared<FakeSystem>("migration", 50)},
                            Starters(/*firstFails=*/true));
    auto task = init.Initialize({});
    Step(4);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Calls(), std::vector<std::string>({"remote", "migration", "start bridge", "start orchestrator"}));
    // One report for the failed system and one for the failed startable, in that order; the task
    // itself still succeeds.
    ASSERT_EQ(bridge->reports.size(), 2u);
    EXPECT_EQ(fixture::MessageOf(bridge->reports[0]), "SessionInitializer");
    // The outer message names the reporting stage, and the original exception is kept as the inner
    // one.
    EXPECT_EQ(fixture::MessageOf(fixture::InnerOf(bridge->reports[0])), "remote configs broke");
    EXPECT_EQ(fixture::MessageOf(bridge->reports[1]), "SessionStarter");
}

TEST_F(SessionTest, CancelledTokenIsHandedOnAndEveryLaterSystemStillRuns) {
    using M = FakeSystem::Mode;
    SessionInitializer init({std::make_shared<FakeSystem>("sdk", 0, M::AwaitCancel),
                             std::make_shared<FakeSystem>("remote", 2, M::AwaitCancel),
                             std::make_shared<FakeSystem>("inventory", 100)},
                            Starters());
    platform::CancellationTokenSource cts;
    auto task = init.Initialize(cts.Token());
    // "sdk" is still waiting here and holds the others back, so "remote" has not been entered
    // before the cancel.
    Step(2);
    cts.Cancel();
    Step(4);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // "sdk" has no suffix because it was entered before the cancel; the later two receive the
    // token already cancelled, and are run all the same.
    EXPECT_EQ(Calls(), std::vector<std::string>(
                           {"sdk", "remote:cancelled", "inventory:cancelled", "start bridge", "start orchestrator"}));
    ASSERT_EQ(bridge->reports.size(), 2u); // both cancellations, each as an error of the initializer
    for (auto& report : bridge->reports)
        EXPECT_EQ(fixture::MessageOf(report), "SessionInitializer");
}

TEST_F(SessionTest, ContainerFeedsEveryBindingInBindingOrder) {
    platform::di::DiContainer container;
    // Both systems have order 5, and "b" is bound before "a", so the expected result separates
    // binding order from sorting by name.
    container.Bind<ISessionInitializable>().FromMethod(
        [](platform::di::DiContainer&) { return std::make_shared<FakeSystem>("b", 5); });
    container.Bind<ISessionInitializable>().FromMethod(
        [](platform::di::DiContainer&) { return std::make_shared<FakeSystem>("a", 5); });
    container.Bind<ISessionStartable>().FromMethod(
        [](platform::di::DiContainer&) { return std::make_shared<FakeStartable>("only", false); });
    SessionInitializer::Bind(container);
    container.Start();
    auto task = container.Resolve<SessionInitializer>()->Initialize({});
    Step(3);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Calls(), std::vector<std::string>({"b", "a", "start only"}));
}

TEST_F(SessionTest, ObserverRaisesResumeOnlyAndMarksQuitting) {
    Step(); // boot runs the static set-up
    ASSERT_NE(platform::SceneObject::Find("ExecutionCallbackObserver"), nullptr);
    int resumed = 0;
    auto token = ExecutionCallbackObserver::OnAppResumed.Subscribe([&] { ++resumed; });
    // Going into pause must raise nothing; the event belongs to the return from it.
    platform::Application::NotifyPause(true);
    EXPECT_EQ(resumed, 0);
    platform::Application::NotifyPause(false);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(ExecutionCallbackObserver::IsQuitting);
    platform::Application::NotifyQuit();
    EXPECT_TRUE(ExecutionCallbackObserver::IsQuitting);
    // The handler refers to a local counter, so it has to be unsubscribed before the test returns.
    ExecutionCallbackObserver::OnAppResumed.Unsubscribe(token);
    // IsQuitting is static and was set above; left that way, it would carry over into later tests.
    ExecutionCallbackObserver::ResetState();
}

// Throws one frame later, when the forgotten task has no awaiter left to receive the exception.
platform::Task<void> FailLater(bool cancel) {
    co_await platform::NextFrame();
    if (cancel) throw platform::TaskCanceledException("gone");
    throw platform::InvalidOperationException("lost");
}

TEST_F(SessionTest, UnobservedFailuresAreReportedOnceAndCancellationsNot) {
    TaskExceptionHandler::Install();
    TaskExceptionHandler::Install(); // attached once all the same
    FailLater(true).Forget();
    FailLater(false).Forget();
    Step(2);
    // Of the two failures only "lost" is counted, as the other is a cancellation. A handler
    // attached twice would have given two reports.
    ASSERT_EQ(bridge->reports.size(), 1u);
    EXPECT_EQ(fixture::MessageOf(bridge->reports[0]), "lost");
}

} // namespace
