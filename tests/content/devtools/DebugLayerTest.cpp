// The floating debug buttons as a tester meets them in the executable's scenes: made only while debug access is
// granted (read again at each scene load), shown during gameplay, tapped and dragged through the event system, gliding
// to the nearer edge and put away on the hide panel; the speed buttons' single-precision steps and labels.
#include "content/devtools/DebugLayer.h"

#include "../shell/ShellSceneFixture.h"
#include "devtools/buttons/GameDebugAccess.h"
#include "devtools/buttons/GameplayDebugButtons.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "platform/core/Find.h"
#include "platform/core/RuntimeInitialize.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "content/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

using namespace devtools;
using platform::Vector2;
using platform::Vector3;
using platform::ui::UiQuery;
namespace ge = Kettlevane::Essentials::GameEvents;

// Fixture for the scene tests. Screen size, time scale, debug access and button settings are
// static state that outlives a test, so SetUp gives them known values and TearDown clears them;
// the base fixture is set up first and torn down last.
class DebugLayerTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        // Screen and input need the same size: the drag test takes points from screenRect and
        // feeds them back as pointer positions.
        platform::render::Screen::SetResolution(540, 960);
        platform::input::Input::SetScreenSize(540, 960);
        platform::Time::SetTimeScale(1);
        content::devtools::RegisterDebugLayer();
    }
    void TearDown() override {
        // The speed buttons change the time scale, so a test that stops halfway, say at 5x, must
        // not pass that speed on to the next one.
        platform::Time::SetTimeScale(1);
        platform::RuntimeInitialize::Reset();
        GameDebugAccess::ResetStatics();
        BaseDebugButton::Settings.reset();
        platform::render::Screen::Reset();
        ShellSceneTest::TearDown();
    }
    // Changes only what the backend answers. The layer reads it at a scene load, so a call before
    // Boot takes effect in Boot's own load, while a later one needs another LoadScene.
    static void Grant(bool access) { platform::sdk::TolmicBrask::Backend().SetDebugAccessGranted(access); }
    // Boots into an empty scene and loads the main menu (a scene load without gameplay).
    void Boot() {
        harness.StepFrames(1);
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on
        // after Boot.
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
        harness.StepFrames(2);
    }
    static BaseDebugButton* Button(const char* name) {
        auto* o = platform::SceneObject::Find(name);
        return o ? o->GetComponent<BaseDebugButton>() : nullptr;
    }
    // Wants an alpha of exactly 1, so a button halfway through its fade does not count as shown. A
    // missing button is also "not shown", which is why a check that something is hidden means
    // little until the button is known to exist.
    static bool Shown(const char* name) {
        auto* b = Button(name);
        return b && b->canvasGroup.Get() && b->canvasGroup.Get()->alpha == 1;
    }
    static Vector2 ScreenCentre(BaseDebugButton* b) { return b->myRect.Get()->screenRect().center(); }
    // A press at `from`, a move in steps to `to`, a release there: pointer events as a finger makes them.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        platform::ui::PointerSample s;
        s.pointerId = 7;
        s.position = from;
        s.pressed = true;
        platform::ui::UiSystem::ProcessPointers({s});
        harness.StepFrames(1);
        // Only the first sample carries the press and only the last the release; those between
        // have neither flag, as for a finger that stays down.
        s.pressed = false;
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division out of integers, where 1 / 6 would be 0 and the pointer
            // would stay at `from` until the last step. With six steps, i = 3 gives the halfway
            // point and i = 6 gives `to`.
            s.position = from + (to - from) * (static_cast<float>(i) / steps);
            platform::ui::UiSystem::ProcessPointers({s});
            harness.StepFrames(1);
        }
        // The release repeats the last position, so letting go adds no movement of its own.
        s.released = true;
        platform::ui::UiSystem::ProcessPointers({s});
        harness.StepFrames(1);
    }
    // Used where all five must be hidden. A check for shown buttons at normal speed has to leave
    // out the reset button, which appears only while the speed is changed.
    static constexpr const char* All[] = {"WinDebugButton", "LoseDebugButton", "IncreaseSpeedDebugButton",
                                          "DecreaseSpeedDebugButton", "ResetSpeedDebugButton"};
};

TEST_F(DebugLayerTest, WithoutAccessNoDebugObjectExists) {
    Boot();
    EXPECT_EQ(platform::FindObjectOfType<GameDebugAccess>(true), nullptr);
    EXPECT_EQ(platform::FindObjectOfType<BaseDebugButton>(true), nullptr);
    // The start of gameplay is the other moment at which buttons could turn up, so the search is
    // repeated after it.
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Start{0});
    harness.StepFrames(2);
    EXPECT_EQ(platform::FindObjectOfType<BaseDebugButton>(true), nullptr);
}

TEST_F(DebugLayerTest, AccessGrantedAtALaterSceneLoadMakesTheButtonsThenShownOnlyInGameplay) {
    Boot();
    Grant(true);
    harness.StepFrames(2);
    EXPECT_EQ(GameDebugAccess::Instance(), nullptr) << "a change of access waits for the next scene load";
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    harness.StepFrames(2);
    ASSERT_NE(GameDebugAccess::Instance(), nullptr);
    // Checked before the loop below, since Shown would also return false for buttons that were
    // never made.
    ASSERT_EQ(GameDebugAccess::Instance()->Buttons().size(), 5u);
    for (const char* name : All)
        EXPECT_FALSE(Shown(name)) << name << " is hidden until gameplay starts";

    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Start{0});
    // Gives the fade time to bring alpha to the full 1 that Shown asks for.
    harness.AdvanceSeconds(0.6);
    for (const char* name :
         {"WinDebugButton", "LoseDebugButton", "IncreaseSpeedDebugButton", "DecreaseSpeedDebugButton"})
        EXPECT_TRUE(Shown(name) && Button(name)->IsUsable()) << name;
    EXPECT_FALSE(Shown("ResetSpeedDebugButton")) << "1x waits for a change of speed";
    EXPECT_EQ(UiQuery::Text("WinDebugButton"), "WIN");

    // The layer survives the scene change; losing access hides every button and the hide panel.
    Grant(false);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(0.5);
    // The layer made under the earlier grant is kept: losing access hides its buttons but does not
    // destroy the instance.
    ASSERT_NE(GameDebugAccess::Instance(), nullptr);
    for (const char* name : All)
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(GameDebugAccess::Instance()->hidePanel.Get()->gameObject()->activeSelf());
}

// Counts the two ways a level can end, so a test can tell one run of a button from none or from
// two.
struct LevelEnds {
    int won = 0, lost = 0;
    void Won(const ge::Completed&) { ++won; }
    void Lost(const ge::Failed&) { ++lost; }
};

TEST_F(DebugLayerTest, ATapRunsTheButtonOnceADragNeverAndADropOnThePanelPutsItAway) {
    // Granted before Boot, so that the scene load inside Boot already makes the buttons.
    Grant(true);
    Boot();
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Start{0});
    harness.AdvanceSeconds(0.6);
    LevelEnds ends;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Bind<ge::Completed>(&ends, &LevelEnds::Won);
    bus.Bind<ge::Failed>(&ends, &LevelEnds::Lost);

    ASSERT_TRUE(UiQuery::Tap("LoseDebugButton"));
    harness.AdvanceSeconds(0.5);
    // One tap sends Failed once. The same event ends gameplay for the layer, which is why the
    // buttons are then expected to be hidden.
    EXPECT_EQ(ends.lost, 1);
    for (const char* name : All)
        EXPECT_FALSE(Shown(name)) << name << ": the loss ends gameplay for the buttons";

    // A drag across the screen: no tap; the button glides to the right edge and settles back to its size.
    // A revive brings them back.
    BaseDebugButton* win = Button("WinDebugButton");
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Revive{});
    harness.AdvanceSeconds(0.6);
    ASSERT_TRUE(Shown("WinDebugButton"));
    const Vector2 from = ScreenCentre(win);
    // 400 of the screen's 540 pixels carry the button into the right half, which makes the right
    // edge the nearer one.
    Drag(from, from + Vector2{400, -100});
    harness.AdvanceSeconds(0.3);
    EXPECT_EQ(ends.won, 0);
    const platform::ui::Rect layer = win->parentRT.Get()->rect();
    const float halfWidth = win->myRect.Get()->rect().width / 2;
    // LocalPosition is the button's centre in the layer's own units, so resting against the edge
    // means half a width short of xMax.
    EXPECT_FLOAT_EQ(win->LocalPosition().x, layer.xMax() - halfWidth);
    EXPECT_FLOAT_EQ(win->transform()->localScale().x, 1);
    EXPECT_TRUE(Shown("WinDebugButton"));

    // Dropped with the pointer on the hide panel's band: put away, though the glide also runs.
    const Vector2 start = ScreenCentre(win);
    // The start is read again because the glide has moved the button. Keeping x leaves the height
    // of the drop as the one thing that changes.
    Drag(start, {start.x, 20});
    harness.AdvanceSeconds(0.5);
    EXPECT_FALSE(Shown("WinDebugButton"));
    EXPECT_FALSE(win->IsUsable());
    // Putting away and gliding both move the button; the height must end at the hide distance
    // whatever the glide does sideways.
    EXPECT_FLOAT_EQ(win->LocalPosition().y, win->DistanceHide());
    EXPECT_EQ(ends.won, 0);
    // The bus was given the address of a local, so both bindings go before `ends` leaves scope.
    bus.UnBind<ge::Completed>(&ends, &LevelEnds::Won);
    bus.UnBind<ge::Failed>(&ends, &LevelEnds::Lost);
}

TEST_F(DebugLayerTest, SpeedButtonsStepInSinglePrecisionAndOneXShowsWhileTheSpeedIsChanged) {
    Grant(true);
    Boot();
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Start{0});
    harness.AdvanceSeconds(0.6);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(UiQuery::Tap("DecreaseSpeedDebugButton"));
    // In floats 1 - 0.4f rounds to about 0.60000002, and taking 0.4f again leaves about
    // 0.20000002, just above 0.2f. The minimum is therefore not reached yet and the label stays
    // "-"; the third tap clamps to 0.2f and shows "MIN".
    EXPECT_GT(platform::Time::timeScale(), 0.2f) << "two steps of 0.4f from 1 stay just above 0.2";
    EXPECT_EQ(UiQuery::Text("DecreaseSpeedDebugButton"), "-");
    harness.AdvanceSeconds(0.6);
    EXPECT_TRUE(Shown("ResetSpeedDebugButton"));
    ASSERT_TRUE(UiQuery::Tap("DecreaseSpeedDebugButton"));
    EXPECT_EQ(platform::Time::timeScale(), 0.2f);
    EXPECT_EQ(UiQuery::Text("DecreaseSpeedDebugButton"), "MIN");
    ASSERT_TRUE(UiQuery::Tap("ResetSpeedDebugButton"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    harness.AdvanceSeconds(0.5);
    EXPECT_FALSE(Shown("ResetSpeedDebugButton")) << "1x hides once its tap brings the speed back";
    // Ten steps of 0.4 lead from 1 to 5; the two extra taps check that the speed stays at the
    // maximum.
    for (int i = 0; i < 12; ++i)
        UiQuery::Tap("IncreaseSpeedDebugButton");
    EXPECT_EQ(platform::Time::timeScale(), 5.0f);
    EXPECT_EQ(UiQuery::Text("IncreaseSpeedDebugButton"), "MAX");
    // The end of gameplay puts the speed back.
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Failed{0});
    // No frame runs between the event and this check, so the speed must be back by the time Send
    // returns.
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(UiQuery::Text("IncreaseSpeedDebugButton"), "+");

    // So does a loss of access during gameplay, noticed at the next scene load; every button hides.
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Start{0});
    harness.AdvanceSeconds(0.6);
    ASSERT_TRUE(UiQuery::Tap("IncreaseSpeedDebugButton"));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.4f);
    Grant(false);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    // Checked straight after the load, before any time passes: the speed returns with the load
    // itself, while hiding the buttons may take the half second that follows.
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    harness.AdvanceSeconds(0.5);
    for (const char* name : All)
        EXPECT_FALSE(Shown(name)) << name;
}

// The game screen of level 1 with the buttons over it at a 9:16 and a 9:19.5 phone size, and without debug access
// (no button); pinned by tests/content/devtools/golden/debug_buttons_<access>_<width>x<height>.png.
struct Shot {
    bool access;
    int width, height;
};

// Runs the layer's fixture once per Shot, adding real fonts and the UI and render systems needed
// for a full picture.
class DebugLayerScreenshot : public DebugLayerTest, public ::testing::WithParamInterface<Shot> {
protected:
    void TearDown() override {
        // The test body installs the UI system on the harness's engine, so it and the render
        // systems are reset before the base fixtures take the rest down.
        platform::ui::UiSystem::ResetStatics();
        platform::render::RenderSystems::Reset();
        DebugLayerTest::TearDown();
    }
    // One font set serves both text measuring and the drawn frame, so the layout is computed with
    // the glyphs that are painted.
    std::shared_ptr<platform::sdl::SdlFonts> fonts = std::make_shared<platform::sdl::SdlFonts>();
};

TEST_P(DebugLayerScreenshot, TheGameScreenWithTheButtonsMatchesTheCommittedImage) {
    const Shot shot = GetParam();
    // Without usable fonts the picture cannot be compared, so the test is skipped rather than
    // failed. TearDown still runs after a skip.
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    platform::ui::TextMeasurement::Set(fonts);
    platform::render::RenderSystems::Reset();
    // Replaces the 540 x 960 from SetUp, and does so before the scene loads so that the layout is
    // built at the shot's size.
    platform::render::Screen::SetResolution(shot.width, shot.height);
    platform::input::Input::SetScreenSize(shot.width, shot.height);
    Grant(shot.access);
    platform::ui::UiSystem::Install(harness.engine());
    harness.StepFrames(1);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
    // No Start is sent here: the GamePlay scene has to begin play by itself, and the wait lets the
    // buttons reach full alpha before the frame is compared.
    harness.AdvanceSeconds(1.5);
    EXPECT_EQ(GameDebugAccess::Instance() != nullptr, shot.access);
    if (shot.access) {
        ASSERT_TRUE(Shown("WinDebugButton"));
    }

    // Shot{true, 1080, 2340} gives debug_buttons_dev_1080x2340.png. A change to this pattern needs
    // the committed images renamed with it.
    const std::string name = std::string("debug_buttons_") + (shot.access ? "dev" : "player") + "_" +
                             std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
    content_tests::ExpectFrameMatchesGolden(fonts, shot.width, shot.height, "devtools/golden", name);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, DebugLayerScreenshot,
                         ::testing::Values(Shot{true, 540, 960}, Shot{true, 1080, 2340}, Shot{false, 540, 960}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             // The suffix has to be unique and may hold only letters, digits and
                             // underscores, so it is built from access and size, as in
                             // player_540x960.
                             return std::string(info.param.access ? "dev_" : "player_") +
                                    std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(DebugButtonGeometry, EdgeGlideAndKeepInsideOnFakeRects) {
    // A layer from -500 to 500 across and -900 to 900 up, buttons 60 x 40 (half sizes 30 and 20).
    struct Case {
        Vector3 at, kept;
    };
    // z shows whether a position was corrected: it keeps its 5 when untouched and becomes 0 when
    // moved. Sideways the edge is at -500 + 30 = -470 with one unit of slack, so -470.5 stays,
    // while -471.5 goes back to -470 and not to -471. Upwards the limit is 900 - 20 = 880 with no
    // slack.
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, 5}},             // inside: untouched
        {{-470.5f, 0, 5}, {-470.5f, 0, 5}}, // within the unit of slack sideways
        {{-471.5f, 0, 5}, {-470, 0, 0}},    // past it: against the left edge
        {{471.5f, 10, 5}, {470, 10, 0}},    // and the right one
        {{0, 880.5f, 5}, {0, 880, 0}},      // no slack up and down
        {{0, -880.5f, 5}, {0, -880, 0}},
        {{-900, -900, 5}, {-470, -880, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 kept = BaseDebugButton::KeptInside(c.at, -500, 500, -900, 900, 30, 20);
        EXPECT_FLOAT_EQ(kept.x, c.kept.x) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(kept.y, c.kept.y) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(kept.z, c.kept.z) << c.at.x << "," << c.at.y;
    }
    // The glide ends half a width inside the nearer edge: -500 + 30 = -470 or 500 - 30 = 470. At x
    // = 0 both edges are equally near and the left one wins; the height is kept.
    EXPECT_FLOAT_EQ(BaseDebugButton::EdgeGlideEnd({0, 7, 1}, -500, 500, 30).x, -470) << "the middle goes left";
    EXPECT_FLOAT_EQ(BaseDebugButton::EdgeGlideEnd({0.5f, 7, 1}, -500, 500, 30).x, 470);
    EXPECT_FLOAT_EQ(BaseDebugButton::EdgeGlideEnd({0.5f, 7, 1}, -500, 500, 30).y, 7);
}

TEST(DebugButtonSpeed, TheStepsOfATapInSinglePrecision) {
    float scale = 1;
    for (int i = 0; i < 10; ++i)
        scale = SpeedDebugButton::Stepped(scale, 1);
    // An exact comparison: the tenth step must give 5.0f itself, with no rounding left over, and
    // another step from there changes nothing.
    EXPECT_EQ(scale, 5.0f);
    EXPECT_EQ(SpeedDebugButton::Stepped(scale, 1), 5.0f);
    scale = SpeedDebugButton::Stepped(SpeedDebugButton::Stepped(1, -1), -1);
    EXPECT_GT(scale, 0.2f);
    EXPECT_LT(scale, 0.2f + 1e-6f);
    EXPECT_EQ(SpeedDebugButton::Stepped(scale, -1), 0.2f);
    // Bounds the tolerance from both sides. A difference of one float step above 1, about 1.2e-7,
    // still counts as equal; one of about 1e-5 does not.
    EXPECT_TRUE(ResetSpeedDebugButton::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(ResetSpeedDebugButton::Approximately(1.0f, 1.4f - 0.4f + 1e-5f));
}

} // namespace
