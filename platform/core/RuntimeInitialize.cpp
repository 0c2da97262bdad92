/*
 * Keeps start-up hooks in one list in registration order and runs those of the requested stage.
 */
#include "platform/core/RuntimeInitialize.h"

#include "platform/log/Log.h"

#include <vector>

namespace platform {

namespace {
struct Hook {
    RuntimeInitializeLoadType stage;
    std::function<void()> fn;
    bool fromStaticInit;
};
std::vector<Hook>& hooks() {
    // Built on first use, so initializers in any source file can register during static init,
    // whatever order they run in.
    static std::vector<Hook> h;
    return h;
}
} // namespace

void RuntimeInitialize::Register(RuntimeInitializeLoadType stage, std::function<void()> hook) {
    if (hook) hooks().push_back({stage, std::move(hook), false});
}

void RuntimeInitialize::Run(RuntimeInitializeLoadType stage) {
    // Iterates over a copy because a hook may register more; those wait for a later Run.
    auto snapshot = hooks();
    for (auto& h : snapshot) {
        if (h.stage != stage) continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            Log::Exception(e, "Runtime initialisation hook");
        }
    }
}

void RuntimeInitialize::Reset() {
    auto& h = hooks();
    std::erase_if(h, [](const Hook& x) { return !x.fromStaticInit; });
}

RuntimeInitializer::RuntimeInitializer(RuntimeInitializeLoadType stage, void (*hook)()) {
    if (hook) hooks().push_back({stage, hook, true});
}

} // namespace platform
