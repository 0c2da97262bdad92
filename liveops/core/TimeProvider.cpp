/*
 * Keeps one shared clock, created on first use if none is installed. SetCurrent and Reset swap the
 * pointer, so a caller holding the earlier clock goes on using it.
 */
#include "liveops/core/TimeProvider.h"

#include "platform/log/Log.h"

namespace liveops {

std::shared_ptr<IDateTimeProvider> TimeProvider::Current() {
    if (!current_) current_ = std::make_shared<DefaultDateTimeProvider>();
    return current_;
}

void TimeProvider::SetCurrent(std::shared_ptr<IDateTimeProvider> provider) {
    if (!provider) {
        platform::Log::Error("DateTime provider cannot be null.");
        return;
    }
    current_ = std::move(provider);
}

void TimeProvider::Reset() {
    current_ = std::make_shared<DefaultDateTimeProvider>();
}

} // namespace liveops
