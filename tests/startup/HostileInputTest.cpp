// Files and remote records a hostile user (or a damaged disk) hands the game, through the real start-up: each is
// reported, kept aside or refused, and nothing the player owns is lost.
#include "startup/StartupFixture.h"

#include "platform/text/DateTime.h"

#include <fstream>
#include <sstream>

namespace startup {
namespace {

using platform::json::Json;

constexpr const char* Receipts = "dadorirora_local_transactions.json";

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A receipts file that parses but is not of the receipts' shape is damage: the previous generation, holding a
// purchase not yet delivered, is read, the damage is reported and kept aside, and the purchase is never lost.
TEST_F(StartupTest, AReceiptsFileOfTheWrongShapeGivesWayToThePreviousGeneration) {
    for (const char* damaged : {"{}", R"({"pendingTransactions":"oops"})"}) {
        ASSERT_EQ(Run().ExitCode, 0);
        Write(std::string(Receipts) + ".bak",
              R"({"pendingTransactions":[{"purchaseId":"p_kept","price":{"productId":"sku_kept","type":"IAP"},)"
              R"("rewards":[{"itemId":"coins","quantity":100,"item":null}],"uuid":"kept"}]})");
        Write(Receipts, damaged);
        const GameRun run = Run();
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_TRUE(Has(run.Output, std::string(Receipts) + " is unreadable")) << damaged << "\n" << run.Output;
        EXPECT_TRUE(Has(run.Output, "it is kept aside before it is replaced")) << run.Output;
        // A second start: the good generation is still read, never overwritten by the damaged file.
        EXPECT_EQ(Run().ExitCode, 0);
        EXPECT_TRUE(Has(Read(Receipts) + Read(std::string(Receipts) + ".bak"), "p_kept"))
            << damaged << ": the pending purchase is lost";
        EXPECT_TRUE(Has(Read(Receipts) + Read(std::string(Receipts) + ".corrupt-1"), damaged))
            << "the damaged file is kept";
        std::filesystem::remove_all(data_);
    }
}

// A saved core streak below 0 starts again at 0, with a report; the rest of the record stands.
TEST_F(StartupTest, ANegativeSavedCoreStreakStartsAgainAtZero) {
    ASSERT_EQ(Run().ExitCode, 0);
    Json streak = ReadJson("CoreStreak.sav");
    ASSERT_TRUE(streak.is_object());
    streak["CurrentCoreStreak"] = -7;
    streak["MaxCoreStreak"] = 4;
    WriteJson("CoreStreak.sav", streak);
    const GameRun run = Run();
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(Has(run.Output, "CurrentCoreStreak -7 clamped to 0")) << run.Output;
    EXPECT_FALSE(Has(run.Output, "MaxCoreStreak")) << "the rest of the record stands";
    EXPECT_FALSE(Has(run.Output, "the saved streak could not be read")) << run.Output;
}

// Infinite lives counted at a later clock than now: the clock was set back while the game was closed. They end as
// much earlier, so that the time won back is not theirs.
TEST_F(StartupTest, SettingTheClockBackDoesNotLengthenInfiniteLives) {
    ASSERT_EQ(Run().ExitCode, 0);
    const platform::DateTime now = platform::DateTime::UtcNow();
    Json inventory = ReadJson("InventoryData.sav");
    ASSERT_TRUE(inventory["Items"].contains("lives"));
    // Ten minutes were left when they were last counted, two hours ahead of today's clock.
    inventory["Items"]["lives"]["UnlimitedTill"] = (now + platform::TimeSpan::FromMinutes(130)).ToString("o");
    inventory["Items"]["lives"]["LatestClock"] = (now + platform::TimeSpan::FromHours(2)).ToString("o");
    WriteJson("InventoryData.sav", inventory);
    const GameRun run = Run();
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(Has(run.Output, "the clock was set back; the unlimited use of lives ends")) << run.Output;
    const std::string till = ReadJson("InventoryData.sav")["Items"]["lives"].value("UnlimitedTill", "");
    platform::DateTime end;
    ASSERT_TRUE(platform::DateTime::TryParse(till, end, platform::DateTimeStyles::RoundtripKind)) << till;
    const double left = (end.ToUniversalTime() - platform::DateTime::UtcNow()).TotalMinutes();
    EXPECT_GT(left, 8) << till;
    EXPECT_LE(left, 10) << till;
}

// Remote records with members the game cannot take: each is reported by record and member and keeps the
// designer's value (the shipped records' own), the rest of the record is taken.
TEST_F(StartupTest, RemoteMembersThatCannotBeTakenAreReportedAndKeepTheDesignersValue) {
    std::ifstream in(std::string(TESSALOOP_SOURCE_DIR) + "/assets/sdk/remote_config.json");
    std::stringstream text;
    text << in.rdbuf();
    Json remote = platform::json::TryParse(text.str()).value_or(Json());
    ASSERT_TRUE(remote.is_object());
    remote["ReviveConfig"]["ReviveMode"] = 99;
    remote["OocConfig"]["OocVariant"] = "banner";
    remote["LobbyFlowConfig"]["GoToMainMenu"] = "yes";
    remote["CoreStreakConfig"]["StreakSteps"] = -3;
    ASSERT_EQ(Run().ExitCode, 0);
    Write("remote.json", platform::json::WriteCompact(remote));
    const GameRun run = Run(60, "--dev-tools --remote-config " + File("remote.json").string());
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    for (const char* report :
         {"RemoteConfig::ReviveConfig.ReviveMode 99 is out of range; the designer's value is kept.",
          "RemoteConfig::OocConfig.OocVariant \"banner\" is out of range; the designer's value is kept.",
          "RemoteConfig::LobbyFlowConfig: GoToMainMenu: expected a boolean",
          "RemoteConfig::CoreStreakConfig.StreakSteps -3 is out of range; the designer's value is kept."})
        EXPECT_TRUE(Has(run.Output, report)) << report << "\n" << run.Output;
}

} // namespace
} // namespace startup
