// tessaloop_bot: plays levels headless through the same taps a person makes and reports whether each is won.
//   tessaloop_bot                 every level of the main track
//   tessaloop_bot --level N       one level (0-based)
//   tessaloop_bot --file L.json   a level file
//   --log                         print the event log of each game
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace content::gameplay;

int Report(const BoardLevel& level, bool printLog) {
    BotResult r = BoardBot::Play(level);
    std::printf("%-12s %s in %.2f s of game time, %d moves, %d attempt(s)\n", level.Name.c_str(),
                r.Won ? "won" : (r.Lost ? "lost" : "unfinished"), r.GameSeconds, r.Moves, r.Attempts);
    if (printLog)
        for (const auto& line : r.Log)
            std::printf("  %s\n", line.c_str());
    return r.Won ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<BoardLevel> levels;
    bool printLog = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--log") {
            printLog = true;
        } else if (arg == "--level" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 0 || n >= static_cast<long>(SampleLevels().size())) {
                std::fprintf(stderr, "tessaloop_bot: no level %s\n", argv[i]);
                return 2;
            }
            levels.push_back(SampleLevels()[static_cast<std::size_t>(n)]);
        } else if (arg == "--file" && i + 1 < argc) {
            std::ifstream in(argv[++i]);
            std::stringstream text;
            text << in.rdbuf();
            BoardLevelParse parsed = ParseBoardLevel(text.str(), argv[i]);
            if (!parsed.level) {
                std::fprintf(stderr, "tessaloop_bot: %s\n", parsed.error.c_str());
                return 2;
            }
            levels.push_back(*parsed.level);
        } else {
            std::fprintf(stderr, "usage: tessaloop_bot [--level N | --file LEVEL.json] [--log]\n");
            return 2;
        }
    }
    if (levels.empty()) levels = SampleLevels();
    int failures = 0;
    for (const auto& level : levels)
        failures += Report(level, printLog);
    return failures == 0 ? 0 : 1;
}
