// A headless player: it builds a level in a fresh engine on the fixed-step clock and plays it through the same
// pointer taps a person makes, choosing each box from what the lanes' customers want, or replays a tap script.
#pragma once

#include "content/gameplay/BoardEventLog.h"
#include "content/gameplay/BoardLevel.h"
#include "content/gameplay/GameplayScene.h"
#include "platform/math/Vector2.h"
#include "platform/testing/EngineHarness.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gameplay {
class BoxComponent;
}

namespace content::gameplay {

struct BotTap {
    std::int64_t Frame = 0;
    int Column = 0, Row = 0;
};

struct BotOptions {
    // Frames of 1/60 s before the bot gives up.
    int MaxFrames = 60 * 60 * 10;
    // Frames without any change of the board (a tap, a ball admitted or taken) after which a game is given up.
    int StallFrames = 60 * 10;
    // Frames between two taps at least.
    int TapCooldownFrames = 6;
    // Frames still played after the win or loss, so that the last events arrive.
    int TrailingFrames = 45;
    int SavedLevel = 0;
    // Replays with another choice at one decision, when the greedy play loses.
    int MaxAttempts = 80;
    // Called after every frame of every game played (tests watch the board through it).
    std::function<void(int frame)> OnFrame;
};

struct BotResult {
    bool Won = false;
    bool Lost = false;
    int Frames = 0;
    double GameSeconds = 0;
    int Moves = 0;
    int Attempts = 1;
    int CustomersServed = 0;
    std::vector<std::string> Log;
    std::vector<BotTap> Taps;
};

// A level built in a fresh engine on the fixed-step clock, with its event log, ready to be played by taps: the
// ground every headless player of the board stands on.
class BoardBotSession {
public:
    BoardBotSession(const BoardLevel& level, int savedLevel);
    BoardBotSession(const BoardBotSession&) = delete;
    BoardBotSession& operator=(const BoardBotSession&) = delete;

    // The pointer goes down at a screen point (moved there first), or up where it went down.
    static void Press(platform::Vector2 at);
    static void Release(platform::Vector2 at);

    const BoardEventLog& log() const { return *log_; }

    platform::EngineHarness harness;
    BoardSceneOptions sceneOptions;
    BoardSceneRefs refs;

private:
    // Made once the engine has booted, so that it listens on the booted engine's bus.
    std::optional<BoardEventLog> log_;
};

class BoardBot {
public:
    static BotResult Play(const BoardLevel& level, const BotOptions& options = {});
    // Taps the cells of `taps` at their frames instead of choosing.
    static BotResult Replay(const BoardLevel& level, const std::vector<BotTap>& taps, const BotOptions& options = {});
    // The box the bot would play now, or none when it should wait.
    // The playable boxes, best first; empty when the bot should wait.
    // With `overfill`, boxes whose balls would overfill the dock are ranked too (a tap when waiting gets nowhere).
    static std::vector<::gameplay::BoxComponent*> RankBoxes(bool overfill = false);
    // The box of that rank (the last one when there are fewer), or none.
    static ::gameplay::BoxComponent* ChooseBox(int rank = 0, bool overfill = false);
    // A seeded variation of the greedy play: the rank to choose at each decision (by its number from 0) that does not
    // take the best box, now and then the second or third; the same for a seed.
    static std::map<int, int> SeededVariation(std::uint32_t seed);

private:
    static BotResult Run(const BoardLevel& level, const std::vector<BotTap>* script, const BotOptions& options,
                         const std::map<int, int>& overrides);
};

} // namespace content::gameplay
