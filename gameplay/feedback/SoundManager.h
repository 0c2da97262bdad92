// Every sound effect of the game, one named operation per game moment, so that board code, boosters and screens never
// handle clips themselves. One registered instance per scene. Effects spread over a small round-robin pool of sources
// on the effects group, each clip is throttled by its name, the playbacks are remembered so that effects can be
// queried and cut short, and the effects channel is switched through the mixer's exposed "FXVolume".
//
// Clips left empty when the component is created are taken from the built-in recipes of the same name, so a scene
// only has to place the component; sources exist only when an audio system is installed.
#pragma once

#include "gameplay/core/DelayList.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SingleInstance.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gameplay {

class SoundManager : public platform::Component, public platform::SingleInstance<SoundManager> {
public:
    using Clip = platform::audio::AudioClipPtr;
    static constexpr float DefaultInterval = 0.075f;
    static constexpr float ShuffleBallInterval = 0.05f;
    static constexpr float ProgressRevealDelay = 0.3f;
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float FadeTargetVolume = 0.3f;
    static constexpr const char* FxVolume = "FXVolume";

    // The main source; made on the effects group of the installed audio system when left empty.
    std::shared_ptr<platform::audio::AudioSource> Audio;
    Clip ButtonClick, ButtonClickError;
    Clip BoxTap, BoxCantTap, BoxFromTunnel, BoxReveal;
    Clip WoodenCrate;
    Clip BallCreated, BallToCustomer;
    Clip CustomerFull, CustomerReveal;
    Clip GateMultiply, LockDestroyed, PanelDestroyed, PinDestroyed, IceDestroySound, IceCrackSound;
    Clip VictorySound, FailureSound, ProgressRevealSound;
    Clip BoosterPlusOne, BoosterMagnet, BoosterShuffle, BoosterShuffleBall, CannonAppear;
    // Extra sources, used within 1..32.
    int _sfxPoolSize = 6;
    // Kill switch: effects stay muted whatever the settings say.
    bool DISABLE = false;

    void PlayButtonClickSound() { PlayUnthrottled(ButtonClick); }
    void PlayButtonClickErrorSound() { PlayUnthrottled(ButtonClickError); }
    void PlayBallCreatedSound() { PlayUnthrottled(BallCreated); }
    void PlayBoxTapSound() { PlaySound(BoxTap, DefaultInterval); }
    void PlayBoxCantTapSound() { PlaySound(BoxCantTap, DefaultInterval); }
    void PlayBoxRevealSound() { PlaySound(BoxReveal, DefaultInterval); }
    void PlayBoxFromTunnelSound() { PlaySound(BoxFromTunnel, DefaultInterval); }
    void PlayCustomerFullSound() { PlaySound(CustomerFull, DefaultInterval); }
    void PlayCustomerRevealSound() { PlaySound(CustomerReveal, DefaultInterval); }
    void PlayBallToCustomerSound() { PlaySound(BallToCustomer, DefaultInterval); }
    void PlayCannonAppearSound() { PlaySound(CannonAppear, DefaultInterval); }
    void PlayWoodenCrateSound() { PlaySound(WoodenCrate, DefaultInterval); }
    void PlayGateMultiplySound() { PlaySound(GateMultiply, DefaultInterval); }
    void PlayLockDestroyedSound() { PlaySound(LockDestroyed, DefaultInterval); }
    void PlayPanelDestroyedSound() { PlaySound(PanelDestroyed, DefaultInterval); }
    void PlayPinDestroyedSound() { PlaySound(PinDestroyed, DefaultInterval); }
    void PlayIceDestroySound() { PlaySound(IceDestroySound, DefaultInterval); }
    void PlayIceCrackSound() { PlaySound(IceCrackSound, DefaultInterval); }
    void PlayBoosterOnePlus() { PlaySound(BoosterPlusOne, DefaultInterval); }
    void PlayBoosterMagnet() { PlaySound(BoosterMagnet, DefaultInterval); }
    void PlayBoosterShuffle() { PlaySound(BoosterShuffle, DefaultInterval); }
    static void PlayVictorySound();
    static void PlayFailureSound();
    // Plays the unlock progress sound 0.3 s (scaled) later.
    static void PlayProgressRevealSound();
    // The boosters' ball tick: resetPitch starts the running pitch again at 0.8; each tick that passes its 0.05 s
    // throttle moves the pitch by +0.05 (increasePitch) or -0.05 and plays at it.
    void PlayBoosterShuffleBall(bool increasePitch, bool resetPitch);
    void ResetPitch();

    // A clip with its own throttle; a clip never played before counts as played when the scene loaded.
    void PlayCustomSound(const Clip& clip, float vol, float minInterval);
    void PlayOneShot(const Clip& clip, float vol);
    static void PlayOneShotIfReady(const Clip& clip, float vol);
    static void PlaySoundIfReady(const Clip& clip, float minInterval);
    // The throttled play at volume 1; true when it played.
    bool PlaySound(const Clip& clip, float minInterval);
    // Whether a recorded playback of the clip still runs, with the lowest completion (0..1) among them.
    static bool IsClipPlaying(const Clip& clip, float& completion);
    static void StopClips(const std::vector<Clip>& clips);
    static void StopClipsWithCompletionLessThan(const std::vector<Clip>& clips, float completion);
    void EnableDisable(bool enabled);
    void FadeOut();
    bool IsDisabled() const { return _disabled; }
    float ShuffleBallPitch() const { return _shuffleBallPitch; }
    int PoolSize() const { return static_cast<int>(_sfxPool.size()); }

    // The clip names that played (or, without an audio output, would have played), for tests; the oldest drop off.
    const std::vector<std::string>& Played() const { return played_; }
    // The built-in clips of the moments synthesised ahead, so the first tap of a level does not pay for them.
    static void WarmUp();
    // The built-in clip of that name (made from its recipe on first use), or null for an unknown name.
    static Clip BuiltInClip(const std::string& name);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Playback {
        std::weak_ptr<platform::audio::AudioSource> source;
        Clip clip;
        double end = 0;
    };

    void AuthorMissingClips();
    void BuildPool();
    std::shared_ptr<platform::audio::AudioSource> GetPooledSfxSource();
    platform::audio::AudioMixerPtr GetFxMixer() const;
    void PlayUnthrottled(const Clip& clip);
    void PlayOn(const std::shared_ptr<platform::audio::AudioSource>& source, const Clip& clip, float vol);
    void RecordPlayback(const std::shared_ptr<platform::audio::AudioSource>& source, const Clip& clip);
    void PruneExpired(double now);
    static float Completion(const Playback& entry, double now);
    void StopMatching(const std::vector<Clip>& clips, float threshold);

    std::map<std::string, double> _lastPlayTime;
    std::vector<Playback> _activePlaybacks;
    std::vector<std::shared_ptr<platform::audio::AudioSource>> _sfxPool;
    std::size_t _sfxPoolIndex = 0;
    bool _disabled = false;
    float _shuffleBallPitch = 0.8f;
    DelayList delays_;
    bool fading_ = false;
    float fadeElapsed_ = 0, fadeStart_ = 1, fadeTarget_ = FadeTargetVolume;
    std::vector<std::string> played_;
};

} // namespace gameplay
