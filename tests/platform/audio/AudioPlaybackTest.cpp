/*
 * Drives AudioSource, AudioSystem and the mixer without a device and checks the calls that arrive
 * at a recording backend. Time moves only through Update, so clip positions and ends can be worked
 * out exactly. Volume, mute and mixer settings meet in one gain per voice, which the tests read
 * from the newest record.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform::audio;
using Kind = AudioRecord::Kind;

namespace {

struct AudioFixture : ::testing::Test {
    // Points into the backend owned by system and dangles once system is reset.
    RecordingAudioBackend* rec = nullptr;
    std::unique_ptr<AudioSystem> system;
    // 88200 samples at 44100 per second make two seconds, the length on which the timing tests
    // rely.
    AudioClipPtr twoSeconds = std::make_shared<AudioClip>("Long", std::vector<float>(88200, 0.5f));
    AudioClipPtr tap;

    void SetUp() override {
        auto backend = std::make_unique<RecordingAudioBackend>();
        rec = backend.get();
        system = std::make_unique<AudioSystem>(std::move(backend), [](const std::string&) {});
        ASSERT_TRUE(system->Init());
        tap = system->clips().Get("BoxTap");
    }
    AudioMixerGroupPtr Effects() const { return system->mixer()->FindGroup("Effects"); }
};

} // namespace

TEST_F(AudioFixture, RecorderSeesPlaysWithNameVolumeAndPitch) {
    AudioSource source(*system);
    source.SetClip(twoSeconds);
    source.SetVolume(0.5f);
    source.SetPitch(0.85f);
    source.Play();
    source.PlayOneShot(tap, 0.5f);

    auto plays = rec->Of(Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Long");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 0.85f);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_EQ(plays[1].clip, "BoxTap");
    // A one-shot multiplies its own scale with the source's volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_TRUE(plays[1].oneShot);

    source.Stop();
    auto stops = rec->Of(Kind::Stop);
    ASSERT_EQ(stops.size(), 2u) << "Stop ends the main clip and the one-shot";
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, TimelineFollowsPitchAndEndsOnItsOwn) {
    AudioSource source(*system);
    source.SetClip(twoSeconds);
    source.Play();
    system->Update(1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.0f, 1e-4f);
    // The position would reach 1.0 + 1.1 = 2.1 s, past the end of the clip, so the voice ends and
    // the time returns to zero.
    system->Update(1.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(rec->Of(Kind::Stop).size(), 1u) << "the backend is told when a clip ends";

    source.SetPitch(2);
    source.Play();
    // At pitch 2 the position moves twice as fast: 0.9 s reaches 1.8 s of the clip, and the next
    // 0.2 s carries it to 2.2 s and over the end.
    system->Update(0.9f);
    EXPECT_TRUE(source.isPlaying());
    system->Update(0.2f);
    EXPECT_FALSE(source.isPlaying()) << "a 2 s clip at pitch 2 lasts 1 s";

    source.SetLoop(true);
    source.SetPitch(1);
    source.Play();
    system->Update(2.5f);
    EXPECT_TRUE(source.isPlaying());
    // A looping clip wraps around: 2.5 s into a 2 s clip is 0.5 s.
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
}

TEST_F(AudioFixture, PlayRestartsMainClipButKeepsOneShots) {
    AudioSource source(*system);
    source.SetClip(twoSeconds);
    source.PlayOneShot(twoSeconds);
    source.Play();
    system->Update(0.5f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    // The second Play replaces the main voice instead of adding one, so the main clip and the
    // untouched one-shot make two.
    EXPECT_EQ(system->PlayingVoiceCount(), 2u);

    AudioSource idle(*system);
    idle.Play(); // no clip: nothing
    idle.PlayOneShot(nullptr);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(system->PlayingVoiceCount(), 2u);
}

TEST_F(AudioFixture, MixerDecibelsMuteAndVolumeReachTheBackend) {
    AudioSource source(*system);
    source.SetOutputAudioMixerGroup(Effects());
    source.SetClip(twoSeconds);
    source.Play();
    auto lastGain = [&] { return rec->records().back().gain; };

    // The gain is 10^(dB/20), so -20 dB gives 0.1 and -6.0206 dB about 0.5. At -80 dB and below it
    // is exactly zero.
    struct Case {
        float dB, gain;
    } cases[] = {{-6.0206f, 0.5f}, {-80, 0}, {-200, 0}, {0, 1}, {-20, 0.1f}};
    for (const Case& c : cases) {
        ASSERT_TRUE(system->mixer()->SetFloat("FXVolume", c.dB));
        // A mixer change reaches running voices with the next Update; a step of zero delivers it
        // without moving the clip.
        system->Update(0);
        EXPECT_NEAR(lastGain(), c.gain, 1e-4f) << c.dB;
    }
    float value = 1;
    EXPECT_TRUE(system->mixer()->GetFloat("FXVolume", value));
    EXPECT_FLOAT_EQ(value, -20);

    system->mixer()->SetFloat("MasterVolume", -6.0206f);
    system->Update(0);
    // The effects group is still at -20 dB from the last case, so 0.1 * 0.5 = 0.05.
    EXPECT_NEAR(lastGain(), 0.05f, 1e-4f) << "parent groups multiply";
    source.SetVolume(0.5f);
    EXPECT_NEAR(lastGain(), 0.025f, 1e-4f) << "a volume change applies at once";
    source.SetMute(true);
    EXPECT_EQ(lastGain(), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted sources keep playing";

    AudioSource music(*system);
    music.SetOutputAudioMixerGroup(system->mixer()->FindGroup("Music"));
    music.SetClip(tap);
    music.Play();
    // Only the master's 0.5 applies here; the -20 dB of the effects group would have made it 0.05.
    EXPECT_NEAR(rec->records().back().gain, 0.5f, 1e-4f) << "the effects volume leaves other groups alone";
}

TEST_F(AudioFixture, MixerRefusesUnknownParametersAndNaN) {
    auto& mixer = *system->mixer();
    // An arbitrary start value that shows a failed GetFloat leaves its output untouched.
    float value = 7;
    EXPECT_FALSE(mixer.SetFloat("EffectsVolume", -80));
    EXPECT_FALSE(mixer.GetFloat("EffectsVolume", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(mixer.SetFloat("FXVolume", std::nanf("")));
    // Too large a level is accepted and limited to kMaxDb, whereas NaN is refused outright.
    EXPECT_TRUE(mixer.SetFloat("FXVolume", 500));
    mixer.GetFloat("FXVolume", value);
    EXPECT_EQ(value, kMaxDb);
    EXPECT_EQ(20.0f * std::log10(0.3f), LinearToDb(0.3f));
    EXPECT_EQ(LinearToDb(0), kSilentDb);
    // A group that belongs to another mixer cannot be exposed on this one.
    EXPECT_FALSE(mixer.ExposeVolume("Other", AudioMixer::Create("other")->master()));
}

TEST_F(AudioFixture, SourcesAndSystemMayDieInAnyOrder) {
    {
        AudioSource source(*system);
        source.SetClip(twoSeconds);
        source.SetLoop(true);
        source.Play();
    }
    EXPECT_EQ(system->PlayingVoiceCount(), 0u) << "a destroyed source stops its voices";

    auto orphan = std::make_unique<AudioSource>(*system);
    orphan->SetClip(twoSeconds);
    orphan->Play();
    // The source now outlives its system. Play and Stop must turn into no-ops instead of reaching
    // for the destroyed object.
    system.reset();
    orphan->Play();
    orphan->Stop();
    EXPECT_FALSE(orphan->isPlaying());
}
