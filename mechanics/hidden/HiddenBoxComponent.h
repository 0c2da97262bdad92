// Boxes whose colour the player cannot see until they are revealed. The hidden box wears the neutral hidden look
// and a question mark until its reveal, then takes its colour; it carries its own HiddenBox condition for as long as
// the colour is hidden. The super-hidden box never shows its colour on the container: only its balls tell it once
// it is open; it waits a moment before its first ball, and a revealed one shakes now and then while the player idles.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/messaging/GameEvents.h"
#include "gameplay/box/BoxComponent.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"

#include <unordered_set>
#include <vector>

namespace mechanics {

using Dravelin::Common::ItemTypesEnum;

// The question-mark rule both variants share: shown on a box without a direction arrow that no lock, key, pin
// opener or customer key holds.
bool QuestionMarkAllowed(const gameplay::BoxComponent& box, bool askConditionData);

class HiddenBoxComponent : public gameplay::BoxComponent, public Kettlevane::Essentials::ICondition {
public:
    platform::Handle<platform::SceneObject> QuestionMark;

    ::Kettlevane::Essentials::ConditionType ConditionType() const override {
        return ::Kettlevane::Essentials::ConditionType::HiddenBox;
    }
    ::Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override;
    void CompleteEarly() override { Complete(); }
    void Cleanup() override {}

    void Init(ItemTypesEnum itemType, platform::Vector3 boxPosition, bool autoreveal, int ballCount,
              bool disableOpeningAnim) override;
    void CustomInitialization() override;
    void SetMaterials(ItemTypesEnum itemType) override;
    Dravelin::Common::BoxTypeEnum GetBoxType() const override { return Dravelin::Common::BoxTypeEnum::Hidden; }
    void OnMagnetEnabled() override;
    void OnMagnetDisabled() override;
    void OnRevealAfterDelay() override;
    void OnLockApplied() override;
    void OnAllLocksRemoved() override;
    void RefreshQuestionMarkVisibility();
    bool ColourHidden() const { return state_ == ::Kettlevane::Essentials::ConditionState::Active; }

protected:
    void Awake() override;

private:
    ::Kettlevane::Essentials::ConditionState state_ = ::Kettlevane::Essentials::ConditionState::Active;
};

class SuperHiddenBoxComponent : public gameplay::BoxComponent {
public:
    float DelayBeforeSendingBalls = 0.2f;
    platform::Handle<platform::SceneObject> SuperHiddenQuestionMark;

    void Init(ItemTypesEnum itemType, platform::Vector3 boxPosition, bool autoreveal, int ballCount,
              bool disableOpeningAnim) override;
    void SetMaterials(ItemTypesEnum itemType) override;
    void ApplyOutlineColor(ItemTypesEnum itemType) override;
    Dravelin::Common::BoxTypeEnum GetBoxType() const override { return Dravelin::Common::BoxTypeEnum::SuperHidden; }
    void OnMagnetEnabled() override;
    void OnMagnetDisabled() override;
    void OnRevealAfterDelay() override;
    void OnLockApplied() override;
    float PreSendBallsDelaySeconds() const override { return DelayBeforeSendingBalls; }
    void RefreshQuestionMarkVisibility();
    void PlayShake() { FireTrigger("Shake"); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The idle hint: after 10 s without a launch or a booster, one revealed super-hidden box chosen at random shakes,
// then one every 7 s while the idleness lasts. One instance, made on demand by the first super-hidden box.
class LazySuperHiddenBoxShakeController : public platform::Component,
                                          public platform::SingleInstance<LazySuperHiddenBoxShakeController> {
public:
    static constexpr float IDLE_THRESHOLD_SECONDS = 10.0f;
    static constexpr float SUBSEQUENT_THRESHOLD_SECONDS = 7.0f;
    static constexpr const char* LAZY_OBJECT_NAME = "SuperHiddenBoxIdleShakeController";

    static void Register(SuperHiddenBoxComponent* box);
    static void Unregister(SuperHiddenBoxComponent* box);
    static void NotifyRevealed(SuperHiddenBoxComponent* box);
    // The revealed boxes listed and the shakes so far.
    std::size_t RevealedCount() const { return revealed_.size(); }
    int ShakeCount() const { return shakes_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ResetIdle() {
        idleSeconds_ = 0;
        hasTriggeredOnce_ = false;
    }
    void Shake();
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&) { levelActive_ = false; }
    void OnFailConfirmed(const Kettlevane::Essentials::GameEvents::FailConfirmed&) {
        levelActive_ = false;
        ResetIdle();
    }
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&) {
        levelActive_ = true;
        ResetIdle();
    }
    void OnBoxActivated(const Kettlevane::Essentials::GameEvents::BoxActivated&) { ResetIdle(); }
    void OnPowerUpActivated(const Kettlevane::Essentials::GameEvents::PowerUpActivated&) { ResetIdle(); }
    void OnPowerUpUsed(const Kettlevane::Essentials::GameEvents::PowerUpUsed&) { ResetIdle(); }

    std::unordered_set<SuperHiddenBoxComponent*> registered_;
    std::vector<platform::Handle<SuperHiddenBoxComponent>> revealed_;
    float idleSeconds_ = 0;
    bool levelActive_ = true, hasTriggeredOnce_ = false, bound_ = false;
    int shakes_ = 0;
};

} // namespace mechanics
