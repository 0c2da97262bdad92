// Something that plays sound: a main clip (Play/Stop, loop, time) plus any number of one-shots on top, all scaled by
// the source's volume, mute and output mixer group. Outlives its system safely (it then does nothing).
#pragma once

#include "platform/audio/AudioSystem.h"

#include <cstdint>
#include <memory>

namespace platform::audio {

namespace detail {
class VoiceTable;
struct SourceParams;
} // namespace detail

class AudioSource {
public:
    explicit AudioSource(AudioSystem& system);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    float volume() const;
    // 0..1; NaN is ignored.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback rate, -3..3 as set; a play uses at least 0.05 (no reverse playback). A change applies to the next play.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const;
    void SetMute(bool mute);
    const AudioMixerGroupPtr& outputAudioMixerGroup() const;
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group);

    // Restarts the main clip from the beginning (one-shots go on). Nothing without a clip.
    void Play();
    // Stops the main clip and every one-shot of this source.
    void Stop();
    // Plays a clip once on top of whatever plays, at volume × volumeScale (volumeScale at least 0). Nothing for null.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
    // True while the main clip or any one-shot still plays.
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it does not play.
    float time() const;

private:
    void Refresh();

    std::weak_ptr<detail::VoiceTable> voices_;
    std::shared_ptr<detail::SourceParams> params_;
    std::uint64_t id_ = 0;
    std::uint64_t main_ = 0;
    AudioClipPtr clip_;
    float pitch_ = 1;
    bool loop_ = false;
};

} // namespace platform::audio
