// Shared set-up of the live-operations tests: a fresh data folder and settings store in a temporary folder, a
// clock the test sets, and every process-wide piece of the client reset afterwards.
#pragma once

#include "liveops/core/TimeProvider.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/DataFolder.h"
#include "platform/text/DateTime.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace liveops::testing {

// A clock that answers what the test set.
class ManualClock final : public IDateTimeProvider {
public:
    explicit ManualClock(platform::DateTime now) : now_(now) {}
    platform::DateTime Now() override { return now_; }
    platform::DateTime Today() override { return now_.Date(); }
    void Set(platform::DateTime now) { now_ = now; }
    void Advance(platform::TimeSpan span) { now_ = now_ + span; }

private:
    platform::DateTime now_;
};

inline platform::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return platform::DateTime(y, mo, d, h, mi, s, 0, platform::DateTimeKind::Utc);
}

class LiveOpsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The current data folder (real files in the temporary folder).
    std::string Root() const { return root_.string(); }
    std::string ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    bool FileExists(const std::string& name) const;
    // One frame of `seconds` of unscaled time: the client's awaited work resumes.
    static void Frame(double seconds = 1.0 / 60.0);
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Steps frames until the predicate holds or `maxFrames` passed.
    template <typename P> bool StepUntil(P predicate, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !predicate(); ++i)
            Frame();
        return predicate();
    }

    std::shared_ptr<ManualClock> clock_;
    platform::LogCapture log_;

private:
    std::filesystem::path root_;
};

} // namespace liveops::testing
