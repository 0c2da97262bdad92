// Redaction at the one sink, capture of entries and exception reports.
#include "platform/log/Log.h"

#include "platform/core/Exceptions.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

using namespace platform;

// Guards both directions of the redaction: secrets must go, while the words around them and
// harmless text that merely looks similar must stay readable.
TEST(Log, RedactsSecretsButKeepsOrdinaryText) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Where both columns are equal, the text must pass through untouched. In the other rows the
    // surrounding key, quotes and separators survive and the value alone is replaced, so api_key
    // disappears in value but level=4 remains.
    const Case cases[] = {
        {"player mail is jane.doe+x@example.co.uk now", "player mail is [email] now"},
        {"GET /offers?api_key=abc123&level=4", "GET /offers?api_key=[redacted]&level=4"},
        {R"({"receipt": "MIIT-secret-stuff", "sku": "coins_100"})", R"({"receipt": "[redacted]", "sku": "coins_100"})"},
        {"Authorization: Bearer eyJhbGciOi.payload", "Authorization: Bearer [redacted]"},
        {"password=hunter2 user=bob", "password=[redacted] user=bob"},
        {"device 0123456789abcdef0123456789abcdef seen", "device [redacted] seen"},
        {"blob QmFzZTY0RW5jb2RlZFNlY3JldFZhbHVlMTIzNDU2Nzg5MA== end", "blob [redacted] end"},
        {"Level 12 won in 34.5 s with 3 boosters", "Level 12 won in 34.5 s with 3 boosters"},
        {"assets/levels/track_main/level_0001.json", "assets/levels/track_main/level_0001.json"},
        {"[SoftUpdate] Version 1.2.3 available", "[SoftUpdate] Version 1.2.3 available"},
        // A save kept aside under a folder with digits: the folders and file name stay readable.
        {"/tmp/tessaloop-startup-12345-WronglyTypedProgression-LevelAsText/InventoryData.sav.corrupt-1 kept",
         "/tmp/tessaloop-startup-12345-WronglyTypedProgression-LevelAsText/InventoryData.sav.corrupt-1 kept"},
        {"/home/player2/.local/share/tessaloop/settings.json.bak",
         "/home/player2/.local/share/tessaloop/settings.json.bak"},
        // A secret in a path still is one.
        {"/api/v2/QmFzZTY0RW5jb2RlZFNlY3JldFZhbHVl/offers", "/api/v2/[redacted]/offers"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::Redact(c.in), c.out) << c.in;
}

TEST(Log, CaptureRecordsRedactedEntriesWithLevelsAndNests) {
    // A sink that does nothing keeps the test's entries out of the normal output.
    Log::SetSink([](const LogEntry&) {});
    LogCapture outer;
    {
        // While both captures are alive, each receives the two entries below. The outer one
        // therefore ends with three, including the one logged after the inner scope closed.
        LogCapture inner;
        Log::Info("hello");
        Log::Warning("token=abcdef");
        EXPECT_EQ(inner.Entries().size(), 2u);
    }
    Log::Error("after");
    ASSERT_EQ(outer.Entries().size(), 3u);
    EXPECT_EQ(outer.Entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(outer.Entries()[1].text, "token=[redacted]");
    EXPECT_EQ(outer.Count(LogLevel::Error, "after"), 1);
    // The raw token must be absent from every captured entry, not just from the one checked above.
    EXPECT_FALSE(outer.Contains("abcdef"));
    // The sink is shared by the process, so it is put back for the tests that follow.
    Log::Reset();
}

TEST(Log, ExceptionsNameTheirTypeContextAndInnerError) {
    Log::SetSink([](const LogEntry&) {});
    LogCapture capture;
    // Wrapped as an exception_ptr, the inner error keeps its own type, which the report names
    // after the arrow on a second line.
    std::exception_ptr inner = std::make_exception_ptr(FormatException("bad digit"));
    Log::Exception(InvalidOperationException("load failed", inner), "LevelLoader");
    // A standard exception is reported under the general name Exception, unlike the platform's own
    // types, which appear by name.
    Log::Exception(std::make_exception_ptr(std::runtime_error("plain")), "Task");
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].text,
              "LevelLoader: InvalidOperationException: load failed\n ---> FormatException: bad digit");
    EXPECT_EQ(capture.Entries()[1].text, "Task: Exception: plain");
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Exception);
    Log::Reset();
}
