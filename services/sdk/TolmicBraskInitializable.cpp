/*
 * Holds the session start until the SDK's init-finished event sets a flag that a cancellable wait
 * watches.
 */
#include "services/sdk/TolmicBraskInitializable.h"

#include "foundation/session/SessionInitializableOrderConsts.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/tasks/Waits.h"

namespace services {

using platform::sdk::TolmicBrask;

int TolmicBraskInitializable::Order() const {
    return Kettlevane::Essentials::SessionInitializableOrderConsts::TOLMIC_BRASK_INIT;
}

platform::Task<void> TolmicBraskInitializable::Initialize(platform::CancellationToken ctoken) {
    // Cleared first, so a repeated call waits for a new report.
    initialized_ = false;
    token_ = TolmicBrask::SubscribeOnInitFinishedEvent(
        [this](const platform::sdk::InitFinishedResult&) { initialized_ = true; });
    try {
        co_await platform::WaitUntil([this] { return initialized_; }, ctoken);
    } catch (...) {
        // The handler captures this, so it is removed on cancellation too, before the exception
        // goes on.
        TolmicBrask::UnSubscribeOnInitFinishedEvent(token_);
        token_ = 0;
        throw;
    }
    TolmicBrask::UnSubscribeOnInitFinishedEvent(token_);
    token_ = 0;
}

} // namespace services
