// The game's sound output: owns the backend, the voice timeline, the built-in clips and the game mixer.
// The engine loop calls Update once a frame; sources (AudioSource) are created against a system.
#pragma once

#include "platform/audio/detail/AudioMixer.h"
#include "platform/audio/detail/ClipLibrary.h"
#include "platform/audio/detail/IAudioBackend.h"

#include <memory>
#include <string>

namespace platform::audio {

namespace detail {
class VoiceTable;
}

class AudioSystem {
public:
    // A null backend means SDL2_mixer. A null log writes to stderr.
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend = nullptr, AudioLog log = nullptr);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the output (the SDL backend falls back to the dummy driver by itself). False when nothing opened;
    // playback then still runs on the timeline, silently.
    bool Init();
    // Stops every voice and closes the output. Sources stay usable and play silently.
    void Shutdown();
    bool IsOpen() const;
    std::string DriverName() const;

    // Advances every voice by the frame's real seconds and applies mixer and volume changes.
    void Update(float deltaSeconds);
    std::size_t PlayingVoiceCount() const;

    IAudioBackend& backend();
    ClipLibrary& clips() { return clips_; }
    // The game mixer ("Master", "Music", "Effects"; "FXVolume" and friends exposed).
    const AudioMixerPtr& mixer() const { return mixer_; }

private:
    friend class AudioSource;
    std::shared_ptr<detail::VoiceTable> voices_;
    ClipLibrary clips_;
    AudioMixerPtr mixer_;
};

} // namespace platform::audio
