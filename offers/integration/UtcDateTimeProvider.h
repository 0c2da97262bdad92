// The offers clock: UTC now plus a debug offset that testers set from the debugger and that can survive restarts
// ("Debug_TimeOffsetTicks", kept while "Debug_TimeOffsetSticky" is 1, the default). The stored offset is read only
// when the publisher SDK grants debug access; otherwise it is ignored and left stored.
#pragma once

#include "liveops/core/TimeProvider.h"

namespace offers {

class UtcDateTimeProvider final : public liveops::IDateTimeProvider {
public:
    static constexpr const char* OffsetKey = "Debug_TimeOffsetTicks";
    static constexpr const char* StickyKey = "Debug_TimeOffsetSticky";

    // The first one made in the process loads the stored offset.
    UtcDateTimeProvider();
    platform::DateTime Now() override;
    platform::DateTime Today() override { return Now().Date(); }

    static platform::TimeSpan DebugOffset() { return debugOffset_; }
    // Kept in the settings store (saved at once) while sticky.
    static void SetDebugOffset(platform::TimeSpan offset);
    static bool StickyEnabled();
    static void ResetOffset();
    // Tests: as at process start.
    static void ResetForTests() {
        debugOffset_ = platform::TimeSpan::Zero();
        initialized_ = false;
    }

private:
    static inline platform::TimeSpan debugOffset_;
    static inline bool initialized_ = false;
};

} // namespace offers
