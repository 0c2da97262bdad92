// Static set-up hooks of game code, run by the engine when it starts: before the splash screen, before the first
// scene is loaded and after it. Register at static-init time with a RuntimeInitializer object, or call Register.
// Within a stage hooks run in registration order.
#pragma once

#include <functional>

namespace platform {

enum class RuntimeInitializeLoadType { BeforeSplashScreen, BeforeSceneLoad, AfterSceneLoad };

class RuntimeInitialize {
public:
    static void Register(RuntimeInitializeLoadType stage, std::function<void()> hook);
    // Engine side; a hook that throws is reported and the others still run.
    static void Run(RuntimeInitializeLoadType stage);
    // Forgets the hooks registered through Register after static init; static-init ones are kept.
    static void Reset();
};

// static const platform::RuntimeInitializer initStatics(RuntimeInitializeLoadType::BeforeSceneLoad, &ResetStatics);
struct RuntimeInitializer {
    RuntimeInitializer(RuntimeInitializeLoadType stage, void (*hook)());
};

} // namespace platform
