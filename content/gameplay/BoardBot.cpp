/*
 * Plays a level without a person by feeding pointer taps into a fresh engine, and searches for a
 * winning line of play. Play calls Run many times, and each Run builds its own session, so no
 * board state carries over between attempts; only the overrides and the best result do. Inside a
 * Run, ChooseBox picks from RankBoxes, which reads the managers of the board now running, so both
 * give nothing until a level is built. Taps are recorded as cells with their frames, which is the
 * form Replay takes back in.
 */
#include "content/gameplay/BoardBot.h"

#include "content/gameplay/BoardEventLog.h"
#include "content/gameplay/GameplayScene.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/registry/ToggleBoxLock.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/testing/EngineHarness.h"
#include "platform/time/Time.h"

#include <map>

namespace content::gameplay {

namespace gp = ::gameplay;
using platform::input::Input;

namespace {
// What the lanes still want of each colour once the balls already loose are handed to the nearest customers:
// free seats weighted by how soon their customer reaches the front.
std::map<gp::ItemTypesEnum, double> CustomerNeed(const gp::CustomerManager& manager) {
    // Counts free seats as they stand; loose balls are subtracted in UncoveredNeed instead. Full
    // customers are skipped without adding to the depth.
    std::map<gp::ItemTypesEnum, double> need;
    for (int lane = 0; lane < manager.LaneCount(); ++lane) {
        int depth = 0;
        for (gp::CustomerComponent* c : manager.GetCustomersInLane(lane)) {
            if (!c || c->IsFull()) continue;
            // The weight falls with depth: 1 for the first open customer, 1/1.75 for the next,
            // 1/2.5 for the third. Four free seats at depth 2 add 4 / 2.5 = 1.6.
            need[c->ItemType] += static_cast<double>(c->FreeSlotCount()) / (1.0 + depth * 0.75);
            if (++depth >= 6) break;
        }
    }
    return need;
}

// The supply comes in by value because it is used up here as balls are assigned. With 5 loose
// balls of a colour, a front customer with 3 free seats takes 3, one behind it with 4 takes the
// other 2, and its 2 open seats are left as need.
std::map<gp::ItemTypesEnum, double> UncoveredNeed(const gp::CustomerManager& manager,
                                                  std::map<gp::ItemTypesEnum, int> supply) {
    struct Seat {
        int depth;
        int lane;
        gp::CustomerComponent* customer;
    };
    std::vector<Seat> seats;
    for (int lane = 0; lane < manager.LaneCount(); ++lane) {
        int depth = 0;
        for (gp::CustomerComponent* c : manager.GetCustomersInLane(lane)) {
            if (!c || c->IsFull()) continue;
            seats.push_back({depth, lane, c});
            if (++depth >= 5) break;
        }
    }
    // Sorting by depth across the lanes lets every lane's first open customer claim loose balls
    // before any second one. The stable sort keeps lane order among equals, so the result is
    // repeatable.
    std::stable_sort(seats.begin(), seats.end(), [](const Seat& a, const Seat& b) { return a.depth < b.depth; });
    std::map<gp::ItemTypesEnum, double> need;
    for (const Seat& seat : seats) {
        int free = seat.customer->FreeSlotCount();
        // A reference, so that what this seat takes is gone for later seats of the same colour. A
        // colour with no loose balls starts at zero.
        int& loose = supply[seat.customer->ItemType];
        int covered = std::min(free, loose);
        loose -= covered;
        // An open seat at the front counts 3, those behind 1, 1/2, 1/3 and 1/4. Depth 0 needs its
        // own case because 1.0 / depth would be infinite there.
        need[seat.customer->ItemType] += (free - covered) * (seat.depth == 0 ? 3.0 : 1.0 / seat.depth);
    }
    return need;
}
} // namespace

std::vector<gp::BoxComponent*> BoardBot::RankBoxes(bool overfill) {
    std::vector<gp::BoxComponent*> ranked;
    auto* manager = gp::CustomerManager::Instance();
    auto* dock = gp::DockHandler::Instance();
    if (!manager || !dock) return ranked;
    std::map<gp::ItemTypesEnum, int> supply;
    int loose = 0;
    auto* registry = gp::BallManager::Instance();
    // Without a registry the loop runs over an empty list. Balls already in a customer have their
    // seat and no longer count as supply.
    for (gp::BallComponent* b : registry ? registry->AllBalls() : std::vector<gp::BallComponent*>{}) {
        if (b->InCustomer) continue;
        ++supply[b->ItemType];
        ++loose;
    }
    // Balls of launching boxes that are still in their slots are on their way too.
    for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        if (!box->Launching) continue;
        for (bool inSlot : box->SlotVisible)
            if (inSlot) {
                ++supply[box->ItemType];
                ++loose;
            }
    }
    std::map<gp::ItemTypesEnum, double> front;
    bool dockServesFront = false;
    // Notes the seats open right now and whether any ball on its way could fill one; that second
    // answer decides below whether overfilling is ruled out.
    for (gp::CustomerComponent* c : manager->GetFirstCustomers())
        if (c->IsCustomerAvailable()) {
            front[c->ItemType] += c->FreeSlotCount();
            if (supply[c->ItemType] > 0) dockServesFront = true;
        }
    const auto need = CustomerNeed(*manager);
    const auto uncovered = UncoveredNeed(*manager, supply);
    std::vector<std::pair<double, gp::BoxComponent*>> scored;
    for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        if (!box->CanClick || box->Launching || box->BallCount <= 0 ||
            !(Dravelin::Common::IsColor(box->ItemType) || box->IsMultiColorBox()) || gp::IToggleBoxLock::IsLocked(box))
            continue;
        // With 20 loose balls, a dock limit of 24 and a box of 9, the total of 29 does not fit.
        // The box is then kept only if no loose ball suits a front customer and 29 is within 24 +
        // 9 = 33.
        const bool fits = loose + box->BallCount <= dock->MaxBallsInDock;
        // A tap that overfills the dock is made only when nothing on it can move on any more.
        if (!overfill && !fits && (dockServesFront || loose + box->BallCount > dock->MaxBallsInDock + 9)) continue;
        auto n = need.find(box->ItemType);
        auto f = front.find(box->ItemType);
        auto u = uncovered.find(box->ItemType);
        // Front seats count double on top of the general need, and balls of the colour already
        // under way count against the box. A need of 5.6, 3 front seats, 4 loose balls and an
        // uncovered need of 2 give 5.6 + 6 - 4 + 1 = 8.6.
        double score = (n == need.end() ? 0.0 : n->second) + 2.0 * (f == front.end() ? 0.0 : f->second) -
                       1.0 * supply[box->ItemType] + 0.5 * (u == uncovered.end() ? 0.0 : u->second);
        scored.emplace_back(score, box);
    }
    // Boxes with equal scores keep the registry's order, so the same rank picks the same box when
    // a game is run again.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [score, box] : scored)
        ranked.push_back(box);
    return ranked;
}

gp::BoxComponent* BoardBot::ChooseBox(int rank, bool overfill) {
    auto ranked = RankBoxes(overfill);
    if (ranked.empty()) return nullptr;
    // A negative rank means the best box, and one past the end falls back to the last: rank 3 with
    // two candidates gives index 1.
    std::size_t index = rank < 0 ? 0 : static_cast<std::size_t>(rank);
    return ranked[std::min(index, ranked.size() - 1)];
}

BoardBotSession::BoardBotSession(const BoardLevel& level, int savedLevel) {
    // One frame is stepped first so that the engine is up before input, time and the log are set.
    // The log is in place before the level is built, and the level clock is marked last, leaving
    // the building out of the game time.
    harness.StepFrames(1);
    Input::Reset();
    platform::Time::SetTimeScale(1);
    log_.emplace();
    sceneOptions.SavedLevel = savedLevel;
    refs = GameplayScene::Build(level, sceneOptions);
    Input::SetScreenSize(sceneOptions.ScreenWidth, sceneOptions.ScreenHeight);
    platform::Time::MarkLevelLoaded();
}

void BoardBotSession::Press(platform::Vector2 at) {
    Input::PointerMove(at);
    Input::PointerDown(at);
}

void BoardBotSession::Release(platform::Vector2 at) {
    Input::PointerUp(at);
}

BotResult BoardBot::Play(const BoardLevel& level, const BotOptions& options) {
    // Greedy first; when that loses, retry with another choice at one decision, latest decisions first, keeping
    // whatever serves more customers.
    std::map<int, int> overrides;
    BotResult result = Run(level, nullptr, options, overrides);
    // Counts only the retries; the first greedy game is added at the end.
    int attempts = 0;
    while (!result.Won && attempts < options.MaxAttempts) {
        bool improved = false;
        const int decisions = static_cast<int>(result.Taps.size());
        for (int d = decisions - 1; d >= 0 && !improved && attempts < options.MaxAttempts; --d)
            for (int rank = 1; rank <= 3 && attempts < options.MaxAttempts; ++rank) {
                // A decision already changed in the line being kept is not varied again; the
                // search moves on to the one before it.
                if (overrides.count(d)) break;
                auto trial = overrides;
                trial[d] = rank;
                ++attempts;
                BotResult r = Run(level, nullptr, options, trial);
                // With equal customers served, the longer game is preferred. Each accepted trial
                // is strictly better, and the outer loop then starts again from the last decision
                // of the new game.
                if (r.Won || r.CustomersServed > result.CustomersServed ||
                    (r.CustomersServed == result.CustomersServed && r.Frames > result.Frames)) {
                    overrides = trial;
                    result = r;
                    improved = true;
                    break;
                }
            }
        if (!improved) break;
    }
    // Then seeded variations: now and then the second or third choice instead of the best, the same for a seed.
    for (std::uint32_t seed = 1; !result.Won && attempts < options.MaxAttempts; ++seed) {
        ++attempts;
        BotResult r = Run(level, nullptr, options, SeededVariation(seed));
        // Here only a win replaces the result, so a lost variation leaves the best game found
        // above in place.
        if (r.Won) result = r;
    }
    result.Attempts = attempts + 1;
    return result;
}

std::map<int, int> BoardBot::SeededVariation(std::uint32_t seed) {
    // The shifts below are a xorshift generator, whose state would stay at zero once there; the
    // added 1 keeps small seeds away from it.
    std::uint32_t state = seed * 2654435761u + 1u;
    std::map<int, int> ranks;
    for (int d = 0; d < 200; ++d) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // About three decisions in ten are changed. A state of 812 gives 12, below 30, and 812 >>
        // 8 = 3 is odd, so the rank is 2.
        if (state % 100 < 30) ranks[d] = 1 + static_cast<int>((state >> 8) % 2);
    }
    return ranks;
}

BotResult BoardBot::Replay(const BoardLevel& level, const std::vector<BotTap>& taps, const BotOptions& options) {
    return Run(level, &taps, options, {});
}

BotResult BoardBot::Run(const BoardLevel& level, const std::vector<BotTap>* script, const BotOptions& options,
                        const std::map<int, int>& overrides) {
    BotResult result;
    BoardBotSession session(level, options.SavedLevel);
    platform::EngineHarness& harness = session.harness;
    const BoardEventLog& log = session.log();
    const BoardSceneRefs& refs = session.refs;
    std::size_t next = 0;
    // The early lastTap lets the first tap through the cooldown. A trailing of -1 means the game
    // is still undecided.
    int lastTap = -1000, trailing = -1, lastChange = 0;
    long long lastSignature = -1;
    bool held = false;
    platform::Vector2 heldAt;
    for (int frame = 0; frame < options.MaxFrames; ++frame) {
        Input::BeginFrame();
        // A tap takes two frames, down in one and up in the next, and no new tap starts on the
        // release frame. The release also happens once the game is decided, so the pointer is not
        // left down.
        if (held) {
            BoardBotSession::Release(heldAt);
            held = false;
        } else if (trailing < 0) {
            gp::BoxComponent* target = nullptr;
            if (script) {
                // One scripted tap at most starts per frame, and a late one is still played: two
                // taps both due at frame 10 go down at frames 10 and 12.
                if (next < script->size() && (*script)[next].Frame <= frame) {
                    const BotTap& tap = (*script)[next++];
                    heldAt = refs.camera->WorldToScreenPoint(GameplayScene::CellPosition(tap.Column, tap.Row));
                    held = true;
                }
            } else if (frame - lastTap >= options.TapCooldownFrames && refs.level.Alive() &&
                       refs.level->Initialised()) {
                // The number of taps made so far is the decision's number, the key used in the
                // overrides. When no box is chosen, the same decision is asked again on the next
                // frame.
                auto o = overrides.find(static_cast<int>(result.Taps.size()));
                target = ChooseBox(o == overrides.end() ? 0 : o->second);
            }
            if (target) {
                platform::Vector3 p = target->transform()->position();
                int column = 0, row = 0;
                gp::GridKeys::GetBoardCellColumnRowFromWorld(p, column, row);
                result.Taps.push_back({frame, column, row});
                heldAt = refs.camera->WorldToScreenPoint(p);
                held = true;
                lastTap = frame;
            }
            if (held) BoardBotSession::Press(heldAt);
        }
        harness.StepFrames(1);
        result.Frames = frame + 1;
        if (options.OnFrame) options.OnFrame(frame);
        // The factors keep changes from cancelling out: 3 log lines, 5 docked balls and 2 taps
        // give 3000009 + 5045 + 2 = 3005056.
        const long long signature = static_cast<long long>(log.Lines().size()) * 1000003LL +
                                    (refs.dock.Alive() ? refs.dock->GetBallsCount() : 0) * 1009LL +
                                    static_cast<long long>(result.Taps.size());
        if (signature != lastSignature) {
            lastSignature = signature;
            lastChange = frame;
        }
        if (trailing < 0 && frame - lastChange > options.StallFrames) break;
        if (trailing < 0 && (log.Completed() || log.Failed())) {
            result.GameSeconds = platform::Time::timeSinceLevelLoad();
            trailing = options.TrailingFrames;
        }
        // With 45 trailing frames the loop ends 45 frames after the deciding one; with 0 it ends
        // on that same frame.
        if (trailing >= 0 && trailing-- == 0) break;
    }
    result.Won = log.Completed();
    result.Lost = log.Failed();
    // Still zero when the game stalled or ran out of frames, so the time at the stop is used.
    if (result.GameSeconds == 0) result.GameSeconds = platform::Time::timeSinceLevelLoad();
    result.Moves = refs.level.Alive() ? refs.level->MovesUsed : 0;
    result.Log = log.Lines();
    result.CustomersServed = log.CustomersCompleted();
    return result;
}

} // namespace content::gameplay
