/*
 * Keeps the list of playing voices and their positions, independent of what the backend can
 * output. Start adds a voice, Advance moves it by elapsed time and drops it at its end, and
 * RefreshGains passes on volume, mute and mixer changes. Whatever removes a voice also stops it in
 * the backend, so the two stay in step.
 */
#include "platform/audio/detail/VoiceTable.h"

#include <algorithm>
#include <cmath>

namespace platform::audio::detail {

VoiceTable::VoiceTable(std::unique_ptr<IAudioBackend> backend, AudioLog log)
    : backend_(std::move(backend)), log_(std::move(log)) {}

VoiceTable::~VoiceTable() {
    StopAll();
}

float VoiceTable::GainOf(const Voice& v) {
    if (v.params->mute) return 0;
    float group = v.params->group ? v.params->group->Gain() : 1.0f;
    // A boosted group can exceed full level: volume 0.8, scale 0.5 and a group gain of 10 make 4,
    // which is limited to 1.
    return std::clamp(v.params->volume * v.scale * group, 0.0f, 1.0f);
}

VoiceId VoiceTable::Start(std::uint64_t source, AudioClipPtr clip, std::shared_ptr<const SourceParams> params,
                          float scale, float pitch, bool loop, bool oneShot) {
    Voice v{++lastVoice_, source, std::move(clip), std::move(params), scale, pitch, loop, oneShot};
    v.gain = GainOf(v);
    VoicePlay play{v.id, v.clip, v.params->volume * v.scale, v.gain, v.pitch, v.loop, v.oneShot};
    // The timeline keeps the voice even when the output refuses it, so game logic sees the same playback.
    if (!backend_->Start(play) && backend_->IsOpen() && !warnedStart_ && log_) {
        // Warns once per table; with a closed output, refused starts are not reported here.
        warnedStart_ = true;
        log_("[Audio] a voice could not be started (out of channels?); it plays silently");
    }
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void VoiceTable::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    backend_->Stop(voice);
    voices_.erase(it);
}

void VoiceTable::StopSource(std::uint64_t source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source != source) return false;
        backend_->Stop(v.id);
        return true;
    });
}

void VoiceTable::StopAll() {
    for (const Voice& v : voices_)
        backend_->Stop(v.id);
    voices_.clear();
}

const Voice* VoiceTable::Find(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

bool VoiceTable::AnyOf(std::uint64_t source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
}

void VoiceTable::Advance(double seconds) {
    // Zero, negative and NaN times leave all positions alone.
    if (!(seconds > 0)) return;
    std::erase_if(voices_, [&](Voice& v) {
        double length = v.clip->length();
        v.position += seconds * v.pitch;
        // A 2 s loop at 1.9 s that advances 0.3 s lands at 0.2 s. The length test avoids fmod by
        // zero, and an empty looping clip stays until it is stopped.
        if (v.loop && length > 0) v.position = std::fmod(v.position, length);
        if (v.loop || v.position < length) return false;
        backend_->Stop(v.id);
        return true;
    });
}

void VoiceTable::RefreshGains() {
    for (Voice& v : voices_) {
        float gain = GainOf(v);
        // Compares with the gain last sent, so tiny changes add up until they pass the threshold,
        // and unchanged voices cost no backend call.
        if (std::fabs(gain - v.gain) <= 1e-6f) continue;
        v.gain = gain;
        backend_->SetGain(v.id, gain);
    }
}

} // namespace platform::audio::detail
