// The gameplay scene's keeper of the frame rate, the time scale and the reloads: one per gameplay scene (a new one
// after every reload). It tracks whether a level is being played, reloads the scene on Continue and Restart, quits
// on the back key, regenerates lives when the scene starts and records the last activity time when it ends.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <cstdint>

namespace shell {

enum class GameStateEnum { Menu = 0, Playing = 1 };

class GameManager : public platform::Component {
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr int TweenCapacity = 512;

    // Confetti switched on by a win; may be empty.
    platform::Handle<platform::SceneObject> WinConfettis;

    GameStateEnum GetState() const { return _state; }
    // Seconds since 1970-01-01 UTC when the scene (and so the level) began.
    std::uint32_t LevelStartTime = 0;

    // One plain device vibration, for animation or button bindings.
    void AndroidVibrate();

    // The gameplay scene's manager, or null outside a gameplay scene.
    static GameManager* Find();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnContinue(const Kettlevane::Essentials::GameEvents::Continue&);
    void OnRestart(const Kettlevane::Essentials::GameEvents::Restart&);
    void OnStart(const Kettlevane::Essentials::GameEvents::Start&);
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);
    static void ReloadActiveScene();

    GameStateEnum _state = GameStateEnum::Menu;
    bool bound_ = false;
};

} // namespace shell
