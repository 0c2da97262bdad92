// The streak quest as a player meets it, with the shipped remote configuration and the session's three events
// built from the events' table: the quest's record is on and unlocks between the race and the journey; its
// widget in the menu's row opens the prompt, whose Join shows the rules, then the player search counting up to
// 100 players and "Ready", then the path; every win brings the path back at the next menu visit, where the
// field shrinks as the opponents fall; the last milestone hands over to the win window, which shares the pot;
// a loss shows the lost window with the streak the run reached and its cooldown, and the widget counts it down.
// The screens are pinned by images under tests/content/liveevents/golden.
#include "content/liveevents/LiveEventScreensFixture.h"
#include "content/liveevents/streakjourney/StreakJourneyLooks.h"
#include "content/liveevents/streakquest/StreakQuestLooks.h"
#include "foundation/localization/LocalizationExtention.h"
#include "liveevents/leaderboardrace/LeaderboardRaceConfig.h"
#include "liveevents/leaderboardrace/LeaderboardRaceManager.h"
#include "liveevents/streakjourney/StreakJourneyConfig.h"
#include "liveevents/streakjourney/StreakJourneyManager.h"
#include "liveevents/streakquest/StreakQuestManager.h"
#include "liveevents/streakquest/ui/UIStreakQuestWindows.h"
#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"
#include "platform/text/Clock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace liveevents;
using Kettlevane::Windows::WindowState;
using platform::ui::UiQuery;

constexpr const char* kWidget = "MainMenuCanvas/LiveEvents/Widgets/StreakQuestWidget";

class StreakQuestScreensTest : public liveevents_tests::LiveEventScreensTest {
protected:
    void SetUp() override {
        LiveEventScreensTest::SetUp();
        tickAnimators = true;
        // Monday 12:00 UTC: inside the race's and the quest's day and the journey's weekly slot.
        StartScreens(platform::DateTime(2026, 3, 2, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        content::liveevents::LiveEventWidgetBuilders() = {content::liveevents::BuildLeaderboardRaceWidget};
        content::liveevents::AddStreakQuestWidgetBuilder();
        content::liveevents::AddStreakJourneyWidgetBuilder();
        // Past every unlock level, and on no reminder level of the quest or the journey.
        bridge->level = 31;
        platform::Random::Reset(11);
    }
    // The session's three events from the shipped records, as the start-up builds them.
    StreakQuestManager& StartQuest() {
        StartEvents();
        auto* quest = Event<StreakQuestManager>();
        EXPECT_NE(quest, nullptr);
        return *quest;
    }
    void Menu() {
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
        Frames(0.2);
    }
    static std::string Path(const UILiveopsWindow* window) { return WindowPath(StreakQuestManager::EVENT_ID, window); }
    static bool IsOpen(const UILiveopsWindow* window) { return window && window->State() == WindowState::Opened; }
    // Closes whatever pop-ups the other events opened at this visit, through their close buttons.
    void CloseOthers() {
        for (const char* root : {"leaderboard_race_Root", "streak_journey_Root"})
            for (int i = 0; i < 4; ++i)
                if (platform::SceneObject* r = platform::SceneObject::Find(root))
                    for (platform::Transform* child : r->transform()->children())
                        if (auto* w = child->gameObject()->GetComponent<Kettlevane::Windows::Window>();
                            w && w->State() == WindowState::Opened) {
                            w->Close();
                            Frames(0.4);
                        }
    }
};

TEST_F(StreakQuestScreensTest, ShippedRecordRunsTheQuestBetweenTheRaceAndTheJourney) {
    auto asset = remote->GetConfig<StreakQuestTTConfigSO>();
    ASSERT_NE(asset, nullptr);
    ASSERT_TRUE(asset->GetTTConfig()->IsEnabled);
    const int unlock = asset->GetTTConfig()->LevelToUnlock;
    EXPECT_GT(unlock, remote->GetConfig<LeaderboardRaceTTConfigSO>()->GetTTConfig()->LevelToUnlock);
    EXPECT_LT(unlock, remote->GetConfig<StreakJourneyTTConfigSO>()->GetTTConfig()->LevelToUnlock);
    auto config = asset->GetConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->TotalMilestones, 7);
    EXPECT_EQ(config->TotalParticipants, 100);
    EXPECT_EQ(config->RewardAmount, 5000);
    EXPECT_EQ(config->FailCooldownMinutes, 30);
    EXPECT_EQ(config->MinWin.size(), 7u);
    EXPECT_EQ(config->MaxWin.size(), 7u);
    for (std::size_t i = 0; i < config->MinWin.size(); ++i)
        EXPECT_LE(config->MinWin[i], config->MaxWin[i]);
}

TEST_F(StreakQuestScreensTest, TheWholeRunThroughTheMenuFromJoinToThePotShare) {
    StreakQuestManager& q = StartQuest();
    ASSERT_TRUE(q.IsAlive());
    ASSERT_EQ(q.Status(), LiveOpsStatus::Waiting);
    Menu();
    CloseOthers();
    Frames(0.5);
    // Three widgets side by side: the race, the quest and the journey.
    Shot("sq_menu_three_widgets");
    EXPECT_EQ(UiQuery::Text(std::string(kWidget) + "/Status"), Kettlevane::Essentials::LocalizationExtention::Join());

    // The widget opens the prompt; Join shows the rules first, then the search.
    ASSERT_TRUE(UiQuery::Tap(kWidget));
    Frames(0.5);
    ASSERT_TRUE(IsOpen(q.PromptWindow()));
    Shot("sq_prompt");
    ASSERT_TRUE(UiQuery::Tap(Path(q.PromptWindow()) + "/Panel/JoinContent/Join"));
    Frames(0.5);
    EXPECT_EQ(q.Status(), LiveOpsStatus::Joined);
    ASSERT_TRUE(IsOpen(q.InfoWindow()));
    Shot("sq_info");
    ASSERT_TRUE(UiQuery::Tap(Path(q.InfoWindow()) + "/Panel/Ok"));
    Frames(0.5);
    auto* search = dynamic_cast<UIStreakQuestFindPlayersWindow*>(q.FindPlayersWindow());
    ASSERT_TRUE(IsOpen(search));
    EXPECT_EQ(search->CurrentCount(), 1);
    Frames(1.0);
    EXPECT_GT(search->CurrentCount(), 1);
    EXPECT_LT(search->CurrentCount(), 100);
    Shot("sq_search");
    Frames(1.5);
    EXPECT_EQ(UiQuery::Text(Path(search) + "/Panel/Count"), "100 / 100");
    platform::Transform* ready = search->transform()->Find("Panel/Ready");
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(ready->gameObject()->activeInHierarchy());
    Shot("sq_search_ready");
    Frames(10.0);
    auto* main = dynamic_cast<UIStreakQuestMainWindow*>(q.MainWindow());
    ASSERT_TRUE(IsOpen(main)) << (main ? static_cast<int>(main->State()) : -1) << " search "
                              << static_cast<int>(search->State());
    EXPECT_FALSE(search && search->State() == WindowState::Opened);
    Frames(0.5);
    Shot("sq_path_start");
    ASSERT_TRUE(UiQuery::Tap(Path(main) + "/TapToContinue"));
    Frames(0.5);
    EXPECT_TRUE(q.AllWindowsAreClosed());

    // Two wins: the next visit animates both milestones, the field shrinks and the counter drops.
    bridge->win.Raise();
    bridge->win.Raise();
    Menu();
    CloseOthers();
    main = dynamic_cast<UIStreakQuestMainWindow*>(q.MainWindow());
    ASSERT_TRUE(IsOpen(main));
    Frames(1.2);
    EXPECT_EQ(q.State->ProcessedStreak, 1);
    EXPECT_GE(q.State->RemainingPlayers, 70);
    EXPECT_LE(q.State->RemainingPlayers, 95);
    Shot("sq_path_mid");
    Frames(3.0);
    EXPECT_EQ(q.State->ProcessedStreak, 2);
    EXPECT_EQ(UiQuery::Text(Path(main) + "/Content/Players/Text"), std::to_string(q.State->RemainingPlayers));
    ASSERT_TRUE(UiQuery::Tap(Path(main) + "/TapToContinue"));
    Frames(0.5);

    // Five more: the last milestone pays the share of the pot.
    for (int i = 0; i < 5; ++i)
        bridge->win.Raise();
    ASSERT_EQ(q.Status(), LiveOpsStatus::Expired);
    const int coinsBefore = Coins()->Amount;
    Menu();
    CloseOthers();
    Frames(14.0);
    auto* win = dynamic_cast<UIStreakQuestWinWindow*>(q.WinWindow());
    ASSERT_TRUE(IsOpen(win));
    EXPECT_NE(q.Status(), LiveOpsStatus::Expired); // claimed: the run is over
    const std::string sharing = UiQuery::Text(Path(win) + "/Panel/Sharing");
    EXPECT_NE(sharing.find("You are sharing with"), std::string::npos) << sharing;
    EXPECT_GT(Coins()->Amount, coinsBefore);
    Frames(0.5);
    Shot("sq_win");
    ASSERT_TRUE(UiQuery::Tap(Path(win) + "/Panel/ClaimHolder/Claim"));
    Frames(3.0);
    EXPECT_EQ(win->State(), WindowState::Closed);
}

TEST_F(StreakQuestScreensTest, ALossShowsTheStreakReachedAndTheWidgetCountsTheCooldownDown) {
    StreakQuestManager& q = StartQuest();
    q.State->HasSeenInfoWindow = true;
    q.TryJoinEvent();
    for (int i = 0; i < 3; ++i)
        bridge->win.Raise();
    bridge->lose.Raise();
    ASSERT_TRUE(q.NeedsToSeeLostWindow());
    Menu();
    CloseOthers();
    Frames(0.5);
    auto* lost = dynamic_cast<UIStreakQuestLostWindow*>(q.LostWindow());
    ASSERT_TRUE(IsOpen(lost));
    EXPECT_EQ(lost->streakReachedText->text(), "3");
    EXPECT_TRUE(lost->hasCooldownTransform->activeSelf());
    // Its timer counts the cooldown down from the next tick on.
    Frames(1.5);
    EXPECT_EQ(UiQuery::Text(Path(lost) + "/Panel/Cooldown/Timer/Text").find("--"), std::string::npos);
    Shot("sq_lost");
    ASSERT_TRUE(UiQuery::Tap(Path(lost) + "/Panel/Ok"));
    Frames(0.5);
    const std::string countdown = UiQuery::Text(std::string(kWidget) + "/Status");
    EXPECT_NE(countdown, Kettlevane::Essentials::LocalizationExtention::Join());
    Shot("sq_widget_cooldown");
    // Half an hour on, the first tick clears the cooldown and the widget offers to join again.
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 2, 12, 31, 0, 0, platform::DateTimeKind::Utc));
    Frames(2.5);
    EXPECT_EQ(UiQuery::Text(std::string(kWidget) + "/Status"), Kettlevane::Essentials::LocalizationExtention::Join());
    EXPECT_TRUE(q.CanBeJoined());
}

// A menu visit with a pop-up of each event due: the quest's progress (group -90) first, then the race's and the
// journey's invitations (group -10, the race's priority before the journey's). Each comes alone, is answered by a
// tap on its own button, and the menu's input stays covered until the last has closed, then is free.
TEST_F(StreakQuestScreensTest, TheThreeEventsPopUpsComeOneAtATimeInGroupOrderAndFreeTheInputAtTheEnd) {
    bridge->level = 27; // a reminder level of the quest and the journey
    StreakQuestManager& q = StartQuest();
    q.State->HasSeenInfoWindow = true;
    q.TryJoinEvent();
    ASSERT_EQ(q.Status(), LiveOpsStatus::Joined);
    bridge->win.Raise(); // the race joins with it; the quest passes its first milestone
    ASSERT_EQ(Event<LeaderboardRaceManager>()->Status(), LiveOpsStatus::Joined);
    ASSERT_EQ(Event<StreakJourneyManager>()->Status(), LiveOpsStatus::Waiting);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));

    const std::vector<std::string> roots = {LeaderboardRaceManager::EVENT_ID, StreakQuestManager::EVENT_ID,
                                            StreakJourneyManager::EVENT_ID};
    std::vector<std::string> order;
    int taps = 0;
    for (int step = 0; step < 600 && taps < 12; ++step) {
        Frames(0.1);
        std::vector<std::pair<std::string, Kettlevane::Windows::Window*>> open;
        for (const std::string& id : roots)
            if (platform::SceneObject* root = platform::SceneObject::Find(id + "_Root"))
                for (platform::Transform* child : root->transform()->children())
                    if (auto* w = child->gameObject()->GetComponent<Kettlevane::Windows::Window>();
                        w && w->State() == WindowState::Opened)
                        open.emplace_back(id, w);
        if (open.empty()) {
            if (!order.empty() && !platform::SceneObject::Find("MainMenuCanvas/InputBlocker")) break;
            continue;
        }
        ASSERT_EQ(open.size(), 1u) << "two pop-ups at once: " << open[0].first << " and " << open[1].first;
        EXPECT_TRUE(platform::SceneObject::Find("MainMenuCanvas/InputBlocker")) << "the menu is not covered";
        const auto& [id, window] = open.front();
        if (order.empty() || order.back() != id) order.push_back(id);
        // Its way on, once it shows one (the quest's path first plays its jumps).
        const std::string path = WindowPath(id, window);
        bool tapped = false;
        for (const char* button : {"/Panel/Close", "/TapToContinue", "/Panel/Ok", "/Panel/Continue"})
            if (!tapped) tapped = UiQuery::Tap(path + button);
        if (tapped) ++taps;
    }
    EXPECT_EQ(order, (std::vector<std::string>{StreakQuestManager::EVENT_ID, LeaderboardRaceManager::EVENT_ID,
                                               StreakJourneyManager::EVENT_ID}));
    Frames(0.5);
    EXPECT_FALSE(platform::SceneObject::Find("MainMenuCanvas/InputBlocker")) << "the input is still covered";
    EXPECT_TRUE(UiQuery::Tap(kWidget)) << "the menu takes taps again";
}

// The main menu with the three events' widgets on a screen of that size.
class StreakQuestMenuSizesTest : public StreakQuestScreensTest,
                                 public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StreakQuestMenuSizesTest, TheThreeWidgetsFitTheScreen) {
    const auto [width, height] = GetParam();
    Resize(width, height);
    StartQuest();
    Menu();
    CloseOthers();
    Frames(0.5);
    Shot("sq_menu_" + std::to_string(width) + "x" + std::to_string(height), width, height);
}

INSTANTIATE_TEST_SUITE_P(TallAndWide, StreakQuestMenuSizesTest,
                         ::testing::Values(std::pair{1080, 2340}, std::pair{1280, 960}));

// The main menu at three shapes of screen, with the three events' widgets, the offers' badge row, the top bar, the
// core streak, the level strip, the play button and the tab bar: each sits in a band of its own, inside the screen,
// none behind another. A widget's rectangle is what it draws, itself and below; the layers over the whole
// screen (the background, the input cover, the windows' root) are no widgets, and the play button's flame is part
// of the play button.
class MainMenuBandsTest : public StreakQuestScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    static bool Drawn(const platform::ui::Graphic& g) {
        return g.enabled() && g.color.a > 0 && g.gameObject()->activeInHierarchy();
    }
    static platform::ui::Rect Union(platform::ui::Rect a, platform::ui::Rect b) {
        if (a.width <= 0 || a.height <= 0) return b;
        if (b.width <= 0 || b.height <= 0) return a;
        return platform::ui::Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                                              std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
    }
    // What the widget draws: the union of its shown graphics (empty for a holder that draws nothing).
    static platform::ui::Rect Extent(const platform::SceneObject& widget) {
        platform::ui::Rect r;
        for (auto* g : widget.GetComponentsInChildren<platform::ui::Graphic>())
            if (Drawn(*g)) r = Union(r, g->rectTransform()->screenRect());
        return r;
    }
};

TEST_P(MainMenuBandsTest, NoWidgetOfTheMenuSitsBehindAnother) {
    const auto [width, height] = GetParam();
    Resize(width, height);
    StartQuest();
    Menu();
    CloseOthers();
    Frames(0.5);
    platform::SceneObject* canvas = platform::SceneObject::Find("MainMenuCanvas");
    ASSERT_NE(canvas, nullptr);
    const platform::ui::Rect screen(0, 0, static_cast<float>(width), static_cast<float>(height));
    std::vector<std::pair<std::string, platform::ui::Rect>> widgets;
    auto collect = [&](platform::SceneObject& parent, auto&& self) -> void {
        for (platform::Transform* child : parent.transform()->children()) {
            platform::SceneObject& o = *child->gameObject();
            if (!o.activeInHierarchy() || !o.GetComponent<platform::ui::RectTransform>()) continue;
            const platform::ui::Rect r = Extent(o);
            const bool wholeScreen = r.width >= 0.9f * screen.width && r.height >= 0.9f * screen.height;
            if (o.name() == "HomeScreen") {
                self(o, self);
            } else if (!wholeScreen && r.width > 0 && r.height > 0) {
                const std::string name = o.name() == "PlayButtonFire" ? "PlayButton" : o.name();
                auto same =
                    std::find_if(widgets.begin(), widgets.end(), [&](const auto& w) { return w.first == name; });
                if (same == widgets.end())
                    widgets.emplace_back(name, r);
                else
                    same->second = Union(same->second, r);
            }
        }
    };
    collect(*canvas, collect);
    std::vector<std::string> names;
    for (const auto& w : widgets)
        names.push_back(w.first);
    for (const char* expected : {"TopBar", "LevelStrip", "LiveEvents", "PlayButton", "Tabs"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected << " is on the menu";
    EXPECT_TRUE(UiQuery::Find(kWidget)) << "the events' widgets are shown";
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const auto& [name, r] = widgets[i];
        EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= screen.width + 0.5f &&
                    r.yMax() <= screen.height + 0.5f)
            << name << " leaves the screen: " << r.x << ", " << r.y << " " << r.width << " x " << r.height;
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const platform::ui::Rect overlap = platform::ui::Rect::Intersect(r, widgets[j].second);
            EXPECT_FALSE(overlap.width > 0.5f && overlap.height > 0.5f)
                << name << " and " << widgets[j].first << " overlap by " << overlap.width << " x " << overlap.height;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeScreens, MainMenuBandsTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1280, 720}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace
