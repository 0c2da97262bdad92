// The core streak's views: the bars' repaint sequences after a win and after a reset (timed on the frame clock), the
// main menu's repaint task and the play button's fire, the level-failed and revive bars, the in-game icon, and the
// onboarding pop-up's flag.
#include "ShellFixture.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/lose/LoseFlowStepCoreStreak.h"
#include "shell/lose/LoseFlowStepHandler.h"
#include "shell/lose/UILevelFailed.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/screen/GameScreen.h"
#include "shell/streak/CoreStreakAnimations.h"
#include "shell/streak/CoreStreakModule.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/CoreStreakWidgets.h"
#include "shell/windows/WindowBuilder.h"
#include "shell/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace shell_tests {
namespace {

using namespace shell;
using Kettlevane::Essentials::MessageBusStatic;
using Kettlevane::Essentials::TaskAction;
using platform::Handle;
using platform::SceneObject;
using platform::render::Animator;
namespace ge = Kettlevane::Essentials::GameEvents;
using Names = CoreStreakAnimations;

constexpr const char* kStepTemplate = "Test/CoreStreakStep";
constexpr double kFrame = 0.05;

class CoreStreakViewTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        asset = std::make_shared<CoreStreakData>();
        asset->Data->Enabled = true;
        asset->Data->UnlockLevelIndex = 0;
        remote->remoteConfigs.push_back(asset);
        persistence::RemoteConfigsExtensions::Reset();
        platform::Templates::Register(kStepTemplate, [](SceneObject& root) {
            SceneObject::Create("Fill", root.transform());
            auto* step = root.AddComponent<CoreStreakModuleStep>();
            step->stepText = Handle<platform::ui::Text>(
                SceneObject::Create("Number", root.transform())->AddComponent<platform::ui::Text>());
            step->animator = Handle<Animator>(root.AddComponent<Animator>(Names::Step()));
        });
    }
    void TearDown() override {
        MainMenuScheduler::Cancel();
        MainMenuScheduledActions::OnCollectTasks.Clear();
        harness.reset();
        service.reset();
        ShellTest::TearDown();
    }
    template <typename T> void Until(const platform::Task<T>& task) {
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i)
            Frames();
    }
    // Saves a record with that streak first, unless it is negative (the saved record is read as it is).
    CoreStreakService& Boot(int streak, bool onboardingShown = true) {
        if (streak >= 0) Save(streak, onboardingShown);
        service.reset();
        service = std::make_shared<CoreStreakService>(repo);
        auto init = service->Initialize({});
        Until(init);
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        return *service;
    }
    void Save(int streak, bool onboardingShown) {
        auto record = std::make_shared<CoreStreakSaveData>();
        record->CurrentCoreStreak = record->MaxCoreStreak = streak;
        record->UnlockedByFirstWin = true;
        record->OnboardingPopupShown = onboardingShown;
        Until(repo->Save(record));
    }
    static void Win() { MessageBusStatic::Bus().Send(ge::Completed{}); }
    static void ConfirmLoss() { MessageBusStatic::Bus().Send(ge::FailConfirmed{}); }

    // A bar made inactive, given its parts and the service, then switched on.
    template <typename T> T* Bar(std::function<void(T&)> before = {}) {
        SceneObject* o = SceneObject::Create("Bar");
        o->SetActive(false);
        SceneObject* container = SceneObject::Create("Steps", o->transform());
        SceneObject::Create("Fire", o->transform());
        // The animator first: it is enabled before the bar paints it.
        auto* animator = o->AddComponent<Animator>(Names::Bar());
        auto* bar = o->AddComponent<T>();
        bar->animator = Handle<Animator>(animator);
        bar->stepContainer = Handle<platform::Transform>(container->transform());
        bar->stepTemplate = kStepTemplate;
        bar->repaintSequenceDelay = 0.5f;
        bar->loseStepAnimationDelay = 0.2f;
        bar->Construct(service.get());
        if (before) before(*bar);
        o->SetActive(true);
        return bar;
    }
    CoreStreakPlayButton* PlayButton() {
        SceneObject* o = SceneObject::Create("Play");
        SceneObject::Create("Flame", o->transform());
        auto* button = o->AddComponent<CoreStreakPlayButton>();
        button->animator = Handle<Animator>(o->AddComponent<Animator>(Names::PlayButton()));
        button->Construct(service.get());
        return button;
    }

    static int Lit(const CoreStreakModule& bar) {
        int lit = 0;
        for (const auto& step : bar.Steps())
            if (step.Get() && step->animator->GetBool(Names::StepOn)) ++lit;
        return lit;
    }
    static bool OnFire(const CoreStreakModule& bar) { return bar.animator->GetBool(Names::OnFire); }

    // The bar's look each time it changes while `seconds` pass in frames of kFrame.
    struct Look {
        double at;
        bool fire;
        int lit;
        bool win; // the "Win" trigger was fired (no animator ticks in these tests: it stays set)
        bool operator==(const Look& o) const { return fire == o.fire && lit == o.lit && win == o.win; }
    };
    std::vector<Look> Timeline(const CoreStreakModule& bar, double seconds, std::function<void(double)> each = {}) {
        auto look = [&](double t) { return Look{t, OnFire(bar), Lit(bar), bar.animator->GetBool(Names::Win)}; };
        std::vector<Look> out{look(0)};
        for (int i = 1; i * kFrame <= seconds + 1e-9; ++i) {
            harness->StepFrame(kFrame);
            const Look now = look(i * kFrame);
            if (!(now == out.back())) out.push_back(now);
            if (each) each(i * kFrame);
        }
        return out;
    }
    static void ExpectLooks(const std::vector<Look>& got, const std::vector<Look>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(got[i] == want[i])
                << "change " << i << ": fire " << got[i].fire << " lit " << got[i].lit << " win " << got[i].win;
            EXPECT_NEAR(got[i].at, want[i].at, kFrame + 1e-6) << "change " << i;
        }
    }

    std::shared_ptr<CoreStreakData> asset;
    std::shared_ptr<CoreStreakService> service;
};

// A reset from 7 with 5 steps on the level-failed screen: lit and burning as before the loss, the fire goes out
// after the sequence's delay, then the steps go out from the top one by one.
TEST_F(CoreStreakViewTest, AResetPutsOutTheFireThenTheStepsFromTheTop) {
    Boot(7);
    ConfirmLoss();
    ASSERT_TRUE(service->HasAnimationFlag());
    auto* bar = Bar<CoreStreakModuleFailScreen>();
    bar->ResolveState();
    EXPECT_FALSE(service->HasAnimationFlag()); // the failed screen's resolve consumes it
    ASSERT_EQ(bar->Steps().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->Steps()[static_cast<std::size_t>(i)]->stepText->text(), std::to_string(i + 1));
    ExpectLooks(Timeline(*bar, 2.0), {{0, true, 5, false},
                                      {0.5, false, 5, false},
                                      {0.7, false, 4, false},
                                      {0.9, false, 3, false},
                                      {1.1, false, 2, false},
                                      {1.3, false, 1, false},
                                      {1.5, false, 0, false}});
    EXPECT_FALSE(bar->IsRepainting());
}

// The level-failed screen resolves its bar after confirming the loss: it shows only when the lost streak was full,
// and then plays the reset.
TEST_F(CoreStreakViewTest, TheFailedScreenBarShowsOnlyWhenTheLostStreakWasFull) {
    for (const auto& [streak, shown] : {std::pair{3, false}, std::pair{5, true}}) {
        Boot(streak);
        SceneObject* screenObject = SceneObject::Create("LevelFailed");
        screenObject->SetActive(false);
        auto* screen = screenObject->AddComponent<UILevelFailed>();
        auto* bar = Bar<CoreStreakModuleFailScreen>();
        screen->coreStreakModule = Handle<CoreStreakModuleFailScreen>(bar);
        screen->Show();
        EXPECT_EQ(bar->gameObject()->activeSelf(), shown) << streak;
        EXPECT_EQ(bar->IsRepainting(), shown) << streak;
        EXPECT_FALSE(service->HasAnimationFlag());
    }
}

// Disabling the bar mid-sequence stops it where it is.
TEST_F(CoreStreakViewTest, DisablingTheBarKillsItsSequence) {
    Boot(5);
    ConfirmLoss();
    auto* bar = Bar<CoreStreakModuleFailScreen>();
    bar->ResolveState();
    Timeline(*bar, 0.8);
    EXPECT_EQ(Lit(*bar), 4);
    bar->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(true);
    Timeline(*bar, 1.5);
    EXPECT_EQ(Lit(*bar), 4);
    EXPECT_FALSE(bar->IsRepainting());
}

// A win from 2 to 3 in the main menu: two steps lit at first, the repaint waits for its task; the task lights the
// third step after the delay (firing "Win") and holds the next task for the scheduler's duration.
TEST_F(CoreStreakViewTest, AWinIsPlayedByTheMainMenuTaskWhichHoldsTheNextTask) {
    Boot(2);
    Win();
    CoreStreakPlayButton* button = PlayButton();
    auto* bar = Bar<CoreStreakModuleMainMenu>(
        [&](CoreStreakModuleMainMenu& b) { b.coreStreakPlayButton = Handle<CoreStreakPlayButton>(button); });
    EXPECT_EQ(Lit(*bar), 2);
    EXPECT_EQ(bar->Steps().size(), 5u);
    EXPECT_TRUE(bar->RepaintScheduled());
    EXPECT_TRUE(service->HasAnimationFlag()); // read, not cleared

    std::optional<double> flagTaken, nextTaskAt;
    double now = 0;
    MainMenuScheduledActions::OnCollectTasks.Subscribe([&](MainMenuScheduledActions* s) {
        s->Append(TaskAction::Builder()
                      .SetTask([&](platform::CancellationToken) -> platform::Task<void> {
                          nextTaskAt = now;
                          return {};
                      })
                      .Group(-30)
                      .Tag("next")
                      .Build());
    });
    auto run = MainMenuScheduler::Init();
    const auto looks = Timeline(*bar, 2.0, [&](double t) {
        now = t;
        if (!flagTaken && !service->HasAnimationFlag()) flagTaken = t;
    });
    ASSERT_TRUE(flagTaken && nextTaskAt);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_TRUE((looks[1] == Look{0, false, 3, true}));
    EXPECT_NEAR(looks[1].at - *flagTaken, 0.5, kFrame + 1e-6);
    EXPECT_GE(*nextTaskAt - *flagTaken, 1.0 - kFrame - 1e-6);
    EXPECT_LE(*nextTaskAt - *flagTaken, 1.0 + 2 * kFrame);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(button->animator->GetBool(Names::OnFire)); // repainted by the sequence: 3 of 5 is not full
}

// A win from 5 to 6 raises no flag: the bar and the play button are painted at once, full and on fire, and no
// repaint task is queued.
TEST_F(CoreStreakViewTest, AWinPastFullIsPaintedAtOnceWithThePlayButtonOnFire) {
    Boot(5);
    Win();
    CoreStreakPlayButton* button = PlayButton();
    auto* bar = Bar<CoreStreakModuleMainMenu>();
    EXPECT_FALSE(bar->RepaintScheduled());
    EXPECT_EQ(Lit(*bar), 5);
    EXPECT_TRUE(OnFire(*bar));
    for (const auto& step : bar->Steps())
        EXPECT_TRUE(step->animator->GetCurrentAnimatorStateInfo(0).IsName(Names::StepOnIdle));
    // Found in the scene without a reference.
    EXPECT_TRUE(button->animator->GetBool(Names::OnFire));
    EXPECT_TRUE(button->animator->GetCurrentAnimatorStateInfo(1).IsName(Names::OnFireIdle));
}

TEST_F(CoreStreakViewTest, ALockedStreakHidesTheBar) {
    asset->Data->Enabled = false;
    Boot(3);
    auto* bar = Bar<CoreStreakModuleMainMenu>();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_TRUE(bar->Steps().empty());
}

// The revive screen's bar shows the streak as it stands and leaves the flag for the screens after it.
TEST_F(CoreStreakViewTest, TheReviveBarPaintsTheCurrentStreakAndLeavesTheFlag) {
    Boot(4);
    Win();
    auto* bar = Bar<CoreStreakModuleLoseStep>();
    EXPECT_EQ(Lit(*bar), 5);
    EXPECT_TRUE(OnFire(*bar));
    EXPECT_TRUE(bar->animator->GetCurrentAnimatorStateInfo(0).IsName(Names::FireIdle));
    EXPECT_TRUE(service->HasAnimationFlag());
}

// The revive and quit screens' streak page: only for a full streak that runs, placed by its configured priority
// before the lives page, and its bar painted as the streak stands.
TEST_F(CoreStreakViewTest, TheStreakPageWarnsOnlyOfAFullRunningStreak) {
    struct Case {
        bool enabled, service;
        int streak;
        bool active;
    };
    for (const Case& c : {Case{true, true, 5, true}, Case{true, true, 4, false}, Case{false, true, 5, false},
                          Case{true, false, 5, false}}) {
        asset->Data->Enabled = c.enabled;
        persistence::RemoteConfigsExtensions::Reset();
        Boot(c.streak);
        SceneObject* page = SceneObject::Create("CoreStreakPage");
        auto* step = page->AddComponent<LoseFlowStepCoreStreak>();
        step->Construct(c.service ? service.get() : nullptr);
        EXPECT_EQ(step->IsActive(), c.active) << c.enabled << c.service << c.streak;
    }

    asset->Data->Enabled = true;
    persistence::RemoteConfigsExtensions::Reset();
    Config<LoseFlowPriorityData>().coreStreakPriority = 30; // after the lives page (20)
    Boot(6);
    SceneObject* screen = SceneObject::Create("Quit");
    auto* handler = screen->AddComponent<LoseFlowStepHandler>();
    SceneObject* streakPage = SceneObject::Create("CoreStreakPage", screen->transform());
    auto* streak = streakPage->AddComponent<LoseFlowStepCoreStreak>();
    streak->Construct(service.get());
    auto* bar = Bar<CoreStreakModuleLoseStep>();
    bar->transform()->SetParent(streakPage->transform());
    auto* lives = SceneObject::Create("LivesPage", screen->transform())->AddComponent<LoseFlowStepLives>();
    handler->steps = {Handle<LoseFlowStep>(streak), Handle<LoseFlowStep>(lives)};
    handler->ResolveSteps(true);
    EXPECT_TRUE(lives->gameObject()->activeSelf());
    EXPECT_FALSE(streakPage->activeSelf());
    ASSERT_TRUE(handler->TryShowNextStep());
    EXPECT_TRUE(streakPage->activeSelf());
    EXPECT_EQ(Lit(*bar), 5);
    EXPECT_TRUE(OnFire(*bar));
}

TEST_F(CoreStreakViewTest, TheMultiplierIsWrittenInTheGeneralFormat) {
    for (const auto& [multiplier, text] : {std::pair{2.0f, "x2"}, std::pair{1.5f, "x1.5"}}) {
        asset->Data->CoinMultiplier = multiplier;
        persistence::RemoteConfigsExtensions::Reset();
        EXPECT_EQ(CoreStreakMultiplierText(Boot(3)), text);
    }
}

// Shown at the level's start and after a revive only when the streak was full when the scene was set up; hidden by
// a loss or a win.
TEST_F(CoreStreakViewTest, TheInGameIconFollowsTheLevelWhenTheStreakWasFull) {
    for (const auto& [streak, full] : {std::pair{5, true}, std::pair{3, false}}) {
        Boot(streak);
        SceneObject* o = SceneObject::Create("Icon");
        o->SetActive(false);
        auto* icon = o->AddComponent<CoreStreakInGameIcon>();
        icon->Construct(service.get());
        auto& bus = MessageBusStatic::Bus();
        bus.Send(ge::Start{});
        EXPECT_EQ(o->activeSelf(), full) << streak;
        bus.Send(ge::Failed{});
        EXPECT_FALSE(o->activeSelf());
        bus.Send(ge::Revive{});
        EXPECT_EQ(o->activeSelf(), full) << streak;
        bus.Send(ge::Completed{});
        EXPECT_FALSE(o->activeSelf());
        platform::Object::DestroyImmediate(o);
        bus.Send(ge::Start{}); // unbound with the object: nothing to reach
    }
}

// The win panel's streak coins: hidden until triggered, then popping in; the total is written when the clip's
// event says the coins landed, not before.
TEST_F(CoreStreakViewTest, TheWinCoinsPopInAndShowTheirTotalAsTheyLand) {
    Boot(5);
    SceneObject* o = SceneObject::Create("Coins");
    SceneObject* badge = SceneObject::Create("Badge", o->transform());
    auto* coins = o->AddComponent<CoreStreakCoinAnimator>();
    coins->coinsText = Handle<platform::ui::Text>(badge->AddComponent<platform::ui::Text>());
    auto* animator = o->AddComponent<Animator>(Names::Coins());
    coins->animator = Handle<Animator>(animator);
    coins->Construct(service.get());
    animator->Update(0.1f);
    EXPECT_FALSE(badge->activeSelf());
    coins->TriggerAnimation(250);
    animator->Update(0.1f); // the trigger starts the pop
    EXPECT_TRUE(badge->activeSelf());
    animator->Update(0.5f);
    EXPECT_EQ(coins->coinsText->text(), "");
    animator->Update(0.1f); // the coins land at 0.56 s of the pop
    EXPECT_EQ(coins->coinsText->text(), "+250");
    animator->Update(1.0f);
    EXPECT_TRUE(badge->activeSelf()) << "the badge stays once shown";
}

// The world canvas shows the pattern over the board on its first frame only while a full streak runs.
TEST_F(CoreStreakViewTest, TheBoardPatternShowsOnlyWhileTheStreakIsFull) {
    for (const auto& [streak, full] : {std::pair{5, true}, std::pair{3, false}}) {
        Boot(streak);
        SceneObject* world = SceneObject::Create("World");
        SceneObject* pattern = SceneObject::Create("Pattern", world->transform());
        pattern->SetActive(!full);
        auto* overlay = pattern->AddComponent<CoreStreakPatternOverlay>();
        auto* canvas = world->AddComponent<UIWorldCanvas>();
        canvas->coreStreakPatternOverlay = Handle<CoreStreakPatternOverlay>(overlay);
        canvas->Construct(std::make_shared<CoreStreakView>(service));
        Frames();
        EXPECT_EQ(pattern->activeSelf(), full) << streak;
        platform::Object::DestroyImmediate(world);
    }
}

class CoreStreakOnboardingTest : public CoreStreakViewTest {
protected:
    void SetUp() override {
        CoreStreakViewTest::SetUp();
        platform::Templates::Register("Test/CoreStreakInfo", [](SceneObject& root) {
            root.AddComponent<platform::ui::Canvas>();
            root.AddComponent<CoreStreakInfoWindow>();
        });
        auto registry = std::make_shared<Kettlevane::Windows::UIRegistry>();
        auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
        entry->typeName = "CoreStreakInfoWindow";
        entry->defaultPath = "Test/CoreStreakInfo";
        registry->AddEntry(entry);
        builder = std::make_shared<Kettlevane::Windows::WindowBuilder>(registry);
        manager = std::make_unique<Kettlevane::Windows::WindowManager>(builder);
        SceneObject::Create("Root")->AddComponent<Kettlevane::Windows::UIRoot>()->Construct(builder);
        Frames();
    }
    void TearDown() override {
        scheduler.reset();
        manager.reset();
        CoreStreakViewTest::TearDown();
    }
    CoreStreakInfoWindow* Open() {
        const auto& windows = manager->ActiveWindows();
        return windows.empty() ? nullptr : dynamic_cast<CoreStreakInfoWindow*>(windows.front().Get());
    }
    platform::Task<void> Menu() {
        scheduler = std::make_unique<CoreStreakOnboardingScheduler>(service.get(), manager.get());
        scheduler->Initialize();
        auto run = MainMenuScheduler::Init();
        Frames(3);
        return run;
    }

    std::shared_ptr<Kettlevane::Windows::WindowBuilder> builder;
    std::unique_ptr<Kettlevane::Windows::WindowManager> manager;
    std::unique_ptr<CoreStreakOnboardingScheduler> scheduler;
};

TEST_F(CoreStreakOnboardingTest, ClosingThePopUpSetsTheFlagAndLeavingTheMenuDoesNot) {
    Boot(0, false);
    auto first = Menu();
    CoreStreakInfoWindow* window = Open();
    ASSERT_NE(window, nullptr);
    MainMenuScheduler::Cancel();
    Frames(2);
    EXPECT_FALSE(service->OnboardingPopupShown());

    window->Close();
    Frames();
    auto run = Menu();
    ASSERT_NE(Open(), nullptr);
    Open()->Close();
    Frames(2);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_TRUE(service->OnboardingPopupShown());
    EXPECT_TRUE(Boot(-1).OnboardingPopupShown()); // saved
}

TEST_F(CoreStreakOnboardingTest, ThePopUpIsQueuedOnlyWhileTheStreakRunsAndItWasNotShown) {
    struct Case {
        bool enabled, shown, queued;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, false, false}, Case{true, false, true}}) {
        asset->Data->Enabled = c.enabled;
        persistence::RemoteConfigsExtensions::Reset();
        Boot(0, c.shown);
        auto run = Menu();
        EXPECT_EQ(Open() != nullptr, c.queued) << c.enabled << c.shown;
        if (CoreStreakInfoWindow* w = Open()) w->Close();
        MainMenuScheduler::Cancel();
        Frames(2);
    }
}

} // namespace
} // namespace shell_tests
