/*
 * Keeps one table of button names, each with a function that adds that component, built on the
 * first call and returned by reference afterwards.
 */
#include "devtools/buttons/DebugButtonTypes.h"

#include "devtools/buttons/GameplayDebugButtons.h"
#include "platform/core/SceneObject.h"

namespace devtools {

namespace {
template <typename T> DebugButtonType Type(const char* name) {
    // The lambda captures nothing, so it converts to the plain function pointer `add`.
    return {name, [](platform::SceneObject& o) -> BaseDebugButton* { return o.AddComponent<T>(); }};
}
} // namespace

const std::vector<DebugButtonType>& DebugButtonTypes() {
    static const std::vector<DebugButtonType> types = {
        Type<WinDebugButton>("WinDebugButton"),
        Type<LoseDebugButton>("LoseDebugButton"),
        Type<IncreaseSpeedDebugButton>("IncreaseSpeedDebugButton"),
        Type<DecreaseSpeedDebugButton>("DecreaseSpeedDebugButton"),
        Type<ResetSpeedDebugButton>("ResetSpeedDebugButton"),
    };
    return types;
}

} // namespace devtools
