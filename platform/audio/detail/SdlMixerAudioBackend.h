// Sound through SDL2_mixer: each voice is a mixer channel playing a chunk rendered for the voice's pitch. When no
// sound device opens, the backend falls back to SDL's "dummy" driver by itself, so the game always has an output.
#pragma once

#include "platform/audio/detail/IAudioBackend.h"

#include <map>
#include <memory>

namespace platform::audio {

class SdlMixerAudioBackend : public IAudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    bool Open(const AudioLog& log) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    std::string DriverName() const override { return driver_; }
    bool Start(const VoicePlay& play) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    // True when the device could not open and the dummy driver is in use instead.
    bool UsingFallback() const { return fallback_; }

private:
    struct Channel;
    // Opens SDL audio and the mixer; on failure `failure` says why.
    bool TryOpen(std::string& failure);
    void Release(std::map<VoiceId, std::unique_ptr<Channel>>::iterator it);

    bool open_ = false, fallback_ = false;
    std::string driver_;
    int rate_ = 44100;
    std::map<VoiceId, std::unique_ptr<Channel>> channels_;
};

} // namespace platform::audio
