/*
 * Builds a clip from raw samples, bringing them and the frequency into a usable range.
 */
#include "platform/audio/detail/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency > 0 ? frequency : 44100) {
    // std::clamp would let NaN through, so it becomes silence first.
    for (float& s : data_)
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    // 22050 samples at 44100 give 0.5 seconds.
    length_ = static_cast<float>(static_cast<double>(data_.size()) / frequency_);
}

} // namespace platform::audio
