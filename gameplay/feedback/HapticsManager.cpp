/*
 * Passes haptic presets to a replaceable Player function and keeps a bounded record of them. The
 * static moments look up the registered instance and do nothing without one, and their presets go
 * through PlayHapticPreset, where HapticsEnabled is checked. Delayed work waits in the instance's
 * delays_ and looks the instance up again when it runs.
 */
#include "gameplay/feedback/HapticsManager.h"

#include "gameplay/feedback/SoundManager.h"
#include "platform/haptics/IHaptics.h"
#include "platform/runtime/StandardSystems.h"
#include "platform/time/Time.h"

#include <cmath>

namespace gameplay {

namespace {
constexpr std::size_t kPlayedKept = 256;
}

void HapticsManager::PlayOnPlatformHaptics(HapticTypes type) {
    auto haptics = platform::runtime::GetHaptics();
    if (haptics && OutputEnabled && haptics->IsSupported()) haptics->PlayPreset(type);
}

void HapticsManager::Awake() {
    if (HapticsManager* registered = Instance(); registered && registered != this) {
        platform::Object::Destroy(this);
        return;
    }
    BecomeInstance(this);
}

void HapticsManager::Start() {
    // OutputEnabled is static and outlives a scene, so each starting instance sets it again from
    // its own setting, and DISABLE then overrules both.
    OutputEnabled = HapticsEnabled;
    if (DISABLE) HapticsEnabled = OutputEnabled = false;
}

void HapticsManager::OnDestroy() {
    LeaveInstance(this);
}

void HapticsManager::PlayHapticPreset(HapticTypes type) {
    if (!HapticsEnabled) return;
    played_.push_back(type);
    // At 257 entries the oldest 128 go at once, leaving 129, so the shifting is not paid for on
    // every call.
    if (played_.size() > kPlayedKept) played_.erase(played_.begin(), played_.begin() + kPlayedKept / 2);
    if (Player) Player(type);
}

void HapticsManager::EnableDisableHaptics(bool enable) {
    HapticsEnabled = OutputEnabled = enable && !DISABLE;
}

void HapticsManager::Throttled(float interval) {
    HapticsManager* haptics = Instance();
    if (!haptics) return;
    // One timestamp serves callers with different intervals: a shuffle ball at 1.00 s holds back
    // an item drop until 1.09 s. anyThrottled_ lets the very first call through even at time 0.
    const double now = platform::Time::timeSinceLevelLoad();
    // The time is kept even while haptics are off.
    if (haptics->anyThrottled_ && now < haptics->_lastHaptics + interval) return;
    haptics->anyThrottled_ = true;
    haptics->_lastHaptics = now;
    haptics->PlayHapticPreset(HapticTypes::Selection);
}

void HapticsManager::CreateBalls(float delay) {
    HapticsManager* haptics = Instance();
    if (!haptics) return;
    // With a delay of 0.1, step 0 plays inside this call, step 1 at 0.11 s and step 8 at 0.88 s.
    // The odd steps sound even while haptics are off.
    for (int step = 0; step < 9; ++step) {
        auto play = [step] {
            HapticsManager* now = Instance();
            if (!now) return;
            if (step % 2 == 0)
                now->PlayHapticPreset(HapticTypes::Selection);
            else if (SoundManager* sound = SoundManager::Instance())
                sound->PlayBallCreatedSound();
        };
        if (step == 0)
            play();
        else
            haptics->delays_.Schedule(delay * 1.1f * static_cast<float>(step), play);
    }
}

void HapticsManager::ActivatePresetWithDelay(HapticTypes type, float delay) {
    HapticsManager* haptics = Instance();
    if (!haptics) return;
    // Cuts to whole milliseconds, so 0.0759 becomes 0.075, and a negative delay counts as 0.
    const float seconds = std::floor(std::max(delay, 0.0f) * 1000.0f) / 1000.0f;
    haptics->delays_.Schedule(seconds, [type] {
        if (HapticsManager* later = Instance()) later->PlayHapticPreset(type);
    });
}

} // namespace gameplay
