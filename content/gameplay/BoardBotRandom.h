// A random player: it plays a level headless with taps drawn from a seeded generator, at random moments and on
// random points of the screen (boxes whether open, locked or closed, the dock, the lanes, empty space, off the
// screen), during launches, flights and the dock's end-of-board speed-up as much as on a settled board, and checks
// the board's invariants after every physics step. The same seed and game number give the same game.
#pragma once

#include "content/gameplay/BoardBotInvariants.h"
#include "content/gameplay/BoardLevel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content::gameplay {

struct RandomPlayOptions {
    InvariantLimits Limits;
    // Game seconds a level may take at most: a base and a share per ball on the board at the start.
    double BaseSeconds = 90;
    double SecondsPerBall = 1.5;
    // When above zero, a game still running after this many seconds of game time is cut short: not a fault, and
    // neither a win nor a loss (the short pass of the tests plays the busy opening of many games).
    double MaxSeconds = 0;
    // Frames still played (and tapped) after the win or loss.
    int TrailingFrames = 90;
    // The level index the board's messages and seeding use.
    int SavedLevel = 0;
    // Boosters fired at random moments (each kind; the magnet also on boxes that side tunnels and centre tunnels
    // feed), as the booster buttons allow them: one at a time, the magnet cancelled now and then.
    bool Boosters = true;
    // Revives taken after a loss (the coins for them granted), up to MaxRevives a game, how many drawn per game.
    bool Revives = true;
    int MaxRevives = 2;
};

struct RandomGame {
    std::string Level;
    std::uint64_t Seed = 0;
    int Game = 0;
    bool Won = false, Lost = false, Cut = false;
    int Frames = 0;
    int Taps = 0;
    int BoostersFired = 0, Revives = 0;
    // Each names the level, the seed, the game and the frame; the game stops at the first frame that finds any.
    std::vector<std::string> Faults;
    // A digest of the game's taps and events: equal digests, equal games.
    std::uint64_t Digest = 0;
};

class RandomPlayer {
public:
    static RandomGame Play(const BoardLevel& level, std::uint64_t seed, int game,
                           const RandomPlayOptions& options = {});
};

// The resident memory of this process in kB: now, and the most it has been.
struct ResidentMemory {
    long CurrentKb = 0, PeakKb = 0;
    static ResidentMemory Read();
};

} // namespace content::gameplay
