/*
 * Checks EaseEvaluate, which maps a time between 0 and 1 to the progress of an animation curve. A
 * table samples each listed curve at five times, and a second test covers values outside the
 * normal input. The samples pin down the shape of a curve, so a change to a formula shows up as a
 * row number and a time.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

TEST(Ease, SamplesMatchTheStandardCurves) {
    struct Row {
        Ease ease;
        float at[5]; // t = 0, 0.25, 0.5, 0.75, 1
    };
    // Related curves can be checked against each other. At 0.25, OutQuad is 1 - 0.75² = 0.4375 and
    // InOutQuad is 2 · 0.25² = 0.125. InBounce at 0.25 is 1 minus OutBounce at 0.75, or 0.0273.
    // The Back and Elastic rows go below 0 and above 1, so results must not be clamped to that
    // range.
    const Row rows[] = {
        {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
        {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
        {Ease::InOutSine, {-0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
        {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
        {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
        {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
        {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
        {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
        {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
        {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
        {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
        {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
        {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
        {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
        {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
        {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
        {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
        {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
        {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
        {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
        {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
        {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
        {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
        {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
        {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
        {Ease::OutBack, {2.220446e-16f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
        {Ease::InOutBack, {-0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
        {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
        {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
        {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    };
    // Must keep the order of the columns in at, since one index selects both the time and the
    // expected value.
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const auto& r : rows) {
        for (int i = 0; i < 5; ++i) {
            // The table holds about seven digits, so an exact comparison would fail on rounding.
            // The tolerance also lets -0.0 and 2.2e-16 pass as 0.
            EXPECT_NEAR(EaseEvaluate(r.ease, ts[i]), r.at[i], 2e-5f)
                << "ease " << static_cast<int>(r.ease) << " t " << ts[i];
        }
    }
}

TEST(Ease, UnsetBadNumbersAndOutOfRangeTime) {
    // OutQuad gives 1 - 0.5² = 0.75 here, where linear would give 0.5.
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::Unset, 0.5f), 0.75f); // the default is OutQuad
    // Numbers outside the enum, above or below, fall back to linear and return the time itself.
    // InQuad, for instance, would give 0.09.
    EXPECT_FLOAT_EQ(EaseEvaluate(static_cast<Ease>(99), 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EaseEvaluate(static_cast<Ease>(-4), 0.3f), 0.3f);
    // The time is clamped before the curve is applied; 2.0 squared would otherwise give 4.
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::InQuad, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::OutBounce, -1.0f), 0.0f);
    // NaN counts as the start. A clamp made of plain comparisons could let it through, as every
    // ordered comparison with NaN is false.
    EXPECT_FLOAT_EQ(EaseEvaluate(Ease::Linear, std::nanf("")), 0.0f);
}
