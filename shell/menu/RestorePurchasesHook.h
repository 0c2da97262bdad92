// How the settings screen's restore button reaches the store: the shop layer registers the request at start-up (the
// shell does not know the shop). Without one, a restore is only logged.
#pragma once

#include <functional>

namespace shell {

struct RestorePurchasesHook {
    static inline std::function<void()> request;
};

} // namespace shell
