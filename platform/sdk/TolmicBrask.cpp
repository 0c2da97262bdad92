/*
 * Keeps the process-wide backend in a function-local static slot that Backend() fills on demand,
 * whether it was never set, set to null or reset.
 */
#include "platform/sdk/TolmicBrask.h"

namespace platform::sdk {

namespace {
std::shared_ptr<SdkBackend>& Slot() {
    static std::shared_ptr<SdkBackend> backend;
    return backend;
}
} // namespace

SdkBackend& TolmicBrask::Backend() {
    if (!Slot()) Slot() = std::make_shared<SdkBackend>();
    return *Slot();
}

void TolmicBrask::SetBackend(std::shared_ptr<SdkBackend> backend) {
    Slot() = std::move(backend);
}

void TolmicBrask::Reset() {
    Slot().reset();
}

} // namespace platform::sdk
