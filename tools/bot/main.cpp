// tessaloop_bot: plays levels headless through the same taps a person makes and reports whether each is won.
//   tessaloop_bot                 every level of the shipped main track
//   tessaloop_bot --level N       one level of the shipped main track (0-based)
//   tessaloop_bot --samples       the built-in sample levels instead
//   tessaloop_bot --file L.json   a compact board file
//   --record                      write each shipped level's winning taps next to its level file (levels/<name>.taps)
//   --log                         print the event log of each game
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/SampleLevels.h"
#include "content/gameplay/ShippedLevels.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace content::gameplay;

// Replays the recorded taps when there are some, else searches; with `record`, a won search is written as the
// level's taps (with the event count its replay gives).
int Report(const BoardLevel& level, bool printLog, bool record) {
    BotResult r;
    bool replayed = false;
    if (!record)
        if (auto recorded = LoadRecordedTaps(level.Name)) {
            r = BoardBot::Replay(level, recorded->Taps);
            replayed = r.Won && static_cast<int>(r.Log.size()) == recorded->Events;
        }
    if (!replayed) r = BoardBot::Play(level);
    std::printf("%-12s %s in %.2f s of game time, %d moves, %s\n", level.Name.c_str(),
                r.Won ? "won" : (r.Lost ? "lost" : "unfinished"), r.GameSeconds, r.Moves,
                replayed ? "recorded taps" : (std::to_string(r.Attempts) + " attempt(s)").c_str());
    if (printLog)
        for (const auto& line : r.Log)
            std::printf("  %s\n", line.c_str());
    if (record && r.Won) {
        // The events the replay gives are the ones pinned, so that the file replays as it is.
        BotResult check = BoardBot::Replay(level, r.Taps);
        std::string error;
        if (!check.Won) {
            std::fprintf(stderr, "tessaloop_bot: %s: the won taps do not replay to a win; not recorded\n",
                         level.Name.c_str());
            return 1;
        }
        if (!SaveRecordedTaps(level.Name, {r.Taps, static_cast<int>(check.Log.size())}, error)) {
            std::fprintf(stderr, "tessaloop_bot: %s\n", error.c_str());
            return 1;
        }
    }
    return r.Won ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<BoardLevel> levels;
    bool printLog = false, record = false, samples = false;
    long only = -1;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--log") {
            printLog = true;
        } else if (arg == "--record") {
            record = true;
        } else if (arg == "--samples") {
            samples = true;
        } else if (arg == "--level" && i + 1 < argc) {
            char* end = nullptr;
            only = std::strtol(argv[++i], &end, 10);
            if (!end || *end || only < 0) {
                std::fprintf(stderr, "tessaloop_bot: no level %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--file" && i + 1 < argc) {
            file = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: tessaloop_bot [--samples] [--level N | --file LEVEL.json] [--record] [--log]\n");
            return 2;
        }
    }
    if (!file.empty()) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        BoardLevelParse parsed = ParseBoardLevel(text.str(), file);
        if (!parsed.level) {
            std::fprintf(stderr, "tessaloop_bot: %s\n", parsed.error.c_str());
            return 2;
        }
        levels.push_back(*parsed.level);
        record = false;
    } else if (samples) {
        levels = SampleLevels();
        record = false;
    } else {
        ShippedTrack track = LoadShippedMainTrack();
        for (const auto& error : track.Errors)
            std::fprintf(stderr, "tessaloop_bot: %s\n", error.c_str());
        levels = std::move(track.Levels);
    }
    if (only >= 0) {
        if (only >= static_cast<long>(levels.size())) {
            std::fprintf(stderr, "tessaloop_bot: no level %ld\n", only);
            return 2;
        }
        levels = {levels[static_cast<std::size_t>(only)]};
    }
    int failures = 0;
    for (const auto& level : levels)
        failures += Report(level, printLog, record);
    return failures == 0 ? 0 : 1;
}
