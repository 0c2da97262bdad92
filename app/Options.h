// The executable's command line.
#pragma once

#include "platform/text/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    // Negative: run until quit.
    long long frames = -1;
    std::string dataDir;
    bool devTools = false;
    std::string screenshot;
    // Window (or headless screen and screenshot) size in pixels; 0: the default 540 x 960.
    int width = 0, height = 0;
    std::optional<std::uint64_t> seed;
    // The lowest level of log line written: "debug", "info", "warning" or "error"; empty for the default (info, or
    // debug with --dev-tools).
    std::string logLevel;
    bool help = false;
    // A demonstration instead of the game: "ui" is the interface toolkit's demo screen.
    std::string demo;
    // With --demo ui: print the screen's draw commands.
    bool dump = false;
    // Quit at the first frame on which the board takes taps (for timing the start).
    bool untilInteractive = false;
    // The bot plays every board the game shows, through taps.
    bool autoplay = false;
    // Above 0: autoplay until that many levels are won, checking the main road (the exit code tells).
    int autoplayLevels = 0;
    // Developer runs only (--autoplay-lose-level N, at 0 or above): the autoplay gives up the first try of the level
    // of that index in the progression through the developer tools' LOSE button.
    int autoplayLoseLevel = -1;
    // In the window: print the frame rate, the 95th percentile and the slowest frame (after the first) at the end.
    bool frameStats = false;
    // The link the game is opened with (--deeplink=<url>).
    std::string deeplink;
    // The install campaign the SDK reports at start (--campaign=<name>); none: an organic install.
    std::optional<std::string> campaign;
    // Developer runs only (--dev-tools): the UTC clock's start (--utc), the seconds it advances per second of
    // unscaled frame time (--utc-rate; the system clock's start when --utc is not given), and the publisher SDK's
    // remote records read from this file in place of the shipped one (--remote-config).
    std::optional<platform::DateTime> utc;
    std::optional<double> utcRate;
    std::string remoteConfig;
    // Developer runs only (--no-live-operations): the live-operations client is never started, so no offer is shown
    // and the shop has no catalogue; for measuring what the client adds to the start.
    bool liveOperations = true;
};

struct ParseResult {
    Options options;
    // Empty when the command line is valid.
    std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

} // namespace app
