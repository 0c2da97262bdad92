// Runs the lose flow of the gameplay scene: on a lost level, after a short delay, the failure sound and haptic, the
// soft revive when it is switched on, then the revive screen with its pages, and the level-failed screen when the
// player gives up.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace shell {

class UILevelFailed;
class UIReviveScreen;
class UISoftRevive;

class LoseFlowUIHandler : public platform::Component {
public:
    platform::Handle<UIReviveScreen> ReviveScreen;
    platform::Handle<UISoftRevive> SoftReviveScreen;
    platform::Handle<UILevelFailed> LevelFailedScreen;
    float LevelFailScreenDelay = 0.1f;

    // Where the fail routine stands, for tests and the bot.
    enum class Phase { Idle, Delay, SoftRevive, Done };
    Phase CurrentPhase() const { return phase_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnLevelLoaded(const Kettlevane::Essentials::GameEvents::LevelLoaded&);
    void AfterDelay();
    void StartSoftFail();
    void AfterSoftFail();
    void OnReviveSuccess();
    void OnGiveUp();

    Phase phase_ = Phase::Idle;
    float delayLeft_ = 0;
    bool softEnabled_ = false;
    bool bound_ = false;
    platform::EventToken giveUp_{}, reviveSuccess_{};
};

} // namespace shell
