/*
 * Hooks the animator and particle updates into the engine's frame loop, holding one pair of system
 * ids shared by all callers.
 */
#include "platform/render/RenderSystems.h"

#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"

namespace platform::render {

void RenderSystems::Install(Engine& engine) {
    // A repeated Install would otherwise overwrite the ids, leaving the earlier systems registered
    // with no id to remove them by.
    Uninstall(engine);
    animators_ = engine.AddSystem(Phase::AfterUpdate, 100, [] { Animator::UpdateAll(); });
    particles_ = engine.AddSystem(Phase::AfterUpdate, 101, [] { ParticleSystem::StepAll(); });
}

void RenderSystems::Uninstall(Engine& engine) {
    if (animators_) engine.RemoveSystem(animators_);
    if (particles_) engine.RemoveSystem(particles_);
    animators_ = particles_ = 0;
}

void RenderSystems::Reset() {
    Material::ResetShared();
    ParticleSystem::ResetSeeds();
    Screen::Reset();
}

} // namespace platform::render
