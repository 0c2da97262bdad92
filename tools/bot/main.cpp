// tessaloop_bot: plays levels headless through the same taps a person makes and reports whether each is won.
//   tessaloop_bot                 every level of the shipped main track
//   tessaloop_bot --level N|NAME  one level of the shipped main track (0-based index or name)
//   tessaloop_bot --samples       the built-in sample levels instead
//   tessaloop_bot --file L.json   a compact board file
//   --record                      write each shipped level's winning taps next to its level file (levels/<name>.taps)
//   --log                         print the event log of each game
//   --random SEED [--games N] [--level N|NAME | --track]
//                                 random play: N games (default 200) with taps drawn from SEED, over the whole track
//                                 (game g plays level g modulo the track) or one level; the board's invariants are
//                                 checked after every physics step, each fault printed with level, seed, game and
//                                 frame; the summary line comes last. Exit 1 on any fault or when memory grows.
//   --seconds S                   (random play) cut each game after S seconds of game time
//   --from G                      (random play) start at game G (replays a reported game with --games 1)
//   --no-boosters, --no-revive    (random play) fire no boosters, take no revive after a loss (both are on: boosters
//                                 at random moments, up to two revives a game with the coins for them granted)
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/BoardBotRandom.h"
#include "content/gameplay/SampleLevels.h"
#include "content/gameplay/ShippedLevels.h"

#include <chrono>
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
// Random play over `levels` (their track indices in `indices`); the summary line is printed last.
int RandomPlay(const std::vector<BoardLevel>& levels, const std::vector<int>& indices, std::uint64_t seed, int games,
               double maxSeconds, int from, bool boosters, bool revives) {
    int wins = 0, losses = 0, cut = 0, failures = 0, neverEnded = 0, fired = 0, revived = 0;
    long long frames = 0;
    // Memory is judged from the later of the first 10 games and one pass over the levels (later levels may be
    // larger boards), to the end.
    const int firstGames = std::min(games, 10), baseGames = std::min(games, std::max(10, int(levels.size())));
    ResidentMemory first, base;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < games; ++i) {
        const int g = from + i;
        const std::size_t at = static_cast<std::size_t>(g) % levels.size();
        RandomPlayOptions options;
        options.SavedLevel = indices[at];
        options.MaxSeconds = maxSeconds;
        options.Boosters = boosters;
        options.Revives = revives;
        const RandomGame game = RandomPlayer::Play(levels[at], seed, g, options);
        fired += game.BoostersFired;
        revived += game.Revives;
        if (!game.Won && !game.Lost && !game.Cut) ++neverEnded;
        wins += game.Won;
        frames += game.Frames;
        losses += game.Lost;
        cut += game.Cut;
        if (!game.Faults.empty()) ++failures;
        for (const auto& fault : game.Faults)
            std::printf("FAULT %s\n", fault.c_str());
        if (i + 1 == firstGames) {
            first = ResidentMemory::Read();
            std::printf("after %d games: peak resident memory %ld kB\n", i + 1, first.PeakKb);
        }
        if (i + 1 == baseGames) {
            base = ResidentMemory::Read();
            if (baseGames != firstGames)
                std::printf("after %d games (every level once): peak resident memory %ld kB\n", i + 1, base.PeakKb);
        }
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ResidentMemory last = ResidentMemory::Read();
    const double growth = base.PeakKb > 0 ? 100.0 * (last.PeakKb - base.PeakKb) / base.PeakKb : 0.0;
    const bool flat = growth <= 5.0;
    if (!flat)
        std::printf("memory did not stay flat: the peak grew by %.1f%% after the first %d games\n", growth, baseGames);
    std::printf("random seed %llu: games %d, wins %d, losses %d, never ended %d, cut short %d, invariant failures %d, "
                "boosters fired %d, revives %d, %.1f games/s (%.0f frames/s), peak resident "
                "memory first %ld kB last %ld kB (%+.1f%% after %d games)\n",
                static_cast<unsigned long long>(seed), games, wins, losses, neverEnded, cut, failures, fired, revived,
                seconds > 0 ? games / seconds : 0.0, seconds > 0 ? frames / seconds : 0.0, first.PeakKb, last.PeakKb,
                growth, baseGames);
    return failures == 0 && neverEnded == 0 && flat ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<BoardLevel> levels;
    bool printLog = false, record = false, samples = false;
    long only = -1;
    std::string file, onlyName;
    bool random = false, track = false, boosters = true, revives = true;
    unsigned long long seed = 0;
    long games = 200, from = 0;
    double maxSeconds = 0;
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
                only = -1;
                onlyName = argv[i];
            }
        } else if (arg == "--no-boosters") {
            boosters = false;
        } else if (arg == "--no-revive") {
            revives = false;
        } else if (arg == "--track") {
            track = true;
        } else if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            maxSeconds = std::strtod(argv[++i], &end);
            if (!end || *end || !(maxSeconds > 0)) {
                std::fprintf(stderr, "tessaloop_bot: --seconds wants a positive number, not %s\n", argv[i]);
                return 2;
            }
        } else if ((arg == "--random" || arg == "--games" || arg == "--from") && i + 1 < argc) {
            char* end = nullptr;
            const char* text = argv[++i];
            const unsigned long long value = std::strtoull(text, &end, 10);
            if (!end || *end || *text == '-' || (arg == "--games" && (value == 0 || value > 10000000))) {
                std::fprintf(stderr, "tessaloop_bot: %s wants a number, not %s\n", arg.c_str(), text);
                return 2;
            }
            if (arg == "--random") {
                random = true;
                seed = value;
            } else if (arg == "--from") {
                from = static_cast<long>(std::min(value, 10000000ull));
            } else {
                games = static_cast<long>(value);
            }
        } else if (arg == "--file" && i + 1 < argc) {
            file = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: tessaloop_bot [--samples] [--level N|NAME | --file LEVEL.json] [--record] [--log]\n"
                         "       tessaloop_bot --random SEED [--games N] [--from G] [--seconds S] [--no-boosters] "
                         "[--no-revive]\n"
                         "                     [--level N|NAME | --track]\n");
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
    if (track && (only >= 0 || !onlyName.empty())) {
        std::fprintf(stderr, "tessaloop_bot: --track and --level exclude each other\n");
        return 2;
    }
    if (!onlyName.empty())
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i].Name == onlyName) only = static_cast<long>(i);
    if (!onlyName.empty() && only < 0) {
        std::fprintf(stderr, "tessaloop_bot: no level %s\n", onlyName.c_str());
        return 2;
    }
    std::vector<int> indices;
    for (std::size_t i = 0; i < levels.size(); ++i)
        indices.push_back(static_cast<int>(i));
    if (only >= 0) {
        if (only >= static_cast<long>(levels.size())) {
            std::fprintf(stderr, "tessaloop_bot: no level %ld\n", only);
            return 2;
        }
        levels = {levels[static_cast<std::size_t>(only)]};
        indices = {static_cast<int>(only)};
    }
    if (levels.empty()) {
        std::fprintf(stderr, "tessaloop_bot: no levels to play\n");
        return 2;
    }
    if (random)
        return RandomPlay(levels, indices, seed, static_cast<int>(games), maxSeconds, static_cast<int>(from), boosters,
                          revives);
    int failures = 0;
    for (const auto& level : levels)
        failures += Report(level, printLog, record);
    return failures == 0 ? 0 : 1;
}
