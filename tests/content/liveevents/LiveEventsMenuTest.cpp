// The live events in the executable's main menu: without a running event the widget row stays hidden; an alive
// event's widget, built with the shared look, shows its status and answers taps; an event window built with the
// shared frame opens under the event's root with its "Open" animation and closes from its close button; and an
// event window's Play reaches the menu's own Play.
#include "content/liveevents/LiveEventLooks.h"
#include "content/shell/ShellScenes.h"
#include "content/shell/ShellSceneFixture.h"
#include "foundation/localization/LocalizationExtention.h"
#include "liveevents/TestEvent.h"
#include "liveevents/ui/LiveOpsEvents.h"
#include "liveevents/ui/UILiveopsWindow.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/WindowManager.h"

#include <gtest/gtest.h>

namespace {

using namespace liveevents_tests;
using platform::SceneObject;

// Adds nothing to its typed base. The window test attaches it inside a template, where its close
// button and animator are filled in by hand, and opens it by this type.
class TestEventWindow : public liveevents::UILiveopsWindowOf<TestEventManager> {};

class LiveEventsMenuTest : public fixture::ShellSceneTest {
protected:
    // The base set-up runs first because the engine the UI system is installed on belongs to its
    // harness.
    void SetUp() override {
        ShellSceneTest::SetUp();
        platform::input::Input::SetScreenSize(540, 960);
        platform::ui::UiSystem::Install(harness.engine());
        ::shell::RegisterLocalizationBridge();
    }
    // The widget builders go before the manager: a test's builder holds a reference to the event
    // that `manager` owns. The static state is reset here because it would otherwise carry over
    // into the next test in the process; the base teardown comes last.
    void TearDown() override {
        content::liveevents::LiveEventWidgetBuilders().clear();
        liveevents::LiveOpsEvents::Reset();
        ::shell::MainMenuScheduler::Cancel();
        manager.reset();
        Kettlevane::Essentials::LocalizationExtention::Reset();
        platform::ui::UiSystem::ResetStatics();
        platform::input::Input::Reset();
        ShellSceneTest::TearDown();
    }
    // Gives a running event that is switched on and unlocks at level 1. Initialisation is
    // asynchronous, so frames are run until it completes, and only then is the event ticked. The
    // fixture keeps ownership: the reference holds until teardown or until a second call, which
    // replaces the manager.
    TestEventManager& AliveEvent() {
        manager = std::make_unique<TestEventManager>(LiveOpsConstructorArgs{repo, bridge2, nullptr, true, 1});
        auto init = manager->Initialize(std::any(std::make_shared<TestEventConfig>()),
                                        std::make_shared<DailyCalendar>(10, 0), {});
        FramesUntil(init);
        EXPECT_TRUE(manager->IsAlive());
        manager->Tick(Now()); // 12:00, inside the day's window
        return *manager;
    }
    // Counts frames, not seconds.
    void MenuFrames(int n) {
        for (int i = 0; i < n; ++i)
            EngineFrame(harness);
    }

    // Has its own name so that it does not hide the `bridge` inherited from the persistence
    // fixture.
    std::shared_ptr<FakeBridge> bridge2 = std::make_shared<FakeBridge>();
    std::unique_ptr<TestEventManager> manager;
};

TEST_F(LiveEventsMenuTest, WithoutARunningEventTheRowStaysHiddenAndAnEventsPlayStartsTheLevel) {
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    MenuFrames(3);
    SceneObject* holder = SceneObject::Find("MainMenuCanvas/LiveEvents");
    ASSERT_NE(holder, nullptr);
    // Reached through the component's own handle, so the check does not depend on finding a hidden
    // object by path.
    SceneObject* row = holder->GetComponent<liveevents::UILiveOpsWidgetRow>()->content.Get();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->activeSelf());
    // Raised directly, with no event or window behind it; the scene change is looked for a few
    // frames later.
    liveevents::LiveOpsEvents::OnPlayPressed.Raise();
    MenuFrames(3);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), content::shell::ShellSceneNames::GamePlay);
}

TEST_F(LiveEventsMenuTest, AnAliveEventsWidgetShowsItsStatusAndAnswersTaps) {
    TestEventManager& event = AliveEvent();
    // Registered before the scene loads, so that the builder is in the list when the menu fills
    // its row. The name "TestEvent" given to the widget is the path segment the checks below use.
    content::liveevents::LiveEventWidgetBuilders().push_back([&event](SceneObject& row) {
        auto parts = content::liveevents::BuildLiveEventWidget(
            &row, "TestEvent", "Test event", {0.22f, 0.50f, 0.92f, 1},
            [](SceneObject& o) { return o.AddComponent<liveevents::UILiveOpsWidgetButton>(); });
        parts.widget->Construct(&event);
        return parts.widget;
    });
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    MenuFrames(3);
    SceneObject* row = SceneObject::Find("MainMenuCanvas/LiveEvents/Widgets");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(platform::ui::UiQuery::Text("MainMenuCanvas/LiveEvents/Widgets/TestEvent/Status"),
              Kettlevane::Essentials::LocalizationExtention::Join());
    // Without this, the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(Kettlevane::Essentials::LocalizationExtention::Join().empty());
    ASSERT_TRUE(platform::ui::UiQuery::Tap("MainMenuCanvas/LiveEvents/Widgets/TestEvent"));
    EXPECT_EQ(event.widgetClicks, 1);
    // Ending the event must hide the row in the menu already on screen, without loading the scene
    // again.
    event.ResetEvent();
    MenuFrames(2);
    EXPECT_FALSE(row->activeSelf());
}

TEST_F(LiveEventsMenuTest, AnEventWindowWithTheSharedFrameOpensUnderItsRootAndClosesFromItsButton) {
    platform::Templates::Register("UI/TestEventWindow", [](SceneObject& root) {
        auto frame = content::liveevents::BuildLiveEventWindowFrame(root, "Test event", 860, 900);
        auto* window = root.AddComponent<TestEventWindow>();
        window->_closeButtons = {platform::Handle<platform::ui::Button>(frame.close)};
        window->animator = frame.animator;
    });
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    MenuFrames(3);
    // Links the window type to its template: `defaultPath` has to equal the path registered above.
    // The entry must be in the registry before the event opens the window.
    auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
    entry->typeName = "TestEventWindow";
    entry->defaultPath = "UI/TestEventWindow";
    Kettlevane::Windows::WindowSystemInstaller::Manager()->Builder().Registry()->AddEntry(entry);

    TestEventManager& event = AliveEvent();
    // Counts instead of setting a flag, so a close reported twice would fail the test as well.
    int closed = 0;
    auto* window =
        event.OpenWindow<TestEventWindow>([&](TestEventWindow* w) { w->AppendOnClosedHandler([&] { ++closed; }); });
    ASSERT_NE(window, nullptr);
    MenuFrames(2);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Opened);
    // The root's name is the event's id followed by "_Root".
    EXPECT_NE(SceneObject::Find("test_event_Root"), nullptr);
    // Asks whether layer 0 has a state called "Open", not whether it is playing.
    EXPECT_TRUE(window->animator->HasState(0, platform::render::Animator::StringToHash("Open")));
    // Tapped where it is drawn: the frame is laid out on the screen, not beyond it.
    ASSERT_TRUE(platform::ui::UiQuery::Tap("test_event_Root/" + window->gameObject()->name() + "/Panel/Close"));
    // The close is given three frames to finish; the window object is still read afterwards for
    // its state.
    MenuFrames(3);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Closed);
    EXPECT_EQ(closed, 1);
}

} // namespace
