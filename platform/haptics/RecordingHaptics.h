// Haptics that write down what was asked for, so tests can assert on the game's haptic moments.
#pragma once

#include "platform/haptics/IHaptics.h"

#include <vector>

namespace platform::haptics {

struct HapticRecord {
    enum class Kind { Preset, Pattern, Vibrate, Stop };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::Selection; // for Preset
    HapticPattern pattern;                         // what would be felt (empty for Stop)
};

class RecordingHaptics : public IHaptics {
public:
    bool IsSupported() const override { return true; }
    void PlayPreset(HapticPreset preset) override {
        records_.push_back({HapticRecord::Kind::Preset, preset, PresetPattern(preset)});
    }
    void PlayPattern(const HapticPattern& pattern) override {
        records_.push_back({HapticRecord::Kind::Pattern, HapticPreset::Selection, Sanitised(pattern)});
    }
    void Vibrate() override {
        records_.push_back({HapticRecord::Kind::Vibrate, HapticPreset::Selection, VibratePattern()});
    }
    void Stop() override { records_.push_back({HapticRecord::Kind::Stop, HapticPreset::Selection, {}}); }
    void Update(float) override {}

    const std::vector<HapticRecord>& records() const { return records_; }
    // The presets played, in order.
    std::vector<HapticPreset> Presets() const {
        std::vector<HapticPreset> out;
        for (const auto& r : records_)
            if (r.kind == HapticRecord::Kind::Preset) out.push_back(r.preset);
        return out;
    }
    void Clear() { records_.clear(); }

private:
    std::vector<HapticRecord> records_;
};

} // namespace platform::haptics
