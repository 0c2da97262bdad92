// Haptics through SDL: rumble on the first game controller that has it, else on the first haptic device with
// rumble, else nothing at all (every call is then a no-op).
#pragma once

#include "platform/haptics/detail/HapticPatternPlayer.h"
#include "platform/haptics/IHaptics.h"

#include <memory>

namespace platform::haptics {

class SdlHaptics : public IHaptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Looks for a device; true when one with rumble was found. Safe to call again after a device is plugged in.
    bool Open();
    void Close();

    bool IsSupported() const override;
    void PlayPreset(HapticPreset preset) override { PlayPattern(PresetPattern(preset)); }
    void PlayPattern(const HapticPattern& pattern) override;
    void Vibrate() override { PlayPattern(VibratePattern()); }
    void Stop() override { player_.Stop(); }
    void Update(float deltaSeconds) override { player_.Update(deltaSeconds); }

private:
    struct Device;
    void Rumble(float amplitude, int durationMs);

    std::unique_ptr<Device> device_;
    HapticPatternPlayer player_;
};

} // namespace platform::haptics
