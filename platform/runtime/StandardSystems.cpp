/*
 * Connects the process-wide simulation, routine, task and tween steps to an engine's phases, and
 * clears that same state on reset. The installed callbacks capture nothing, so they act on shared
 * statics rather than on the engine they were added to. Audio and haptics are looked up anew each
 * frame, so they can be installed or replaced after the systems.
 */
#include "platform/runtime/StandardSystems.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/haptics/IHaptics.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/runtime/detail/ComponentRoutines.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace platform::runtime {

namespace {
struct Outputs {
    std::weak_ptr<audio::AudioSystem> audio;
    std::weak_ptr<haptics::IHaptics> haptics;
};
Outputs& O() {
    static Outputs o;
    return o;
}

void UpdateOutputs() {
    const float dt = Time::unscaledDeltaTime();
    // The locked pointer keeps the object alive until its Update returns, even if the owner lets
    // go of it meanwhile.
    if (auto a = O().audio.lock()) a->Update(dt);
    if (auto h = O().haptics.lock()) h->Update(dt);
}
} // namespace

void InstallStandardSystems(Engine& engine) {
    engine.AddSystem(Phase::Fixed, SystemOrder::Physics, [] { Physics2D::Simulate(Time::fixedDeltaTime()); });
    engine.AddSystem(Phase::Update, SystemOrder::Routines, [] { TickComponentRoutines(); });
    engine.AddSystem(Phase::Update, SystemOrder::Tasks, [] { TaskScheduler::Tick(); });
    engine.AddSystem(Phase::Update, SystemOrder::Tweens, [] { TweenManager::Update(); });
    engine.AddSystem(Phase::AfterLate, SystemOrder::Output, [] { UpdateOutputs(); });
    engine.AddSystem(Phase::EndOfFrame, SystemOrder::EndOfFrameTasks, [] { TaskScheduler::EndOfFrameTick(); });
}

void ResetStandardStatics(bool keepOutputs) {
    ResetComponentRoutines();
    TweenManager::Reset();
    TaskScheduler::Reset();
    Physics2D::Reset();
    Physics::Reset();
    if (!keepOutputs) O() = Outputs{};
}

// The argument is released when the call ends, so a caller that passes its only pointer is left
// with nothing installed.
void SetAudioSystem(std::shared_ptr<audio::AudioSystem> system) {
    O().audio = system;
}
void SetHaptics(std::shared_ptr<haptics::IHaptics> haptics) {
    O().haptics = haptics;
}
std::shared_ptr<audio::AudioSystem> GetAudioSystem() {
    return O().audio.lock();
}
std::shared_ptr<haptics::IHaptics> GetHaptics() {
    return O().haptics.lock();
}

} // namespace platform::runtime
