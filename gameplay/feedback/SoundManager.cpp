/*
 * Plays effects as one-shots over a rotating pool of sources, with throttling by clip name on some
 * of the entry points. Awake settles Audio before it builds the pool, because the pooled sources
 * take over Audio's mixer group. Effects end in PlayOn, which also records when the clip should
 * finish; the completion query and the stop calls work from those records. Muting and fading act
 * on the mixer's FxVolume parameter instead, and Update carries a started fade forward.
 */
#include "gameplay/feedback/SoundManager.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/runtime/StandardSystems.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace gameplay {

namespace audio = platform::audio;

namespace {
constexpr std::size_t kPlayedKept = 256;
constexpr float kMinLength = 0.01f;

// Clips made from the built-in recipes, shared by every scene's manager (also without an audio system).
audio::ClipLibrary& BuiltInClips() {
    static audio::ClipLibrary library;
    return library;
}

double Now() {
    return platform::Time::timeSinceLevelLoad();
}

bool InList(const std::vector<SoundManager::Clip>& clips, const SoundManager::Clip& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
}
} // namespace

void SoundManager::Awake() {
    if (SoundManager* registered = Instance(); registered && registered != this) {
        platform::Object::Destroy(this);
        return;
    }
    BecomeInstance(this);
    AuthorMissingClips();
    // An Audio set beforehand is kept together with its own mixer group. If no "Effects" group is
    // found, the new source has no group from here, BuildPool may leave the pool empty, and
    // effects then play on Audio itself.
    if (!Audio)
        if (auto system = platform::runtime::GetAudioSystem()) {
            Audio = std::make_shared<audio::AudioSource>(*system);
            if (const auto& mixer = system->mixer())
                if (auto effects = mixer->FindGroup("Effects")) Audio->SetOutputAudioMixerGroup(effects);
        }
    BuildPool();
    if (DISABLE) {
        _disabled = true;
        if (auto mixer = GetFxMixer()) mixer->SetFloat(FxVolume, audio::kSilentDb);
    }
}

void SoundManager::OnDestroy() {
    LeaveInstance(this);
}

void SoundManager::AuthorMissingClips() {
    const std::pair<Clip*, const char*> fields[] = {
        {&ButtonClick, "ButtonClick"},
        {&ButtonClickError, "ButtonClickError"},
        {&BoxTap, "BoxTap"},
        {&BoxCantTap, "BoxCantTap"},
        {&BoxFromTunnel, "BoxFromTunnel"},
        {&BoxReveal, "BoxReveal"},
        {&WoodenCrate, "WoodenCrate"},
        {&BallCreated, "BallCreated"},
        {&BallToCustomer, "BallToCustomer"},
        {&CustomerFull, "CustomerFull"},
        {&CustomerReveal, "CustomerReveal"},
        {&GateMultiply, "GateMultiply"},
        {&LockDestroyed, "LockDestroyed"},
        {&PanelDestroyed, "PanelDestroyed"},
        {&PinDestroyed, "PinDestroyed"},
        {&IceDestroySound, "IceDestroySound"},
        {&IceCrackSound, "IceCrackSound"},
        {&VictorySound, "VictorySound"},
        {&FailureSound, "FailureSound"},
        {&ProgressRevealSound, "ProgressRevealSound"},
        {&BoosterPlusOne, "BoosterPlusOne"},
        {&BoosterMagnet, "BoosterMagnet"},
        {&BoosterShuffle, "BoosterShuffle"},
        {&BoosterShuffleBall, "BoosterShuffleBall"},
        {&CannonAppear, "CannonAppear"},
    };
    // Only empty fields are filled, so a clip assigned before Awake wins over the built-in one of
    // that name.
    for (const auto& [field, name] : fields)
        if (!*field) *field = BuiltInClips().Get(name);
}

SoundManager::Clip SoundManager::BuiltInClip(const std::string& name) {
    return BuiltInClips().Get(name);
}

void SoundManager::WarmUp() {
    for (const char* name : {"BoxTap", "BoxCantTap", "BoxReveal", "BallCreated", "BallToCustomer", "CustomerReveal",
                             "CustomerFull", "ButtonClick", "FailureSound", "VictorySound"})
        BuiltInClips().Get(name);
}

// Starts from an empty pool, so another call replaces the sources instead of adding to them.
// Without Audio, its mixer group or an audio system the pool stays empty, which GetPooledSfxSource
// handles by returning Audio.
void SoundManager::BuildPool() {
    _sfxPool.clear();
    auto system = platform::runtime::GetAudioSystem();
    if (!Audio || !Audio->outputAudioMixerGroup() || !system) return;
    // A configured size of 0 still gives one source, and 100 gives 32.
    const int size = std::clamp(_sfxPoolSize, 1, 32);
    for (int i = 0; i < size; ++i) {
        auto source = std::make_shared<audio::AudioSource>(*system);
        source->SetOutputAudioMixerGroup(Audio->outputAudioMixerGroup());
        _sfxPool.push_back(std::move(source));
    }
}

// Returns null when neither Audio nor a pooled source has a mixer group, so callers must check;
// EnableDisable and FadeOut then change nothing.
audio::AudioMixerPtr SoundManager::GetFxMixer() const {
    if (Audio && Audio->outputAudioMixerGroup()) return Audio->outputAudioMixerGroup()->audioMixer();
    for (const auto& source : _sfxPool)
        if (source && source->outputAudioMixerGroup()) return source->outputAudioMixerGroup()->audioMixer();
    return nullptr;
}

// Searches for an idle source from _sfxPoolIndex onwards and leaves the index just past the one
// taken, which spreads effects over the pool. With four sources, index 2 and source 2 busy, an
// idle source 3 is returned and the index becomes 0. The result can be null when there is no pool
// and no Audio.
std::shared_ptr<audio::AudioSource> SoundManager::GetPooledSfxSource() {
    if (_sfxPool.empty()) return Audio;
    const std::size_t count = _sfxPool.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t slot = (_sfxPoolIndex + step) % count;
        const auto& source = _sfxPool[slot];
        if (source && !source->isPlaying()) {
            _sfxPoolIndex = (slot + 1) % count;
            // A source may still carry the pitch PlayBoosterShuffleBall gave it, so it is put back
            // before the next effect uses it.
            source->SetPitch(1);
            return source;
        }
    }
    // Every source is busy: the next one in turn plays the new effect on top of its old one.
    auto source = _sfxPool[_sfxPoolIndex % count];
    _sfxPoolIndex = (_sfxPoolIndex + 1) % count;
    if (!source) return Audio;
    source->SetPitch(1);
    return source;
}

// The clip must not be null, since RecordPlayback reads its length and name; the callers check
// that first. With a null source nothing is heard, but the playback is still recorded.
void SoundManager::PlayOn(const std::shared_ptr<audio::AudioSource>& source, const Clip& clip, float vol) {
    if (source) source->PlayOneShot(clip, vol);
    RecordPlayback(source, clip);
}

void SoundManager::RecordPlayback(const std::shared_ptr<audio::AudioSource>& source, const Clip& clip) {
    const double now = Now();
    // The end time is an estimate from the clip's length, at least 0.01 s, and the source is not
    // asked again. A clip of 2 s started at 10 ends at 12.
    _activePlaybacks.push_back({source, clip, now + std::max(clip->length(), kMinLength)});
    PruneExpired(now);
    played_.push_back(clip->name());
    if (played_.size() > kPlayedKept) played_.erase(played_.begin(), played_.begin() + kPlayedKept / 2);
}

void SoundManager::PruneExpired(double now) {
    // Runs from back to front, so an erase shifts only entries already examined. An entry ending
    // exactly at now stays.
    for (std::size_t i = _activePlaybacks.size(); i-- > 0;)
        if (_activePlaybacks[i].end < now) _activePlaybacks.erase(_activePlaybacks.begin() + static_cast<long>(i));
}

void SoundManager::PlayUnthrottled(const Clip& clip) {
    if (!clip) return;
    PlayOn(GetPooledSfxSource(), clip, 1);
}

// Returns true only when the clip was passed on to PlayOn. Times are kept by name, so different
// clips with the same name throttle each other. With an interval of 0.1, a clip played at 2.00 is
// refused at 2.05, and the refusal does not renew the stored time.
bool SoundManager::PlaySound(const Clip& clip, float minInterval) {
    auto source = GetPooledSfxSource();
    // A missing source is a failure only if an audio system exists; without one the clip is still
    // timed and recorded.
    if (!clip || (!source && platform::runtime::GetAudioSystem())) return false;
    const double now = Now();
    auto it = _lastPlayTime.find(clip->name());
    if (it != _lastPlayTime.end() && now < it->second + minInterval) return false;
    _lastPlayTime[clip->name()] = now;
    PlayOn(source, clip, 1);
    return true;
}

void SoundManager::PlayCustomSound(const Clip& clip, float vol, float minInterval) {
    if (!clip) return;
    auto source = GetPooledSfxSource();
    const double now = Now();
    // A clip never played before counts as played when the scene loaded.
    auto [it, inserted] = _lastPlayTime.try_emplace(clip->name(), 0.0);
    (void)inserted;
    if (now < it->second + minInterval) return;
    it->second = now;
    PlayOn(source, clip, vol);
}

// Neither reads nor writes _lastPlayTime, so it is not throttled and does not hold back a later
// PlaySound of the same clip.
void SoundManager::PlayOneShot(const Clip& clip, float vol) {
    if (!clip) return;
    PlayOn(GetPooledSfxSource(), clip, vol);
}

void SoundManager::PlayOneShotIfReady(const Clip& clip, float vol) {
    if (SoundManager* sound = Instance(); sound && clip) sound->PlayOneShot(clip, vol);
}

void SoundManager::PlaySoundIfReady(const Clip& clip, float minInterval) {
    if (SoundManager* sound = Instance(); sound && clip) sound->PlaySound(clip, minInterval);
}

void SoundManager::PlayVictorySound() {
    if (SoundManager* sound = Instance()) sound->PlaySound(sound->VictorySound, DefaultInterval);
}

void SoundManager::PlayFailureSound() {
    if (SoundManager* sound = Instance()) sound->PlaySound(sound->FailureSound, DefaultInterval);
}

void SoundManager::PlayProgressRevealSound() {
    SoundManager* sound = Instance();
    if (!sound) return;
    // The lambda keeps no pointer to this manager. The clip is read from whichever instance is
    // registered when the delay ends.
    sound->delays_.Schedule(ProgressRevealDelay, [] {
        if (SoundManager* later = Instance()) PlaySoundIfReady(later->ProgressRevealSound, DefaultInterval);
    });
}

// The pitch is a running value stepped before playing: a reset with increasePitch plays at 0.85,
// the next increase at 0.90. The reset takes effect even if the clip is missing or the call is
// throttled, whereas a throttled call makes no step.
void SoundManager::PlayBoosterShuffleBall(bool increasePitch, bool resetPitch) {
    if (resetPitch) _shuffleBallPitch = 0.8f;
    if (!BoosterShuffleBall) return;
    auto source = GetPooledSfxSource();
    const double now = Now();
    auto it = _lastPlayTime.find(BoosterShuffleBall->name());
    if (it != _lastPlayTime.end() && now < it->second + ShuffleBallInterval) return;
    _lastPlayTime[BoosterShuffleBall->name()] = now;
    _shuffleBallPitch += increasePitch ? 0.05f : -0.05f;
    // Must follow GetPooledSfxSource, which sets a pooled source back to pitch 1.
    if (source) source->SetPitch(_shuffleBallPitch);
    PlayOn(source, BoosterShuffleBall, 1);
}

void SoundManager::ResetPitch() {
    // Only Audio is reset here; pooled sources get pitch 1 whenever they are handed out, but Audio
    // is handed out as it is.
    if (Audio) Audio->SetPitch(1);
}

// Recovers the start from the stored end, so a 2 s clip ending at 12 gives 0.25 at 10.5. The
// minimum length keeps the division away from zero.
float SoundManager::Completion(const Playback& entry, double now) {
    const float length = entry.clip && entry.clip->length() > 0 ? entry.clip->length() : kMinLength;
    const double started = entry.end - std::max(length, kMinLength);
    return std::clamp(static_cast<float>((now - started) / length), 0.0f, 1.0f);
}

// If the clip has several live records, completion reports the least advanced: 0.7 and 0.2 give
// 0.2. It is 0 when the result is false.
bool SoundManager::IsClipPlaying(const Clip& clip, float& completion) {
    completion = 0;
    SoundManager* sound = Instance();
    if (!sound || !clip) return false;
    const double now = Now();
    sound->PruneExpired(now);
    bool found = false;
    float lowest = 1;
    for (const Playback& entry : sound->_activePlaybacks)
        if (entry.clip == clip) {
            found = true;
            lowest = std::min(lowest, Completion(entry, now));
        }
    if (found) completion = lowest;
    return found;
}

// Marks the sources first, then stops each once and drops its records. Records of other clips on a
// marked source go too, because the whole source is stopped.
void SoundManager::StopMatching(const std::vector<Clip>& clips, float threshold) {
    if (clips.empty()) return;
    const double now = Now();
    PruneExpired(now);
    std::vector<std::shared_ptr<audio::AudioSource>> marked;
    for (const Playback& entry : _activePlaybacks) {
        auto source = entry.source.lock();
        // The lock fails for a source that is gone or never existed, and such an entry is skipped.
        // The threshold is exclusive: at 0.5, a clip exactly half played goes on.
        if (!source || !entry.clip || !InList(clips, entry.clip) || Completion(entry, now) >= threshold) continue;
        if (std::find(marked.begin(), marked.end(), source) == marked.end()) marked.push_back(source);
    }
    for (const auto& source : marked)
        source->Stop();
    std::erase_if(_activePlaybacks, [&](const Playback& entry) {
        auto source = entry.source.lock();
        return source && std::find(marked.begin(), marked.end(), source) != marked.end();
    });
}

void SoundManager::StopClips(const std::vector<Clip>& clips) {
    // Completion is clamped to 1, so a threshold of 2 excludes no match.
    if (SoundManager* sound = Instance()) sound->StopMatching(clips, 2);
}

void SoundManager::StopClipsWithCompletionLessThan(const std::vector<Clip>& clips, float completion) {
    if (SoundManager* sound = Instance()) sound->StopMatching(clips, completion);
}

// Without a mixer even _disabled stays as it was. DISABLE is applied last and so overrules a
// request to enable.
void SoundManager::EnableDisable(bool enabled) {
    auto mixer = GetFxMixer();
    if (!mixer) return;
    _disabled = !enabled;
    mixer->SetFloat(FxVolume, enabled ? 0.0f : audio::kSilentDb);
    if (DISABLE) {
        _disabled = true;
        mixer->SetFloat(FxVolume, audio::kSilentDb);
    }
}

// Starts from the mixer's present level and leaves a muted mixer alone. A call during a fade
// begins a new one from the level reached so far.
void SoundManager::FadeOut() {
    auto mixer = GetFxMixer();
    if (!mixer || _disabled) return;
    float dB = 0;
    mixer->GetFloat(FxVolume, dB);
    // Decibels become linear amplitude for the fade: 0 dB gives 1 and -20 dB gives 0.1.
    fadeStart_ = std::pow(10.0f, dB / 20.0f);
    // The lower bound of 0.0001, which is -80 dB, keeps log10 away from zero.
    fadeTarget_ = std::clamp(FadeTargetVolume, 0.0001f, 1.0f);
    fadeElapsed_ = 0;
    fading_ = true;
    mixer->SetFloat(FxVolume, 20.0f * std::log10(fadeStart_));
}

void SoundManager::Update() {
    if (!fading_) return;
    auto mixer = GetFxMixer();
    if (!mixer) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += platform::Time::deltaTime();
    const float t = std::clamp(fadeElapsed_ / FadeSeconds, 0.0f, 1.0f);
    // Interpolates amplitude, not decibels: from 1 to a target of 0.2, halfway is 0.6, written as
    // about -4.4 dB.
    const float linear = std::max(fadeStart_ + (fadeTarget_ - fadeStart_) * t, 0.0001f);
    mixer->SetFloat(FxVolume, 20.0f * std::log10(linear));
    // Checked after the write, so the last frame, with t clamped to 1, still puts the mixer on the
    // target.
    if (fadeElapsed_ >= FadeSeconds) fading_ = false;
}

} // namespace gameplay
