/*
 * Drives the general helpers frame by frame: delays, waits for a tap or an animation, tween
 * cancellation, scene roots and children, and time texts. A waiting helper returns a task, which
 * the tests inspect before and after stepping frames, because the frame in which it ends is part
 * of what is checked. Input, the time scale and the localization are shared state, so tests that
 * change them put them back.
 */
#include "foundation/utils/CoreUtils.h"

#include "EngineFixture.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/utils/DateTimeUtils.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"

#include <map>

namespace {

using namespace Kettlevane::Essentials;
using platform::input::Input;

class CoreUtilsTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        Step();
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
    // Steps frames until the task ends; the unscaled seconds that took.
    template <typename T> double SecondsUntilDone(const platform::Task<T>& task, int limit = 100) {
        double start = platform::Time::unscaledTime();
        for (int i = 0; i < limit && !task.IsCompleted(); ++i)
            Step();
        return platform::Time::unscaledTime() - start;
    }
};

TEST_F(CoreUtilsTest, DelaysRoundHalvesAwayAndFollowTheTimeScale) {
    platform::Time::SetTimeScale(1.2f);
    // Half a second of game time at 1.2 times the speed passes in 0.5 / 1.2, about 0.42 unscaled
    // seconds. The tolerance allows for the task ending on a whole frame.
    EXPECT_NEAR(SecondsUntilDone(CoreUtils::Seconds(0.5f)), 0.42, 0.1);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(CoreUtils::RoundMilliseconds(0.4), 0);
    EXPECT_EQ(CoreUtils::RoundMilliseconds(0.5), 1);
    EXPECT_EQ(CoreUtils::RoundMilliseconds(-0.5), -1);
    // 0.4 ms rounds to a delay of zero, yet the task is still pending when the call returns and
    // ends with the next frame.
    auto zero = CoreUtils::Milliseconds(0.4f);
    EXPECT_FALSE(zero.IsCompleted());
    Step();
    EXPECT_TRUE(zero.IsCompletedSuccessfully()); // at the first check
}

TEST_F(CoreUtilsTest, NegativeDelayFailsAtOnceAndACancelledTokenAtTheNextFrame) {
    auto negative = CoreUtils::Seconds(-1);
    // No frame has been stepped, so the failure must come from the call itself.
    ASSERT_TRUE(negative.IsFaulted());
    EXPECT_EQ(fixture::MessageOf(negative.Exception()),
              "Delay does not allow minus delayTimeSpan. delayTimeSpan:-00:00:01");
    platform::CancellationTokenSource cts;
    cts.Cancel();
    auto cancelled = CoreUtils::Minutes(1, cts.Token());
    // The token was cancelled before the call, but the task notices it during a frame, so it is
    // still pending here.
    EXPECT_FALSE(cancelled.IsCompleted());
    Step();
    EXPECT_TRUE(cancelled.IsCanceled());
}

// Angles are compared on the circle: 350 and 10 are 20 apart, not 340, and a difference equal to
// the tolerance still counts as close. 720 is the same as 0, so it lies 5 from 5, while 0 and 190
// are 170 apart and miss a tolerance of 169.
TEST_F(CoreUtilsTest, AreRotationsCloseTakesTheShortestWay) {
    struct Case {
        float a, b, tolerance;
        bool close;
    } cases[] = {
        {350, 10, 20, true}, {10, 350, 19.9f, false}, {0, 180, 180, true}, {720, 5, 5, true}, {0, 190, 169, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CoreUtils::AreRotationsClose(c.a, c.b, c.tolerance), c.close) << c.a << " " << c.b;
}

TEST_F(CoreUtilsTest, TapWaitCountsOnlyATouchThatBegins) {
    Input::BeginFrame();
    Input::FingerDown(1, {10, 20});
    Step();
    Input::BeginFrame(); // the finger is held now
    // The wait starts after the finger went down, so the frames in which it stays down must not
    // end it. A release and a new touch are needed.
    auto tap = CoreUtils::WaitForTapAsync({});
    Step(3);
    EXPECT_FALSE(tap.IsCompleted());
    Input::FingerUp(1, {10, 20});
    Step();
    Input::BeginFrame();
    Step();
    // Each change of input gets its own input frame, so the second finger's touch is seen as
    // beginning in the frame that is stepped.
    Input::BeginFrame();
    Input::FingerDown(2, {30, 40});
    Step();
    ASSERT_TRUE(tap.IsCompletedSuccessfully());
    EXPECT_EQ(tap.GetResult().x, 30);
    EXPECT_EQ(tap.GetResult().y, 40);

    Input::Reset();
    Input::BeginFrame();
    Input::PointerDown({5, 6});
    auto click = CoreUtils::WaitForTapAsync({}); // checked in the frame of the call
    // No step comes between the call and this check, so a press already begun in the current frame
    // ends the wait at once.
    ASSERT_TRUE(click.IsCompletedSuccessfully());
    EXPECT_EQ(click.GetResult().x, 5);
}

TEST_F(CoreUtilsTest, PlayAndWaitWaitsTwoFramesAndTheStateLength) {
    auto controller = std::make_shared<platform::render::AnimatorController>();
    platform::render::AnimatorControllerLayer layer;
    // Idle comes first and loops, so finding Pop below shows that the helper switched the state.
    layer.states.push_back(fixture::MakeState("Idle", 1.0f, true));
    layer.states.push_back(fixture::MakeState("Pop", 0.5f));
    controller->layers.push_back(layer);
    auto* animator = platform::SceneObject::Create("anim")->AddComponent<platform::render::Animator>(controller);
    auto task = CoreUtils::PlayAndWaitForCompletion(platform::Handle<platform::render::Animator>(animator),
                                                    platform::render::Animator::StringToHash("Pop"));
    // The new state is in force when the call returns, before a frame is stepped.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, platform::render::Animator::StringToHash("Pop"));
    // Pop lasts 0.5 seconds, and the two frames waited as well bring the total to about 0.7.
    EXPECT_NEAR(SecondsUntilDone(task), 0.7, 0.11);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // An empty animator handle gives a failed task, not an exception thrown at the caller.
    EXPECT_TRUE(CoreUtils::PlayAndWaitForCompletion({}, 1).IsFaulted());
}

TEST_F(CoreUtilsTest, CancelledTweenStopsWhereItIsWithoutCompleting) {
    float value = 0;
    bool completed = false;
    platform::CancellationTokenSource cts;
    auto tween = CoreUtils::WithCancellation(
        platform::Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f), cts.Token());
    tween.OnComplete([&] { completed = true; });
    // A few frames move the value off zero without finishing the tween. The later check that it is
    // above zero proves this, as a tween that never started would also hold still.
    Step(3);
    cts.Cancel();
    EXPECT_FALSE(tween.IsActive());
    float stopped = value;
    // Enough further frames for a tween that was still running to change the value.
    Step(15);
    EXPECT_EQ(value, stopped);
    EXPECT_GT(stopped, 0.0f);
    EXPECT_FALSE(completed);
}

TEST_F(CoreUtilsTest, RootsAreKeptPerSlotAndRecreatedAfterDestruction) {
    // The slot, not the name, remembers the root: the same name with a second slot creates another
    // object.
    platform::Handle<platform::Transform> slot, other;
    auto* root = CoreUtils::GetOrCreateRootTransform("Coins", slot);
    EXPECT_EQ(root->gameObject()->name(), "Coins_Root");
    EXPECT_EQ(CoreUtils::GetOrCreateRootTransform("Coins", slot), root);
    EXPECT_NE(CoreUtils::GetOrCreateRootTransform("Coins", other), root);
    platform::Object::Destroy(root->gameObject());
    // Destruction takes effect with the frame, so the step is needed before the slot counts as
    // dead and a new root is made for it.
    Step();
    EXPECT_NE(CoreUtils::GetOrCreateRootTransform("Coins", slot), nullptr);
    EXPECT_TRUE(slot.Alive());
}

TEST_F(CoreUtilsTest, ChildrenAreVisitedLastFirstAndDestroyedAtTheEndOfTheFrame) {
    auto* parent = platform::SceneObject::Create("grid");
    for (const char* name : {"a", "b", "c"})
        platform::SceneObject::Create(name, parent->transform());
    std::string order;
    CoreUtils::ActionOnChildren(parent->transform(), [&](platform::SceneObject* c) { order += c->name(); });
    // Children are visited from the last to the first, so an action that takes its child out does
    // not shift those still to come.
    EXPECT_EQ(order, "cba");
    CoreUtils::DestroyChildren(parent->transform());
    // The destroyed children stay attached until the frame ends, so code running in the same frame
    // still counts all three.
    EXPECT_EQ(parent->transform()->childCount(), 3);
    Step();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    CoreUtils::DestroyChildren(nullptr);
}

// The texts name the format that was chosen and show its numbers, so an expected string such as
// "HM 5 30" checks both. An unknown key gives an empty text.
class WordsBridge : public ILocalizationBridge {
public:
    std::string GetTranslation(const std::string& key, const std::optional<std::string>&, bool) override {
        static const std::map<std::string, std::string> table{{"Duration_MinuteSecond", "MS {0} {1}"},
                                                              {"Duration_HourMinute", "HM {0} {1}"},
                                                              {"Duration_DayHour", "DH {0} {1}"},
                                                              {"Ready", "ready"}};
        auto it = table.find(key);
        return it == table.end() ? "" : it->second;
    }
};

TEST_F(CoreUtilsTest, TimeTextsAndIsoDates) {
    LocalizationExtention::Reset();
    ServiceLocator::RegisterOrReplace<ILocalizationBridge>(std::make_shared<WordsBridge>());
    using platform::TimeSpan;
    EXPECT_EQ(DateTimeUtils::FormatTimeSpan(TimeSpan::Zero()), "ready");
    // 3599.9 seconds are 59 minutes and 59.9 seconds: the fraction is cut off, as rounding up
    // would give a full hour. Hours take over above that, and exactly 24 hours already reads as 1
    // day and 0 hours.
    EXPECT_EQ(DateTimeUtils::FormatTimeSpan(TimeSpan::FromSeconds(3599.9)), "MS 59 59");
    EXPECT_EQ(DateTimeUtils::FormatTimeSpan(TimeSpan::FromHours(5.5)), "HM 5 30");
    EXPECT_EQ(DateTimeUtils::FormatTimeSpan(TimeSpan::FromHours(24)), "DH 1 0");
    EXPECT_EQ(DateTimeUtils::FormatRemaining(std::nullopt), "--:--");
    LocalizationExtention::Reset();

    // Empty text means no date, while text that is not a date throws, as the last check shows.
    EXPECT_FALSE(DateTimeUtils::ParseIso(std::string()).has_value());
    EXPECT_FALSE(DateTimeUtils::ToIsoString(std::nullopt).has_value());
    auto utc = DateTimeUtils::ParseIso(std::string("2026-03-04T05:06:07.1234567Z"));
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->Kind(), platform::DateTimeKind::Utc);
    // All seven decimals of the second survive the way there and back, and the Z returns because
    // the kind was kept as UTC. Without the Z the kind stays unspecified and no zone is assumed.
    EXPECT_EQ(DateTimeUtils::ToIsoString(utc), "2026-03-04T05:06:07.1234567Z");
    EXPECT_EQ(DateTimeUtils::ParseIso(std::string("2026-03-04T05:06:07"))->Kind(), platform::DateTimeKind::Unspecified);
    EXPECT_THROW(DateTimeUtils::ParseIso(std::string("not a date")), platform::FormatException);
}

} // namespace
