/*
 * Supplies the built-in vibration patterns, maps presets to and from their names, and forces
 * arbitrary patterns into playable limits. The name table and the preset enum are tied by
 * position, so the casts in both directions depend on one shared order. The functions work on
 * values and share no mutable state.
 */
#include "platform/haptics/detail/HapticPattern.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::haptics {

namespace {
constexpr std::array<std::string_view, 9> kNames{"Selection",   "Success",     "Warning",
                                                 "Failure",     "LightImpact", "MediumImpact",
                                                 "HeavyImpact", "RigidImpact", "SoftImpact"};
} // namespace

// Clamps durations as Sanitised does but ignores its limit on the pulse count: -5, 20 and 9000 add
// up to 0 + 20 + 5000 = 5020.
int HapticPattern::TotalMs() const {
    int total = 0;
    for (const auto& p : pulses)
        total += std::clamp(p.durationMs, 0, kMaxPulseMs);
    return total;
}

std::string_view HapticPresetName(HapticPreset preset) {
    // A negative value wraps to a huge index, so one bound check covers both ends.
    auto i = static_cast<std::size_t>(preset);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<HapticPreset> ParseHapticPreset(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<HapticPreset>(i);
    return std::nullopt;
}

HapticPattern PresetPattern(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return {{{10, 0.3f}}};
    case HapticPreset::Success:
        return {{{20, 0.5f}, {60, 0}, {40, 1.0f}}};
    case HapticPreset::Warning:
        return {{{40, 0.8f}, {80, 0}, {30, 0.5f}}};
    case HapticPreset::Failure:
        return {{{40, 0.7f}, {50, 0}, {40, 0.7f}, {50, 0}, {60, 1.0f}}};
    case HapticPreset::LightImpact:
        return {{{15, 0.4f}}};
    case HapticPreset::MediumImpact:
        return {{{25, 0.65f}}};
    case HapticPreset::HeavyImpact:
        return {{{40, 1.0f}}};
    case HapticPreset::RigidImpact:
        return {{{12, 0.9f}}};
    case HapticPreset::SoftImpact:
        return {{{35, 0.35f}}};
    }
    return {};
}

HapticPattern VibratePattern() {
    return {{{400, 1.0f}}};
}

HapticPattern Sanitised(HapticPattern pattern) {
    if (pattern.pulses.size() > kMaxPulses) pattern.pulses.resize(kMaxPulses);
    for (auto& p : pattern.pulses) {
        p.durationMs = std::clamp(p.durationMs, 0, kMaxPulseMs);
        // NaN needs its own test because std::clamp would hand it back unchanged.
        p.amplitude = std::isnan(p.amplitude) ? 0.0f : std::clamp(p.amplitude, 0.0f, 1.0f);
    }
    return pattern;
}

} // namespace platform::haptics
