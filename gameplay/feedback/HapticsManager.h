// Every game moment's haptic pattern, one operation per moment, beside the sound manager. One registered instance per
// scene; nothing is felt while HapticsEnabled is off, and DISABLE keeps haptics off whatever the settings say. The
// item-drop moments share one short throttle, and a box launching its balls plays the haptic-and-sound rhythm.
#pragma once

#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/haptics/IHaptics.h"
#include "platform/core/SingleInstance.h"

#include <functional>
#include <vector>

namespace gameplay {

using HapticTypes = platform::haptics::HapticPreset;

class HapticsManager : public platform::Component, public platform::SingleInstance<HapticsManager> {
public:
    static constexpr float ItemDropInterval = 0.09f;
    static constexpr float ShuffleBallInterval = 0.05f;

    bool HapticsEnabled = true;
    // Kill switch: haptics stay off whatever the settings say.
    bool DISABLE = false;
    // The output's own global switch, kept in step with HapticsEnabled.
    static inline bool OutputEnabled = true;
    // Receives the presets played; the installed platform haptics unless replaced.
    std::function<void(HapticTypes)> Player = &PlayOnPlatformHaptics;
    static void PlayOnPlatformHaptics(HapticTypes type);
    // The presets played, for tests; the oldest drop off.
    const std::vector<HapticTypes>& Played() const { return played_; }

    static void OnFingerDown() { PlayIfReady(HapticTypes::Selection); }
    static void OnItemDrop() { Throttled(ItemDropInterval); }
    static void OnItemDrop2() { Throttled(ItemDropInterval); }
    static void OnBoosterShuffleBall() { Throttled(ShuffleBallInterval); }
    static void TunnelInstantiate() { PlayIfReady(HapticTypes::LightImpact); }
    static void OnItemPickUp() { PlayIfReady(HapticTypes::LightImpact); }
    static void OnPowerUp() { PlayIfReady(HapticTypes::MediumImpact); }
    static void OnMatchDestroy() { PlayIfReady(HapticTypes::MediumImpact); }
    static void OnVictory() { PlayIfReady(HapticTypes::Success); }
    static void OnFailure() { PlayIfReady(HapticTypes::Failure); }
    static void OnStackBtn() { PlayIfReady(HapticTypes::RigidImpact); }
    static void OnBoosterCannon() { PlayIfReady(HapticTypes::HeavyImpact); }
    static void OnBoosterMagnet() { PlayIfReady(HapticTypes::HeavyImpact); }
    static void OnBoosterPlusOne() { PlayIfReady(HapticTypes::HeavyImpact); }
    static void OnBoosterShuffle() { PlayIfReady(HapticTypes::HeavyImpact); }
    static void OnLockDestroyed() { PlayIfReady(HapticTypes::HeavyImpact); }
    // Nine steps `delay` × 1.1 s (scaled) apart: Selection on the even steps, the ball-created sound on the odd ones.
    static void CreateBalls(float delay);
    // Plays the type `delay` seconds later (whole milliseconds) on the instance registered then.
    static void ActivatePresetWithDelay(HapticTypes type, float delay);

    void PlayHapticPreset(HapticTypes type);
    void EnableDisableHaptics(bool enable);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void PlayIfReady(HapticTypes type) {
        if (HapticsManager* haptics = Instance()) haptics->PlayHapticPreset(type);
    }
    static void Throttled(float interval);

    DelayList delays_;
    double _lastHaptics = 0;
    bool anyThrottled_ = false;
    std::vector<HapticTypes> played_;
};

} // namespace gameplay
