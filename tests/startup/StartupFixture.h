// Runs the built game on a data folder of its own, as a player would start it, and reads and damages the files it
// keeps there.
#pragma once

#include "platform/json/Json.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace startup {

struct GameRun {
    int ExitCode = -1;
    std::string Output;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game, headless, for `frames` frames on the test's data folder; `extra` is added to the command line.
    GameRun Run(int frames = 60, const std::string& extra = "") const;
    // Starts the game in the background (for `frames` frames); its process id.
    int Start(int frames, const std::string& logFile) const;

    std::filesystem::path File(const std::string& name) const { return data_ / name; }
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& text) const;
    platform::json::Json ReadJson(const std::string& name) const;
    void WriteJson(const std::string& name, const platform::json::Json& value) const;

    // The progression record inside settings.json (a text holding JSON).
    platform::json::Json Progression(const std::string& name = "settings.json") const;
    void SetProgression(const platform::json::Json& record, const std::string& name = "settings.json") const;
    int Coins() const;
    // Sets the coins in the inventory save and its mirror in the settings store.
    void SetCoins(int coins) const;
    // Both generations of settings.json and the inventory as they stand now.
    void KeepGoodGenerations() const;

    std::filesystem::path data_;
};

} // namespace startup
