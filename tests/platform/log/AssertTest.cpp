// The one assertion: a report through the sink always; a safe return when not fatal, an abort when fatal.
#include "platform/log/Assert.h"

#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

namespace {
int Checked(int index) {
    TL_ASSERT(index >= 0, -1);
    return index * 2;
}

void CheckedVoid(bool ok, int& calls) {
    TL_ASSERT(ok);
    ++calls;
}
} // namespace

TEST(Assert, ReleasePathReportsOnceAndReturnsTheSafeValue) {
    platform::ScopedNonFatalAssertions nonFatal;
    platform::LogCapture capture;
    EXPECT_EQ(Checked(3), 6);
    EXPECT_TRUE(capture.Entries().empty()) << "a check that holds writes nothing";
    EXPECT_EQ(Checked(-4), -1);
    int calls = 0;
    CheckedVoid(false, calls);
    CheckedVoid(true, calls);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(capture.Count(platform::LogLevel::Error, "assertion failed"), 2);
    // The line names the condition and the file by its own name only.
    EXPECT_TRUE(capture.Contains("assertion failed: index >= 0 (AssertTest.cpp:"));
    EXPECT_FALSE(capture.Contains("/"));
}

TEST(Assert, ScopeRestoresTheBuildDefault) {
    bool before = platform::AssertionsAreFatal();
    {
        platform::ScopedNonFatalAssertions nonFatal;
        EXPECT_FALSE(platform::AssertionsAreFatal());
    }
    EXPECT_EQ(platform::AssertionsAreFatal(), before);
#ifdef NDEBUG
    EXPECT_FALSE(before);
#else
    EXPECT_TRUE(before);
#endif
}

TEST(AssertDeathTest, FatalAssertionsAbortWhereTheFaultIs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            platform::SetAssertionsFatal(true);
            Checked(-1);
        },
        "assertion failed: index >= 0");
}
