/*
 * Runs the sound and haptics managers against recording outputs and checks what was played or
 * felt, and when. Each test calls a manager, moves time with Wait, then counts the recorded plays
 * or presets. The recordings start in SetUp and are not cleared, so the counts are running totals.
 * The audio system, the haptics output and HapticsManager::OutputEnabled are global, so TearDown
 * has to put them back.
 */
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/runtime/StandardSystems.h"
#include "platform/testing/EngineHarness.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using gameplay::HapticsManager;
using gameplay::HapticTypes;
using gameplay::SoundManager;
namespace audio = platform::audio;

// A scene with both managers over recording outputs; time is moved by whole frames of 10 ms.
class FeedbackManagers : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<audio::RecordingAudioBackend>();
        // Takes the raw pointer before the backend is moved into the audio system, which owns it
        // from then on; the pointer is valid only as long as that system lives.
        recorder = backend.get();
        system = std::make_shared<audio::AudioSystem>(std::move(backend));
        system->Init();
        haptics = std::make_shared<platform::haptics::RecordingHaptics>();
        // The outputs are installed before the managers are created, so the managers cannot start
        // up against an earlier or absent system. The frame stepped after AddComponent lets them
        // start before a test uses them.
        platform::runtime::SetAudioSystem(system);
        platform::runtime::SetHaptics(haptics);
        harness.StepFrames(1);
        auto* object = platform::SceneObject::Create("Managers");
        sound = object->AddComponent<SoundManager>();
        feel = object->AddComponent<HapticsManager>();
        harness.StepFrames(1);
    }
    void TearDown() override {
        platform::runtime::SetAudioSystem(nullptr);
        platform::runtime::SetHaptics(nullptr);
        // The kill switch test leaves this static flag false, which would otherwise carry over to
        // later tests.
        HapticsManager::OutputEnabled = true;
    }
    void Wait(double seconds) {
        // Adding 0.5 rounds to the nearest frame: a product such as 28.999 gives 29 steps instead
        // of 28. A negative time steps no frames.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
            harness.StepFrame(0.01);
            // The audio system is moved on by hand with the same 10 ms as the frame clock, so that
            // playback progress and game time agree.
            system->Update(0.01f);
        }
    }
    int Plays(const std::string& clip) const {
        const auto plays = recorder->Of(audio::AudioRecord::Kind::Play);
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const auto& r) { return r.clip == clip; }));
    }
    int Felt(HapticTypes type) const {
        const auto presets = haptics->Presets();
        return static_cast<int>(std::count(presets.begin(), presets.end(), type));
    }

    platform::EngineHarness harness{0.01f};
    audio::RecordingAudioBackend* recorder = nullptr;
    std::shared_ptr<audio::AudioSystem> system;
    std::shared_ptr<platform::haptics::RecordingHaptics> haptics;
    SoundManager* sound = nullptr;
    HapticsManager* feel = nullptr;
};

TEST_F(FeedbackManagers, EachClipIsThrottledByItsNameAndUnthrottledMomentsAlwaysPlay) {
    sound->PlayBoxTapSound();
    Wait(0.05);
    sound->PlayBoxTapSound();
    EXPECT_EQ(Plays("BoxTap"), 1) << "0.05 s apart";
    Wait(0.03);
    // This is only 0.03 s after the refused attempt but 0.08 s after the last real play, so a
    // refused attempt must not restart the throttle.
    sound->PlayBoxTapSound();
    EXPECT_EQ(Plays("BoxTap"), 2) << "0.08 s after the first";
    sound->PlayCustomerFullSound();
    EXPECT_EQ(Plays("CustomerFull"), 1) << "another clip has its own throttle";
    for (int i = 0; i < 3; ++i)
        sound->PlayButtonClickSound();
    EXPECT_EQ(Plays("ButtonClick"), 3);
}

TEST_F(FeedbackManagers, CustomSoundRefusesItsFirstPlayRightAfterTheSceneLoads) {
    // Kept as the game has always behaved: an unseen clip counts as played when the scene loaded.
    const double sinceLoad = platform::Time::timeSinceLevelLoad();
    // Measures the time already passed since load and waits up to the 0.03 s mark, which is inside
    // the 0.075 s throttle counted from the load. The next wait reaches 0.10 s, where the sound is
    // allowed.
    Wait(0.03 - sinceLoad);
    sound->PlayCustomSound(sound->GateMultiply, 1, 0.075f);
    EXPECT_EQ(Plays("GateMultiply"), 0);
    Wait(0.07);
    sound->PlayCustomSound(sound->GateMultiply, 1, 0.075f);
    EXPECT_EQ(Plays("GateMultiply"), 1);
}

TEST_F(FeedbackManagers, ShuffleBallPitchClimbsOnlyWhenATickPlays) {
    sound->PlayBoosterShuffleBall(true, true);
    EXPECT_FLOAT_EQ(sound->ShuffleBallPitch(), 0.85f);
    Wait(0.02);
    sound->PlayBoosterShuffleBall(true, false);
    EXPECT_FLOAT_EQ(sound->ShuffleBallPitch(), 0.85f) << "a throttled tick changes nothing";
    Wait(0.06);
    // By now 0.08 s have passed since the first tick, so this one plays. Together with the next it
    // raises the pitch from 0.85 to 0.95.
    sound->PlayBoosterShuffleBall(true, false);
    Wait(0.06);
    sound->PlayBoosterShuffleBall(true, false);
    EXPECT_FLOAT_EQ(sound->ShuffleBallPitch(), 0.95f);
    const auto plays = recorder->Of(audio::AudioRecord::Kind::Play);
    ASSERT_FALSE(plays.empty());
    // The pitch sent to the output must match the one the manager reports, so the climb comes
    // before the play.
    EXPECT_NEAR(plays.back().pitch, 0.95f, 1e-4);
}

TEST_F(FeedbackManagers, PlaybacksAreTrackedByCompletionAndTheMixerSwitchHonoursTheKillSwitch) {
    const auto clip = sound->VictorySound;
    ASSERT_TRUE(clip);
    // Starts at a value no check accepts, so the 0 expected next proves that IsClipPlaying wrote
    // it.
    float completion = -1;
    sound->PlayOneShot(clip, 1);
    EXPECT_TRUE(SoundManager::IsClipPlaying(clip, completion));
    EXPECT_FLOAT_EQ(completion, 0);
    Wait(clip->length() / 2);
    EXPECT_TRUE(SoundManager::IsClipPlaying(clip, completion));
    // Wait moves in whole 10 ms frames and so can miss the exact middle of the clip; the tolerance
    // covers that. The second wait adds 0.1 s to be surely past the end.
    EXPECT_NEAR(completion, 0.5f, 0.05f);
    Wait(clip->length() / 2 + 0.1);
    EXPECT_FALSE(SoundManager::IsClipPlaying(clip, completion));

    float dB = 1;
    sound->EnableDisable(false);
    system->mixer()->GetFloat("FXVolume", dB);
    EXPECT_FLOAT_EQ(dB, -80);
    EXPECT_TRUE(sound->IsDisabled());
    // With the switch set, a request to enable leaves the mixer at -80 dB and the manager reports
    // itself disabled.
    sound->DISABLE = true;
    sound->EnableDisable(true);
    system->mixer()->GetFloat("FXVolume", dB);
    EXPECT_FLOAT_EQ(dB, -80) << "the kill switch wins";
    EXPECT_TRUE(sound->IsDisabled());
}

TEST_F(FeedbackManagers, ABusyPoolPlaysTheNextEffectOnTheSourceInTurn) {
    ASSERT_EQ(sound->PoolSize(), 6);
    // One play more than the pool has sources. All seven voices must sound at once, so the seventh
    // overlaps the effect on its reused source and does not cut it off.
    for (int i = 0; i < 7; ++i)
        sound->PlayOneShot(sound->VictorySound, 1);
    EXPECT_EQ(Plays("VictorySound"), 7);
    EXPECT_EQ(system->PlayingVoiceCount(), 7u);
}

TEST_F(FeedbackManagers, ItemDropsShareOneHapticThrottle) {
    HapticsManager::OnItemDrop();
    Wait(0.05);
    // A different drop call, yet refused 0.05 s after the first, because both calls share one
    // throttle. At 0.1 s it goes through.
    HapticsManager::OnItemDrop2();
    EXPECT_EQ(Felt(HapticTypes::Selection), 1);
    Wait(0.05);
    HapticsManager::OnItemDrop2();
    EXPECT_EQ(Felt(HapticTypes::Selection), 2) << "0.1 s after the first";
}

TEST_F(FeedbackManagers, BallLaunchRhythmAlternatesHapticsAndBallSounds) {
    HapticsManager::CreateBalls(0.025f);
    Wait(0.4);
    // Five haptics against four sounds fit an alternation that both begins and ends with a haptic.
    EXPECT_EQ(Felt(HapticTypes::Selection), 5);
    EXPECT_EQ(Plays("BallCreated"), 4);
}

TEST_F(FeedbackManagers, KillSwitchKeepsHapticsOffAndASecondManagerDoesNotTakeOver) {
    feel->DISABLE = true;
    // The request to enable comes after the kill switch is set and must lose to it: the static
    // output flag ends up false and the victory pattern is not felt.
    feel->EnableDisableHaptics(true);
    HapticsManager::OnVictory();
    EXPECT_EQ(Felt(HapticTypes::Success), 0);
    EXPECT_FALSE(HapticsManager::OutputEnabled);

    auto* second = platform::SceneObject::Create("Second")->AddComponent<HapticsManager>();
    // The manager created first stays the instance; a later one must not replace it.
    EXPECT_EQ(HapticsManager::Instance(), feel);
    (void)second;
    auto* secondSound = platform::SceneObject::Create("SecondSound")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(), sound);
    (void)secondSound;
}

TEST_F(FeedbackManagers, FailureAndVictoryMomentsHaveTheirPatternsAndSounds) {
    HapticsManager::OnFailure();
    SoundManager::PlayFailureSound();
    HapticsManager::OnPowerUp();
    EXPECT_EQ(Felt(HapticTypes::Failure), 1);
    EXPECT_EQ(Felt(HapticTypes::MediumImpact), 1);
    EXPECT_EQ(Plays("FailureSound"), 1);
    // This sound is delayed: still silent after 0.2 s, played by 0.4 s.
    SoundManager::PlayProgressRevealSound();
    Wait(0.2);
    EXPECT_EQ(Plays("ProgressRevealSound"), 0);
    Wait(0.2);
    EXPECT_EQ(Plays("ProgressRevealSound"), 1);
}

} // namespace
