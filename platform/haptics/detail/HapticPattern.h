// Haptic presets the game names and the vibration patterns behind them: pulses of a duration and an amplitude,
// where an amplitude of 0 is a pause.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace platform::haptics {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

struct HapticPulse {
    int durationMs = 0;
    float amplitude = 0; // 0..1
    bool operator==(const HapticPulse&) const = default;
};

struct HapticPattern {
    std::vector<HapticPulse> pulses;
    bool operator==(const HapticPattern&) const = default;
    int TotalMs() const;
};

inline constexpr int kMaxPulseMs = 5000;
inline constexpr std::size_t kMaxPulses = 64;

// The preset's name as written in code and settings ("LightImpact").
std::string_view HapticPresetName(HapticPreset preset);
// The preset of that name; none for anything else.
std::optional<HapticPreset> ParseHapticPreset(std::string_view name);
HapticPattern PresetPattern(HapticPreset preset);
// The plain, long vibration of a phone's vibrate call.
HapticPattern VibratePattern();
// Durations to 0..5000 ms, amplitudes to 0..1 (NaN to 0), at most 64 pulses; patterns from data go through this.
HapticPattern Sanitised(HapticPattern pattern);

} // namespace platform::haptics
