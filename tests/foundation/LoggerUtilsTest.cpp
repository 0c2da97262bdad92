/*
 * Checks that errors reach both the reporting bridge and the engine log, that plain diagnostic
 * lines reach only the log, and that a failing event handler does not stop the others. The logger
 * finds its bridge through the service locator and keeps a static count of its tries, so the order
 * of registering, logging and resetting matters. InvokeSafe passes what a handler throws to the
 * same logger, and its tests therefore read the same bridge.
 */
#include "foundation/logging/LoggerUtils.h"

#include "FoundationFixture.h"
#include "foundation/logging/DelegateExtentions.h"

namespace {

using Kettlevane::Essentials::DelegateExtentions;
using Kettlevane::Essentials::ITolmicBridge;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::ServiceLocator;

class LoggerUtilsTest : public fixture::FoundationTest {};

TEST_F(LoggerUtilsTest, ContextWrapsTheExceptionAndEmptyContextDoesNot) {
    auto bridge = InstallBridge();
    // Held as a pointer so that the test can check identity: without context the very same
    // exception is reported, and with context it becomes the inner error of a new one.
    auto original = std::make_exception_ptr(platform::FormatException("bad digits"));
    LoggerUtils::LogException(original);
    LoggerUtils::LogException(original, "MessageBus");
    ASSERT_EQ(bridge->reports.size(), 2u);
    EXPECT_EQ(bridge->reports[0], original);
    EXPECT_EQ(fixture::MessageOf(bridge->reports[1]), "MessageBus");
    EXPECT_EQ(fixture::InnerOf(bridge->reports[1]), original);
    // Each report also reaches the engine log, inner error included.
    ASSERT_EQ(fixture::EngineLines().size(), 2u);
    EXPECT_EQ(fixture::EngineLines()[1], "[Exception] Exception: MessageBus ---> FormatException: bad digits");
}

TEST_F(LoggerUtilsTest, TenLookupsAtMostWhileNoBridgeIsRegistered) {
    // No bridge is registered at this point, so this one call uses up all ten tries, and the ten
    // calls after it must not add to the count.
    LoggerUtils::LogException(std::make_exception_ptr(std::runtime_error("first")));
    EXPECT_EQ(LoggerUtils::TriedServiceLocator(), 10); // all used up inside the first report
    for (int i = 0; i < 10; ++i)
        LoggerUtils::LogException(std::make_exception_ptr(std::runtime_error("later")));
    EXPECT_EQ(LoggerUtils::TriedServiceLocator(), 10);

    auto bridge = InstallBridge(); // too late: never looked up again
    LoggerUtils::LogException(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_TRUE(bridge->reports.empty());

    // Reset gives the logger its tries back. The bridge is already registered, so the first try
    // finds it and the count ends at 1.
    LoggerUtils::Reset();
    LoggerUtils::LogException(std::make_exception_ptr(std::runtime_error("found")));
    EXPECT_EQ(LoggerUtils::TriedServiceLocator(), 1);
    EXPECT_EQ(bridge->reports.size(), 1u);
}

TEST_F(LoggerUtilsTest, AFailingBridgeNeverEscapesLogException) {
    auto bridge = InstallBridge();
    bridge->throwOnReport = true;
    EXPECT_NO_THROW(LoggerUtils::LogException(std::make_exception_ptr(std::runtime_error("x")), "ctx"));
    // The bridge notes the report before it throws, so the one entry shows that it was called.
    EXPECT_EQ(bridge->reports.size(), 1u);
    // The first line is the original error. The second tells of the failure inside the bridge, so
    // neither is lost.
    ASSERT_EQ(fixture::EngineLines().size(), 2u);
    EXPECT_NE(fixture::EngineLines()[1].find("reporting backend down"), std::string::npos);
}

TEST_F(LoggerUtilsTest, DiagnosticLinesGoToTheEngineLogAtDebugAndNeverReport) {
    auto bridge = InstallBridge();
    LoggerUtils::Log("a");
    LoggerUtils::LogWarning(nullptr, "b");
    LoggerUtils::LogError("c");
    LoggerUtils::LogCustom("d", LoggerUtils::LIGHT_BLUE);
    LoggerUtils::LogWithPriority(nullptr, 3, "e");
    LoggerUtils::LogDictionary({{"k", "v"}, {"n", "1"}}, "tag");
    EXPECT_TRUE(bridge->reports.empty());
    // EngineLines leaves out debug entries, so the test goes through the full log below to find
    // them.
    EXPECT_TRUE(fixture::EngineLines().empty());
    std::vector<std::string> lines;
    for (const auto& entry : fixture::EngineLog()->Entries()) {
        EXPECT_EQ(entry.level, platform::LogLevel::Debug) << entry.text;
        lines.push_back(entry.text);
    }
    // The object, colour and priority arguments leave no trace in the text. Warnings and errors
    // are told apart by their prefix, as the level is Debug for all of them.
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "Warning: b", "Error: c", "d", "e", "tag: k=v, n=1"}));
}

TEST_F(LoggerUtilsTest, TheDefaultMinimumHidesDiagnosticLinesAndDeveloperRunsShowThem) {
    std::vector<platform::LogEntry> written;
    // The sink holds a reference to the local list, so the log is reset before this test returns.
    platform::Log::SetSink([&](const platform::LogEntry& entry) { written.push_back(entry); });
    LoggerUtils::LogError("hidden");
    EXPECT_TRUE(written.empty());
    platform::Log::SetMinimumLevel(platform::LogLevel::Debug);
    LoggerUtils::LogError("shown");
    platform::Log::Reset();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].text, "Error: shown");
}

class InvokeSafeTest : public fixture::FoundationTest {};

TEST_F(InvokeSafeTest, AFailingHandlerIsReportedAndTheOthersRun) {
    struct Case {
        std::string ctx;
        std::string reportedMessage;
        bool wrapped;
    };
    const Case cases[] = {
        {"self", "Exception during [self] task handlers", true},
        {"", "second failed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctx);
        // Both the locator and the logger start anew for each case, so the report is looked for in
        // the bridge installed for that case.
        ServiceLocator::Reset();
        LoggerUtils::Reset();
        auto bridge = InstallBridge();
        std::vector<int> calls;
        platform::Event<int> event;
        event += [&](int v) { calls.push_back(v); };
        // The failing handler sits between two working ones. The result 4, 40 then shows that the
        // one after it ran, with the same argument.
        event += [&](int) { throw std::runtime_error("second failed"); };
        event += [&](int v) { calls.push_back(v * 10); };
        DelegateExtentions::InvokeSafe(event, 4, c.ctx);
        EXPECT_EQ(calls, (std::vector<int>{4, 40}));
        ASSERT_EQ(bridge->reports.size(), 1u);
        EXPECT_EQ(fixture::MessageOf(bridge->reports[0]), c.reportedMessage);
        // A context wraps the error, so there is an inner one. Without a context the handler's own
        // error is reported as it is.
        EXPECT_EQ(fixture::InnerOf(bridge->reports[0]) != nullptr, c.wrapped);
    }
}

TEST_F(InvokeSafeTest, GoesOnWhenTheReporterFailsAndIgnoresAbsentLists) {
    auto bridge = InstallBridge();
    bridge->throwOnReport = true;
    int after = 0;
    platform::Event<int, int> event;
    event += [](int, int) { throw std::runtime_error("boom"); };
    event += [&](int a, int b) { after = a + b; };
    EXPECT_NO_THROW(DelegateExtentions::InvokeSafe(event, 2, 3));
    // Handler and reporter have both failed by now, yet the last handler still ran and added 2 and
    // 3.
    EXPECT_EQ(after, 5);

    const platform::Event<>* absent = nullptr;
    DelegateExtentions::InvokeSafe(absent, "self");
    // The single report comes from the failing handler above. A null event adds none.
    EXPECT_EQ(bridge->reports.size(), 1u);
}

} // namespace
