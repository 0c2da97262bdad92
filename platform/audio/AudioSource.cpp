/*
 * Controls one source's sounds through the system's VoiceTable, which holds the playing voices
 * under the source's id. Volume, mute and group live in a params object handed over with each
 * voice; setters change it and then have the table refresh its gains. The table is held weakly, so
 * each call locks it first and does without it once the system is gone.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/detail/VoiceTable.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {
constexpr float kMinPlayPitch = 0.05f;
float PlayPitch(float pitch) {
    // Zero and negative pitches are kept by SetPitch but play at 0.05, so a voice still moves
    // forward.
    return std::clamp(pitch, kMinPlayPitch, 3.0f);
}
} // namespace

AudioSource::AudioSource(AudioSystem& system)
    : voices_(system.voices_), params_(std::make_shared<detail::SourceParams>()), id_(system.voices_->NewSourceId()) {}

AudioSource::~AudioSource() {
    if (auto v = voices_.lock()) v->StopSource(id_);
}

float AudioSource::volume() const {
    return params_->volume;
}
bool AudioSource::mute() const {
    return params_->mute;
}
const AudioMixerGroupPtr& AudioSource::outputAudioMixerGroup() const {
    return params_->group;
}

void AudioSource::Refresh() {
    if (auto v = voices_.lock()) v->RefreshGains();
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    params_->volume = std::clamp(volume, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isnan(pitch)) pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::SetMute(bool mute) {
    params_->mute = mute;
    Refresh();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroupPtr group) {
    params_->group = std::move(group);
    Refresh();
}

void AudioSource::Play() {
    auto v = voices_.lock();
    if (!v || !clip_) return;
    // Stops only the main voice by its own id; StopSource would end the one-shots as well.
    if (main_) v->Stop(main_);
    main_ = v->Start(id_, clip_, params_, 1, PlayPitch(pitch_), loop_, false);
}

void AudioSource::Stop() {
    if (auto v = voices_.lock()) v->StopSource(id_);
    // 0 means no main voice, which Play and time() test for.
    main_ = 0;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    auto v = voices_.lock();
    if (!v || !clip) return;
    float scale = std::isnan(volumeScale) ? 1.0f : std::max(volumeScale, 0.0f);
    // The voice id is not kept, so a one-shot can be stopped only together with the whole source.
    // It does not take over loop_.
    v->Start(id_, std::move(clip), params_, scale, PlayPitch(pitch_), false, true);
}

bool AudioSource::isPlaying() const {
    auto v = voices_.lock();
    return v && v->AnyOf(id_);
}

float AudioSource::time() const {
    auto v = voices_.lock();
    // Find may return null for a main_ that is still set, so both are checked.
    const detail::Voice* voice = v && main_ ? v->Find(main_) : nullptr;
    return voice ? static_cast<float>(voice->position) : 0.0f;
}

} // namespace platform::audio
