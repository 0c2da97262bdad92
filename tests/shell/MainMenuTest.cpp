// The main menu: its task flow's order, cancellation and input blocking; the level strip's numbering and unlock
// fractions; Play and the refill; the settings switches; the link allow-list.
#include "ShellFixture.h"

#include "persistence/settings/GeneralSettings.h"
#include "platform/tasks/Waits.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "shell/game/GameManager.h"
#include "shell/menu/GameplayQuitHandler.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/menu/UIMainMenu.h"

#include <gtest/gtest.h>

#include <climits>

namespace shell_tests {
namespace {

using Kettlevane::Essentials::TaskAction;
using namespace shell;

// The scheduler and its collection event are static, so whatever a test subscribes or starts would
// carry over into the next one unless this fixture undoes it.
class MainMenuTest : public ShellTest {
protected:
    // Cancels first, so no flow is in progress when its subscribers go, and only then lets the
    // base fixture take the scene down. A subscriber left behind would hold references to the
    // locals of a finished test.
    void TearDown() override {
        MainMenuScheduler::Cancel();
        MainMenuScheduledActions::OnCollectTasks.Clear();
        ShellTest::TearDown();
    }
    // Returns the cover object that the blocker component hides or shows, which is what the tests
    // watch. The holder stays inactive while the component is added, so the handle is already set
    // when activation wakes it; with no flow in progress the cover then ends up hidden.
    platform::SceneObject* Blocker() {
        auto* cover = platform::SceneObject::Create("Cover");
        auto* holder = platform::SceneObject::Create("Blocker");
        holder->SetActive(false);
        holder->AddComponent<MainMenuInputBlocker>()->blocker = platform::Handle<platform::SceneObject>(cover);
        holder->SetActive(true);
        return cover;
    }
};

TEST_F(MainMenuTest, TheFlowRunsByGroupThenPriorityBlockingInputUntilItEnds) {
    platform::SceneObject* cover = Blocker();
    EXPECT_FALSE(cover->activeSelf());
    std::vector<std::string> ran;
    // The callback only describes the tasks to the scheduler it is given. None of them runs here;
    // they start later, in the order the scheduler works out.
    MainMenuScheduledActions::OnCollectTasks.Subscribe([&](MainMenuScheduledActions* s) {
        // The tag is copied into the task because this parameter is gone by the time the task
        // runs, while the vector is captured by reference so the test can read the result.
        auto add = [&](std::string tag, int group, int priority) {
            s->Append(TaskAction::Builder()
                          .SetTask([&ran, tag](platform::CancellationToken) -> platform::Task<void> {
                              ran.push_back(tag);
                              return {};
                          })
                          .Group(group)
                          .Priority(priority)
                          .Tag(tag)
                          .Build());
        };
        // Lower groups run first, then lower priorities within a group: -900, then -80 with
        // INT_MIN before 0, then -33, then the two -30 entries. Those two have equal keys and keep
        // the order in which they were appended.
        add("next", -33, 0);
        add("rewards", -80, 0);
        add("win", -80, INT_MIN);
        add("offer-a", -30, 0);
        add("offer-b", -30, 0);
        add("soft", -900, 0);
    });
    // Input is blocked inside this call, before the first task has started, so no tap can slip in
    // during the frame the flow waits.
    auto run = MainMenuScheduler::Init();
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_TRUE(ran.empty()); // the scene gets one frame first
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"soft", "win", "rewards", "next", "offer-a", "offer-b"}));
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(cover->activeSelf());
    // A value that matches no feature gets the fallback priority 99 instead of failing.
    EXPECT_EQ(MainMenuScheduler().GetPriority(static_cast<MainMenuFeatureType>(-1)), 99);
    EXPECT_EQ(MainMenuScheduler().GetPriority(MainMenuFeatureType::StreakJourney), 3);
}

TEST_F(MainMenuTest, CancellingARunningFlowUnblocksAtOnceAndStartsNoLaterTask) {
    platform::SceneObject* cover = Blocker();
    std::vector<std::string> ran;
    MainMenuScheduledActions::OnCollectTasks.Subscribe([&](MainMenuScheduledActions* s) {
        s->Append(TaskAction::Builder()
                      .SetTask([&ran](platform::CancellationToken t) {
                          ran.push_back("popup");
                          // Handing the token to the delay is what lets a cancel end the wait.
                          // Until then the flow stays inside this task and the one in group -5
                          // cannot start.
                          return platform::Delay(30, t);
                      })
                      .Group(-10)
                      .Tag("popup")
                      .Build());
        s->Append(TaskAction::Builder()
                      .SetTask([&ran](platform::CancellationToken) -> platform::Task<void> {
                          ran.push_back("later");
                          return {};
                      })
                      .Group(-5)
                      .Tag("later")
                      .Build());
    });
    auto run = MainMenuScheduler::Init();
    Frames(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"popup"}));
    EXPECT_TRUE(cover->activeSelf());
    // The cover has to drop within this call; the check below comes before another frame is run.
    MainMenuScheduler::Cancel();
    EXPECT_FALSE(cover->activeSelf());
    // These frames would give a flow that wrongly carried on the chance to start its second task.
    // The list still holding one entry shows that it did not.
    Frames(3);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(ran, (std::vector<std::string>{"popup"}));
}

TEST_F(MainMenuTest, TheStripNumbersFromTheNextLevelOrFromTheLevelJustWon) {
    auto* strip = platform::SceneObject::Create("Strip");
    // The strip is kept inactive until its items and the saved progression are ready, because
    // activation is when it works out its numbers.
    strip->SetActive(false);
    auto* levels = strip->AddComponent<MainMenuLevels>();
    for (int i = 0; i < 3; ++i)
        levels->Levels.emplace_back(
            platform::SceneObject::Create("Item", strip->transform())->AddComponent<LevelMenuItem>());
    auto progression = Saved();
    // CurrentLevel counts from zero while the strip shows numbers from one, so 0 gives 1, 2 and 3
    // across the three items.
    progression->CurrentLevel = 0;
    persistence::Progression::Save(progression);
    strip->SetActive(true);
    EXPECT_EQ(levels->Levels[0]->DisplayLevel(), 1);
    EXPECT_EQ(levels->Levels[2]->DisplayLevel(), 3);

    // A win advanced the level; the strip starts on the level just won and then moves on as two flow tasks.
    strip->SetActive(false);
    // A stored 4 would normally put 5 on the first item. With a win pending the strip starts one
    // lower, at 4, and reaches 5 once the flow has run.
    progression->CurrentLevel = 4;
    persistence::Progression::Save(progression);
    // The request is a static flag, so it must be set before the strip is activated. Activation
    // consumes it, which is why it already reads false on the next check.
    MainMenuLevels::ScheduleWinAnimation();
    strip->SetActive(true);
    EXPECT_FALSE(MainMenuLevels::PendingWinAnimation());
    EXPECT_EQ(levels->Levels[0]->DisplayLevel(), 4);
    auto run = MainMenuScheduler::Init();
    // Three seconds leave room for both animation tasks to finish; checking sooner could catch the
    // strip between 4 and 5.
    harness->AdvanceSeconds(3);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(levels->Levels[0]->DisplayLevel(), 5);
}

TEST(UnlockProgressionTest, FractionsTowardsTheNextUnlock) {
    UnlockProgressionSO unlocks;
    unlocks.Unlocks = {{"magnet", 0, 5}, {"shuffle", 1, 8}, {"cannon", 2, 11}};
    // The next unlock is the first one above the given level, so 6 skips the entry at 5 and finds
    // the one at 8.
    EXPECT_EQ(unlocks.GetNextUnlockable(6)->UnlocksAtLevel, 8);
    // Progress is measured between neighbouring unlocks. From 5 to 8 is a span of 3, and level 6
    // is 1 into it, so the fraction moves from 0, one level earlier, to 1/3. The last two values
    // are the steps done and the span.
    EXPECT_EQ(unlocks.GetProgressToNextUnlockable(6), (UnlockProgress{0.0f, 1.0f / 3.0f, 1, 3}));
    // Before the first unlock the span starts at 0, and at level 0 the earlier fraction stays at 0
    // instead of going negative.
    EXPECT_EQ(unlocks.GetProgressToNextUnlockable(0), (UnlockProgress{0.0f, 0.0f, 0, 5}));
    EXPECT_EQ(unlocks.GetProgressToNextUnlockable(3), (UnlockProgress{2.0f / 5.0f, 3.0f / 5.0f, 3, 5}));
    // Past the last unlock at 11 there is no next entry, so the lookup gives null and the progress
    // is the default value; callers have to handle the null.
    EXPECT_EQ(unlocks.GetNextUnlockable(12), nullptr);
    EXPECT_EQ(unlocks.GetProgressToNextUnlockable(12), UnlockProgress{});
}

TEST_F(MainMenuTest, PlayNeedsALifeAndTheRefillSpendsExactlyThePrice) {
    auto* menu = platform::SceneObject::Create("Menu")->AddComponent<UIMainMenu>();
    auto* popup = platform::SceneObject::Create("NoLives");
    popup->SetActive(false);
    menu->NoLivesPopup = platform::Handle<platform::SceneObject>(popup);
    menu->GamePlayScene = "NoSuchScene";
    Frames(1);
    SetLives(0);
    menu->Play();
    EXPECT_TRUE(popup->activeSelf());
    // The balance is set to exactly the price, so ending on 0 shows both that an equal balance is
    // enough and that nothing beyond the price is taken.
    Ext::SetCoins(menu->HeartPrice(), persistence::TransactionCost::Free("test"), true);
    menu->OnGetHeartBtnPressed();
    EXPECT_EQ(Ext::GetCoinsAmount(), 0);
    // One purchase fills the lives from 0 to the cap, not by a single life.
    EXPECT_EQ(Ext::GetLifeAmount(), Ext::GetLifeCap());
    menu->OnGetHeartBtnPressed(); // no coins left: nothing spent, the lives stay
    EXPECT_EQ(Ext::GetCoinsAmount(), 0);
}

TEST_F(MainMenuTest, SettingsSwitchesAreStoredAndShowTheirCross) {
    auto* settingsObject = platform::SceneObject::Create("Settings");
    auto* sound = platform::SceneObject::Create("Sound", settingsObject->transform());
    // Only the Sound object is handed to the settings component. The cross sits two levels below
    // it, so the component has to find it through the hierarchy.
    auto* holder = platform::SceneObject::Create("Icon", sound->transform());
    auto* cross = platform::SceneObject::Create("Cross", holder->transform());
    cross->SetActive(false);
    auto* settings = settingsObject->AddComponent<UISettings>();
    settings->SoundsToggle = platform::Handle<platform::SceneObject>(sound);
    // The test starts from whichever value is stored and toggles twice, so it holds for either
    // start and leaves the setting as it found it.
    const bool before = persistence::GeneralSettings::Load()->SoundsDisabled;
    settings->OnToggleSounds();
    EXPECT_EQ(persistence::GeneralSettings::Load(true)->SoundsDisabled, !before);
    // The cross is visible exactly while sounds are disabled, so it follows the stored flag and
    // not its opposite.
    EXPECT_EQ(cross->activeSelf(), !before);
    settings->OnToggleSounds();
    EXPECT_EQ(persistence::GeneralSettings::Load(true)->SoundsDisabled, before);
    EXPECT_EQ(cross->activeSelf(), before);
}

// Keeps what the quit handler sends on the message bus: a count of confirmed losses and the full
// analytics messages, so their content can be checked.
struct QuitRecorder {
    int confirmed = 0;
    std::vector<Kettlevane::Essentials::GameEvents::FailedAnalytics> failed;
    void OnConfirmed(const Kettlevane::Essentials::GameEvents::FailConfirmed&) { ++confirmed; }
    void OnFailed(const Kettlevane::Essentials::GameEvents::FailedAnalytics& f) { failed.push_back(f); }
};

TEST_F(MainMenuTest, QuittingDuringPlayCountsAsALossAndAfterTheEndCostsNothing) {
    namespace ge = Kettlevane::Essentials::GameEvents;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    QuitRecorder rec;
    // The bus keeps a pointer to this local recorder, so both bindings have to be removed before
    // the test returns.
    bus.Bind<ge::FailConfirmed>(&rec, &QuitRecorder::OnConfirmed);
    bus.Bind<ge::FailedAnalytics>(&rec, &QuitRecorder::OnFailed);
    platform::SceneObject::Create("GameManager")->AddComponent<GameManager>();
    GameplayQuitHandler quit("NoSuchScene");

    // After the level ended (the manager is back in the menu state) nothing is charged.
    SetLives(2);
    EXPECT_FALSE(GameplayQuitHandler::IsQuitDuringActiveGameplay());
    quit.QuitToMainMenu();
    EXPECT_EQ(rec.confirmed, 0);
    EXPECT_EQ(Ext::GetLifeAmount(), 2);

    // The save must describe a started level before the Start message puts the manager into play;
    // the level number 3 reappears in the analytics message below.
    auto progression = Saved();
    progression->CurrentLevel = 3;
    progression->LevelStarted = 1;
    persistence::Progression::Save(progression);
    bus.Send(ge::Start{});
    // The remaining checks make sense only during play, hence an assertion that stops the test
    // here.
    ASSERT_TRUE(GameplayQuitHandler::IsQuitDuringActiveGameplay());
    quit.QuitToMainMenu();
    EXPECT_EQ(rec.confirmed, 1);
    ASSERT_EQ(rec.failed.size(), 1u);
    EXPECT_EQ(rec.failed[0].Level, 3);
    EXPECT_EQ(rec.failed[0].GameEndReason, Kettlevane::Essentials::GameEndReason::quit);
    // The quit takes one life, from 2 to 1, and the save no longer marks the level as started, so
    // the same loss is not left open.
    EXPECT_EQ(Ext::GetLifeAmount(), 1);
    EXPECT_EQ(persistence::Progression::Load(true)->LevelStarted, 0);
    EXPECT_FALSE(persistence::Progression::Load(true)->PreviousLevelStatus);

    // With no life left nothing more is taken; the loss is still confirmed.
    SetLives(0);
    // Calls the charging step directly, without the quit path around it. The life count stops at 0
    // instead of going to -1.
    GameplayQuitHandler::ApplyQuitDuringPlayAsLevelFail();
    EXPECT_EQ(Ext::GetLifeAmount(), 0);
    EXPECT_EQ(rec.confirmed, 2);
    bus.UnBind<ge::FailConfirmed>(&rec, &QuitRecorder::OnConfirmed);
    bus.UnBind<ge::FailedAnalytics>(&rec, &QuitRecorder::OnFailed);
}

TEST(HyperLinkOpenerTest, OnlyHttpsAndMailtoLinksReachTheOpener) {
    std::vector<std::string> opened;
    // A recording opener stands in for the platform's, so no real link is opened and each accepted
    // address can be counted.
    HyperLinkOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The list covers a scheme that is not allowed, an allowed scheme with nothing or no host
    // after it, an empty string, and a space or line break inside the address.
    for (const char* bad : {"http://example.com", "file:///etc/passwd", "javascript:alert(1)", "https://",
                            "https:///path", "https://a b", "mailto:", "tel:123", "", "https://x\n; rm -rf /"})
        EXPECT_FALSE(HyperLinkOpener::Open(bad)) << bad;
    EXPECT_TRUE(HyperLinkOpener::Open("https://example.com/privacy"));
    EXPECT_TRUE(HyperLinkOpener::Open("mailto:support@example.com"));
    // Two calls were accepted, so a count of 2 also shows that none of the refused addresses
    // reached the opener.
    EXPECT_EQ(opened.size(), 2u);
    // The opener captures a local vector, so it is removed before the test ends. With none set,
    // even an acceptable link makes Open return false.
    HyperLinkOpener::SetOpener(nullptr);
    EXPECT_FALSE(HyperLinkOpener::Open("https://example.com"));
}

} // namespace
} // namespace shell_tests
