// Tooltip states driven by taps and scaled time, the countdown's once-a-second texts on a test clock, panels,
// the enable animator and the features table.
#include "WidgetFixture.h"
#include "foundation/localization/ILocalizationBridge.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/widgets/CountdownTimerText.h"
#include "foundation/widgets/FeaturesDataSO.h"
#include "foundation/widgets/OnEnableAnimator.h"
#include "foundation/widgets/UIPanel.h"
#include "foundation/widgets/UITooltip.h"
#include "platform/core/Application.h"
#include "platform/text/Clock.h"
#include "platform/ui/Text.h"

#include <map>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;
using platform::SceneObject;

// The fixture places a tooltip on a canvas with a child panel as its parentObj, so the panel's
// activeSelf tells whether the tooltip is on screen. The opened and closed counters separate a
// call that took effect from one that was ignored.
class TooltipTest : public fixture::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        SceneObject* canvas = MakeCanvas();
        tooltip = Box(canvas, "Tooltip", 0, 0, 100, 100, false)->AddComponent<UITooltip>();
        panel = Box(tooltip->gameObject(), "Panel", 0, 0, 80, 40);
        tooltip->parentObj =
            platform::Handle<platform::ui::RectTransform>(panel->GetComponent<platform::ui::RectTransform>());
        // Both counters are incremented by the events' listeners, so an Open or Close that changes
        // nothing leaves them as they are.
        tooltip->onOpened.event->AddListener([this] { ++opened; });
        tooltip->onClosed.event->AddListener([this] { ++closed; });
    }
    void Tap() {
        FingerDown({500, 500});
        FingerUp({500, 500});
    }
    UITooltip* tooltip = nullptr;
    SceneObject* panel = nullptr;
    int opened = 0, closed = 0;
};

TEST_F(TooltipTest, OpensOnlyWhenActiveAndClosesShortlyAfterTheNextTap) {
    tooltip->Open();
    EXPECT_FALSE(tooltip->IsOpened()) << "not initialised yet";
    tooltip->Initialize();
    EXPECT_FALSE(panel->activeSelf());
    tooltip->Open();
    // A second Open on an open tooltip is ignored, so the count below stays at 1 instead of
    // reaching 2.
    tooltip->Open();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(panel->activeSelf());
    Idle(3);
    EXPECT_TRUE(tooltip->IsOpened()) << "stays until a tap";

    // The press alone starts the close. The closed event is raised here, at its start, while the
    // panel is still showing.
    FingerDown({500, 500});
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(tooltip->IsClosing());
    EXPECT_TRUE(panel->activeSelf()) << "hidden only after the 0.1 s close";
    FingerUp({500, 500});
    Idle();
    EXPECT_FALSE(tooltip->IsOpened());
    EXPECT_FALSE(tooltip->IsClosing());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TooltipTest, CloseCancelsTheTapWaitSoALaterTapDoesNothing) {
    // Activation(true) takes the place of Initialize here; either one lets Open through.
    tooltip->Activation(true);
    tooltip->Open();
    Idle();
    tooltip->Close();
    // The second Close arrives while the first is still running. The single count checked at the
    // end covers both this call and the later tap.
    tooltip->Close();
    Idle(3);
    EXPECT_FALSE(tooltip->IsOpened());
    Tap();
    Idle(3);
    EXPECT_EQ(closed, 1);
}

TEST_F(TooltipTest, CancelledCloseStaysClosingUntilReEnabled) {
    tooltip->Initialize();
    tooltip->Open();
    tooltip->Close();
    // Cancel stops the pending hide but leaves the closing state set, so no number of frames
    // finishes the close.
    tooltip->Cancel();
    Idle(3);
    EXPECT_TRUE(tooltip->IsClosing());
    // With the closing state stuck, Open and Close both return without raising, and each counter
    // keeps its 1 from the first round.
    tooltip->Open();
    tooltip->Close();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);

    // Switching the component off and on clears the stuck state. The next Open works without
    // another Initialize.
    tooltip->SetEnabled(false);
    tooltip->SetEnabled(true);
    EXPECT_FALSE(tooltip->IsOpened());
    tooltip->Open();
    EXPECT_EQ(opened, 2);
}

// A translation source with three fixed keys. The duration pattern has slots for minutes and
// seconds, so 30 seconds read "MS 0 30" and the tests can compare whole texts.
class WordsBridge : public ILocalizationBridge {
public:
    std::string GetTranslation(const std::string& key, const std::optional<std::string>&, bool) override {
        static const std::map<std::string, std::string> table{
            {"Duration_MinuteSecond", "MS {0} {1}"}, {"Ready", "ready"}, {"Event_Over", "over"}};
        auto it = table.find(key);
        return it == table.end() ? "" : it->second;
    }
};

class CountdownTest : public fixture::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Localization state is static and outlives a test, so it is cleared before the bridge is
        // registered and again in TearDown.
        LocalizationExtention::Reset();
        ServiceLocator::RegisterOrReplace<ILocalizationBridge>(std::make_shared<WordsBridge>());
        // With the UTC clock pinned, time moves only when Run advances it, which keeps the
        // remaining time exact and independent of how fast the test runs.
        platform::Clock::SetTestTime(platform::DateTime(2026, 1, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        SceneObject* o = Box(MakeCanvas(), "Timer", 0, 0, 200, 50, false);
        text = o->AddComponent<platform::ui::Text>();
        timer = o->AddComponent<CountdownTimerText>();
        timer->OnExpired.Subscribe([this] { ++expired; });
    }
    void TearDown() override {
        platform::Clock::Reset();
        LocalizationExtention::Reset();
        WidgetTest::TearDown();
    }
    // Frames of 0.1 s on the game clock and the UTC clock alike; the texts shown, each change once.
    std::vector<std::string> Run(int frames) {
        // The list starts with the text already on display, so it is never empty, and a text set
        // before the first frame counts as the first entry.
        std::vector<std::string> shown{text->text()};
        for (int i = 0; i < frames; ++i) {
            // The UTC clock moves before the frame is stepped, so that frame's update already sees
            // the new time. It also moves when the game clock is stopped by a time scale of 0.
            platform::Clock::AdvanceTestTime(platform::TimeSpan::FromSeconds(0.1));
            harness.StepFrames(1);
            if (text->text() != shown.back()) shown.push_back(text->text());
        }
        return shown;
    }
    platform::ui::Text* text = nullptr;
    CountdownTimerText* timer = nullptr;
    int expired = 0;
};

TEST_F(CountdownTest, CountsDownOnceASecondThenShowsTheExpiryTextAndRaisesOnce) {
    timer->SetDuration(platform::TimeSpan::FromSeconds(2.5));
    // Seconds are cut down, not rounded: 2.5 s left shows 2, then 1.5 s shows 1 and 0.5 s shows 0,
    // and after that comes the expiry text. The 50 frames cover 5 s, so a second expiry would have
    // time to show up. No key is set here, so "ready" comes from the default one.
    EXPECT_EQ(Run(50), (std::vector<std::string>{"MS 0 2", "MS 0 1", "MS 0 0", "ready"}));
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(timer->HasTarget());
}

TEST_F(CountdownTest, PastTargetExpiresAtOnceWithTheTranslatedKey) {
    timer->expiredLocalizationKey = "Event_Over";
    // The target lies one second in the past, so this call itself writes the expiry text and
    // raises the event, with no frame in between. The key has to be set before it.
    timer->SetTargetTime(platform::Clock::UtcNow() - platform::TimeSpan::FromSeconds(1));
    EXPECT_EQ(text->text(), "over");
    EXPECT_EQ(expired, 1);
    Run(20);
    EXPECT_EQ(expired, 1);
}

TEST_F(CountdownTest, StoppedGameClockFreezesTheTextUntilFocusReturns) {
    timer->SetDuration(platform::TimeSpan::FromSeconds(30));
    // Scale 0 stops game time, which the once-a-second loop waits on, while Run still moves the
    // UTC clock on by 5 s.
    platform::Time::SetTimeScale(0);
    EXPECT_EQ(Run(50), (std::vector<std::string>{"MS 0 30"}));
    platform::Application::NotifyFocus(false);
    // Regaining focus recomputes the text from the UTC target, 30 - 5 = 25, although the loop has
    // not ticked.
    platform::Application::NotifyFocus(true);
    EXPECT_EQ(text->text(), "MS 0 25");
}

TEST_F(CountdownTest, ClearLeavesAnEmptyTextAndNoLoop) {
    timer->SetDuration(platform::TimeSpan::FromSeconds(5));
    EXPECT_TRUE(timer->IsLoopRunning());
    timer->Clear();
    EXPECT_EQ(text->text(), "");
    EXPECT_FALSE(timer->IsLoopRunning());
    // Six seconds are more than the cleared duration of five, so a target that survived Clear
    // would expire within this run and raise the count.
    EXPECT_EQ(Run(60), (std::vector<std::string>{""}));
    EXPECT_EQ(expired, 0);
}

using PanelTest = fixture::WidgetTest;

TEST_F(PanelTest, PanelSwitchesItsObjectAndRaisesOnlyOnChanges) {
    auto* panel = SceneObject::Create("Panel")->AddComponent<UIPanel>();
    std::vector<std::string> log;
    panel->OnPanelInitialized.AddListener([&log] { log.push_back("init"); });
    panel->OnActivate.AddListener([&log] { log.push_back("on"); });
    panel->OnDeactivate.AddListener([&log] { log.push_back("off"); });
    panel->Initialize();
    EXPECT_FALSE(panel->IsPanelActive());
    panel->Deactivate();
    panel->Activate();
    panel->Activate();
    // Initialize accounts for the first two entries: it switches the panel off and then reports
    // itself. The Deactivate after it and the second Activate find the state already reached and
    // add nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"off", "init", "on"}));
}

TEST_F(PanelTest, EnableAnimatorPlaysItsStateUnlessTheNameIsEmpty) {
    auto controller = std::make_shared<platform::render::AnimatorController>();
    platform::render::AnimatorControllerLayer layer;
    layer.states.push_back(fixture::MakeState("Idle", 1.0f, true));
    layer.states.push_back(fixture::MakeState("Show", 0.5f));
    controller->layers.push_back(layer);
    SceneObject* o = SceneObject::Create("Popup");
    // The object is inactive while it is put together, so the animator component's enable step
    // first runs once showStateName has been set.
    o->SetActive(false);
    auto* animator = o->AddComponent<platform::render::Animator>(controller);
    auto* onEnable = o->AddComponent<OnEnableAnimator>();
    onEnable->showStateName = "";
    o->SetActive(true);
    const int show = platform::render::Animator::StringToHash("Show");
    EXPECT_NE(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, show);
    o->SetActive(false);
    onEnable->showStateName = "Show";
    o->SetActive(true);
    // The state is read straight after SetActive with no frame stepped, so the switch to Show has
    // to happen during the enable itself.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, show);
}

TEST(FeaturesDataTest, LooksUpTheFirstEntryOrNone) {
    FeaturesDataSO data;
    // Tunnels appears twice on purpose: the lookup has to give "a", the earlier entry.
    // BlockerBalls is absent and gives null.
    data.Features = {
        {Feature::Pins, nullptr, "pins"}, {Feature::Tunnels, nullptr, "a"}, {Feature::Tunnels, nullptr, "b"}};
    ASSERT_NE(data.GetFeatureData(Feature::Tunnels), nullptr);
    EXPECT_EQ(data.GetFeatureData(Feature::Tunnels)->NameKey, "a");
    EXPECT_EQ(data.GetFeatureData(Feature::BlockerBalls), nullptr);
}

} // namespace
