// A sound held in memory: mono float samples in -1..1 at a sample rate, with the name the game refers to it by.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

class AudioClip {
public:
    // Samples outside -1..1 (or NaN) are clamped; a rate of 0 or below becomes 44100.
    AudioClip(std::string name, std::vector<float> samples, int frequency = 44100);

    const std::string& name() const { return name_; }
    // Length in seconds.
    float length() const { return length_; }
    // Number of sample frames and the sample rate in hertz.
    std::size_t samples() const { return data_.size(); }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    const std::vector<float>& data() const { return data_; }

private:
    std::string name_;
    std::vector<float> data_;
    int frequency_;
    float length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace platform::audio
