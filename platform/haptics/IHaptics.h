// Haptic output: named presets, custom patterns and a plain vibration. Implementations: SDL rumble on a device,
// a no-op, and a recorder for tests. The player's on/off switch lives in the game, not here.
#pragma once

#include "platform/haptics/detail/HapticPattern.h"

#include <string_view>

namespace platform::haptics {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    // Whether anything can be felt (a device with rumble exists).
    virtual bool IsSupported() const = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    // Replaces any pattern still in progress.
    virtual void PlayPattern(const HapticPattern& pattern) = 0;
    virtual void Vibrate() = 0;
    virtual void Stop() = 0;
    // Steps a pattern in progress by the frame's real seconds.
    virtual void Update(float deltaSeconds) = 0;
};

// Plays the preset of that name; false (nothing played) for an unknown name.
inline bool PlayPresetNamed(IHaptics& haptics, std::string_view name) {
    auto preset = ParseHapticPreset(name);
    if (preset) haptics.PlayPreset(*preset);
    return preset.has_value();
}

class NullHaptics : public IHaptics {
public:
    bool IsSupported() const override { return false; }
    void PlayPreset(HapticPreset) override {}
    void PlayPattern(const HapticPattern&) override {}
    void Vibrate() override {}
    void Stop() override {}
    void Update(float) override {}
};

} // namespace platform::haptics
