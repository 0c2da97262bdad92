/*
 * Checks the live event interface by building small scene objects in code, binding them to a test
 * manager and reading back visibility and label text. Ticks and status changes on the manager
 * drive the elements, while level and notification changes are followed by an explicit refresh or
 * tick. The window tests add a template, a registry entry and a second scene, then open windows
 * through the manager. Localization and the window system are shared state that the fixture resets
 * after each test.
 */
#include "foundation/localization/LocalizationExtention.h"
#include "liveevents/LiveEventsFixture.h"
#include "liveevents/ui/UILiveOpsElement.h"
#include "liveevents/ui/UILiveOpsTokenBurster.h"
#include "liveevents/ui/UILiveopsWindow.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/WindowBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace liveevents_tests;
using namespace platform;
using Kettlevane::Essentials::LocalizationExtention;
using S = LiveOpsStatus;

class InterfaceTest : public LiveEventsTest {
protected:
    // The localization bridge must be registered before a test compares label text, since the
    // expected strings are read from LocalizationExtention too.
    void SetUp() override {
        LiveEventsTest::SetUp();
        shell::RegisterLocalizationBridge();
    }
    // The window system and localization are reset while the base fixture is still standing, then
    // the base is torn down.
    void TearDown() override {
        Kettlevane::Windows::WindowSystemInstaller::Reset();
        LocalizationExtention::Reset();
        LiveEventsTest::TearDown();
    }
    // A widget as the shared look builds it: a status label, a button, a badge, locked and unlocked contents.
    UILiveOpsWidgetButton* Widget(LiveOpsManager& manager) {
        SceneObject* tile = ui::CreateUiObject("Widget", nullptr);
        auto* w = tile->AddComponent<UILiveOpsWidgetButton>();
        label = ui::CreateUiObject("Status", tile)->AddComponent<ui::Text>();
        SceneObject* badge = ui::CreateUiObject("Badge", tile);
        auto* notification = tile->AddComponent<UILiveOpsNotification>();
        notification->notifItem = badge->GetHandle();
        locked = ui::CreateUiObject("Locked", tile);
        unlocked = ui::CreateUiObject("Unlocked", tile);
        button = tile->AddComponent<ui::Button>();
        w->texts = {Handle<ui::Text>(label)};
        w->buttons = {Handle<ui::Button>(button)};
        w->notification = Handle<UILiveOpsNotification>(notification);
        w->lockedContent = locked->GetHandle();
        w->unlockedContent = unlocked->GetHandle();
        // Construct comes last because it already applies the current status: a widget bound to an
        // event in status None is hidden at once. The handles have to be filled in by then.
        w->Construct(&manager);
        return w;
    }
    // These point into the most recently built widget and are overwritten by the next call to
    // Widget. The scene owns the objects.
    ui::Text* label = nullptr;
    ui::Button* button = nullptr;
    SceneObject* locked = nullptr;
    SceneObject* unlocked = nullptr;
};

TEST_F(InterfaceTest, WidgetTextsFollowTheEventFromLockedToClaim) {
    bridge2->level = 3;
    auto manager = Initialised(true, 5);
    // Without this flag the test could not rely on seeing the locked state: the player is at level
    // 3 and the event unlocks at 5.
    manager->showBeforeUnlocked = true;
    auto* widget = Widget(*manager);
    EXPECT_FALSE(widget->gameObject()->activeSelf()); // status None: hidden from the start
    manager->Tick(At(5, 12));
    ASSERT_TRUE(widget->gameObject()->activeSelf());
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(unlocked->activeSelf());
    EXPECT_EQ(label->text(), LocalizationExtention::LevelShort() + " 5");
    EXPECT_FALSE(LocalizationExtention::LevelShort().empty());

    // Reaching the unlock level exactly is enough to unlock. The refresh is explicit because only
    // the bridge's value has changed, with no tick or status change to announce it.
    bridge2->level = 5;
    widget->RefreshAll();
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_EQ(label->text(), LocalizationExtention::Join());
    button->onClick.Raise();
    EXPECT_EQ(manager->widgetClicks, 1);

    manager->TryJoinEvent();
    EXPECT_EQ(label->text(), manager->GetRemainingTimeStr());
    // The clock and the tick's argument move together, so the label and the expected string are
    // worked out for the same time.
    platform::Clock::SetTestTime(At(5, 13));
    manager->Tick(At(5, 13));
    EXPECT_EQ(label->text(), manager->GetRemainingTimeStr());
    EXPECT_NE(label->text(), LocalizationExtention::Join());

    widget->SetNotification(true);
    manager->Tick(At(5, 13));
    EXPECT_EQ(label->text(), LocalizationExtention::Claim());
    // Overwriting the label is how the test detects a second write: if the tick wrote Claim again,
    // this text would be gone.
    label->SetText("written by someone else");
    manager->Tick(At(5, 14));
    EXPECT_EQ(label->text(), "written by someone else"); // Claim is written once
    widget->SetNotification(false);
    manager->Tick(At(5, 14));
    EXPECT_EQ(label->text(), manager->GetRemainingTimeStr());

    // With the automatic reset off, the event stays Expired at 10:00 the next day. That leaves
    // time to see that an expired event shows Claim even though the notification was cleared.
    manager->resetAfterExpiry = false;
    manager->Tick(At(6, 10));
    EXPECT_EQ(manager->Status(), S::Expired);
    EXPECT_EQ(label->text(), LocalizationExtention::Claim());
    // The reset takes the event back to None, which hides the widget as at the start.
    manager->ResetEvent();
    EXPECT_FALSE(widget->gameObject()->activeSelf());
    // Back to Waiting while hidden: the visibility rule runs again before the texts.
    manager->Tick(At(6, 11));
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), LocalizationExtention::Join());

    manager->OnBecomeFaulty();
    EXPECT_FALSE(widget->gameObject()->activeSelf());
}

TEST_F(InterfaceTest, TheWidgetRowIsShownOnlyWhileAWidgetIs) {
    auto manager = Initialised();
    SceneObject* holder = SceneObject::Create("Row");
    auto* row = holder->AddComponent<UILiveOpsWidgetRow>();
    SceneObject* content = ui::CreateUiObject("Widgets", holder);
    row->content = content->GetHandle();
    // The row settles its visibility during frames, so each change is followed by Frames before
    // the content is checked.
    Frames();
    EXPECT_FALSE(content->activeSelf());
    auto* widget = Widget(*manager);
    widget->transform()->SetParent(content->transform(), false);
    // The widget is now listed, but its event is still None and the widget itself hidden; a listed
    // widget alone does not show the row.
    row->widgets.emplace_back(widget);
    Frames();
    EXPECT_FALSE(content->activeSelf());
    manager->Tick(At(5, 12));
    Frames();
    EXPECT_TRUE(content->activeSelf());
}

TEST_F(InterfaceTest, TheRemainingTimeLabelRefreshesOnlyWhileItsWindowIsShown) {
    auto manager = Initialised();
    SceneObject* o = ui::CreateUiObject("Timer", nullptr);
    auto* timer = o->AddComponent<UILiveOpRemainingTimer>();
    auto* text = ui::CreateUiObject("Text", o)->AddComponent<ui::Text>();
    // The second handle is empty on purpose: refreshing has to skip it and still write the first
    // label.
    timer->texts = {Handle<ui::Text>(text), Handle<ui::Text>()};
    timer->Construct(manager.get());
    manager->Tick(At(5, 12)); // a status change refreshes it even while hidden
    const std::string first = text->text();
    EXPECT_EQ(first, manager->GetRemainingTimeStr());
    platform::Clock::SetTestTime(At(5, 13));
    // An ordinary tick leaves the text alone until the parent window is enabled; the stale value
    // is then replaced at once.
    manager->Tick(At(5, 13));
    EXPECT_EQ(text->text(), first);
    timer->OnParentWindowEnabled();
    EXPECT_NE(text->text(), first);
    // The label follows this status change directly, and an expired event reads Finished in place
    // of a time.
    manager->DebugSwitchStatus(S::Expired);
    EXPECT_EQ(text->text(), LocalizationExtention::Finished());
}

TEST_F(InterfaceTest, TokenBurstIsCappedAndCountsTheWholeAmount) {
    SceneObject* o = SceneObject::Create("Burster");
    auto* burster = o->AddComponent<UILiveOpsTokenBurster>();
    // No spawn points means no burst at all. After the next line the empty handle is skipped, so
    // one usable position remains out of two.
    EXPECT_FALSE(burster->MakeBurstArgs("race", 25));
    burster->spawnPoints = {Handle<Transform>(), Handle<Transform>(SceneObject::Create("Spawn")->transform())};
    struct Case {
        int count, tokens;
        const char* text;
    };
    // The token count is held between 1 and 10 while the text keeps the real amount: 25 gives ten
    // tokens labelled +25, and 0 still gives one token labelled +0.
    for (const Case& c : {Case{25, 10, "+25"}, Case{0, 1, "+0"}, Case{3, 3, "+3"}}) {
        auto args = burster->MakeBurstArgs("race", c.count);
        ASSERT_TRUE(args);
        EXPECT_EQ(args->Count, c.tokens) << c.count;
        EXPECT_EQ(args->CountText, c.text);
        EXPECT_EQ(args->SpawnPositions.size(), 1u);
    }
    // The delay is static and grows by 0.125 with each call, so it is cleared first to be
    // independent of earlier tests. ResetIncrementalDelay is not the same as this reset: the next
    // delay after it is 0.125, not 0.
    UILiveOpsTokenBurster::ResetStatics();
    EXPECT_FLOAT_EQ(UILiveOpsTokenBurster::GetIncrementalDelay(), 0);
    EXPECT_FLOAT_EQ(UILiveOpsTokenBurster::GetIncrementalDelay(), 0.125f);
    UILiveOpsTokenBurster::ResetIncrementalDelay();
    EXPECT_FLOAT_EQ(UILiveOpsTokenBurster::GetIncrementalDelay(), 0.125f);
    EXPECT_FLOAT_EQ(UILiveOpsTokenBurster::GetIncrementalDelay(), 0.25f);
}

// Gives the typed window base a concrete class whose name matches the registry entry made in
// WindowTest.
class TestEventWindow : public UILiveopsWindowOf<TestEventManager> {};

class WindowTest : public InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        // The template's path must equal the entry's defaultPath below, and the entry's typeName
        // must equal the window class name; together they lead from OpenWindow to this builder.
        Templates::Register("UI/TestEventWindow", [](SceneObject& root) {
            root.AddComponent<ui::Canvas>();
            auto* close = ui::CreateUiObject("Close", &root)->AddComponent<ui::Button>();
            root.AddComponent<TestEventWindow>()->_closeButtons = {Handle<ui::Button>(close)};
        });
        auto registry = std::make_shared<Kettlevane::Windows::UIRegistry>();
        auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
        entry->typeName = "TestEventWindow";
        entry->defaultPath = "UI/TestEventWindow";
        registry->AddEntry(entry);
        Kettlevane::Windows::WindowSystemInstaller::Install(registry);
        // The scene is empty; it exists so that a test can load it and unload the current one.
        SceneManager::Register("Other", [](Scene) {});
    }
};

TEST_F(WindowTest, WindowsOpenUnderTheEventRootAndASceneUnloadSkipsTheirClosedChain) {
    auto manager = Initialised();
    int closedRuns = 0;
    TestEventWindow* window = manager->OpenWindow<TestEventWindow>(
        [&](TestEventWindow* w) { w->AppendOnClosedHandler([&] { ++closedRuns; }); });
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Manager(), manager.get());
    EXPECT_EQ(window->transform()->parent()->gameObject()->name(), "test_event_Root");
    // The root lives in the scene that survives loading, so the window's object is not destroyed
    // along with the old scene.
    EXPECT_EQ(window->transform()->parent()->gameObject()->scene().name(),
              SceneManager::DontDestroyOnLoadScene().name());
    EXPECT_EQ(manager->OpeningWindowTasks(), 0);
    window->Close();
    // Closing takes some frames to finish, and only then is the closed handler expected to have
    // run.
    Frames(3);
    EXPECT_EQ(closedRuns, 1);

    window = manager->OpenWindow<TestEventWindow>(
        [&](TestEventWindow* w) { w->AppendOnClosedHandler([&] { ++closedRuns; }); });
    ASSERT_TRUE(window);
    EXPECT_EQ(manager->CachedWindows().size(), 1u);
    // The scene load closes the second window too, but its handler is skipped: the count stays at
    // 1, from the first window.
    ASSERT_TRUE(harness->LoadScene("Other"));
    Frames(3);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Closed);
    EXPECT_EQ(closedRuns, 1);
}

} // namespace
