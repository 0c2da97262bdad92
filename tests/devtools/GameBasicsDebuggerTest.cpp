// The "Game Cheats" page driven headless through the debugger, as a tester types and taps: each row changes its
// record through the service that owns it, and text that is not a 32-bit number (or a level below 1) changes nothing.
#include "devtools/cheats/GameBasicsDebugger.h"

#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/revive/ReviveConfigInForce.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/sdk/TolmicBrask.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using devtools::GameBasicsDebugger;
using platform::debugger::DebuggerRegistry;
namespace ge = Kettlevane::Essentials::GameEvents;

// Both cached records are dropped before and after each test, so a level or install day set by one
// test is not found by the next.
class GameBasicsDebuggerTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        // The page exists only with debug access, and the inventory's wipe asks for it again.
        platform::sdk::SdkConfig config;
        // The flag has to be set before the next line, because the backend is built from this
        // config.
        config.debugAccess = true;
        platform::sdk::TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(config));
        Start();
        DebuggerRegistry::Reset();
        // Access is granted and the page registered before it is opened by its title. The
        // assertion in SetUp is fatal, so a page that does not open skips the test body, while
        // TearDown still runs.
        debugger().SetAccessGranted(true);
        debugger().Register<GameBasicsDebugger>();
        ASSERT_TRUE(debugger().OpenPage("Game Cheats"));
    }
    // The page registry is emptied first and the base fixture goes last, the reverse of the order
    // in which SetUp built them.
    void TearDown() override {
        DebuggerRegistry::Reset();
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        InventoryTest::TearDown();
    }
    static DebuggerRegistry& debugger() { return DebuggerRegistry::Instance(); }
    // Returns the text a row shows after a refresh, so a change made since the last drawing is
    // seen. A missing row gives "(no row)", which fails the comparison with a readable message
    // instead of following a null pointer. A page must be open.
    static std::string Shown(const std::string& label) {
        debugger().Refresh();
        auto* row = debugger().currentScreen()->FindRow(label, platform::debugger::DebuggerRowKind::InputField);
        return row ? row->text : "(no row)";
    }
    // The stored level counts from zero while the page counts from one: typing 12 stores 11.
    static int Level() { return persistence::Progression::Load()->CurrentLevel; }
};

// One typed text and the record value it must leave behind. The reader is a function, so it is
// called after the text is submitted and sees the current record.
struct Entry {
    const char* label;
    const char* typed;
    std::function<int()> read;
    int expected;
};

TEST_F(GameBasicsDebuggerTest, TypedValuesChangeTheRecordsThroughTheirServices) {
    using Ext = persistence::InventoryServiceExtensions;
    // The record keeps the install date as a day number, so typing 4 days since install must store
    // today minus 4.
    const int today = static_cast<int>(Kettlevane::Essentials::GameUtils::CurrentDay());
    // The rows run in order on the same records, so a refused text expects the value left by the
    // row before it: "12" stores 11, and "0" and "-3" still find 11. Out-of-range amounts are
    // clamped rather than refused: 99 lives become 5, -3 become 0, and 25 of the second booster
    // become 10.
    const std::vector<Entry> table = {
        {"Level: ", "12", Level, 11},
        {"Level: ", "0", Level, 11},
        {"Level: ", "-3", Level, 11},
        {"Level: ", " +7 ", Level, 6},
        {"Level: ", "7x", Level, 6},
        {"Level: ", "99999999999", Level, 6},
        {"Coins: ", "777", Ext::GetCoinsAmount, 777},
        {"Coins: ", "", Ext::GetCoinsAmount, 777},
        {"Lives: ", "99", Ext::GetLifeAmount, 5},
        {"Lives: ", "-3", Ext::GetLifeAmount, 0},
        {"Days since install: ", "0", [] { return persistence::GeneralSettings::Load()->InstallDay; }, today},
        {"Days since install: ", "4", [] { return persistence::GeneralSettings::Load()->InstallDay; }, today - 4},
        {"Booster1: ", "4", [] { return Ext::GetBoosterAmount("Magnet"); }, 4},
        {"Booster2: ", "25", [] { return Ext::GetBoosterAmount("Shuffle"); }, 10},
        {"Booster3: ", "2", [] { return Ext::GetBoosterAmount("Cannon"); }, 2},
    };
    for (const Entry& e : table) {
        // Submitting succeeds for refused texts too, so whether a text was applied can be told
        // only from the record read next.
        ASSERT_TRUE(debugger().SubmitInput(e.label, e.typed)) << e.label;
        EXPECT_EQ(e.read(), e.expected) << e.label << " '" << e.typed << "'";
    }
    // The way back to the screen is checked as well: the stored 6 is shown as 7, the stored day as
    // 4 days ago, and the booster as the clamped 10, not the typed 25.
    EXPECT_EQ(Shown("Level: "), "7");
    EXPECT_EQ(Shown("Days since install: "), "4");
    EXPECT_EQ(Shown("Booster2: "), "10");
}

TEST_F(GameBasicsDebuggerTest, InfiniteLivesAddToWhatRemainsAndClearEndsThem) {
    using Ext = persistence::InventoryServiceExtensions;
    ASSERT_TRUE(debugger().SubmitInput("Infinite lives (add min): ", "10"));
    EXPECT_DOUBLE_EQ(Ext::GetRemainingInfiniteLivesDurationSeconds(), 600);
    ASSERT_TRUE(debugger().SubmitInput("Infinite lives (add min): ", "30"));
    // The second entry is added to the first, 10 + 30 minutes, or 2400 seconds. An entry that
    // replaced the time would leave 1800.
    EXPECT_DOUBLE_EQ(Ext::GetRemainingInfiniteLivesDurationSeconds(), 40 * 60);
    // The field is blank again after use, since it takes an amount to add and does not show a
    // state.
    EXPECT_EQ(Shown("Infinite lives (add min): "), "");
    // A number of minutes whose seconds leave the 32-bit range is not applied.
    ASSERT_TRUE(debugger().SubmitInput("Infinite lives (add min): ", "2147483647"));
    // 2147483647 minutes would be 128849018820 seconds, so the entry is dropped whole and the 40
    // minutes stay.
    EXPECT_DOUBLE_EQ(Ext::GetRemainingInfiniteLivesDurationSeconds(), 40 * 60);
    ASSERT_TRUE(debugger().PressButton("Clear infinite lives"));
    EXPECT_FALSE(Ext::HasInfiniteLives());
}

// Both handlers write to one list, so the comparison also checks that the win arrives before the
// loss. The second number is the moves used for a win and the revives used for a loss.
struct LevelEnds {
    std::vector<std::string> sent;
    void Won(const ge::Completed& m) {
        sent.push_back("won " + std::to_string(m.Level) + " " + std::to_string(m.MoveUsed));
    }
    void Lost(const ge::Failed& m) {
        sent.push_back("lost " + std::to_string(m.Level) + " " + std::to_string(m.RevivesUsed));
    }
};

TEST_F(GameBasicsDebuggerTest, WinAndFailSendTheLevelsOwnMessagesForTheCurrentLevel) {
    // This is the stored, zero-based level, and the messages must carry the same 4, not the 5 that
    // the page would show.
    persistence::Progression::Load()->CurrentLevel = 4;
    LevelEnds ends;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Bind<ge::Completed>(&ends, &LevelEnds::Won);
    bus.Bind<ge::Failed>(&ends, &LevelEnds::Lost);
    debugger().PressButton("Win level");
    debugger().PressButton("Fail level");
    // The bus was given the address of a local object, so it must be unbound before the test
    // returns. Nothing between binding and here can leave the test early.
    bus.UnBind<ge::Completed>(&ends, &LevelEnds::Won);
    bus.UnBind<ge::Failed>(&ends, &LevelEnds::Lost);
    EXPECT_EQ(ends.sent, (std::vector<std::string>{"won 4 0", "lost 4 0"}));
}

TEST_F(GameBasicsDebuggerTest, OverridesAreStoredAtOnceAndResetWipesTheProgression) {
    auto& store = platform::storage::SettingsStore::Instance();
    ASSERT_TRUE(debugger().SetToggle("Override revive", true));
    ASSERT_TRUE(debugger().SubmitInput("Revive mode (0,1)", "1"));
    ASSERT_TRUE(debugger().SetToggle("Override level tract", true));
    ASSERT_TRUE(debugger().SubmitInput("Level track index", "2"));
    // The fallback of 0 differs from each expected value, so a key that was never written fails
    // the check. The store is read straight after the input, with no frame in between.
    EXPECT_EQ(store.GetInt("Debug_OverrideRevive", 0), 1);
    EXPECT_EQ(store.GetInt("Debug_OverrideReviveMode", 0), 1);
    EXPECT_EQ(store.GetInt("Debug_OverrideLevelTrackEnable", 0), 1);
    EXPECT_EQ(store.GetInt("Debug_OverrideLevelTrack", 0), 2);
    // The revive applies the stored mode only while debug access holds; without it the key stays and is ignored.
    ASSERT_TRUE(debugger().SubmitInput("Revive mode (0,1)", "0"));
    // Mode 0 is typed because the mode without the override is 1 here, as the check after access
    // is withdrawn shows. With a stored 1 the two cases would look alike.
    EXPECT_EQ(gameplay::ReviveConfigInForce::Get()->ReviveMode, 0);
    platform::sdk::TolmicBrask::Backend().SetDebugAccessGranted(false);
    EXPECT_EQ(gameplay::ReviveConfigInForce::Get()->ReviveMode, 1);
    EXPECT_EQ(store.GetInt("Debug_OverrideRevive", 0), 1);
    // Access has to be back before the reset below, since the wipe asks for it.
    platform::sdk::TolmicBrask::Backend().SetDebugAccessGranted(true);

    debugger().SubmitInput("Level: ", "9");
    debugger().SubmitInput("Coins: ", "5");
    // These frames give the inventory time to reach its file before the reset is pressed.
    for (int i = 0; i < 3; ++i)
        Frame();
    // Noted before the wipe and checked after it: without a file beforehand, its absence at the
    // end would prove nothing.
    const bool savedBefore = Has("InventoryData.sav");
    ASSERT_TRUE(debugger().PressButton("Reset Progression"));
    EXPECT_FALSE(store.HasKey("Progression"));
    EXPECT_FALSE(store.HasKey("GeneralSettings"));
    // The typed 9 had stored 8, so a level of 0 shows that the cached record went along with the
    // stored key.
    EXPECT_EQ(Level(), 0);
    EXPECT_TRUE(savedBefore);
    EXPECT_FALSE(Has("InventoryData.sav"));
}

} // namespace
