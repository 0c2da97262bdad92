/*
 * Plays voices through SDL2_mixer, each as its own block of samples already resampled for pitch
 * and device rate. Open tries the normal device and then SDL's dummy driver. Start renders a clip,
 * puts it on a free mixer channel and files it under the voice id; SetGain and Stop look it up
 * there. A voice that ends by itself keeps its entry and memory until Stop or Close, so the caller
 * must stop finished voices too.
 */
#include "platform/audio/detail/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::audio {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kMixChannels = 64;

// Linear resampling of a mono clip to interleaved signed 16-bit stereo at the device rate, `pitch` times faster.
std::vector<Sint16> Render(const AudioClip& clip, float pitch, int deviceRate) {
    const auto& in = clip.data();
    // Source samples advanced per output frame. A 44100 Hz clip at pitch 2 on a 44100 Hz device
    // has a step of 2, so 1000 samples become 500 frames.
    double step = static_cast<double>(clip.frequency()) / deviceRate * pitch;
    // Written as a negated comparison so that a NaN pitch is rejected along with zero and negative
    // ones.
    if (in.empty() || !(step > 0)) return {};
    auto frames = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<Sint16> out(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        double at = static_cast<double>(i) * step;
        auto j = std::min(static_cast<std::size_t>(at), in.size() - 1);
        // The last sample has no successor and is blended with itself.
        float next = j + 1 < in.size() ? in[j + 1] : in[j];
        auto t = static_cast<float>(at - static_cast<double>(j));
        float s = std::clamp(in[j] + (next - in[j]) * t, -1.0f, 1.0f);
        auto v = static_cast<Sint16>(std::lround(s * 32767.0f));
        out[i * kChannels] = v;
        out[i * kChannels + 1] = v;
    }
    return out;
}

int MixVolume(float gain) {
    // Also catches NaN, which must not reach lround.
    if (!(gain > 0)) return 0;
    // MIX_MAX_VOLUME is 128, so a gain of 0.5 becomes 64.
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

struct SdlMixerAudioBackend::Channel {
    // The chunk plays straight from this buffer without copying it, so the buffer must not be
    // resized or freed while the chunk exists. The destructor body frees the chunk before the
    // members are destroyed, which keeps that order.
    std::vector<Sint16> pcm;
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    ~Channel() {
        if (chunk) Mix_FreeChunk(chunk);
    }
    // A finished chunk's channel may already carry another voice: touch it only while it is still ours.
    bool Owns() const { return channel >= 0 && Mix_GetChunk(channel) == chunk; }
};

SdlMixerAudioBackend::SdlMixerAudioBackend() = default;
SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Close();
}

// One attempt at opening. On failure the audio subsystem's count is given back, so just a
// successful attempt leaves a reference, which Close releases.
bool SdlMixerAudioBackend::TryOpen(std::string& failure) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = std::string("audio driver failed: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
        failure = std::string("no sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SdlMixerAudioBackend::Open(const AudioLog& log) {
    if (open_) return true;
    fallback_ = false;
    std::string failure;
    if (!TryOpen(failure)) {
        // The hint at override priority wins over SDL_AUDIODRIVER from the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // When the application also holds SDL's audio subsystem, initialising it again only counts up and keeps the
        // failing driver: switch the driver in place instead.
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_AudioInit("dummy");
        std::string dummyFailure;
        bool ok = TryOpen(dummyFailure);
        // Lifts the override so that a later Open tries the normal driver again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        // One line either way: why the device did not open, and what the game does instead.
        if (!ok) {
            if (log) log("[Audio] " + failure + "; the dummy driver failed too (" + dummyFailure + "), no sound");
            return false;
        }
        fallback_ = true;
        if (log) log("[Audio] " + failure + "; playing silently on the dummy audio driver");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    int freq = kRate, channels = kChannels;
    Uint16 format = 0;
    // Clips are resampled to the rate the device reports, not the one requested; a wrong rate here
    // would shift pitch and length.
    if (Mix_QuerySpec(&freq, &format, &channels) != 0 && freq > 0) rate_ = freq;
    Mix_AllocateChannels(kMixChannels);
    open_ = true;
    return true;
}

void SdlMixerAudioBackend::Close() {
    if (!open_) return;
    // Playback halts and the chunks are freed while the mixer is still open; the device and then
    // the subsystem follow, the reverse of opening.
    Mix_HaltChannel(-1);
    channels_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    driver_.clear();
}

bool SdlMixerAudioBackend::Start(const VoicePlay& play) {
    if (!open_ || !play.clip) return false;
    auto ch = std::make_unique<Channel>();
    ch->pcm = Render(*play.clip, play.pitch, rate_);
    if (ch->pcm.empty()) return false;
    auto bytes = static_cast<Uint32>(ch->pcm.size() * sizeof(Sint16));
    ch->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(ch->pcm.data()), bytes);
    if (!ch->chunk) return false;
    ch->chunk->volume = MIX_MAX_VOLUME;
    // Channel -1 picks a free channel, and a loop count of -1 repeats endlessly. When all channels
    // are busy the result is negative, and leaving the function frees the chunk.
    ch->channel = Mix_PlayChannel(-1, ch->chunk, play.loop ? -1 : 0);
    if (ch->channel < 0) return false;
    // Volume belongs to the channel and outlasts the sound, so it is set on every start or the
    // previous voice's level would remain.
    Mix_Volume(ch->channel, MixVolume(play.gain));
    // Releases an older sound under the same id, once the new one is known to play.
    Stop(play.voice);
    channels_[play.voice] = std::move(ch);
    return true;
}

void SdlMixerAudioBackend::SetGain(VoiceId voice, float gain) {
    auto it = channels_.find(voice);
    if (it != channels_.end() && it->second->Owns()) Mix_Volume(it->second->channel, MixVolume(gain));
}

void SdlMixerAudioBackend::Release(std::map<VoiceId, std::unique_ptr<Channel>>::iterator it) {
    // Without the ownership test this could cut off another voice that has since been given the
    // channel.
    if (it->second->Owns()) Mix_HaltChannel(it->second->channel);
    channels_.erase(it);
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    if (auto it = channels_.find(voice); it != channels_.end()) Release(it);
}

} // namespace platform::audio
