/*
 * Builds the cheat page of the debugger screen and carries out its actions on the saved
 * progression, the inventory, the scene's visuals and the developer override keys. SetupScreen
 * lays out the rows; a typed number passes through NumberField and ParseNumber before it reaches
 * an action, so the actions receive whole 32-bit values and check only their own ranges. Shown
 * values are read through functions from the stores and the inventory, with no copy held here.
 * Inventory rows stay blank until the inventory is ready.
 */
#include "devtools/cheats/GameBasicsDebugger.h"

#include "devtools/cheats/DebugLevelEnd.h"
#include "foundation/kinds/PowerUpTypeEnum.h"
#include "foundation/logging/DelegateExtentions.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/revive/ReviveConfigInForce.h"
#include "levels/loader/LevelLoader.h"
#include "levels/walls/WallPlacer.h"
#include "mechanics/scenecomponents/SceneComponents.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/settings/GameItems.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Clock.h"
#include "platform/ui/Canvas.h"
#include "shell/boosters/UIPowerUpButton.h"
#include "shell/screen/GameScreen.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

namespace devtools {

using Dravelin::Common::PowerUpTypeEnum;
using Kettlevane::Essentials::GameUtils;
using persistence::InventoryServiceExtensions;
using platform::debugger::DebuggerScreen;

namespace {

platform::storage::SettingsStore& Store() {
    return platform::storage::SettingsStore::Instance();
}

// The developer keys are saved at once.
void StoreInt(const char* key, std::int32_t value) {
    Store().SetInt(key, value);
    Store().Save();
}

// A field whose typed number goes to `apply`; text that is not a number changes nothing.
void NumberField(DebuggerScreen& screen, const std::string& label, std::function<std::string()> shows,
                 std::function<void(std::int32_t)> apply) {
    // Calling an empty std::function throws, so a field without `shows` starts with empty text
    // instead.
    screen.AddInputField(
        label, shows ? shows() : std::string(),
        [apply](const std::string& text) {
            // The callback outlives this call, which is why it holds its own copy of `apply`.
            if (auto value = GameBasicsDebugger::ParseNumber(text)) apply(*value);
        },
        shows);
}

// While the inventory is not ready the inventory's fields stay empty.
std::function<std::string()> InventoryValue(std::function<std::int32_t()> read) {
    // Readiness is asked at each read and not when the page is built, so a field that was blank
    // can show its amount at a later read.
    return [read] { return InventoryServiceExtensions::IsValid() ? std::to_string(read()) : std::string(); };
}

std::int32_t CurrentDay() {
    return static_cast<std::int32_t>(GameUtils::CurrentDay());
}

void BoosterField(DebuggerScreen& screen, const std::string& label, PowerUpTypeEnum kind, const std::string& name) {
    // The inventory knows the booster by name and the button event by kind, so a caller has to
    // pass a pair that means the same booster. The amount is written before the event, so that
    // listeners refresh from the new one.
    NumberField(screen, label, InventoryValue([name] { return InventoryServiceExtensions::GetBoosterAmount(name); }),
                [kind, name](std::int32_t value) {
                    GameBasicsDebugger::SetBooster(name, value);
                    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(
                        shell::UIPowerUpButton::OnRefreshBoosterVisuals, kind);
                });
}

void SetRenderersUnder(platform::SceneObject* root, bool show, bool keepCustomers) {
    for (auto* r : root->GetComponentsInChildren<platform::render::MeshRenderer>(true)) {
        // A customer's meshes can sit deeper than the customer itself, so the component is looked
        // for upwards from each renderer. The skipped ones keep whatever state they had.
        if (keepCustomers && r->gameObject()->GetComponentInParent<gameplay::CustomerComponent>(true)) continue;
        r->SetEnabled(show);
    }
}

} // namespace

std::optional<std::int32_t> GameBasicsDebugger::ParseNumber(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    // Empty text, or text of blanks only, has no first character to start from.
    if (begin == std::string::npos) return std::nullopt;
    std::string_view digits(text.data() + begin, end - begin + 1);
    // std::from_chars accepts a minus but no plus, so a leading plus is taken off first: " +12 "
    // gives 12. A lone "+" is kept and then refused as no number.
    if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: "12a" parses as 12 but stops before the end, and "3000000000" is read
    // to the end but does not fit 32 bits.
    if (ec != std::errc() || stop != digits.data() + digits.size()) return std::nullopt;
    return value;
}

void GameBasicsDebugger::SetLevel(std::int32_t level) {
    // Levels count from 1 on screen; a value below it would store a negative level index.
    if (level < 1) return;
    auto progression = persistence::Progression::Load();
    // The stored index counts from 0: typing 12 stores 11, and the Level field adds the 1 back
    // when it shows it.
    progression->CurrentLevel = level - 1;
    persistence::Progression::Save(progression);
    // Loading the active scene again restarts play; the progression is saved first so that the
    // reloaded scene finds the new level.
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().buildIndex());
}

void GameBasicsDebugger::SetDaysSinceInstall(std::int32_t days) {
    auto settings = persistence::GeneralSettings::Load();
    // Turns an age into a day number: on day 20000, typing 7 stores 19993, which the field shows
    // as 7 again. The difference is taken in 64 bits because a large negative input would overflow
    // 32. More days than have been counted gives day 0.
    settings->InstallDay = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(CurrentDay()) - days, 0, std::numeric_limits<std::int32_t>::max()));
    persistence::GeneralSettings::Save(settings);
}

void GameBasicsDebugger::AddInfiniteLivesMinutes(std::int32_t minutes) {
    // Multiplied in 64 bits so that the range check sees the true product: 35791394 minutes make
    // 2147483640 seconds and pass, one minute more makes 2147483700 and is ignored. Negative
    // minutes are let through to the inventory.
    const std::int64_t seconds = static_cast<std::int64_t>(minutes) * 60;
    // More than the 32-bit amount of seconds the inventory takes is not a number it can apply.
    if (seconds > std::numeric_limits<std::int32_t>::max() || seconds < std::numeric_limits<std::int32_t>::min())
        return;
    InventoryServiceExtensions::AdjustLife(static_cast<std::int32_t>(seconds),
                                           persistence::InventoryField::UnlimitedTill,
                                           persistence::InventoryAdjustment::Modify,
                                           persistence::TransactionCost::Debug(), platform::Clock::UtcNow(), true);
}

void GameBasicsDebugger::ClearInfiniteLives() {
    // Overwrite replaces the stored time, however much earlier additions have built up, where the
    // Modify used for adding minutes would only shift it.
    InventoryServiceExtensions::AdjustLife(-10, persistence::InventoryField::UnlimitedTill,
                                           persistence::InventoryAdjustment::Overwrite,
                                           persistence::TransactionCost::Debug(), platform::Clock::UtcNow(), true);
}

void GameBasicsDebugger::SetBooster(const std::string& name, std::int32_t amount) {
    // The typed number becomes the amount itself and is not added to it: with 3 in stock, typing 5
    // leaves 5.
    InventoryServiceExtensions::AdjustBooster(name, amount, persistence::InventoryField::Amount,
                                              persistence::InventoryAdjustment::Overwrite,
                                              persistence::TransactionCost::Debug(), std::nullopt, true);
}

void GameBasicsDebugger::ShowInterface(bool show) {
    // Hiding finds the active interface; showing finds it also when its object is inactive.
    auto* screen = platform::FindObjectOfType<shell::UIHandler>(show);
    if (!screen) return;
    // Only the canvas component is switched; the object stays active, so its scripts keep running
    // and a later search still finds it.
    if (auto* canvas = screen->gameObject()->GetComponent<platform::ui::Canvas>()) canvas->SetEnabled(show);
}

void GameBasicsDebugger::ShowBoosters(bool show) {
    auto* bar = platform::FindObjectOfType<shell::UIWorldCanvas>(true);
    // A world canvas object without a Canvas component is treated like a missing one and falls
    // through to the button row.
    if (auto* canvas = bar ? bar->gameObject()->GetComponent<platform::ui::Canvas>() : nullptr) {
        canvas->SetEnabled(show);
        return;
    }
    // The booster buttons of this game's screen sit on the interface canvas itself: their row is switched instead.
    auto* screen = platform::FindObjectOfType<shell::UIHandler>(true);
    if (auto* row = screen ? screen->PowerUps.Get() : nullptr) row->SetActive(show);
}

void GameBasicsDebugger::ShowBackground(bool show) {
    // The background is spread over several unrelated objects, each handled on its own, so a scene
    // that lacks one still has the others switched.
    if (auto* root = platform::FindObjectOfType<mechanics::scenecomponents::BackgroundRoot>(true))
        root->ShowHideBackground(show);
    if (auto* walls = platform::FindObjectOfType<levels::WallPlacer>(true))
        SetRenderersUnder(walls->gameObject(), show, false);
    // Looks only at the top level of the active scene and at the exact name "Tile"; tiles nested
    // under another object are not touched here.
    for (platform::SceneObject* o : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (o->name() == "Tile")
            if (auto* r = o->GetComponent<platform::render::MeshRenderer>()) r->SetEnabled(show);
    // The lanes' scenery goes, the customers stay drawn; showing brings back everything under the manager.
    if (auto* customers = platform::FindObjectOfType<gameplay::CustomerManager>(true))
        SetRenderersUnder(customers->gameObject(), show, !show);
}

// Clears the saved progression, settings and items and then the inventory. Unlike SetLevel it does
// not load the scene again.
void GameBasicsDebugger::ResetProgression() {
    persistence::Progression::ForceClearSettingsStore();
    persistence::GeneralSettings::ForceClearSettingsStore();
    persistence::GameItems::ForceClearSettingsStore();
    InventoryServiceExtensions::DeleteAllInventory();
}

void GameBasicsDebugger::SetupScreen(DebuggerScreen& screen) {
    // Shows the level counted from 1, the counterpart of the 1 that SetLevel takes off.
    NumberField(
        screen, "Level: ", [] { return std::to_string(persistence::Progression::Load()->CurrentLevel + 1); }, SetLevel);
    // Coins and lives are set to the typed number, and their fields read the inventory through
    // InventoryValue.
    NumberField(screen, "Coins: ", InventoryValue(InventoryServiceExtensions::GetCoinsAmount), [](std::int32_t v) {
        InventoryServiceExtensions::SetCoins(v, persistence::TransactionCost::Debug(), true);
    });
    NumberField(screen, "Lives: ", InventoryValue(InventoryServiceExtensions::GetLifeAmount),
                [](std::int32_t v) { InventoryServiceExtensions::SetLifeAmount(v, "debug", true); });
    // Shows nothing, because the number typed is an amount to add and not a value that could be
    // read back.
    NumberField(
        screen, "Infinite lives (add min): ", [] { return std::string(); }, AddInfiniteLivesMinutes);
    screen.AddButton("Clear infinite lives", ClearInfiniteLives);
    // The inverse of SetDaysSinceInstall: today's day number less the stored install day.
    NumberField(
        screen, "Days since install: ",
        [] { return std::to_string(CurrentDay() - persistence::GeneralSettings::Load()->InstallDay); },
        SetDaysSinceInstall);
    screen.AddSeparator(10);
    // Each row pairs the kind with the matching inventory name; a mismatch would change one
    // booster and refresh the button of another.
    BoosterField(screen, "Booster1: ", PowerUpTypeEnum::Magnet, "Magnet");
    BoosterField(screen, "Booster2: ", PowerUpTypeEnum::Shuffle, "Shuffle");
    BoosterField(screen, "Booster3: ", PowerUpTypeEnum::Cannon, "Cannon");
    screen.AddSeparator(10);
    screen.AddButton("Win level", DebugLevelEnd::Win);
    screen.AddButton("Fail level", DebugLevelEnd::Lose);
    screen.AddSeparator(10);
    // Hiding and showing are separate buttons and not toggles, so the page need not know what is
    // visible now, and pressing one twice does no harm.
    screen.AddButton("Hide UI", [] { ShowInterface(false); });
    screen.AddButton("Show UI", [] { ShowInterface(true); });
    screen.AddButton("Hide Boosters", [] { ShowBoosters(false); });
    screen.AddButton("Show Boosters", [] { ShowBoosters(true); });
    screen.AddButton("Hide Background", [] { ShowBackground(false); });
    screen.AddButton("Show Background", [] { ShowBackground(true); });
    screen.AddSeparator(10);
    screen.AddButton("Reset Progression", ResetProgression);
    screen.AddSeparator(10);
    // The switch is stored as 1 or 0, and a key never written reads as off. Its starting position
    // is read once, when the page is built.
    screen.AddToggle("Override revive", Store().GetInt(gameplay::ReviveConfigInForce::OverrideReviveKey, 0) == 1,
                     [](bool on) { StoreInt(gameplay::ReviveConfigInForce::OverrideReviveKey, on ? 1 : 0); });
    NumberField(
        screen, "Revive mode (0,1)",
        [] { return std::to_string(Store().GetInt(gameplay::ReviveConfigInForce::OverrideReviveModeKey, 0)); },
        [](std::int32_t v) { StoreInt(gameplay::ReviveConfigInForce::OverrideReviveModeKey, v); });
    screen.AddToggle("Override level tract", Store().GetInt(levels::LevelLoader::OverrideTrackEnableKey, 0) == 1,
                     [](bool on) { StoreInt(levels::LevelLoader::OverrideTrackEnableKey, on ? 1 : 0); });
    // The index has a key of its own, so switching the override off and on again keeps the number
    // typed here.
    NumberField(
        screen, "Level track index",
        [] { return std::to_string(Store().GetInt(levels::LevelLoader::OverrideTrackKey, 0)); },
        [](std::int32_t v) { StoreInt(levels::LevelLoader::OverrideTrackKey, v); });
}

} // namespace devtools
