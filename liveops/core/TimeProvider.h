// The clock of the live-operations client. Every time rule of the client reads TimeProvider; the game installs its
// own clock (UTC with a debug offset) at start-up, and until then the device's local time is used.
#pragma once

#include "platform/text/DateTime.h"

#include <memory>

namespace liveops {

class IDateTimeProvider {
public:
    virtual ~IDateTimeProvider() = default;
    virtual platform::DateTime Now() = 0;
    virtual platform::DateTime Today() = 0;
};

// The device's local date-time.
class DefaultDateTimeProvider final : public IDateTimeProvider {
public:
    platform::DateTime Now() override { return platform::DateTime::Now(); }
    platform::DateTime Today() override { return Now().Date(); }
};

class TimeProvider {
public:
    static std::shared_ptr<IDateTimeProvider> Current();
    // A missing provider is refused (logged) and the installed clock stays.
    static void SetCurrent(std::shared_ptr<IDateTimeProvider> provider);
    static platform::DateTime Now() { return Current()->Now(); }
    static platform::DateTime Today() { return Current()->Today(); }
    // Tests: back to the local clock.
    static void Reset();

private:
    static inline std::shared_ptr<IDateTimeProvider> current_;
};

} // namespace liveops
