// The systems every engine runs, installed by the Engine constructor, and the reset of the process-wide state
// they drive (done when an engine is made and when it ends, so engines never see each other's leftovers).
//
// Order within a frame (see Engine.h for the phases):
//   Fixed, order 0        per physics step: Physics2D::Simulate(Time::fixedDeltaTime()) — push moved transforms,
//                         step, write poses back, deliver trigger and collision messages;
//   Update, order 100     routines started on components (ComponentRoutines);
//   Update, order 200     TaskScheduler::Tick (delays, frame waits, conditions);
//   Update, order 300     TweenManager::Update;
//   AfterLate, order 0    the installed AudioSystem and haptics, on unscaled (real) frame time;
//   EndOfFrame, order 0   TaskScheduler::EndOfFrameTick.
// Game systems placed between these use the orders above as landmarks.
#pragma once

#include <memory>

namespace platform {
class Engine;
namespace audio {
class AudioSystem;
}
namespace haptics {
class IHaptics;
}
} // namespace platform

namespace platform::runtime {

namespace SystemOrder {
inline constexpr int Physics = 0;
inline constexpr int Routines = 100;
inline constexpr int Tasks = 200;
inline constexpr int Tweens = 300;
inline constexpr int Output = 0;
inline constexpr int EndOfFrameTasks = 0;
} // namespace SystemOrder

void InstallStandardSystems(Engine& engine);

// Clears the task scheduler, the tween manager, the 2D world and 3D query scene, the component routines and, unless
// kept, the installed audio and haptics (a new engine keeps those the app installed before making it).
void ResetStandardStatics(bool keepOutputs = false);

// The audio system and haptics the frame loop updates. Held weakly: the owner (the app's composition root) keeps
// them alive; a null or expired one is skipped. Cleared by ResetStandardStatics.
void SetAudioSystem(std::shared_ptr<audio::AudioSystem> system);
void SetHaptics(std::shared_ptr<haptics::IHaptics> haptics);
std::shared_ptr<audio::AudioSystem> GetAudioSystem();
std::shared_ptr<haptics::IHaptics> GetHaptics();

} // namespace platform::runtime
