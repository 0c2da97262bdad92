// The timeline behind the audio system: every voice that is playing, where it is, and what it should sound like.
// Sources and the system share it; the backend only hears about starts, gain changes and stops.
#pragma once

#include "platform/audio/detail/AudioMixer.h"
#include "platform/audio/detail/IAudioBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio::detail {

// What a source shares with its voices: a change here is heard by every voice of the source.
struct SourceParams {
    float volume = 1;
    bool mute = false;
    AudioMixerGroupPtr group;
};

struct Voice {
    VoiceId id = 0;
    std::uint64_t source = 0;
    AudioClipPtr clip;
    std::shared_ptr<const SourceParams> params;
    float scale = 1, pitch = 1;
    bool loop = false, oneShot = false;
    double position = 0; // seconds into the clip
    float gain = 0;      // last gain given to the backend
};

class VoiceTable {
public:
    VoiceTable(std::unique_ptr<IAudioBackend> backend, AudioLog log);
    ~VoiceTable();

    IAudioBackend& backend() { return *backend_; }
    const AudioLog& log() const { return log_; }
    std::uint64_t NewSourceId() { return ++lastSource_; }

    VoiceId Start(std::uint64_t source, AudioClipPtr clip, std::shared_ptr<const SourceParams> params, float scale,
                  float pitch, bool loop, bool oneShot);
    void Stop(VoiceId voice);
    void StopSource(std::uint64_t source);
    void StopAll();
    const Voice* Find(VoiceId voice) const;
    bool AnyOf(std::uint64_t source) const;
    std::size_t size() const { return voices_.size(); }

    // Moves every voice on by `seconds` of real time (times its pitch); ended voices are stopped and dropped.
    void Advance(double seconds);
    // Pushes gains that changed (volume, mute, mixer parameters) to the backend.
    void RefreshGains();

private:
    static float GainOf(const Voice& v);

    std::unique_ptr<IAudioBackend> backend_;
    AudioLog log_;
    std::vector<Voice> voices_;
    VoiceId lastVoice_ = 0;
    std::uint64_t lastSource_ = 0;
    bool warnedStart_ = false;
};

} // namespace platform::audio::detail
