// The board's sound moments, one named operation each. Until the game shell's sound manager replaces it, this thin
// scene singleton keeps the per-clip interval of 0.075 s and hands each moment to its player hook, which by default
// plays the built-in clip of the moment's name on the platform's audio system (nothing without one).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gameplay {

class SoundManager : public platform::Component {
public:
    static constexpr double MinimumInterval = 0.075;
    static SoundManager* Instance() { return instance_.Get(); }

    // Receives the moment names that passed the interval; PlayOnPlatformAudio unless replaced.
    std::function<void(const std::string&)> Player = &PlayOnPlatformAudio;
    // Plays the built-in clip of that name once on the effects group of the registered audio system.
    static void PlayOnPlatformAudio(const std::string& clipName);
    const std::vector<std::string>& Played() const { return played_; }
    // The clips of the board's moments, synthesised and held ready, and the effects source made, so that the first
    // tap of a level does not pay for them. Nothing without an audio system.
    static void WarmUp();
    static const std::vector<std::string>& MomentNames();

    void PlayBoxTapSound() { Play("BoxTap"); }
    void PlayBoxCantTapSound() { Play("BoxCantTap"); }
    void PlayBoxRevealSound() { Play("BoxReveal"); }
    void PlayBallToCustomerSound() { Play("BallToCustomer"); }
    void PlayCustomerRevealSound() { Play("CustomerReveal"); }
    void PlayCustomerFullSound() { Play("CustomerFull"); }
    void PlayBallCreatedSound() { Play("BallCreated"); }
    void PlayCannonAppearSound() { Play("CannonAppear"); }
    // The boosters' ball tick: with resetPitch the pitch starts again at 0.8; each tick (at most one per 0.05 s)
    // raises it by 0.05, or lowers it when increasePitch is false.
    void PlayBoosterShuffleBall(bool increasePitch = false, bool resetPitch = false);
    void ResetPitch() { MainPitch = 1; }
    // A clip a scene component names, at most once per `minimumInterval` seconds per clip; the volume is the
    // caller's wish (the platform's effects group sets the level).
    void PlayCustomSound(const std::string& clip, float volume, double minimumInterval);
    float TickPitch = 0.8f;
    float MainPitch = 1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(const std::string& moment, double minimumInterval);
    void Play(const std::string& moment) { Play(moment, MinimumInterval); }

    static inline platform::Handle<SoundManager> instance_;
    std::map<std::string, double> lastPlayed_;
    std::vector<std::string> played_;
};

} // namespace gameplay
