/*
 * Plays one level from a seed, frame by frame, and stops at the first frame on which the board
 * breaks a rule. Each pass of the loop begins the input, lets the boosters and a due revive act,
 * presses or releases the pointer, steps the engine once, then reads what came of it: faults
 * gathered during the step, new event lines, a loss, a win or an overrun. Two generators feed the
 * choices, so an added or moved draw changes the game that a seed gives.
 */
#include "content/gameplay/BoardBotRandom.h"

#include "content/gameplay/BoardBot.h"
#include "gameplay/boosters/PowerUpCannon.h"
#include "gameplay/boosters/PowerUpShuffle.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/dock/LightweightSplineFollower.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/tunnel/CenterTunnelComponent.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "platform/core/Find.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content::gameplay {

namespace gp = ::gameplay;

namespace {
// splitmix64: the same numbers on every platform and standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, n).
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // The shift keeps 24 bits, which a float holds exactly, so the result ends at 16777215 /
    // 16777216 and never rounds up to 1.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t state_;
};

// Folds a value into a running digest. The digest's own shifted bits go in with it, so the order
// of the values counts as well.
std::uint64_t Mix(std::uint64_t digest, std::uint64_t value) {
    digest ^= value + 0x9E3779B97F4A7C15ull + (digest << 6) + (digest >> 2);
    return digest;
}

// Where the next tap lands: on a box of any kind (jittered within its cell), the dock, a lane, anywhere on the
// screen, or off it.
platform::Vector2 ChooseTapPoint(Rng& rng, const BoardSceneRefs& refs, const BoardSceneOptions& scene) {
    const float w = static_cast<float>(scene.ScreenWidth), h = static_cast<float>(scene.ScreenHeight);
    const gp::BoardCamera* camera = refs.camera.Get();
    // Out of 100: boxes 50, dock 12, lanes 12, anywhere on the screen 18, off it 8.
    const int kind = rng.Below(100);
    std::vector<platform::Vector3> targets;
    if (kind < 50) {
        for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray())
            if (!box->IsDestroyed()) targets.push_back(box->transform()->position());
    } else if (kind < 62) {
        if (gp::DockHandler* dock = refs.dock.Get()) {
            targets.push_back(dock->EntryPosition());
            for (const auto& spot : dock->Spots())
                if (spot.Alive()) targets.push_back(spot.Get()->transform()->position());
        }
    } else if (kind < 74) {
        if (gp::CustomerManager* manager = refs.customers.Get())
            for (const auto& [lane, list] : manager->GetSlots())
                for (gp::CustomerComponent* c : list)
                    if (c) targets.push_back(c->transform()->position());
    } else if (kind < 92) {
        return {rng.Range(0, w), rng.Range(0, h)};
    } else {
        // Off the screen, on any side.
        const bool sideways = rng.Below(2) == 0;
        const float off = rng.Below(2) == 0 ? -rng.Range(1, 200) : rng.Range(1, 200);
        return sideways ? platform::Vector2{off < 0 ? off : w + off, rng.Range(0, h)}
                        : platform::Vector2{rng.Range(0, w), off < 0 ? off : h + off};
    }
    // A dock or lanes that are gone, or hold nothing to aim at, leave the list empty; the tap then
    // goes anywhere on the screen instead of being dropped.
    if (targets.empty() || !camera) return {rng.Range(0, w), rng.Range(0, h)};
    platform::Vector3 p = targets[static_cast<std::size_t>(rng.Below(static_cast<int>(targets.size())))];
    p.x += rng.Range(-0.6f, 0.6f);
    p.y += rng.Range(-0.6f, 0.6f);
    return camera->WorldToScreenPoint(p);
}

// The boosters of the scene, as the booster buttons reach them.
struct Boosters {
    gp::PowerUpCannon* cannon = platform::FindObjectOfType<gp::PowerUpCannon>();
    gp::PowerUpShuffle* shuffle = platform::FindObjectOfType<gp::PowerUpShuffle>();
    ::mechanics::PowerUpMagnet* magnet = platform::FindObjectOfType<::mechanics::PowerUpMagnet>();
    // The buttons refuse a booster while another is at work, and the magnet while it empties a box or closes.
    bool Busy() const {
        return (cannon && cannon->PowerUpInUse()) || (shuffle && shuffle->PowerUpInUse()) ||
               (magnet &&
                (magnet->PowerUpInUse() || magnet->Magneting() || magnet->Canceling() || magnet->ClosingTimer() > 0));
    }
};

// The box the magnet is aimed at: half the time one that a side tunnel or a centre tunnel feeds (when there is one),
// else any box it opened.
gp::BoxComponent* ChooseMagnetBox(Rng& rng) {
    std::vector<gp::BoxComponent*> fed, any;
    for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        if (box->IsDestroyed() || !box->CanClick || box->Launching || box->IsSpawning) continue;
        any.push_back(box);
        if (box->HasSideTunnelFeederLink() || !gp::CenterTunnelComponent::TunnelsActivatedBy(*box).empty())
            fed.push_back(box);
    }
    // The boxes in fed are in any too, so they come up more than half the time: 2 fed out of 8
    // give 1/2 + 1/2 * 2/8 = 62.5%. With none fed the coin is not tossed and no draw is spent.
    const std::vector<gp::BoxComponent*>& from = !fed.empty() && rng.Below(2) == 0 ? fed : any;
    return from.empty() ? nullptr : from[static_cast<std::size_t>(rng.Below(static_cast<int>(from.size())))];
}

// Frames until the next tap: mostly soon (bursts during launches and flights), sometimes after a pause.
int NextTapGap(Rng& rng) {
    // Of 100 gaps, 55 last 1 to 8 frames, 35 last 9 to 45 and 10 last 46 to 150.
    const int kind = rng.Below(100);
    if (kind < 55) return rng.Between(1, 8);
    if (kind < 90) return rng.Between(9, 45);
    return rng.Between(46, 150);
}
} // namespace

RandomGame RandomPlayer::Play(const BoardLevel& level, std::uint64_t seed, int game, const RandomPlayOptions& options) {
    RandomGame result;
    result.Level = level.Name;
    result.Seed = seed;
    result.Game = game;
    // The 1 added here and the 2 added for the second stream keep the two apart even in game 0,
    // where both products are zero.
    Rng rng(Mix(seed, static_cast<std::uint64_t>(game) * 0xD1B54A32D192ED03ull + 1));
    BoardBotSession session(level, options.SavedLevel);
    const BoardSceneRefs& refs = session.refs;
    BoardInvariants invariants(refs, session.sceneOptions, options.Limits);

    // Boosters and revives draw from a stream of their own, so that the taps of a seed stay the same without them.
    Rng extra(Mix(seed, static_cast<std::uint64_t>(game) * 0x9E3779B97F4A7C15ull + 2));
    // Without revives this draw is skipped, which shifts the later draws from extra and so the
    // moments of the boosters.
    const int revivesAllowed = options.Revives && options.MaxRevives > 0 ? extra.Between(1, options.MaxRevives) : 0;
    int handledFailures = 0, reviveAt = -1, magnetAimAt = -1, magnetWaitFrames = 0, overtime = 0;
    Boosters boosters;

    double bound = -1;
    // trailing stays at -1 until the game is decided, then counts down the frames still to play.
    int nextTap = NextTapGap(rng), trailing = -1, holdFrames = 0;
    platform::Vector2 heldAt;
    std::vector<std::string> faults;
    std::size_t events = 0;
    auto fault = [&](int frame, const std::string& what) {
        result.Faults.push_back("level " + level.Name + ", seed " + std::to_string(seed) + ", game " +
                                std::to_string(game) + ", frame " + std::to_string(frame) + ": " + what);
    };
    // The invariants are checked after every physics step, after everything else the step runs.
    const auto checks = session.harness.engine().AddSystem(
        platform::Phase::AfterFixed, 1 << 24, [&] { invariants.Check(platform::Time::fixedDeltaTime(), faults); });
    // A hard cap on frames, whatever the level's bound says, so that a stalled game always ends.
    const int maxFrames = 60 * 60 * 30;
    int frame = 0;
    for (; frame < maxFrames; ++frame) {
        platform::input::Input::BeginFrame();
        gp::LevelHandler* level = refs.level.Get();
        const bool playing = trailing < 0 && level && level->Initialised() && !level->Failed();
        ::mechanics::PowerUpMagnet* magnet = boosters.magnet;
        // Served after the end too, because the end of the loop waits while the magnet expects a
        // box.
        if (options.Boosters && magnet && magnet->WaitingForInput() && (playing || trailing >= 0)) {
            {
                // Aimed at a box after a moment, cancelled now and then, or when it has waited long.
                ++magnetWaitFrames;
                if (magnetAimAt < 0) magnetAimAt = frame + extra.Between(3, 60);
                if (magnetWaitFrames > 240 || (frame >= magnetAimAt && extra.Below(8) == 0)) {
                    magnet->Press();
                    magnetAimAt = -1;
                } else if (frame >= magnetAimAt && holdFrames == 0) {
                    if (gp::BoxComponent* box = ChooseMagnetBox(extra)) {
                        // Reached only with nothing held: heldAt is shared with the random taps,
                        // and overwriting it would release such a tap at the wrong point.
                        heldAt = refs.camera->WorldToScreenPoint(box->transform()->position());
                        BoardBotSession::Press(heldAt);
                        // The countdown below takes one in this same frame, so 2 means press now
                        // and release in the next frame, as 1 does for a random tap.
                        holdFrames = 2;
                        magnetAimAt = -1;
                    }
                }
            }
        } else if (options.Boosters && playing) {
            {
                magnetWaitFrames = 0;
                magnetAimAt = -1;
                // About once in 420 frames, or 7 seconds at 60 a second. The draw stands before
                // Busy, so it is spent whether or not a booster is at work.
                if (extra.Below(420) == 0 && !boosters.Busy()) {
                    const int kind = extra.Below(3);
                    bool fired = false;
                    if (kind == 0 && boosters.cannon && boosters.cannon->HasUsableBalls())
                        fired = boosters.cannon->Launch();
                    else if (kind == 1 && boosters.shuffle)
                        fired = boosters.shuffle->Launch();
                    else if (kind == 2 && magnet)
                        fired = magnet->Press();
                    if (fired) {
                        ++result.BoostersFired;
                        // Times 3 leaves room for the kind: frame 100 with kind 2 gives 302, which
                        // no other frame and kind share.
                        result.Digest = Mix(result.Digest, static_cast<std::uint64_t>(frame) * 3 + kind);
                    }
                }
            }
        }
        if (reviveAt >= 0 && frame >= reviveAt && level) {
            // The coins for it are granted; the shell's revive screen pays them and revives the board so.
            const int price = 900;
            level->SoftCurrencyUsed += price;
            level->Revive(price);
            ++result.Revives;
            reviveAt = -1;
            bound += options.BaseSeconds;
        }
        // While something is held, the first test counts it down and the gap stands still, so a
        // gap of 1 presses in the frame after the release.
        if (holdFrames > 0 && --holdFrames == 0) {
            BoardBotSession::Release(heldAt);
        } else if (holdFrames == 0 && --nextTap <= 0) {
            heldAt = ChooseTapPoint(rng, refs, session.sceneOptions);
            BoardBotSession::Press(heldAt);
            // Mostly a tap, now and then a press held for a while.
            holdFrames = rng.Below(10) == 0 ? rng.Between(2, 30) : 1;
            nextTap = NextTapGap(rng);
            ++result.Taps;
            result.Digest = Mix(result.Digest, static_cast<std::uint64_t>(frame) * 131 +
                                                   static_cast<std::uint64_t>(heldAt.x * 8) * 7919 +
                                                   static_cast<std::uint64_t>(heldAt.y * 8));
        }
        session.harness.StepFrames(1);
        const auto& lines = session.log().Lines();
        // events marks how far the log has been read, so each line is mixed in once. The values of
        // std::hash are the standard library's own, so builds with different libraries can give
        // equal games different digests.
        for (; events < lines.size(); ++events)
            result.Digest = Mix(result.Digest, std::hash<std::string>{}(lines[events]));

        // Taken once, when the level has set its boxes up: 40 balls give 90 + 1.5 * 40 = 150 s
        // with the default options. Until then the check against the bound is off.
        if (bound < 0 && refs.level.Alive() && refs.level->Initialised()) {
            int balls = 0;
            for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray())
                balls += box->BallCount;
            bound = options.BaseSeconds + options.SecondsPerBall * balls;
        }
        for (const auto& f : faults)
            fault(frame, f);
        faults.clear();
        if (!result.Faults.empty()) break;

        if (session.log().Failures() > handledFailures) {
            handledFailures = session.log().Failures();
            if (result.Revives < revivesAllowed && !session.log().Completed())
                reviveAt = frame + extra.Between(20, 120);
        }
        // With one revive allowed, the first loss makes handledFailures 1 and plans a revive, so
        // the game goes on; the revive evens the counts at 1; the second loss makes it 2 against 1
        // with nothing planned, and the game is over.
        const bool lostForGood = handledFailures > result.Revives && reviveAt < 0;
        const bool over = session.log().Completed() || lostForGood;
        if (trailing < 0 && over) trailing = options.TrailingFrames;
        if (trailing < 0 && bound >= 0 && platform::Time::timeSinceLevelLoad() > bound) {
            char text[160];
            std::snprintf(text, sizeof text, "no win or loss after %.0f s of game time (the level's bound)", bound);
            fault(frame, std::string(text) + "; " + invariants.DescribeBoard(true));
            break;
        }
        if (trailing < 0 && options.MaxSeconds > 0 && platform::Time::timeSinceLevelLoad() > options.MaxSeconds) {
            result.Cut = true;
            break;
        }
        // After the end a booster still at work is let finish (the shell waits for it too).
        if (trailing == 0 && (boosters.Busy() || (magnet && magnet->WaitingForInput())) && frame < maxFrames - 1 &&
            ++overtime < 60 * 20)
            continue;
        // With 90 trailing frames, the deciding frame f lowers the count to 89 and frame f + 90
        // finds 0 and stops. A booster still at work skips this line, which holds the count at 0
        // until it is done or the overtime is used up.
        if (trailing >= 0 && trailing-- == 0) break;
    }
    // The system refers to invariants and faults, which are destroyed before the session, so it
    // must go first. The closing frame below then runs without it.
    session.harness.engine().RemoveSystem(checks);
    if (std::getenv("I36_DEBUG"))
        for (const auto& line : session.log().Lines())
            std::printf("  %s\n", line.c_str());
    if (frame == maxFrames) fault(frame, "no win or loss within the frame cap");
    // A press still down could itself hold the controls and fail the closing check, so it is let
    // go and one more frame lets the board see that.
    if (result.Faults.empty() && holdFrames > 0) {
        platform::input::Input::BeginFrame();
        BoardBotSession::Release(heldAt);
        session.harness.StepFrames(1);
    }
    // A game cut short stops in mid-play, where something may still hold the controls, so the
    // closing check is left out for it.
    if (result.Faults.empty() && !result.Cut) {
        faults.clear();
        invariants.CheckEnded(faults);
        for (const auto& f : faults)
            fault(frame, f);
    }
    result.Won = session.log().Completed();
    result.Lost = !result.Won && handledFailures > result.Revives;
    result.Frames = frame;
    result.Digest = Mix(result.Digest, static_cast<std::uint64_t>(frame));
    return result;
}

// Splits each line into a key and a number: "VmRSS: 51200 kB" gives CurrentKb 51200. Where the
// file cannot be opened, as on systems other than Linux, both values stay 0.
ResidentMemory ResidentMemory::Read() {
    ResidentMemory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:") memory.CurrentKb = kb;
        if (key == "VmHWM:") memory.PeakKb = kb;
    }
    return memory;
}

} // namespace content::gameplay
