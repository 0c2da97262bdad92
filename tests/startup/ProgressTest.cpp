// A returning player's progress survives damage to the files the game keeps, through the real start-up.
#include "startup/StartupFixture.h"

#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace startup {
namespace {

using platform::json::Json;

class ProgressTest : public StartupTest {
protected:
    // A player at level 7 with 1,259 coins, both generations of every file good.
    void SetUpReturningPlayer() {
        ASSERT_EQ(Run().ExitCode, 0);
        Json progression = Progression();
        ASSERT_TRUE(progression.is_object());
        progression["CurrentLevel"] = 7;
        SetProgression(progression);
        SetCoins(1259);
        KeepGoodGenerations();
    }
    bool RanFirstLaunch(const GameRun& run) const {
        return run.Output.find("----> FIRST TIME STARTUP") != std::string::npos;
    }
};

struct Damage {
    const char* name;
    Json value; // what the progression record's CurrentLevel becomes, or the record itself when `whole`
    bool whole = false;
};

class WronglyTypedProgression : public ProgressTest, public ::testing::WithParamInterface<Damage> {
protected:
    void Damage(const std::string& file) {
        Json settings = ReadJson(file);
        if (GetParam().whole) {
            settings["Progression"] = GetParam().value;
        } else {
            Json progression = Progression(file);
            progression["CurrentLevel"] = GetParam().value;
            settings["Progression"] = platform::json::WriteCompact(progression);
        }
        WriteJson(file, settings);
    }
};

TEST_P(WronglyTypedProgression, IsRecoveredFromThePreviousGenerationAtEveryStart) {
    SetUpReturningPlayer();
    Damage("settings.json");
    // Several starts: the first save of a start must not turn the damaged file into the only copy left.
    for (int start = 0; start < 3; ++start) {
        const GameRun run = Run();
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_FALSE(RanFirstLaunch(run)) << run.Output;
        EXPECT_EQ(Progression().value("CurrentLevel", -1), 7) << "start " << start;
        EXPECT_EQ(Coins(), 1259) << "start " << start;
    }
}

TEST_P(WronglyTypedProgression, LostInBothGenerationsKeepsTheSavedInventory) {
    SetUpReturningPlayer();
    Damage("settings.json");
    Damage("settings.json.bak");
    const GameRun run = Run();
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_NE(run.Output.find("Progression"), std::string::npos) << "the lost record is reported";
    EXPECT_EQ(Coins(), 1259) << run.Output;
}

// A kill between the writes of a win: the settings file holds the level won and the note of its coins; the
// inventory holds the coins from before (paid now) or those after (never paid twice).
TEST_F(ProgressTest, AWinInterruptedBetweenItsWritesIsCompletedOnce) {
    for (const int inventoryCoins : {1259, 1284}) {
        SetUpReturningPlayer();
        Json progression = Progression();
        progression["CurrentLevel"] = 8;
        SetProgression(progression);
        Json settings = ReadJson("settings.json");
        settings["PendingWin"] = R"({"CoinsBefore":1259,"LevelCoins":20,"StreakCoins":5})";
        WriteJson("settings.json", settings);
        SetCoins(inventoryCoins);
        const GameRun run = Run();
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(Progression().value("CurrentLevel", -1), 8);
        EXPECT_EQ(Coins(), 1284) << "inventory at " << inventoryCoins << "\n" << run.Output;
        EXPECT_FALSE(ReadJson("settings.json").contains("PendingWin"));
        EXPECT_EQ(Run().ExitCode, 0);
        EXPECT_EQ(Coins(), 1284) << "paid once";
        std::filesystem::remove_all(data_);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, WronglyTypedProgression,
                         ::testing::Values(Damage{"LevelAsText", "7"}, Damage{"LevelAsFraction", 3.7},
                                           Damage{"RecordAsObject", Json{{"CurrentLevel", 7}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace startup

namespace startup {
namespace {

// A second copy of the game on the same data folder says so and stops with exit code 2; the first plays on.
TEST_F(StartupTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    ASSERT_EQ(Run().ExitCode, 0);
    const std::string log = (data_.string() + "-first.log");
    const int first = Start(1000000, log);
    // The first copy holds the folder once its start-up has written the settings.
    for (int wait = 0; wait < 200 && Read("settings.json").find("sdk_launch_count\":2") == std::string::npos; ++wait)
        ::usleep(20000);
    const GameRun second = Run();
    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);
    std::filesystem::remove(log);
    EXPECT_EQ(second.ExitCode, 2);
    EXPECT_NE(second.Output.find("another copy of the game is using it"), std::string::npos) << second.Output;
    EXPECT_EQ(Run().ExitCode, 0) << "the folder is free again once the first copy has stopped";
}

} // namespace
} // namespace startup

namespace startup {
namespace {

// Files that are not what they seem: a FIFO, a link to an endless device, a huge file. Each is damage: the start
// neither hangs nor exhausts memory, and the previous generation is read instead.
struct Planted {
    const char* name;
    const char* file;
    void (*plant)(const std::filesystem::path& path);
};

class PlantedFile : public ProgressTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedFile, IsDamageAndThePreviousGenerationIsRead) {
    SetUpReturningPlayer();
    std::filesystem::remove(File(GetParam().file));
    GetParam().plant(File(GetParam().file));
    const GameRun run = Run();
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_FALSE(RanFirstLaunch(run)) << run.Output;
    std::filesystem::remove(File(GetParam().file));
    EXPECT_EQ(Run().ExitCode, 0);
    EXPECT_EQ(Progression().value("CurrentLevel", -1), 7);
    EXPECT_EQ(Coins(), 1259);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PlantedFile,
    ::testing::Values(Planted{"SettingsFifo", "settings.json", [](const auto& path) { ::mkfifo(path.c_str(), 0644); }},
                      Planted{"InventoryFifo", "InventoryData.sav",
                              [](const auto& path) { ::mkfifo(path.c_str(), 0644); }},
                      Planted{"InventoryLinkToZero", "InventoryData.sav",
                              [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
                      Planted{"Settings300MB", "settings.json",
                              [](const auto& path) {
                                  { std::ofstream(path.string()) << "{\"a\":\""; }
                                  std::filesystem::resize_file(path, 300u * 1024 * 1024);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace startup
