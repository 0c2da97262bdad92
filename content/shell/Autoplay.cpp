#include "content/shell/Autoplay.h"

#include "content/gameplay/BoardBot.h"
#include "content/liveevents/streakjourney/StreakJourneyLooks.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/level/LevelHandler.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"
#include "shell/windows/WindowManager.h"

#include <map>
#include <string_view>
#include <vector>

namespace content::shell {

using namespace platform;

namespace {

// A board the bot waits on this long gets a tap all the same; one that has not changed for longer is left.
constexpr double kWaitSeconds = 10, kStalledSeconds = 30;
int stalledBoards_ = 0;
// The scripted loss has just been given: on the failed screen the player goes home (where the menu shows what the
// loss owes) rather than trying again at once.
bool homeAfterScriptedLoss_ = false;
constexpr const char* kFailedHome = "GameCanvas/LevelFailed/Panel/Home";

// The menu's and the game screen's own panels (not windows of the window manager), each with its way on.
struct Panel {
    const char* panel;
    std::vector<const char*> buttons;
};
const std::vector<Panel>& Panels() {
    static const std::vector<Panel> panels = {
        {"MainMenuCanvas/QuitPopup", {"MainMenuCanvas/QuitPopup/Panel/Stay"}},
        // No lives: the refill for coins, or the life for a video that the pop-up offers in its place.
        {"MainMenuCanvas/NoLivesPopup",
         {"MainMenuCanvas/NoLivesPopup/Panel/Refill", "MainMenuCanvas/NoLivesPopup/Panel/Watch",
          "MainMenuCanvas/NoLivesPopup/Panel/Close"}},
        // A player without coins is sent to the shop: the bot buys nothing and goes back.
        {"MainMenuCanvas/ShopPanel", {"MainMenuCanvas/Tabs/HomeTab"}},
        {"ShopCanvas/ShopPanel", {"ShopCanvas/ShopPanel/Close"}},
        // The in-game settings, opened only to leave a board that stopped moving: quit, and confirm.
        {"SettingsCanvas/QuitScreen", {"SettingsCanvas/QuitScreen/Panel/Confirm"}},
        {"SettingsCanvas/SettingsPanel", {"SettingsCanvas/SettingsPanel/Panel/Quit"}},
    };
    return panels;
}

bool Shown(const SceneObject* o) {
    return o && o->activeInHierarchy();
}

bool Usable(const ui::Button* b) {
    return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
}

// A refill of lives for coins is tapped only when the coins pay for it: otherwise it sends the player to the shop,
// where the autoplay buys nothing, and back again.
bool Affordable(std::string_view path) {
    if (path.find("/Refill") == std::string_view::npos) return true;
    return persistence::InventoryServiceExtensions::GetCoinsAmount() >=
           persistence::RemoteConfigsExtensions::GetData<persistence::ItemPricesData, persistence::ItemPricesConfig>()
               ->OneMoreLifePrice;
}

// The top window the manager has open, or null.
Kettlevane::Windows::Window* TopWindow() {
    auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
    if (!manager) return nullptr;
    const auto& windows = manager->ActiveWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (Kettlevane::Windows::Window* w = it->Get(); w && w->State() == Kettlevane::Windows::WindowState::Opened)
            return w;
    return nullptr;
}

// Taps at most one thing; true when it did.
bool TapWayOn() {
    // The streak journey's card game: one face-down card at a time.
    if (content::liveevents::TapFirstFaceDownCard()) return true;
    if (const std::string way = Autoplay::WindowWayOn(); !way.empty()) {
        Log::Debug("[Autoplay] taps " + way + " at frame " + std::to_string(Time::frameCount()));
        return ui::UiQuery::Tap(way), true;
    }
    if (Autoplay::WindowOpen()) return false;
    // A booster's tutorial waits for its booster's button.
    if (SceneObject* front = ui::UiQuery::Find("GameCanvas/Tutorials/Booster/Foreground"); Shown(front))
        for (ui::Button* b : front->GetComponentsInChildren<ui::Button>())
            if (Usable(b)) return ui::UiQuery::Tap(Autoplay::PathOf(*b->gameObject())), true;
    // The game screen's way on: continue after a win; after a loss, decline the revive pages and restart. In the
    // menu: play.
    // After a loss with no life left: a refill for coins, else home.
    if (homeAfterScriptedLoss_ && Shown(ui::UiQuery::Find(kFailedHome)) && ui::UiQuery::Tap(kFailedHome)) {
        homeAfterScriptedLoss_ = false;
        return true;
    }
    for (const char* path : {"GameCanvas/Complete/Panel/Continue", "GameCanvas/Complete/Panel/Double/Continue",
                             "GameCanvas/Revive/Panel/Close", "GameCanvas/LevelFailed/Panel/Restart",
                             "GameCanvas/LevelFailed/Panel/Refill", "GameCanvas/LevelFailed/Panel/Double/Refill",
                             "GameCanvas/LevelFailed/Panel/Double/Watch", "GameCanvas/LevelFailed/Panel/Home",
                             "MainMenuCanvas/PlayButton"})
        if (Shown(ui::UiQuery::Find(path)) && Affordable(path) && ui::UiQuery::Tap(path)) return true;
    return false;
}

} // namespace

const std::vector<std::string>& Autoplay::WindowButtonOrder() {
    static const std::vector<std::string> order = {"Claim", "Continue", "Play", "Join", "Close"};
    return order;
}

bool Autoplay::WindowOpen() {
    if (TopWindow()) return true;
    for (const Panel& p : Panels())
        if (Shown(ui::UiQuery::Find(p.panel))) return true;
    return false;
}

std::string Autoplay::WindowWayOn() {
    if (Kettlevane::Windows::Window* window = TopWindow()) {
        const auto buttons = window->gameObject()->GetComponentsInChildren<ui::Button>();
        for (const std::string& name : WindowButtonOrder())
            for (ui::Button* b : buttons)
                if (Usable(b) && b->gameObject()->name() == name) return PathOf(*b->gameObject());
        return {};
    }
    for (const Panel& p : Panels()) {
        if (!Shown(ui::UiQuery::Find(p.panel))) continue;
        for (const char* path : p.buttons)
            if (Usable(ui::UiQuery::Find<ui::Button>(path)) && Affordable(path)) return path;
        return {};
    }
    return {};
}

int Autoplay::StalledBoards() {
    return stalledBoards_;
}

std::string Autoplay::PathOf(const SceneObject& object) {
    std::string path = object.name();
    for (Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

void Autoplay::Install(Engine& engine, int loseLevelIndex) {
    // While the game is paused (the in-game settings or shop), no physics step runs: the windows are answered from
    // the frame's update instead.
    engine.AddSystem(Phase::Update, -1000, [wait = 0]() mutable {
        if (Time::timeScale() > 0 || --wait > 0) return;
        wait = TapWayOn() ? 30 : 1;
    });
    // A level played again after a loss is played another way: the same choices would lose it again. Each board
    // counts its decisions; from the second try on, the bot's seeded variations pick the rank at each.
    struct Tries {
        int board = 0;
        // The board's last change (a move or a ball in or out of the dock) in game time, and what it was.
        double changedAt = 0;
        int moves = -1, dockBalls = -1;
        int levelIndex = -1, attempt = 0, decisions = 0;
        std::map<int, int> ranks;
        // The last board was the scripted loss: the bot has not played it, so the next try is its first.
        bool givenUp = false;
    };
    engine.AddSystem(
        Phase::BeforeFixed, -1000,
        [loseLevelIndex, held = false, heldAt = Vector2{}, wait = 0, tries = Tries{}]() mutable {
            // Frames between two taps on the board, and after a tap on the interface (it may animate).
            constexpr int TapFrames = 5, WindowFrames = 30, IdleFrames = 1;
            if (held) {
                input::Input::PointerUp(heldAt);
                held = false;
                return;
            }
            if (--wait > 0) return;
            if (TapWayOn()) {
                wait = WindowFrames;
                return;
            }
            // Nothing to tap now: look again a little later (the looks walk the scene).
            wait = IdleFrames;
            const auto* level = ::gameplay::LevelHandler::Instance();
            render::Camera* camera = render::Camera::Instance();
            if (!level || !level->Initialised() || level->Failed() || !camera) return;
            if (level->InstanceId() != tries.board) {
                tries.board = level->InstanceId();
                const int index = persistence::Progression::Load()->CurrentLevel;
                tries.attempt = index == tries.levelIndex && !tries.givenUp ? tries.attempt + 1 : 0;
                tries.givenUp = false;
                tries.levelIndex = index;
                tries.decisions = 0;
                tries.changedAt = Time::time();
                tries.moves = tries.dockBalls = -1;
                tries.ranks = tries.attempt == 0
                                  ? std::map<int, int>{}
                                  : gameplay::BoardBot::SeededVariation(static_cast<std::uint32_t>(tries.attempt));
            }
            // The scripted loss, once: the first try of that level is given up as soon as the LOSE button takes the tap.
            if (tries.levelIndex == loseLevelIndex && tries.attempt == 0) {
                if (ui::UiQuery::Tap("LoseDebugButton")) {
                    Log::Info("[Autoplay] level index " + std::to_string(tries.levelIndex) +
                              " is given up through the LOSE button at frame " + std::to_string(Time::frameCount()));
                    loseLevelIndex = -1;
                    tries.givenUp = true;
                    homeAfterScriptedLoss_ = true;
                    wait = WindowFrames;
                }
                return;
            }
            // A board that has not changed for a long while (nothing to tap, and neither won nor lost) is left as a
            // player leaves it: through the settings' quit, which costs the life the level is worth.
            const auto* dock = ::gameplay::DockHandler::Instance();
            const int dockBalls = dock ? dock->GetBallsCount() : 0;
            if (level->MovesUsed != tries.moves || dockBalls != tries.dockBalls) {
                tries.moves = level->MovesUsed;
                tries.dockBalls = dockBalls;
                tries.changedAt = Time::time();
            }
            // Waiting for room that does not come: a player taps a box all the same, even one that overfills the dock.
            const bool waitedLong = Time::time() - tries.changedAt > kWaitSeconds;
            if (Time::time() - tries.changedAt > kStalledSeconds) {
                Log::Warning("[Autoplay] the board of level index " + std::to_string(tries.levelIndex) +
                             " has not changed for " + std::to_string(static_cast<int>(kStalledSeconds)) +
                             " s at frame " + std::to_string(Time::frameCount()) + " (" +
                             std::to_string(level->MovesUsed) + " moves, " + std::to_string(dockBalls) +
                             " balls in the dock): it is left");
                tries.changedAt = Time::time();
                ++stalledBoards_;
                if (ui::UiQuery::Tap("SettingsCanvas/SettingsButton")) wait = WindowFrames;
                return;
            }
            const auto rank = tries.ranks.find(tries.decisions);
            auto* box = gameplay::BoardBot::ChooseBox(rank == tries.ranks.end() ? 0 : rank->second, waitedLong);
            if (!box) return;
            ++tries.decisions;
            const Vector3 screen = camera->WorldToScreenPoint(box->transform()->position());
            heldAt = {screen.x, screen.y};
            input::Input::PointerMove(heldAt);
            input::Input::PointerDown(heldAt);
            held = true;
            wait = TapFrames;
        });
}

} // namespace content::shell
