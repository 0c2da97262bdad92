// Steps a pattern through time and starts each non-zero pulse on a rumble function as its turn comes.
#pragma once

#include "platform/haptics/detail/HapticPattern.h"

#include <functional>

namespace platform::haptics {

class HapticPatternPlayer {
public:
    // Called with amplitude 0..1 and duration in ms; (0, 0) stops any rumble.
    using Rumble = std::function<void(float amplitude, int durationMs)>;
    explicit HapticPatternPlayer(Rumble rumble) : rumble_(std::move(rumble)) {}

    // Starts a pattern (sanitised) at once; its first pulse fires now.
    void Play(const HapticPattern& pattern);
    void Stop();
    void Update(float deltaSeconds);
    bool IsPlaying() const { return next_ < pattern_.pulses.size() || remainingMs_ > 0; }

private:
    void FireDue();

    Rumble rumble_;
    HapticPattern pattern_;
    std::size_t next_ = 0;
    double remainingMs_ = 0; // of the pulse in progress
};

} // namespace platform::haptics
