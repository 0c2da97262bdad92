#include "platform/haptics/detail/HapticPatternPlayer.h"

namespace platform::haptics {

void HapticPatternPlayer::Play(const HapticPattern& pattern) {
    pattern_ = Sanitised(pattern);
    next_ = 0;
    remainingMs_ = 0;
    FireDue();
}

void HapticPatternPlayer::Stop() {
    if (IsPlaying() && rumble_) rumble_(0, 0);
    pattern_.pulses.clear();
    next_ = 0;
    remainingMs_ = 0;
}

void HapticPatternPlayer::Update(float deltaSeconds) {
    if (!(deltaSeconds > 0) || !IsPlaying()) return;
    remainingMs_ -= static_cast<double>(deltaSeconds) * 1000.0;
    FireDue();
}

// Starts every pulse whose turn has come; a long frame may skip pauses and short pulses, never the timing.
void HapticPatternPlayer::FireDue() {
    while (remainingMs_ <= 0 && next_ < pattern_.pulses.size()) {
        const HapticPulse& pulse = pattern_.pulses[next_++];
        remainingMs_ += pulse.durationMs;
        if (remainingMs_ > 0 && pulse.amplitude > 0 && rumble_)
            rumble_(pulse.amplitude, static_cast<int>(remainingMs_));
    }
    if (remainingMs_ < 0) remainingMs_ = 0;
}

} // namespace platform::haptics
