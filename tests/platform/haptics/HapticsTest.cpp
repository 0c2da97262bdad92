/*
 * Exercises the haptics layer from pattern data up to a device: preset names and pulses, the
 * clamping of patterns, a recorder that stands in for hardware, a player that turns a pattern into
 * timed callbacks, and the SDL backend. Time advances through explicit Update calls in seconds
 * while pulses are measured in milliseconds, so the player's results don't depend on a real clock.
 */
#include "platform/haptics/detail/HapticPatternPlayer.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/SdlHaptics.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace platform::haptics;

TEST(HapticPresets, EveryPresetHasANameAndSomethingToFeel) {
    for (auto preset : {HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning, HapticPreset::Failure,
                        HapticPreset::LightImpact, HapticPreset::MediumImpact, HapticPreset::HeavyImpact,
                        HapticPreset::RigidImpact, HapticPreset::SoftImpact}) {
        auto name = HapticPresetName(preset);
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(ParseHapticPreset(name), preset);
        HapticPattern p = PresetPattern(preset);
        EXPECT_EQ(Sanitised(p), p) << "built-in patterns are already in range";
        EXPECT_GT(p.TotalMs(), 0);
        EXPECT_GT(p.pulses.front().amplitude, 0);
    }
    EXPECT_FALSE(ParseHapticPreset("lightimpact").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(ParseHapticPreset("").has_value());
    EXPECT_LT(PresetPattern(HapticPreset::LightImpact).pulses[0].amplitude,
              PresetPattern(HapticPreset::HeavyImpact).pulses[0].amplitude);
}

TEST(HapticPresets, PatternsFromDataAreClamped) {
    // Each pulse breaks a different bound: {-5, 2} becomes {0, 1}, the huge duration stops at
    // kMaxPulseMs, and the NaN amplitude must turn into a real 0, since NaN would never compare
    // equal below.
    HapticPattern wild{{{-5, 2}, {999999, std::nanf("")}, {30, -1}}};
    HapticPattern safe = Sanitised(wild);
    EXPECT_EQ(safe, (HapticPattern{{{0, 1}, {kMaxPulseMs, 0}, {30, 0}}}));
    HapticPattern many{std::vector<HapticPulse>(1000, {10, 0.5f})};
    EXPECT_EQ(Sanitised(many).pulses.size(), kMaxPulses);
}

TEST(RecordingHaptics, SeesPresetsPatternsAndVibrations) {
    RecordingHaptics rec;
    IHaptics& haptics = rec;
    haptics.PlayPreset(HapticPreset::Selection);
    EXPECT_TRUE(PlayPresetNamed(haptics, "HeavyImpact"));
    // An unknown name returns false and leaves no record, which is why five records are expected
    // further down, not six.
    EXPECT_FALSE(PlayPresetNamed(haptics, "Explosion"));
    haptics.PlayPattern({{{20, 3}}});
    haptics.Vibrate();
    haptics.Stop();

    EXPECT_EQ(rec.Presets(), (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::HeavyImpact}));
    ASSERT_EQ(rec.records().size(), 5u);
    EXPECT_EQ(rec.records()[2].kind, HapticRecord::Kind::Pattern);
    // The pattern was played with amplitude 3; the record holds 1, so it stores the clamped
    // pattern rather than the raw argument.
    EXPECT_EQ(rec.records()[2].pattern.pulses[0].amplitude, 1.0f);
    EXPECT_EQ(rec.records()[3].kind, HapticRecord::Kind::Vibrate);
    EXPECT_EQ(rec.records()[4].kind, HapticRecord::Kind::Stop);
}

TEST(HapticPatternPlayer, FiresPulsesOnTimeAndSkipsPauses) {
    std::vector<std::pair<float, int>> fired;
    HapticPatternPlayer player([&](float a, int ms) { fired.emplace_back(a, ms); });
    player.Play(PresetPattern(HapticPreset::Success)); // 20 ms at 0.5, 60 ms pause, 40 ms at 1
    // The first pulse fires inside Play itself, before any Update.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], std::make_pair(0.5f, 20));
    player.Update(0.05f);
    EXPECT_EQ(fired.size(), 1u) << "the pause is not felt";
    player.Update(0.04f); // 90 ms: the last pulse began at 80 ms, 30 ms of it left
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1], std::make_pair(1.0f, 30));
    EXPECT_TRUE(player.IsPlaying());
    // This brings the total to 140 ms, past the pattern's end at 120 ms (20 + 60 + 40).
    player.Update(0.05f);
    EXPECT_FALSE(player.IsPlaying());

    player.Play(PresetPattern(HapticPreset::Failure));
    player.Stop();
    EXPECT_EQ(fired.back(), std::make_pair(0.0f, 0)) << "stopping halts the rumble";
    EXPECT_FALSE(player.IsPlaying());
}

TEST(SdlHaptics, WithoutADeviceEverythingIsANoOp) {
    SdlHaptics haptics;
    // The test must pass with or without hardware, so it compares IsSupported with what Open
    // returned instead of expecting a fixed answer.
    bool found = haptics.Open();
    EXPECT_EQ(haptics.IsSupported(), found);
    haptics.PlayPreset(HapticPreset::Warning);
    haptics.Update(0.5f);
    haptics.Vibrate();
    haptics.Stop();
    haptics.Close();
    EXPECT_FALSE(haptics.IsSupported());
    haptics.PlayPreset(HapticPreset::HeavyImpact);
}
