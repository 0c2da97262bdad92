// Registers the per-frame work of the render module with the engine: animators and particle systems are stepped
// after Update (AfterUpdate phase, order 100), before LateUpdate. A renderer (recording or SDL) installs itself
// separately in the Render phase.
#pragma once

#include "platform/core/Engine.h"

namespace platform::render {

class RenderSystems {
public:
    static void Install(Engine& engine);
    static void Uninstall(Engine& engine);
    // Forgets the shared materials, restores the headless screen and the particle seeds; tests call it between
    // cases. Subscribers of SceneRenderer::OnDrawOverlay are kept.
    static void Reset();

private:
    static inline Engine::SystemId animators_ = 0, particles_ = 0;
};

} // namespace platform::render
