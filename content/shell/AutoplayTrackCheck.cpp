/*
 * Keeps the coins, lives and level index read when a level starts and compares them with what is
 * found once that level has ended. The win and loss messages record how a level ended; the verdict
 * comes when the next scene loads, mostly the game scene, whose readings then become the next
 * level's starting values. A system run with the frames looks for windows that do not close and
 * ends the run once enough levels are won. Breaches gather in one list that Result turns into 0 or
 * 1, so a wrong payout lets the run go on while a stuck window quits it.
 */
#include "content/shell/AutoplayTrackCheck.h"

#include "content/shell/Autoplay.h"
#include "content/shell/CoreStreakBar.h"
#include "content/shell/ShellScenes.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "shell/streak/CoreStreakService.h"

#include <cmath>

namespace content::shell {

namespace ge = Kettlevane::Essentials::GameEvents;
using persistence::InventoryServiceExtensions;

namespace {
// A window or pop-up with no way out for this long, or still open this long after its way out was offered, is stuck.
constexpr double kStuckSeconds = 20;
// Windows opened in the main menu without a level played in between: more than this and the menu goes round in
// circles (a pop-up closed and opened again for ever).
constexpr int kMenuWindowsWithoutPlay = 20;
} // namespace

// Held through a pointer, so its address stays the same while the message bus, the scene event and
// the engine system keep raw pointers to it.
struct AutoplayTrackCheck::State {
    int levels = 0;
    int wins = 0, losses = 0, menusAfterWins = 0;
    std::vector<std::string> problems;
    // The level being played, as it was when its scene loaded.
    int levelIndex = -1, livesAtStart = 0, coinsAtStart = 0, baseReward = 0;
    bool infiniteLives = false;
    // The end of the last level: 1 won, -1 lost, -2 lost and its life judged in the menu, 0 none yet.
    int lastEnd = 0, lastWonIndex = -1;
    // expectMenu is set by a win and cleared by the menu's load or by a loss, so a value still
    // true when the game scene loads means the menu was skipped.
    bool expectMenu = false, sawOnboardingLevel = false;
    // Negative means that no window was open at the last look; otherwise the unscaled time since
    // which the same window state has lasted.
    double windowOpenSince = -1;
    int windowsInMenu = 0;
    bool inMenu = false;
    std::string windowWayOn;
    platform::EventToken sceneToken = 0;
    platform::Engine::SystemId system = 0;
    platform::Engine* engine = nullptr;

    // Records the breach and returns: a caller that cannot go on has to quit the application
    // itself.
    void Problem(const std::string& what) {
        platform::Log::Error("[AutoplayTrackCheck] " + what);
        problems.push_back(what);
    }

    void OnCompleted(const ge::Completed& completed) {
        ++wins;
        lastEnd = 1;
        lastWonIndex = completed.Level;
        // Read at the win and kept, because the payout is checked only when the next game scene
        // loads.
        baseReward = ::shell::CoreStreakAnalytics::GetBaseCoinReward();
        const auto lobby =
            persistence::RemoteConfigsExtensions::GetData<persistence::LobbyFlowData, persistence::LobbyFlowConfig>();
        // The progression has moved on to the next level when the win resolves.
        expectMenu = lobby->GoToMainMenu && completed.Level + 1 >= lobby->UnlockLevelIndex;
        platform::Log::Info("[AutoplayTrackCheck] won level index " + std::to_string(completed.Level) + " (" +
                            std::to_string(wins) + " of " + std::to_string(levels) + ")");
    }
    void OnFailConfirmed(const ge::FailConfirmed&) {
        ++losses;
        lastEnd = -1;
        // After a loss both ways are accepted, home or straight into another try, so no menu is
        // demanded.
        expectMenu = false;
    }

    void OnSceneLoaded(const std::string& name) {
        inMenu = name == ShellSceneNames::MainMenu;
        windowsInMenu = 0;
        if (name == ShellSceneNames::MainMenu) {
            // lastEnd stays 1 through the menu: the coins, lives and index of the win are still to
            // be judged when the game scene loads.
            if (lastEnd == 1 && expectMenu) ++menusAfterWins;
            if (lastEnd == 1 && !expectMenu)
                Problem("the win of level index " + std::to_string(lastWonIndex) + " went to the main menu");
            // Latched here and judged in Finish, so the pop-up has the rest of the run to be
            // marked as shown.
            if (persistence::Progression::Load()->CurrentLevel >= 18) sawOnboardingLevel = true;
            // The menu has been seen; left true, this would make the next game scene report it as
            // missing.
            expectMenu = false;
            // A loss that went home: its life is judged here, since the menu may give lives back (a video, a
            // refill, the clock) before the level is played again.
            if (lastEnd == -1) {
                const int lives = InventoryServiceExtensions::GetLifeAmount();
                if (!infiniteLives && lives != livesAtStart - 1)
                    Problem("a loss changed the lives from " + std::to_string(livesAtStart) + " to " +
                            std::to_string(lives));
                // Marks the life as judged, so the game scene takes the branch that checks coins
                // and index but not lives.
                lastEnd = -2;
            }
            return;
        }
        if (name != ShellSceneNames::GamePlay) return;
        if (lastEnd == 1 && expectMenu)
            Problem("the win of level index " + std::to_string(lastWonIndex) + " did not show the main menu");
        // One reading serves twice: as the result of the level that ended and, at the end of this
        // method, as the start of the one now loading.
        const int coins = InventoryServiceExtensions::GetCoinsAmount();
        const int lives = InventoryServiceExtensions::GetLifeAmount();
        const int index = persistence::Progression::Load()->CurrentLevel;
        // The first level of a run has no predecessor, so nothing is compared and its readings are
        // just stored.
        if (levelIndex >= 0) {
            if (lastEnd == 1) {
                const auto* streak = content::ProjectCoreStreak();
                const float multiplier = streak ? std::max(1.0f, streak->PreviousCoinMultiplier()) : 1.0f;
                // Rounded down, and never below the base reward: a base of 25 at a multiplier of
                // 1.5 gives 37.5 and so 37 coins, while a missing streak service or a multiplier
                // below 1 gives 25.
                const int paid = static_cast<int>(std::floor(multiplier * static_cast<float>(baseReward)));
                if (coins - coinsAtStart != paid)
                    Problem("the win of level index " + std::to_string(lastWonIndex) + " paid " +
                            std::to_string(coins - coinsAtStart) + " coins, not " + std::to_string(paid));
                if (lives != livesAtStart)
                    Problem("a win changed the lives from " + std::to_string(livesAtStart) + " to " +
                            std::to_string(lives));
                if (index != lastWonIndex + 1)
                    Problem("after the win of level index " + std::to_string(lastWonIndex) + " level index " +
                            std::to_string(index) + " is played");
            } else if (lastEnd == -2) {
                // Lives were judged in the menu; coins move there only for a refill.
                const int refill = persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData,
                                                                                 persistence::ItemPricesConfig>()
                                       ->OneMoreLifePrice;
                // Either nothing was spent or exactly one refill: with a price of 900, going from
                // 1000 coins to 100 passes, and going to 500 is reported.
                if (coins != coinsAtStart && coinsAtStart - coins != refill)
                    Problem("the way home from a loss changed the coins by " + std::to_string(coins - coinsAtStart));
                if (index != levelIndex) Problem("a loss did not replay the level");
            } else if (lastEnd == -1) {
                const int refill = persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData,
                                                                                 persistence::ItemPricesConfig>()
                                       ->OneMoreLifePrice;
                // The last life lost, the lives were refilled for coins.
                const bool refilled = livesAtStart == 1 && lives == InventoryServiceExtensions::GetLifeCap() &&
                                      coinsAtStart - coins == refill;
                // Moves the starting value to the amount after the refill, so that the paid price
                // is not reported below as coins changed by the loss. For example, 1 life and 1000
                // coins becoming a full 5 lives and 100 coins at a price of 900 is accepted.
                if (refilled) coinsAtStart = coins;
                if (!infiniteLives && !refilled && lives != livesAtStart - 1)
                    Problem("a loss changed the lives from " + std::to_string(livesAtStart) + " to " +
                            std::to_string(lives));
                if (coins != coinsAtStart) Problem("a loss changed the coins");
                if (index != levelIndex) Problem("a loss did not replay the level");
            }
        }
        levelIndex = index;
        livesAtStart = lives;
        coinsAtStart = coins;
        // Taken at the start of the level, since it decides whether the loss of this level has to
        // cost a life.
        infiniteLives = InventoryServiceExtensions::HasInfiniteLives();
        // Until a win or loss message arrives the level has no end, and a game scene loaded in
        // that state is compared with nothing.
        lastEnd = 0;
    }

    int frame = 0;
    void EveryFrame() {
        // Checked before the frame counter, so the run ends on the first frame after the last win
        // and does not wait for a window look.
        if (wins >= levels) {
            Finish();
            platform::Application::Quit();
            return;
        }
        // Windows are looked for twice a second (the look walks the scene).
        if (++frame % 30 != 0) return;
        // Unscaled time, because game time stands still while the game is paused with a window
        // open.
        const double now = platform::Time::unscaledTime();
        if (Autoplay::WindowOpen()) {
            const std::string way = Autoplay::WindowWayOn();
            // Counts a change from no window to an open one, not each look at the same window. The
            // count restarts with every scene load; the 20th window passes and the 21st ends the
            // run.
            if (windowOpenSince < 0 && inMenu && ++windowsInMenu > kMenuWindowsWithoutPlay) {
                Problem("the main menu opened " + std::to_string(windowsInMenu) +
                        " windows without a level played; the last one's way out is " +
                        (way.empty() ? std::string("none") : way));
                platform::Application::Quit();
                return;
            }
            // A changed way out counts as progress and restarts the 20 seconds, so a window that
            // moves through several buttons is not taken for stuck.
            if (windowOpenSince < 0 || way != windowWayOn) windowOpenSince = now;
            windowWayOn = way;
            if (now - windowOpenSince > kStuckSeconds) {
                Problem(way.empty() ? "a window is open without a way out"
                                    : "the window's way out " + way + " does not close it");
                platform::Application::Quit();
            }
        } else {
            windowOpenSince = -1;
            windowWayOn.clear();
        }
    }

    bool finished = false;
    void Finish() {
        // Reached from EveryFrame and again from Result; the flag keeps the onboarding check and
        // the summary to one run.
        if (finished) return;
        finished = true;
        if (sawOnboardingLevel) {
            const auto* streak = content::ProjectCoreStreak();
            if (streak && streak->IsUnlockedAndEnabled() && !streak->OnboardingPopupShown())
                Problem("the core streak's onboarding pop-up was met but is not marked shown");
        }
        platform::Log::Info("[AutoplayTrackCheck] " + std::to_string(wins) + " wins, " + std::to_string(losses) +
                            " losses, the menu after " + std::to_string(menusAfterWins) + " wins, " +
                            std::to_string(InventoryServiceExtensions::GetCoinsAmount()) + " coins, " +
                            std::to_string(InventoryServiceExtensions::GetLifeAmount()) + " lives, " +
                            std::to_string(Autoplay::StalledBoards()) + " boards left because they stopped");
    }
};

AutoplayTrackCheck::AutoplayTrackCheck(platform::Engine& engine, int levels) : state_(std::make_unique<State>()) {
    state_->levels = levels;
    state_->engine = &engine;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Bind<ge::Completed>(state_.get(), &State::OnCompleted);
    bus.Bind<ge::FailConfirmed>(state_.get(), &State::OnFailConfirmed);
    state_->sceneToken = platform::SceneManager::sceneLoaded.Subscribe(
        [s = state_.get()](platform::Scene scene, platform::LoadSceneMode) { s->OnSceneLoaded(scene.name()); });
    state_->system = engine.AddSystem(platform::Phase::LateUpdate, 2000, [s = state_.get()] { s->EveryFrame(); });
}

// Undoes every registration of the constructor before state_ is freed, since the handlers hold raw
// pointers to it. The engine is used here too and therefore has to outlive this object.
AutoplayTrackCheck::~AutoplayTrackCheck() {
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.UnBind<ge::Completed>(state_.get(), &State::OnCompleted);
    bus.UnBind<ge::FailConfirmed>(state_.get(), &State::OnFailConfirmed);
    platform::SceneManager::sceneLoaded.Unsubscribe(state_->sceneToken);
    state_->engine->RemoveSystem(state_->system);
}

int AutoplayTrackCheck::Result() const {
    // Comes first because it can add a problem of its own, which the return value has to include;
    // it also writes the summary when the run ended before enough wins.
    state_->Finish();
    if (state_->wins < state_->levels) {
        state_->Problem("only " + std::to_string(state_->wins) + " of " + std::to_string(state_->levels) +
                        " levels were won before the run ended");
    }
    return state_->problems.empty() ? 0 : 1;
}

const std::vector<std::string>& AutoplayTrackCheck::Problems() const {
    return state_->problems;
}

} // namespace content::shell
