#include "gameplay/feedback/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/runtime/StandardSystems.h"
#include "platform/time/Time.h"

#include <memory>

namespace gameplay {

namespace {
// One source for every board sound, made again when the game installs another audio system.
struct EffectsOutput {
    std::weak_ptr<platform::audio::AudioSystem> system;
    std::unique_ptr<platform::audio::AudioSource> source;
};
EffectsOutput& EffectsOutputFor(const std::shared_ptr<platform::audio::AudioSystem>& system) {
    static EffectsOutput output;
    if (!output.source || output.system.lock() != system) {
        output.source = std::make_unique<platform::audio::AudioSource>(*system);
        if (const auto& mixer = system->mixer())
            if (auto effects = mixer->FindGroup("Effects")) output.source->SetOutputAudioMixerGroup(effects);
        output.system = system;
    }
    return output;
}
} // namespace

void SoundManager::PlayOnPlatformAudio(const std::string& clipName) {
    auto system = platform::runtime::GetAudioSystem();
    if (!system) return;
    auto clip = system->clips().Get(clipName);
    if (!clip) return;
    EffectsOutput& output = EffectsOutputFor(system);
    output.source->PlayOneShot(std::move(clip));
}

const std::vector<std::string>& SoundManager::MomentNames() {
    static const std::vector<std::string> names = {"BoxTap",         "BoxCantTap",     "BoxReveal",   "BallCreated",
                                                   "BallToCustomer", "CustomerReveal", "CustomerFull"};
    return names;
}

void SoundManager::WarmUp() {
    auto system = platform::runtime::GetAudioSystem();
    if (!system) return;
    for (const std::string& name : MomentNames())
        system->clips().Get(name);
    EffectsOutputFor(system);
}

void SoundManager::Awake() {
    if (!instance_.Alive()) instance_ = platform::Handle<SoundManager>(this);
}

void SoundManager::OnDestroy() {
    if (instance_.Peek() == this) instance_.Reset();
}

void SoundManager::PlayBoosterShuffleBall(bool increasePitch, bool resetPitch) {
    if (resetPitch) TickPitch = 0.8f;
    const double now = platform::Time::timeSinceLevelLoad();
    auto it = lastPlayed_.find("BoosterTick");
    if (it != lastPlayed_.end() && now - it->second < 0.05) return;
    TickPitch += increasePitch ? 0.05f : -0.05f;
    lastPlayed_["BoosterTick"] = now;
    played_.push_back("BoosterTick");
    if (Player) Player("BoosterTick");
}

void SoundManager::PlayCustomSound(const std::string& clip, float, double minimumInterval) {
    if (!clip.empty()) Play(clip, minimumInterval);
}

void SoundManager::Play(const std::string& moment, double minimumInterval) {
    const double now = platform::Time::timeSinceLevelLoad();
    auto it = lastPlayed_.find(moment);
    if (it != lastPlayed_.end() && now - it->second < minimumInterval) return;
    lastPlayed_[moment] = now;
    played_.push_back(moment);
    if (played_.size() > 256) played_.erase(played_.begin(), played_.begin() + 128);
    if (Player) Player(moment);
}

} // namespace gameplay
