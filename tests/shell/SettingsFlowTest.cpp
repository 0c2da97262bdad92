// The in-game settings: the panel pauses the level and closes back to it, the stored switches take effect on the
// first frame, the quit screen's pages go one per confirm (without analytics) and the last confirm leaves to the
// main menu, a quit during play costing a life unless infinite lives run.
#include "ShellFixture.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/feedback/HapticsManager.h"
#include "persistence/settings/GeneralSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "shell/game/GameManager.h"
#include "shell/lose/LoseFlowStep.h"
#include "shell/menu/UIMainMenu.h"
#include "shell/settings/SettingsFlowUIHandler.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;
using platform::Handle;
using platform::SceneObject;
namespace ge = Kettlevane::Essentials::GameEvents;

constexpr const char* kMenu = "SettingsFlowTestMenu";
constexpr const char* kLevel = "SettingsFlowTestLevel";

// A quit page whose activity the test sets.
class TestPage : public LoseFlowStep {
public:
    // Build sets this from its list of flags, one flag per page. It can still be changed
    // afterwards, because IsActive reads it on each call.
    bool active = true;
    // The object's name is part of the result, so the pages Build creates report different names:
    // Test_Page0, Test_Page1 and so on.
    std::string AnalyticsName() const override { return "Test_" + gameObject()->name(); }
    int Priority() const override { return 0; }
    bool ReserveAdditionalStep() const override { return true; }
    bool IsActive() const override { return active; }
};

// Listens on the message bus for the two messages a charged quit sends. The bindings hold this
// object's address, so a test clears it by assigning a fresh value in place rather than by
// replacing the object.
struct QuitRecorder {
    int confirmed = 0;
    std::vector<ge::FailedAnalytics> failed;
    void OnConfirmed(const ge::FailConfirmed&) { ++confirmed; }
    void OnFailed(const ge::FailedAnalytics& f) { failed.push_back(f); }
};

class SettingsFlowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The scene builders are empty because the tests use just the scene names: LoadScene takes
        // one, and InMenu compares the active scene with the other.
        platform::SceneManager::Register(kMenu, [](platform::Scene) {});
        platform::SceneManager::Register(kLevel, [](platform::Scene) {});
        auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
        bus.Bind<ge::FailConfirmed>(&rec, &QuitRecorder::OnConfirmed);
        bus.Bind<ge::FailedAnalytics>(&rec, &QuitRecorder::OnFailed);
    }
    void TearDown() override {
        auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
        // The bus outlives the fixture while rec is a member of it, so a binding left here would
        // call into a destroyed recorder in a later test.
        bus.UnBind<ge::FailConfirmed>(&rec, &QuitRecorder::OnConfirmed);
        bus.UnBind<ge::FailedAnalytics>(&rec, &QuitRecorder::OnFailed);
        // The time scale is static and an open panel holds it at 0. Restoring it here keeps a test
        // that stopped early from freezing time for the next one.
        platform::Time::SetTimeScale(1);
        ShellTest::TearDown();
    }
    Handle<platform::ui::Button> NewButton(const std::string& name) {
        return Handle<platform::ui::Button>(SceneObject::Create(name)->AddComponent<platform::ui::Button>());
    }
    // The handler with its panel (sound and haptics switches with their crosses) and a quit screen of `pages`.
    SettingsFlowUIHandler* Build(std::vector<bool> pages) {
        SceneObject* panel = SceneObject::Create("Settings");
        auto* settings = panel->AddComponent<UISettings>();
        for (const char* name : {"Haptics", "Sounds"}) {
            // The hierarchy is toggle, then Icon, then Cross. The cross starts hidden, so a cross
            // seen later was switched on by the code under test.
            SceneObject* toggle = SceneObject::Create(name, panel->transform());
            SceneObject::Create("Cross", SceneObject::Create("Icon", toggle->transform())->transform())
                ->SetActive(false);
            (std::string(name) == "Haptics" ? settings->HapticsToggle : settings->SoundsToggle) = toggle->GetHandle();
        }
        SceneObject* quitObject = SceneObject::Create("Quit");
        auto* steps = quitObject->AddComponent<LoseFlowStepHandler>();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // Pages are created as children and added to steps in the same loop, so index i in the
            // flags, the object name and the step list agree.
            auto* page =
                SceneObject::Create("Page" + std::to_string(i), quitObject->transform())->AddComponent<TestPage>();
            page->active = pages[i];
            steps->steps.emplace_back(page);
        }
        auto* quit = quitObject->AddComponent<UISettingsQuitScreen>();
        quit->loseFlowStepHandler = Handle<LoseFlowStepHandler>(steps);

        SceneObject* o = SceneObject::Create("SettingsFlow");
        // The object stays inactive while its references are filled in. Activating it after the
        // last assignment means the handler wakes with the scene name, both screens and the four
        // buttons in place.
        o->SetActive(false);
        auto* flow = o->AddComponent<SettingsFlowUIHandler>();
        flow->mainMenuScene = kMenu;
        flow->settings = Handle<UISettings>(settings);
        flow->settingsQuitScreen = Handle<UISettingsQuitScreen>(quit);
        flow->toggleSettingsButton = NewButton("Toggle");
        flow->quitButton = NewButton("QuitButton");
        flow->closeStepButton = NewButton("Confirm");
        flow->playOnButton = NewButton("PlayOn");
        o->SetActive(true);
        // This one frame is the "first frame" the stored-switch test relies on. Tests get the flow
        // back with the panel and the quit screen already hidden.
        Frames();
        return flow;
    }
    // Presses the component directly, so the buttons need no canvas, size or position on the
    // screen.
    static void Click(const Handle<platform::ui::Button>& b) { b->Press(); }
    // Brings about the state in which a quit counts as a loss: a GameManager exists, the saved
    // progression says a level has started, and Start has gone over the bus. The closing assertion
    // checks that the quit handler agrees, so a later missing charge cannot be blamed on the
    // setup.
    void Playing() {
        SceneObject::Create("GameManager")->AddComponent<GameManager>();
        auto progression = Saved();
        // The quit test expects this same number in the Level field of the failure report.
        progression->CurrentLevel = 6;
        progression->LevelStarted = 1;
        persistence::Progression::Save(progression);
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Start{});
        ASSERT_TRUE(GameplayQuitHandler::IsQuitDuringActiveGameplay());
    }
    bool InMenu() const { return platform::SceneManager::GetActiveScene().name() == kMenu; }

    QuitRecorder rec;
};

// An empty page list is enough here, since the test opens the quit screen but does not confirm it.
// The time scale is checked together with the panel because a closed panel with time still at 0
// would leave the level frozen.
TEST_F(SettingsFlowTest, ThePanelPausesTheLevelAndTheSameButtonResumesIt) {
    SettingsFlowUIHandler* flow = Build({});
    EXPECT_FALSE(flow->settings->gameObject()->activeSelf());
    EXPECT_FALSE(flow->settingsQuitScreen->gameObject()->activeSelf());
    Click(flow->toggleSettingsButton);
    EXPECT_TRUE(flow->settings->gameObject()->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0);
    Click(flow->toggleSettingsButton);
    EXPECT_FALSE(flow->settings->gameObject()->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1);

    // Play on from the quit screen resumes too, and nothing was charged.
    Click(flow->toggleSettingsButton);
    // Quit replaces the panel with the quit screen, so one of the two is showing at a time and
    // play-on has a single screen to close.
    Click(flow->quitButton);
    EXPECT_FALSE(flow->settings->gameObject()->activeSelf());
    EXPECT_TRUE(flow->settingsQuitScreen->gameObject()->activeSelf());
    Click(flow->playOnButton);
    EXPECT_FALSE(flow->settingsQuitScreen->gameObject()->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_EQ(rec.confirmed, 0);
}

TEST_F(SettingsFlowTest, StoredSwitchesTakeEffectOnTheFirstFrame) {
    auto stored = persistence::GeneralSettings::Load();
    stored->HapticsDisabled = true;
    stored->SoundsDisabled = false;
    persistence::GeneralSettings::Save(stored);
    // The manager is created and stepped before the flow exists, and must still be enabled then.
    // That proves it does not pick up the stored switch by itself, so the change after Build comes
    // from the settings flow.
    auto* haptics = SceneObject::Create("Haptics")->AddComponent<gameplay::HapticsManager>();
    Frames();
    ASSERT_TRUE(haptics->HapticsEnabled);
    SettingsFlowUIHandler* flow = Build({});
    EXPECT_FALSE(haptics->HapticsEnabled);
    // A cross means "off": the stored values disable haptics and leave sounds on, so just the
    // haptics cross appears.
    EXPECT_TRUE(UISettings::FindObject(flow->settings->HapticsToggle.Get(), "Cross")->activeSelf());
    EXPECT_FALSE(UISettings::FindObject(flow->settings->SoundsToggle.Get(), "Cross")->activeSelf());
}

// Inactive pages are skipped; each confirm shows the next page, the one after the last leaves. No analytics.
TEST_F(SettingsFlowTest, EachConfirmShowsTheNextQuitPageAndTheLastLeaves) {
    // confirmsToLeave counts the leaving press too. With {true, false, true} the quit screen opens
    // on page 0, the first confirm passes over page 1 to page 2, and the second leaves, giving 2.
    // With no active page the first confirm leaves, giving 1.
    struct Case {
        std::vector<bool> pages;
        int confirmsToLeave;
    };
    for (const Case& c : {Case{{}, 1}, Case{{false, false}, 1}, Case{{true, false, true}, 2}}) {
        // The previous case ended in the menu, so the level has to be loaded again or InMenu would
        // be true before the first confirm.
        ASSERT_TRUE(harness->LoadScene(kLevel));
        SettingsFlowUIHandler* flow = Build(c.pages);
        Click(flow->toggleSettingsButton);
        Click(flow->quitButton);
        // Runs confirmsToLeave - 1 times: not at all for the cases with 1, once for the case with
        // 2. The leaving press follows the loop.
        for (int i = 1; i < c.confirmsToLeave; ++i) {
            Click(flow->closeStepButton);
            Frames();
            ASSERT_FALSE(InMenu()) << "confirm " << i << " of " << c.pages.size() << " pages";
        }
        Click(flow->closeStepButton);
        Frames();
        EXPECT_TRUE(InMenu()) << c.pages.size() << " pages";
        // Opening the panel set the scale to 0, and leaving by the last page has to undo that just
        // as play-on does.
        EXPECT_EQ(platform::Time::timeScale(), 1);
        EXPECT_TRUE(Events("lose_flow_impression").empty());
        EXPECT_TRUE(Events("lose_flow_action").empty());
    }
}

// A quit during play is a lost level: confirmed and reported with the reason "quit", one life taken unless
// infinite lives run; the win streak's own handler sees the confirmed loss.
TEST_F(SettingsFlowTest, QuittingDuringPlayCountsAsALossAndTakesALifeUnlessInfinite) {
    for (const bool infinite : {false, true}) {
        ASSERT_TRUE(harness->LoadScene(kLevel));
        // Assigning in place keeps the address that SetUp bound, so the second round is still
        // recorded and starts from zero.
        rec = {};
        // Two lives leave room for a visible loss: the finite round must end at 1.
        SetLives(2);
        if (infinite)
            Ext::SetLifeUnlimitedTill(platform::Clock::UtcNow() + platform::TimeSpan::FromHours(1),
                                      persistence::TransactionCost::Free("test"), true);
        // Read after unlimited lives have been switched on, so both sides of the later comparison
        // are taken under the same conditions.
        const int before = Ext::GetLifeAmount();
        SettingsFlowUIHandler* flow = Build({});
        Playing();
        Click(flow->toggleSettingsButton);
        Click(flow->quitButton);
        Click(flow->closeStepButton);
        // The charge is checked before a frame is stepped: the confirm click itself has to send
        // the messages, take the life and save the progression. The scene change is checked one
        // frame later.
        EXPECT_EQ(rec.confirmed, 1);
        ASSERT_EQ(rec.failed.size(), 1u);
        EXPECT_EQ(rec.failed[0].Level, 6);
        EXPECT_EQ(rec.failed[0].GameEndReason, Kettlevane::Essentials::GameEndReason::quit);
        EXPECT_EQ(Ext::GetLifeAmount(), infinite ? before : 1) << infinite;
        // Playing saved 1 here. The quit must save 0, or the abandoned level would still count as
        // started.
        EXPECT_EQ(persistence::Progression::Load(true)->LevelStarted, 0);
        Frames();
        EXPECT_TRUE(InMenu());
    }
}

} // namespace
} // namespace shell_tests
