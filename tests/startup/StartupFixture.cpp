/*
 * Builds a shell command for the game binary and runs it either to its end, capturing output and
 * exit code, or in the background. Between runs, helpers rewrite the saves in the test's data
 * folder, which is the only state that runs share. The folder does not exist until something
 * creates it, and the writers do not, so a test runs the game once before it plants data. JSON
 * helpers go through the plain text ones, so a missing or unparsable file reads as a null value.
 */
#include "startup/StartupFixture.h"

#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace startup {

namespace fs = std::filesystem;
using platform::json::Json;

namespace {

// A single quote cannot be escaped inside single quotes, so it closes the string, adds an escaped
// quote and reopens: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `extra` goes in unquoted so that the shell splits it into several arguments; a caller quotes
// what needs it.
std::string Command(const fs::path& data, int frames, const std::string& extra) {
    // A run that hangs is cut after a minute (and fails its test) rather than stalling the suite.
    return "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 60 " + Quote(TESSALOOP_GAME_BINARY) +
           " --headless --frames " + std::to_string(frames) + " --data-dir " + Quote(data.string()) + " " + extra;
}

} // namespace

void StartupTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise become nested
    // folders.
    for (char& c : name)
        if (c == '/') c = '-';
    data_ = fs::temp_directory_path() / ("tessaloop-startup-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(data_);
}

void StartupTest::TearDown() {
    // A failed test leaves its folder behind for inspection.
    if (!HasFailure()) fs::remove_all(data_);
}

GameRun StartupTest::Run(int frames, const std::string& extra) const {
    GameRun run;
    FILE* pipe = ::popen((Command(data_, frames, extra) + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.Output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A death by signal is reported as the shell does it: SIGKILL, 9, gives 137. If the pipe could
    // not be opened, the code stays -1.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

int StartupTest::Start(int frames, const std::string& logFile) const {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // With exec the shell does not stay as a parent in between, so the returned id can be
        // signalled and waited for directly.
        const std::string command = "exec env " + Command(data_, frames, "") + " >" + Quote(logFile) + " 2>&1";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

std::string StartupTest::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void StartupTest::Write(const std::string& name, const std::string& text) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << text;
}

Json StartupTest::ReadJson(const std::string& name) const {
    return platform::json::TryParse(Read(name)).value_or(Json());
}

void StartupTest::WriteJson(const std::string& name, const Json& value) const {
    Write(name, platform::json::WriteCompact(value));
}

Json StartupTest::Progression(const std::string& name) const {
    const Json settings = ReadJson(name);
    // The record is text inside the settings, so one stored as an object counts as absent here.
    if (!settings.contains("Progression") || !settings["Progression"].is_string()) return Json();
    return platform::json::TryParse(settings["Progression"].get<std::string>()).value_or(Json());
}

void StartupTest::SetProgression(const Json& record, const std::string& name) const {
    Json settings = ReadJson(name);
    settings["Progression"] = platform::json::WriteCompact(record);
    WriteJson(name, settings);
}

int StartupTest::Coins() const {
    const Json inventory = ReadJson("InventoryData.sav");
    // -1 tells a missing entry from a balance of 0.
    if (!inventory.contains("Items") || !inventory["Items"].contains("coins")) return -1;
    return inventory["Items"]["coins"].value("Amount", -1);
}

void StartupTest::SetCoins(int coins) const {
    Json inventory = ReadJson("InventoryData.sav");
    inventory["Items"]["coins"]["Amount"] = coins;
    WriteJson("InventoryData.sav", inventory);
    Json settings = ReadJson("settings.json");
    settings["CoinsCount"] = coins;
    WriteJson("settings.json", settings);
}

// The setters change only the current file; without this copy the backup would still hold the
// older values, and a recovery would bring those back.
void StartupTest::KeepGoodGenerations() const {
    for (const char* name : {"settings.json", "InventoryData.sav"})
        fs::copy_file(File(name), File(std::string(name) + ".bak"), fs::copy_options::overwrite_existing);
}

} // namespace startup
