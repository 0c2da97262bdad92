// The debugger's page list of the running game: nothing without debug access, the game's pages with it, each given
// the services of the container it was installed from, and one page per title when a container is built again.
#include "devtools/pages/GameDebuggerPages.h"

#include "levels/loader/LevelsInstaller.h"
#include "persistence/PersistenceFixture.h"
#include "platform/sdk/TolmicBrask.h"

#include <gtest/gtest.h>

namespace {

using platform::debugger::DebuggerRegistry;

class GameDebuggerPagesTest : public fixture::PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        DebuggerRegistry::Reset();
    }
    void TearDown() override {
        DebuggerRegistry::Reset();
        platform::sdk::TolmicBrask::Reset();
        levels::LevelServices::Reset();
        PersistenceTest::TearDown();
    }
    void Grant(bool access) {
        platform::sdk::SdkConfig config;
        config.debugAccess = access;
        platform::sdk::TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(config));
    }
    std::unique_ptr<platform::di::DiContainer> Container() {
        auto c = std::make_unique<platform::di::DiContainer>();
        c->Install<levels::LevelsInstaller>(
            levels::LevelServices::Create(std::make_shared<levels::io::LevelRegistry>()));
        c->Start();
        return c;
    }
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (auto* page : DebuggerRegistry::Instance().Pages(true))
            titles.push_back(page->Title());
        return titles;
    }
};

TEST_F(GameDebuggerPagesTest, WithoutAccessNoPageIsRegistered) {
    Grant(false);
    auto c = Container();
    EXPECT_FALSE(devtools::InstallGameDebuggerPages(*c));
    EXPECT_TRUE(Titles().empty());
}

TEST_F(GameDebuggerPagesTest, WithAccessTheGamePagesAreListedInOrderWithTheRunningServices) {
    Grant(true);
    auto c = Container();
    ASSERT_TRUE(devtools::InstallGameDebuggerPages(*c));
    const auto titles = Titles();
    // By order index, ties in registration order: "Game Cheats" (0) first, the ad network's page (0) and the
    // live-operations client's entry page (0), then the level pages (10, 11) with the rewarded-video state (10), the
    // player profile (30), the ads pages, the offers clock and list (100, 101), the support's device information and
    // the streak quest's and journey's own pages (100 to 102), soft update (110), and the live events' pages (from
    // 600: the leaderboard race's own page) last.
    const std::vector<std::string> gamePages = {"Game Cheats",    "QVR Debugger",          "DadoriRora",
                                                "Seed System",    "RV State Tracker",      "Level Override",
                                                "Player Profile", "Campaign Segmentation", "Time Controls",
                                                "FS Strategy",    "Streak Quest",          "Offers List",
                                                "Device Info",    "RV Placements",         "Streak Journey",
                                                "Soft Update",    "Leaderboard Race"};
    EXPECT_EQ(titles, gamePages);

    auto& debugger = DebuggerRegistry::Instance();
    debugger.SetAccessGranted(true);
    ASSERT_TRUE(debugger.OpenPage("Level Override"));
    const std::string dump = debugger.currentScreen()->Dump();
    EXPECT_NE(dump.find("Active Provider Type: LevelOverrideProvider"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Bound: No"), std::string::npos) << dump;

    ASSERT_TRUE(debugger.OpenPage("Device Info"));
    EXPECT_NE(debugger.currentScreen()->Dump().find("Android OS 14 /"), std::string::npos)
        << debugger.currentScreen()->Dump();

    // A second container (a new session in the same process) replaces the pages instead of doubling them.
    auto again = Container();
    devtools::InstallGameDebuggerPages(*again);
    EXPECT_EQ(Titles(), titles);
    EXPECT_EQ(debugger.currentPage(), nullptr);
}

} // namespace
