#include "foundation/session/FoundationHooks.h"

#include "foundation/scenes/ScenesObserver.h"
#include "foundation/session/ExecutionCallbackObserver.h"
#include "foundation/session/TaskExceptionHandler.h"

namespace Kettlevane::Essentials {

namespace {
// Taking the addresses is enough to pull the hooks' object files in; nothing is called here.
void (*volatile linkedHooks[])() = {&TaskExceptionHandler::Install, &ExecutionCallbackObserver::CreateObserver,
                                    &ScenesObserver::Install};
} // namespace

void EnsureFoundationHooksLinked() {
    (void)linkedHooks[0];
}

} // namespace Kettlevane::Essentials
