/*
 * Logs voice commands in arrival order instead of playing them. Gain and Stop records copy the
 * details of the voice's latest Play record, so each can be read alone.
 */
#include "platform/audio/RecordingAudioBackend.h"

namespace platform::audio {

bool RecordingAudioBackend::Start(const VoicePlay& play) {
    records_.push_back({AudioRecord::Kind::Play, play.voice, play.clip->name(), play.volume, play.gain, play.pitch,
                        play.loop, play.oneShot});
    // The start is recorded even while closed; only the result tells the caller that nothing
    // opened.
    return open_;
}

const AudioRecord* RecordingAudioBackend::StartOf(VoiceId voice) const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->voice == voice && it->kind == AudioRecord::Kind::Play) return &*it;
    return nullptr;
}

void RecordingAudioBackend::SetGain(VoiceId voice, float gain) {
    // Works on a copy, because push_back may move the records StartOf points into. A voice without
    // a Play record gets default details.
    AudioRecord r = StartOf(voice) ? *StartOf(voice) : AudioRecord{};
    r.kind = AudioRecord::Kind::Gain;
    r.voice = voice;
    r.gain = gain;
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    AudioRecord r = StartOf(voice) ? *StartOf(voice) : AudioRecord{};
    r.kind = AudioRecord::Kind::Stop;
    r.voice = voice;
    records_.push_back(std::move(r));
}

std::vector<AudioRecord> RecordingAudioBackend::Of(AudioRecord::Kind kind) const {
    std::vector<AudioRecord> out;
    for (const auto& r : records_)
        if (r.kind == kind) out.push_back(r);
    return out;
}

} // namespace platform::audio
