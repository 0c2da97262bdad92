// A backend that plays nothing and writes down every start, gain change and stop, for tests and headless runs.
#pragma once

#include "platform/audio/detail/IAudioBackend.h"

#include <vector>

namespace platform::audio {

struct AudioRecord {
    enum class Kind { Play, Gain, Stop };
    Kind kind = Kind::Play;
    VoiceId voice = 0;
    std::string clip; // the clip's name (also for Gain and Stop, from the voice's start)
    float volume = 1, gain = 1, pitch = 1;
    bool loop = false, oneShot = false;
};

class RecordingAudioBackend : public IAudioBackend {
public:
    bool Open(const AudioLog&) override {
        open_ = true;
        return true;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    std::string DriverName() const override { return open_ ? "recording" : ""; }
    bool Start(const VoicePlay& play) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;

    const std::vector<AudioRecord>& records() const { return records_; }
    // Only the records of one kind, in order.
    std::vector<AudioRecord> Of(AudioRecord::Kind kind) const;
    void Clear() { records_.clear(); }

private:
    const AudioRecord* StartOf(VoiceId voice) const;

    bool open_ = false;
    std::vector<AudioRecord> records_;
};

} // namespace platform::audio
