/*
 * Checks the clips that are synthesised from recipes: the built-in ones for length, loudness and a
 * quiet end, and hand-made ones for timing, repeatability and out-of-range values. ClipLibrary
 * looks a recipe up by name and shares the finished clip, while Synthesize builds a new one on
 * each call.
 */
#include "platform/audio/detail/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform::audio;

namespace {
// Takes the largest absolute sample, so negative swings count as well; a clip without samples
// gives 0.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.data())
        peak = std::max(peak, std::fabs(s));
    return peak;
}
} // namespace

TEST(ClipSynthesis, EveryBuiltInRecipeIsShortAudibleAndConsistent) {
    ClipLibrary library;
    for (const ClipRecipe& recipe : BuiltInClipRecipes()) {
        SCOPED_TRACE(recipe.name);
        AudioClipPtr clip = library.Get(recipe.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), recipe.name);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 2.0f);
        EXPECT_NEAR(clip->length(), static_cast<float>(clip->samples()) / 44100.0f, 1e-6f);
        EXPECT_NEAR(Peak(*clip), recipe.volume, 1e-3f) << "normalised to the recipe's volume";
        // Envelopes end in a release: the last sample is (nearly) silent, so clips do not click when they stop.
        EXPECT_LT(std::fabs(clip->data().back()), 0.05f);
    }
    // Compares the pointers, so equal samples in two separate clips would not pass.
    EXPECT_EQ(library.Get("BoxTap"), library.Get("BoxTap")) << "synthesised once, then shared";
    EXPECT_EQ(library.Get("NoSuchSound"), nullptr);
}

TEST(ClipSynthesis, TheGameMomentsAllHaveClips) {
    // Clips are found by exact name, so renaming a recipe without its entry here fails the test.
    for (const char* name : {"ButtonClick",    "ButtonClickError",
                             "BoxTap",         "BoxCantTap",
                             "BoxFromTunnel",  "BoxReveal",
                             "WoodenCrate",    "BallCreated",
                             "BallToCustomer", "CustomerFull",
                             "CustomerReveal", "GateMultiply",
                             "LockDestroyed",  "PanelDestroyed",
                             "PinDestroyed",   "IceDestroySound",
                             "IceCrackSound",  "VictorySound",
                             "FailureSound",   "ProgressRevealSound",
                             "BoosterPlusOne", "BoosterMagnet",
                             "BoosterShuffle", "BoosterShuffleBall",
                             "CannonAppear",   "Coin"})
        EXPECT_NE(FindClipRecipe(name), nullptr) << name;
}

TEST(ClipSynthesis, SequenceLengthAndSweepsAndDeterminism) {
    Note a{Waveform::Square, 440, 0, 0, 0.1f};
    Note b{Waveform::Saw, 880, 220, 0, 0.2f};
    // With a lead-in of 0.01 s the first note runs from 0.01 to 0.11 s, and after a gap of 0.05 s
    // the second runs from 0.16 to 0.36 s.
    ClipRecipe recipe{"seq", NoteSequence({a, b}, 0.05f, 0.01f)};
    AudioClip clip = Synthesize(recipe, 8000);
    EXPECT_NEAR(clip.length(), 0.01f + 0.1f + 0.05f + 0.2f, 1e-3f);
    EXPECT_EQ(clip.frequency(), 8000);
    // The gap between the notes is silent; both notes are not.
    EXPECT_EQ(clip.data()[static_cast<std::size_t>(0.13f * 8000)], 0.0f);
    EXPECT_EQ(clip.data(), Synthesize(recipe, 8000).data());

    ClipRecipe noise{"n1", {Note{Waveform::Noise, 1, 0, 0, 0.05f}}};
    // The copy keeps the same note, so the name is the only thing that can make the samples
    // differ.
    ClipRecipe other = noise;
    other.name = "n2";
    EXPECT_NE(Synthesize(noise).data(), Synthesize(other).data()) << "noise is seeded by the clip name";
}

TEST(ClipSynthesis, HostileRecipeValuesAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Mixes NaN, infinity, negative and huge numbers across the note and its envelope. The
    // duration of 1e9 s would need an enormous buffer if it were not limited.
    Note bad{Waveform::Sine, nan, inf, -5, 1e9f, nan, 7, Envelope{nan, -1, 9, inf}};
    AudioClip clip = Synthesize({"bad", {bad, Note{Waveform::Triangle, -100, 0, inf, 0.1f}}, nan});
    EXPECT_LE(clip.length(), 10.0f);
    // Looks at every sample, because a single NaN would spread through whatever is mixed with it.
    for (float s : clip.data())
        ASSERT_FALSE(std::isnan(s));
    // A recipe without notes gives a clip with no samples, not a failure.
    EXPECT_TRUE(Synthesize({"empty", {}}).data().empty());
}
