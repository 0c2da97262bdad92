/*
 * Watches a running board and writes each broken rule as a line of text into the caller's list.
 * Check runs the ball, colour, control and standstill checks in turn, and each reads the live
 * board through the scene's handles and the managers' instances. The timed checks add up dt in
 * members between calls, and the seat count remembers customers already seen, so one object
 * belongs to one game and Check should run once per step with that step's dt. CheckEnded is a
 * separate test for after the game. DescribeBoard supplies the board's state for the messages
 * about things that got stuck.
 */
#include "content/gameplay/BoardBotInvariants.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/board/BoardCollision.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/BallSupply.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/registry/TessaloopConditionsExtensions.h"
#include "gameplay/registry/ToggleBoxLock.h"
#include "levels/resources/ItemTypeNames.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_set>

namespace content::gameplay {

namespace gp = ::gameplay;

namespace {
std::string Describe(const gp::BallComponent* ball) {
    std::ostringstream out;
    const platform::Vector3 p = ball->transform()->position();
    out << Dravelin::Common::ItemTypeName(ball->ItemType) << " ball at (" << p.x << ", " << p.y << ")";
    return out.str();
}
} // namespace

BoardInvariants::BoardInvariants(const BoardSceneRefs& refs, const BoardSceneOptions& scene, InvariantLimits limits)
    : refs_(refs), scene_(scene), limits_(limits) {}

// Faults are only appended and the list is not cleared here, so the caller can gather them over a
// whole game or empty it between steps.
void BoardInvariants::Check(float dt, std::vector<std::string>& faults) {
    CheckBalls(dt, faults);
    CheckColours(faults);
    CheckControls(dt, faults);
    CheckStill(dt, faults);
}

// Finds a standstill by folding the board's state into one number and comparing it with that of
// the previous call. While the number stays the same, dt adds up; a change starts the count again.
void BoardInvariants::CheckStill(float dt, std::vector<std::string>& faults) {
    gp::LevelHandler* level = refs_.level.Get();
    gp::CustomerManager* manager = refs_.customers.Get();
    gp::DockHandler* dock = refs_.dock.Get();
    gp::BallManager* registry = gp::BallManager::Instance();
    // Before the level is initialised the check returns without touching the timer or the stored
    // number.
    if (!level || !level->Initialised() || !manager || !dock || !registry) return;
    std::uint64_t h = 1469598103934665603ull;
    // Each value is xored in and then multiplied, so the order counts: two customers trading
    // places change the result even though the same values are mixed.
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    const gp::BallManager::Ledger& ledger = registry->Counts();
    mix(static_cast<std::uint64_t>(ledger.Made));
    mix(static_cast<std::uint64_t>(ledger.Served));
    mix(static_cast<std::uint64_t>(ledger.Removed));
    mix(static_cast<std::uint64_t>(level->MovesUsed));
    mix(static_cast<std::uint64_t>(dock->GetBallsCount()));
    // A box a tap would launch now can move the board: the random taps may take long to find it.
    bool tapCanMove = false;
    // Once the balls in play reach the level's maximum, no box counts as able to move the board,
    // however many are tappable.
    const bool room = level->GetBallsInPlay() < level->MaxBalls;
    for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        // The address stands for the box's identity, so a box that appears or goes changes the
        // number even when the count of boxes stays equal. It has meaning only within one run.
        mix(reinterpret_cast<std::uintptr_t>(box));
        mix(box->Launching ? 1u : 0u);
        // The same conditions as in the bot's RankBoxes, with spawning boxes left out as well. The
        // dock's room plays no part here.
        if (room && box->CanClick && !box->Launching && !box->IsSpawning && box->BallCount > 0 &&
            (Dravelin::Common::IsColor(box->ItemType) || box->IsMultiColorBox()) && !gp::IToggleBoxLock::IsLocked(box))
            tapCanMove = true;
    }
    for (const auto& [lane, list] : manager->GetSlots())
        for (gp::CustomerComponent* c : list) {
            // Mixed in before the null test, so an emptied slot also shows as a change.
            mix(reinterpret_cast<std::uintptr_t>(c));
            if (!c) continue;
            // The height is compared in hundredths: -3.457 becomes -345, and smaller drifts may
            // pass as standing still. The cast goes through a signed integer because turning a
            // negative float straight into an unsigned one is undefined.
            mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(c->transform()->position().y * 100)));
            mix(static_cast<std::uint64_t>(c->currentCapacity()));
        }
    // Waiting for the lose flow's answer, or the level over, is no standstill of the board.
    const bool waiting = level->Failed() || manager->LevelCompleted() || tapCanMove;
    // Waiting resets the timer as well, so the time spent on a lose flow or with a launchable box
    // is not held against the board later.
    if (h != stillSignature_ || waiting) {
        stillSignature_ = h;
        stillFor_ = 0;
        return;
    }
    stillFor_ += dt;
    // True only on the call that crosses the limit, so one standstill gives one fault. With a
    // limit of 20 and steps of 0.5, it fires at 20.5, since 20.0 was not yet over; at 21.0 the
    // previous value is already past the limit.
    if (stillFor_ > limits_.StillSeconds && stillFor_ - dt <= limits_.StillSeconds)
        faults.push_back("nothing on the board has moved for " +
                         std::to_string(static_cast<int>(limits_.StillSeconds)) +
                         " s, no tap can move it, and the level is neither won nor lost; " + DescribeBoard(true));
}

// Works in stages that build on each other: the dock's lists give the sets of docked and waiting
// balls, the live balls are compared with them, then the ledger and the seats are balanced, and
// last the free balls are checked for position and time.
void BoardInvariants::CheckBalls(float dt, std::vector<std::string>& faults) {
    gp::BallManager* registry = gp::BallManager::Instance();
    gp::DockHandler* dock = refs_.dock.Get();
    if (!registry || !dock) return;
    const std::vector<gp::BallComponent*> live = registry->AllBalls();
    // A set of the live balls, so that each docked ball can be looked up without walking the whole
    // list.
    const std::unordered_set<const gp::BallComponent*> known(live.begin(), live.end());

    // Every ball is in one place only: on the dock, waiting at its entry, in a customer, flying, or rolling.
    const std::vector<gp::BallComponent*> onDock = dock->GetBalls();
    const std::vector<gp::BallComponent*> waiting = dock->GetPendingBalls();
    std::unordered_set<const gp::BallComponent*> docked, pending;
    for (gp::BallComponent* b : onDock) {
        // The insert reports false when the ball is already in the set, which is how a ball listed
        // twice is found.
        if (!docked.insert(b).second) faults.push_back("the dock holds the " + Describe(b) + " twice");
        if (!known.count(b)) faults.push_back("the dock holds a " + Describe(b) + " the ball registry does not know");
        if (!b->InDock) faults.push_back("the dock holds the " + Describe(b) + " but the ball is not on the dock");
        if (b->InCustomer) faults.push_back("the " + Describe(b) + " is both on the dock and in a customer");
    }
    for (gp::BallComponent* b : waiting) {
        if (!pending.insert(b).second) faults.push_back("the " + Describe(b) + " waits for the dock twice");
        if (docked.count(b)) faults.push_back("the " + Describe(b) + " is both on the dock and waiting for it");
        if (b->InCustomer) faults.push_back("the " + Describe(b) + " is both in a customer and waiting for the dock");
    }
    int inCustomers = 0;
    for (gp::BallComponent* b : live) {
        // The count is needed further down, where the seats taken must equal the balls served plus
        // those now in customers.
        if (b->InCustomer) ++inCustomers;
        // A ball keeps its dock flag once it has been on the dock; it is on it as long as it is in no customer.
        if (b->InDock && !b->InCustomer && !docked.count(b) && b->HeldByRules == 0)
            faults.push_back("the " + Describe(b) + " is on the dock but the dock does not hold it");
    }
    const gp::BallManager::Ledger& ledger = registry->Counts();
    if (ledger.Vanished > 0)
        faults.push_back(std::to_string(ledger.Vanished) +
                         " ball(s) went neither into a customer nor through a rule that removes balls");
    // Each ball made must be accounted for exactly once: 40 made can be 25 live, 12 served and 3
    // removed. Balls in a customer are still among the live ones until they are served.
    if (ledger.Made != static_cast<int>(live.size()) + ledger.Served + ledger.Removed + ledger.Vanished)
        faults.push_back("balls made " + std::to_string(ledger.Made) + " != live " + std::to_string(live.size()) +
                         " + served " + std::to_string(ledger.Served) + " + removed " + std::to_string(ledger.Removed));

    // The seats customers gave away are the balls in customers now and those served.
    for (auto it = customers_.begin(); it != customers_.end();)
        if (!it->second.customer.Alive()) {
            // A customer that is gone leaves behind the seat count seen in the last call while it
            // lived. Steps left out between calls could therefore lose seats. Dead entries go
            // before the current customers are added, so a new customer at a reused address gets
            // an entry of its own.
            goneSeats_ += it->second.seats;
            it = customers_.erase(it);
        } else {
            ++it;
        }
    int seats = goneSeats_;
    if (gp::CustomerManager* manager = refs_.customers.Get())
        for (const auto& [lane, list] : manager->GetSlots())
            for (gp::CustomerComponent* c : list)
                if (c) customers_.try_emplace(c, SeenCustomer{platform::Handle<gp::CustomerComponent>(c), 0});
    // Goes over all customers remembered, including living ones no longer in a slot. The handles
    // are known to be alive because the dead were erased above.
    for (auto& [ptr, seen] : customers_) {
        seen.seats = seen.customer.Get()->currentCapacity();
        seats += seen.seats;
    }
    // If departed customers took 6 balls and the present ones hold 3, then 7 served and 2 in
    // customers make the same 9.
    if (seats != ledger.Served + inCustomers)
        faults.push_back("customers took " + std::to_string(seats) + " ball(s) but " +
                         std::to_string(ledger.Served + inCustomers) + " went into customers");

    // Rolling balls stay out of closed cells and on the screen; free balls come to rest or reach the dock in time.
    gp::BoardCollision* board = gp::BoardCollision::Instance();
    // The ranges start out empty, with the maximum below the minimum, so without a built board no
    // cell is in bounds and the closed-cell test does not apply.
    int colMin = 0, colMax = -1, rowMin = 0, rowMax = -1;
    if (board && board->Built()) board->Bounds(colMin, colMax, rowMin, rowMax);
    const gp::BoardCamera* camera = refs_.camera.Get();
    // The margin is a fraction of the screen, so 0.05 of a width of 1080 allows 54 pixels beyond
    // each side.
    const float marginX = limits_.FrameMargin * static_cast<float>(scene_.ScreenWidth);
    const float marginY = limits_.FrameMargin * static_cast<float>(scene_.ScreenHeight);
    // Balls waiting at the entry count as if they had a place already: 22 on the dock and 2
    // waiting with a limit of 24 leave no room.
    const bool dockHasRoom = dock->IsRunning() && !dock->BallBlockerShown() &&
                             dock->GetBallsCount() + static_cast<int>(waiting.size()) < dock->MaxBallsInDock;
    // The timers are rebuilt on each call and replace the old maps at the end. A ball that is gone
    // or no longer qualifies is simply not carried over and starts from zero if it comes back.
    std::unordered_map<const gp::BallComponent*, float> free, magnetShort;
    for (gp::BallComponent* b : live) {
        const platform::Vector3 p = b->transform()->position();
        // A ball on its way into a customer follows it, also to one in a lane beyond the frame.
        if (camera && b->gameObject()->activeInHierarchy() && !b->InCustomer) {
            // This test has no timer, so a ball outside the frame is reported on every call for as
            // long as it stays there.
            const platform::Vector2 s = camera->WorldToScreenPoint(p);
            if (s.x < -marginX || s.y < -marginY || s.x > static_cast<float>(scene_.ScreenWidth) + marginX ||
                s.y > static_cast<float>(scene_.ScreenHeight) + marginY)
                faults.push_back("the " + Describe(b) + " left the drawn frame");
        }
        // A ball from the magnet flies straight to a seat: one that stops short of it is left lying.
        if (b->ComingFromMagnet && !b->InCustomer && !b->Flying()) {
            // Takes up the time from the previous call, or starts at zero for a ball that was not
            // stopped short then, and reports only on the call that crosses the limit.
            float& short_ = magnetShort[b];
            short_ = (magnetShort_.count(b) ? magnetShort_[b] : 0.0f) + dt;
            if (short_ > limits_.MagnetShortSeconds && short_ - dt <= limits_.MagnetShortSeconds)
                faults.push_back("the magnet's " + Describe(b) + " stopped short of a seat");
        }
        // These balls are moved by a flight, a rule or the magnet rather than by rolling, so they
        // may pass over closed cells and are not expected to head for the dock.
        const bool held = b->Flying() || b->HeldByRules > 0 || b->ComingFromMagnet;
        // Skipping here also drops the ball's travel time, because only balls that reach the end
        // of the loop are written to the new map.
        if (!b->IsLoose() || held || pending.count(b) || !b->Roll.Released) continue;
        int column = 0, row = 0;
        gp::GridKeys::GetBoardCellColumnRowFromWorld(p, column, row);
        if (board && column >= colMin && column <= colMax && row >= rowMin && row <= rowMax &&
            !board->IsOpenCell(column, row)) {
            const platform::Vector3 centre = gp::GridKeys::CellCenter(column, row);
            const float half = gp::BoardCollision::CellSize * 0.5f;
            // The distance from the ball's centre to the nearest edge of the cell, positive
            // inside. With half a cell at 0.5 and offsets of 0.2 and 0.1, it is min(0.3, 0.4) =
            // 0.3. Only a centre deeper than the ball's radius plus the tolerance is a fault, so a
            // ball touching or overlapping a wall's edge passes.
            const float depth = std::min(half - std::fabs(p.x - centre.x), half - std::fabs(p.y - centre.y));
            if (depth > gp::BallComponent::Radius + limits_.ClosedCellTolerance)
                faults.push_back("the rolling " + Describe(b) + " is inside the closed cell (" +
                                 std::to_string(column) + ", " + std::to_string(row) + ")");
        }
        const platform::Rigidbody2D* body = b->RB();
        // Used only for the wording of the fault; a ball without a body is described as lying
        // still.
        const bool moving = body && body->velocity().Magnitude() >= limits_.RestingSpeed;
        auto before = free_.find(b);
        float seconds = before == free_.end() ? 0.0f : before->second;
        // The time runs only while the dock could take the ball. A full or blocked dock pauses it
        // without setting it back to zero.
        if (dockHasRoom) seconds += dt;
        if (seconds > limits_.FreeSeconds && seconds - dt <= limits_.FreeSeconds)
            faults.push_back("the " + Describe(b) + " has been on its way to the dock for " +
                             std::to_string(static_cast<int>(limits_.FreeSeconds)) +
                             " s while the dock had room (now " + (moving ? "moving" : "lying still") + "); " +
                             DescribeBoard(true));
        free[b] = seconds;
    }
    free_ = std::move(free);
    magnetShort_ = std::move(magnetShort);
}

// Counts balls and seats afresh from the board on each call and keeps nothing in between. A
// surplus of a colour is a fault just as a shortage is. Once the level is completed there is
// nothing left to compare.
void BoardInvariants::CheckColours(std::vector<std::string>& faults) const {
    gp::LevelHandler* level = refs_.level.Get();
    gp::CustomerManager* manager = refs_.customers.Get();
    if (!level || !manager || !level->Initialised() || manager->LevelCompleted()) return;
    // Per colour: the balls still to come (in boxes, loose, on the dock, flying) and the seats still free.
    std::map<gp::ItemTypesEnum, int> supply, demand;
    for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        if (box->IsDestroyed()) continue;
        // The ball count is capped at the number of slots so that the index stays within
        // SlotVisible. For a launching box only the slots still visible count, because balls that
        // have left it are found through the registry and would otherwise be counted twice.
        for (int i = 0; i < std::min<int>(box->BallCount, gp::BoxComponent::MaxSlots); ++i)
            if ((!box->Launching || box->SlotVisible[static_cast<std::size_t>(i)]) &&
                !gp::TessaloopConditionsExtensions::OverridesBallSpawn(box, i)) {
                // The colour is asked for slot by slot, since a multi-colour box holds balls of
                // different colours.
                const gp::ItemTypesEnum colour = box->GetItemTypeForSlotIndex(i);
                if (Dravelin::Common::IsColor(colour)) ++supply[colour];
            }
    }
    // Balls in a customer are left out because their seats are no longer free, and balls removed
    // by a rule because they will not reach one.
    if (gp::BallManager* registry = gp::BallManager::Instance())
        for (gp::BallComponent* b : registry->AllBalls())
            if (!b->InCustomer && !b->RemovedByRule && Dravelin::Common::IsColor(b->ItemType)) ++supply[b->ItemType];
    for (const auto& [lane, list] : manager->GetSlots())
        for (gp::CustomerComponent* c : list)
            if (c && !c->CompletedFlag) demand[c->ItemType] += c->FreeSlotCount();
    if (supply == demand) return;
    // Balls still stored or still to be copied: what is on the board may only fall short of the seats.
    if (gp::BallSupply::UncountedSources() > 0 &&
        std::all_of(supply.begin(), supply.end(), [&](const auto& s) { return s.second <= demand[s.first]; }))
        return;
    std::ostringstream out;
    out << "the balls still to come do not match the free seats:";
    std::map<gp::ItemTypesEnum, int> colours = supply;
    // Adds the colours that only customers ask for; only the keys matter here. A colour with 3
    // balls for 5 seats is then listed, and so is one with seats and no balls at all.
    colours.insert(demand.begin(), demand.end());
    for (const auto& [colour, unused] : colours)
        if (supply[colour] != demand[colour])
            out << " " << Dravelin::Common::ItemTypeName(colour) << " " << supply[colour] << " balls for "
                << demand[colour] << " seats;";
    faults.push_back(out.str());
}

// Measures one unbroken stretch of disabled controls. As soon as they are enabled, or the controls
// object is gone, the time goes back to zero, so several short pauses do not add up to a fault.
void BoardInvariants::CheckControls(float dt, std::vector<std::string>& faults) {
    const gp::Controls* controls = refs_.controls.Get();
    if (!controls || !controls->ControlsDisabled()) {
        controlsDisabledFor_ = 0;
        return;
    }
    controlsDisabledFor_ += dt;
    // Reported on the crossing step only; a later stretch that also lasts too long is reported
    // again.
    if (controlsDisabledFor_ > limits_.ControlsDisabledSeconds &&
        controlsDisabledFor_ - dt <= limits_.ControlsDisabledSeconds)
        faults.push_back("the controls have been disabled for " +
                         std::to_string(static_cast<int>(limits_.ControlsDisabledSeconds)) + " s; " +
                         DescribeBoard(true));
}

// Reads the board without changing any of the checks' timers. Parts whose object is gone are left
// out of the text. The short form stays on one line; the detailed one adds lines for the loose
// balls, the channel, the cells and the boxes.
std::string BoardInvariants::DescribeBoard(bool detailed) const {
    std::ostringstream out;
    int boxes = 0, clickable = 0, launching = 0, inBoxes = 0;
    for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        if (box->IsDestroyed()) continue;
        ++boxes;
        clickable += box->CanClick;
        launching += box->Launching;
        // A launching box may have let go of some balls already, so its count is left out of the
        // balls said to be in boxes.
        if (!box->Launching) inBoxes += box->BallCount;
    }
    out << boxes << " boxes (" << clickable << " tappable, " << launching << " launching, " << inBoxes
        << " balls in them)";
    int loose = 0, flying = 0, inCustomers = 0;
    if (gp::BallManager* registry = gp::BallManager::Instance())
        for (gp::BallComponent* b : registry->AllBalls()) {
            // The order of these tests matters. A ball keeps its dock flag after leaving the dock,
            // so being in a customer or in flight has to be asked first; a ball with only the dock
            // flag falls through, as the dock's own count covers it.
            if (b->InCustomer)
                ++inCustomers;
            else if (b->Flying() || b->HeldByRules > 0 || b->ComingFromMagnet)
                ++flying;
            else if (!b->InDock)
                ++loose;
        }
    if (const gp::DockHandler* dock = refs_.dock.Get())
        out << ", dock " << dock->GetBallsCount() << "/" << dock->MaxBallsInDock << " with "
            << dock->GetPendingBalls().size() << " waiting";
    out << ", " << loose << " loose, " << flying << " flying, " << inCustomers << " going into customers";
    if (const gp::CustomerManager* manager = refs_.customers.Get()) {
        out << ", " << manager->GetCustomerCount() << " customers; front:";
        // Shows seats taken against capacity, as in 2/6, and marks a customer that cannot take
        // balls now as closed.
        for (const gp::CustomerComponent* c : manager->GetFirstCustomers())
            out << " " << Dravelin::Common::ItemTypeName(c->ItemType) << " " << c->currentCapacity() << "/"
                << c->Capacity << (c->IsCustomerAvailable() ? "" : " (closed)");
    }
    if (const gp::LevelHandler* level = refs_.level.Get()) out << (level->Failed() ? ", failed" : "");
    if (detailed)
        if (gp::BallManager* registry = gp::BallManager::Instance())
            for (gp::BallComponent* b : registry->AllBalls())
                if (b->IsLoose())
                    out << "\n  " << Describe(b) << " released " << b->Roll.Released << " speed "
                        << (b->RB() ? b->RB()->velocity().Magnitude() : 0) << " kinematic " << b->Kinematic();
    if (detailed)
        if (gp::BoardCollision* board = gp::BoardCollision::Instance()) {
            int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
            board->Bounds(c0, c1, r0, r1);
            if (const gp::DockHandler* dock = refs_.dock.Get())
                out << "\n  entry (" << dock->EntryPosition().x << ", " << dock->EntryPosition().y << ") blocker "
                    << dock->BallBlockerShown() << " running " << dock->IsRunning() << " floor "
                    << board->ChannelFloor();
            out << "\n  chain:";
            for (platform::Vector2 p : board->ChainPoints())
                out << " (" << p.x << ", " << p.y << ")";
            // Draws the cells as a map, from the highest row index down. Each cell is a dot when
            // open or a hash when closed, followed by its flow distance, so .3 is an open cell at
            // distance 3.
            for (int r = r1; r >= r0; --r) {
                out << "\n  row " << r << " y " << gp::GridKeys::CellCenter(0, r).y << ": ";
                for (int c = c0; c <= c1; ++c)
                    out << (board->IsOpenCell(c, r) ? "." : "#") << board->FlowDistance(c, r) << " ";
            }
            for (gp::BoxComponent* box : gp::GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
                int c = 0, r = 0;
                // The box's cell is worked out from its present position, in the same columns and
                // rows as the map above, so the two can be read together.
                gp::GridKeys::GetBoardCellColumnRowFromWorld(box->transform()->position(), c, r);
                out << "\n  box (" << c << "," << r << ") " << Dravelin::Common::ItemTypeName(box->ItemType)
                    << " click " << box->CanClick << " revealed " << box->IsRevealed() << " balls " << box->BallCount;
            }
        }
    if (const gp::Controls* controls = refs_.controls.Get())
        out << (controls->ControlsDisabled() ? ", controls disabled" : "");
    return out.str();
}

// Has no time limit, unlike CheckControls: controls disabled at this moment are a fault at once.
// If the controls object is already gone, nothing is reported.
void BoardInvariants::CheckEnded(std::vector<std::string>& faults) const {
    const gp::Controls* controls = refs_.controls.Get();
    if (controls && controls->ControlsDisabled()) faults.push_back("the game ended with the controls still disabled");
}

} // namespace content::gameplay
