// Where sound actually goes. The audio system keeps the timeline (what plays, for how long) itself and tells the
// backend only to start, re-gain and stop voices, so game logic behaves the same with or without a sound device.
#pragma once

#include "platform/audio/detail/AudioClip.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::audio {

using VoiceId = std::uint64_t;
using AudioLog = std::function<void(const std::string&)>;

struct VoicePlay {
    VoiceId voice = 0;
    AudioClipPtr clip; // never null
    float volume = 1;  // the source's volume times the one-shot scale
    float gain = 1;    // volume with mute and mixer groups applied: what is heard, 0..1
    float pitch = 1;   // playback rate, already limited to the supported range
    bool loop = false;
    bool oneShot = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Opens the output; false when no output could be opened (the reason goes to `log`).
    virtual bool Open(const AudioLog& log) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Name of the output in use ("pulseaudio", "dummy", "recording"), empty while closed.
    virtual std::string DriverName() const = 0;
    // False when the voice could not be started (closed, or out of channels); the timeline goes on regardless.
    virtual bool Start(const VoicePlay& play) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // Stopping a voice that has already finished or was never started does nothing.
    virtual void Stop(VoiceId voice) = 0;
};

} // namespace platform::audio
