/*
 * Takes balls off the field and the dock and packs them into revive boxes. Revive chooses the soft
 * or the plain path; both group balls by colour, cut them into buckets and meet in StartPlacing,
 * which claims the balls before a coroutine places one box per bucket. Buckets that get no box are
 * handed ball by ball to customers, or back to the dock. Balls are held as handles across frames,
 * since one may be destroyed while the coroutine waits. With soft revive on, a failure runs the
 * same collection to highlight the balls on offer.
 */
#include "gameplay/revive/ReviveHandler.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/board/BoardCollision.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/revive/ReviveConfigInForce.h"
#include "levels/resources/ItemTypeNames.h"
#include "levels/resources/ResourceManager.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <string>

namespace gameplay {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using Balls = ReviveBuckets::Balls;

namespace {
bool InFlight(const BallComponent* ball) {
    return ball && !ball->IsDestroyed() && !ball->InDock && !ball->InCustomer;
}

// Handles replace the raw pointers before anything waits, so a ball destroyed later reads as null
// instead of dangling.
ReviveHandler::BallHandles ToHandles(const Balls& balls) {
    ReviveHandler::BallHandles out;
    for (BallComponent* b : balls)
        out.emplace_back(b);
    return out;
}

void LogBuckets(const std::vector<Balls>& buckets) {
    for (const Balls& bucket : buckets)
        if (!bucket.empty())
            platform::Log::Info("Revive bucket: " + std::to_string(bucket.size()) +
                                " balls, type: " + Dravelin::Common::ItemTypeName(bucket.front()->ItemType));
}
} // namespace

void ReviveHandler::Awake() {
    if (!Instance()) BecomeInstance(this);
}

void ReviveHandler::Start() {
    // The switch is read once; the scene sets it right after creating the handler, so this is its first frame.
    if (!SoftReviveEnabled) return;
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Failed>(this, &ReviveHandler::OnFailed);
    bus.Bind<ge::Revive>(this, &ReviveHandler::OnRevive);
    // Remembers that the handlers were bound, so OnDestroy unbinds exactly then, even if the
    // switch has changed since.
    softBound_ = true;
}

void ReviveHandler::OnDestroy() {
    LeaveInstance(this);
    if (!softBound_) return;
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Failed>(this, &ReviveHandler::OnFailed);
    bus.UnBind<ge::Revive>(this, &ReviveHandler::OnRevive);
}

void ReviveHandler::Revive() {
    // With a developer's stored mode in place of the remote one, only while debug access is granted.
    auto config = ReviveConfigInForce::Get();
    if (TryHandleSoftRevive()) return;
    // Without a remote record up to 9 balls come from the dock, as many as one full box holds.
    BoxesRevive(config ? config->ReviveDockBallCount : 9);
}

// Answers true whenever soft revive is switched on, even if it found nothing to place, so the
// plain revive does not run after it.
bool ReviveHandler::TryHandleSoftRevive() {
    if (!SoftReviveEnabled) return false;
    SoftBoxesRevive();
    return true;
}

bool ReviveHandler::TryGetDockHandler(DockHandler*& dockHandler) {
    dockHandler = DockHandler::Instance();
    // The scene search covers a dock that exists but is not the registered instance.
    if (!dockHandler) dockHandler = platform::FindObjectOfType<DockHandler>();
    if (!dockHandler) platform::Log::Error("DockHandler not found");
    return dockHandler != nullptr;
}

bool ReviveHandler::TryGetBallManager(BallManager*& ballManager) {
    ballManager = BallManager::Instance();
    if (!ballManager) platform::Log::Error("Ball manager not found");
    return ballManager != nullptr;
}

// Stops the ball and takes it out of physics, so that only the scripted flights move it and
// nothing collides with it on the way.
void ReviveHandler::FreezeBall(BallComponent* ball) {
    if (!ball) return;
    ball->StopMotion();
    ball->SetKinematic(true);
    ball->SetColliderEnabled(false);
}

// Removes the ball from the dock's places and from its pending balls, since it may be in either.
// Without a dock nothing changes, InDock included.
void ReviveHandler::DetachBallFromDock(BallComponent* ball, DockHandler* dockHandler) {
    if (!ball || !dockHandler) return;
    dockHandler->RemoveFromDock(ball);
    dockHandler->RemovePendingBall(ball);
    ball->InDock = false;
}

// Takes every ball in flight, with no limit; reviveBallCount limits only the dock's share. With 7
// red in flight, 3 red and 10 blue on the dock and a count of 9, completing takes 2 red, filling
// takes 7 blue, and the buckets are 9 red and 7 blue.
std::vector<Balls> ReviveHandler::ChooseBoxReviveBuckets(DockHandler& dock, int reviveBallCount) {
    Balls inFlight;
    for (BallComponent* ball : platform::FindObjectsOfType<BallComponent>())
        if (InFlight(ball)) inFlight.push_back(ball);
    // A pending ball may already have been found in the scene; the search keeps it from being
    // packed twice.
    for (BallComponent* ball : dock.GetPendingBalls())
        if (ball && std::find(inFlight.begin(), inFlight.end(), ball) == inFlight.end()) inFlight.push_back(ball);
    ReviveBuckets::ColourLists lists = ReviveBuckets::GroupByColour(inFlight);
    Balls available = dock.GetBalls();
    // Lock balls of locked dock places are places, not balls: a revive never packs them.
    available.erase(std::remove_if(available.begin(), available.end(),
                                   [](BallComponent* b) { return !b || b->ItemType == ItemTypesEnum::DockLock; }),
                    available.end());
    // The plain revive completes boxes from the front of the dock, the soft one from its back.
    int taken = ReviveBuckets::CompleteFromDock(lists, available, reviveBallCount, 0, false);
    platform::Log::Info("Balls taken from field: " + std::to_string(inFlight.size()));
    platform::Log::Info("Balls taken from dock to complete boxes: " + std::to_string(taken));
    ReviveBuckets::FillToCount(lists, available, reviveBallCount, taken);
    return ReviveBuckets::Cut(lists);
}

void ReviveHandler::BoxesRevive(int reviveBallCount) {
    DockHandler* dock = nullptr;
    if (!TryGetDockHandler(dock)) return;
    const auto buckets = ChooseBoxReviveBuckets(*dock, reviveBallCount);
    LogBuckets(buckets);
    StartPlacing(buckets);
}

// Claims all balls in one go, before the first wait, so none can roll on or be taken by the dock
// while earlier ones are being placed.
void ReviveHandler::StartPlacing(const std::vector<Balls>& buckets) {
    DockHandler* dock = DockHandler::Instance();
    // Taken, a ball is the revive's: no other rule (a multiplier gate) may act on it any more.
    for (const Balls& bucket : buckets)
        for (BallComponent* ball : bucket)
            if (ball && !ball->IsDestroyed()) {
                FreezeBall(ball);
                DetachBallFromDock(ball, dock);
                // Given back in DeliverOne when the ball returns to the dock.
                ++ball->HeldByRules;
            }
    lastBuckets_.clear();
    for (const Balls& bucket : buckets)
        lastBuckets_.push_back(ToHandles(bucket));
    // The coroutine takes its own copy of the handles, so a later revive may overwrite
    // lastBuckets_ while this one still runs.
    platform::StartRoutine(this, BoxesReviveCO(lastBuckets_));
}

// --- Soft revive -------------------------------------------------------------------------------------------------

ReviveBuckets::ColourLists ReviveHandler::SoftListsAsPointers() const {
    // Builds a plain-pointer copy for the ReviveBuckets arithmetic, leaving out balls that are
    // gone. Changes to the copy do not reach the member lists; the callers write them back.
    ReviveBuckets::ColourLists lists;
    for (const auto& [colour, handles] : _softReviveBallsByType) {
        Balls balls;
        for (const auto& h : handles)
            if (BallComponent* b = h.Get()) balls.push_back(b);
        lists.emplace_back(colour, std::move(balls));
    }
    return lists;
}

// Empties the lists but keeps the colour entries, so a colour seen in an earlier collection keeps
// its place in the order. An empty list yields no bucket.
void ReviveHandler::ClearSoftReviveBallTypeLists() {
    for (auto& [colour, list] : _softReviveBallsByType)
        list.clear();
}

void ReviveHandler::MapSoftReviveBallsToType(const Balls& balls) {
    for (BallComponent* ball : balls) {
        if (!ball || ball->IsDestroyed()) continue;
        auto it = std::find_if(_softReviveBallsByType.begin(), _softReviveBallsByType.end(),
                               [ball](const auto& e) { return e.first == ball->ItemType; });
        if (it == _softReviveBallsByType.end()) {
            _softReviveBallsByType.emplace_back(ball->ItemType, BallHandles{});
            // Adding an entry may move the storage, so the iterator is taken anew.
            it = std::prev(_softReviveBallsByType.end());
        }
        it->second.emplace_back(ball);
    }
}

// Works on a pointer copy of the lists and writes it back by clearing and mapping all balls again.
// The answer is the new total taken from the dock, which the next step needs to stay within the
// limit.
int ReviveHandler::FillIncompleteReviveBoxesFromDock(Balls& availableDockBalls, int reviveBallCount,
                                                     int takenFromDock) {
    ReviveBuckets::ColourLists lists = SoftListsAsPointers();
    const int before = takenFromDock;
    takenFromDock = ReviveBuckets::CompleteFromDock(lists, availableDockBalls, reviveBallCount, takenFromDock, true);
    // An unchanged count means no ball was added, so the lists can stay as they are.
    if (takenFromDock != before) {
        ClearSoftReviveBallTypeLists();
        for (const auto& [colour, balls] : lists)
            MapSoftReviveBallsToType(balls);
    }
    return takenFromDock;
}

// Uses up what the completing step left of the limit, which may open boxes for colours that had no
// ball in play.
void ReviveHandler::TakeRemainingBallsForReviveFromDock(Balls& availableDockBalls, int reviveBallCount,
                                                        int takenFromDock) {
    if (takenFromDock >= reviveBallCount || availableDockBalls.empty()) return;
    ReviveBuckets::ColourLists lists = SoftListsAsPointers();
    ReviveBuckets::FillToCount(lists, availableDockBalls, reviveBallCount, takenFromDock);
    ClearSoftReviveBallTypeLists();
    for (const auto& [colour, balls] : lists)
        MapSoftReviveBallsToType(balls);
}

// Fills the lists for both the highlight at a failure and the revive itself. Each run starts from
// empty lists, so running it again does not double the balls. If the dock or the ball manager is
// missing, it returns before clearing.
void ReviveHandler::CollectSoftReviveBalls() {
    DockHandler* dock = nullptr;
    BallManager* registry = nullptr;
    if (!TryGetDockHandler(dock) || !TryGetBallManager(registry)) return;
    ClearSoftReviveBallTypeLists();
    // The list answered here is the manager's reused cache; it is read to the end at once and not
    // kept.
    MapSoftReviveBallsToType(registry->GetBallsInPlayNonAlloc());
    Balls available = dock->GetBalls();
    // Lock balls stand for locked places of the dock and must stay there.
    available.erase(std::remove_if(available.begin(), available.end(),
                                   [](BallComponent* b) { return !b || b->ItemType == ItemTypesEnum::DockLock; }),
                    available.end());
    auto config = persistence::RemoteConfigsExtensions::GetData<persistence::ReviveData, persistence::ReviveConfig>();
    const int count = config ? config->ReviveDockBallCount : 9;
    const int taken = FillIncompleteReviveBoxesFromDock(available, count, 0);
    TakeRemainingBallsForReviveFromDock(available, count, taken);
}

void ReviveHandler::CreateSoftReviveBuckets(int maxPerBucket) {
    _softReviveBuckets = ReviveBuckets::Cut(SoftListsAsPointers(), maxPerBucket);
}

void ReviveHandler::SoftBoxesRevive() {
    DockHandler* dock = nullptr;
    if (!TryGetDockHandler(dock)) return;
    // CollectSoftReviveBalls may return early without a ball manager; clearing first means that no
    // balls of an earlier collection are placed then.
    ClearSoftReviveBallTypeLists();
    // Collected afresh, because balls may have moved, gone or reached a customer since the
    // failure.
    CollectSoftReviveBalls();
    CreateSoftReviveBuckets(ReviveBuckets::MaxPerBucket);
    LogBuckets(_softReviveBuckets);
    StartPlacing(_softReviveBuckets);
}

// Works on the lists as they stand, so the balls to switch off must still be the ones that were
// switched on.
void ReviveHandler::SetSoftReviveBallsHighlighted(bool highlighted) {
    // The balls the revive would take stand out while the lose flow shows its offer.
    for (const auto& [colour, list] : _softReviveBallsByType)
        for (const auto& h : list)
            if (BallComponent* ball = h.Get()) {
                ball->SetHighlightOutlineEnabled(highlighted, true);
                ball->SetModelAlwaysOnTop(highlighted);
            }
}

// Only collects and highlights; the balls are not frozen or claimed until the revive is really
// made.
void ReviveHandler::OnFailed(const ge::Failed&) {
    CollectSoftReviveBalls();
    SetSoftReviveBallsHighlighted(true);
}

void ReviveHandler::OnRevive(const ge::Revive&) {
    SetSoftReviveBallsHighlighted(false);
}

// --- Placing the boxes -------------------------------------------------------------------------------------------

platform::Routine ReviveHandler::BoxesReviveCO(std::vector<BallHandles> buckets) {
    const platform::Vector3 back{0, 0, -2};
    for (const auto& bucket : buckets)
        for (const auto& h : bucket) {
            if (BallComponent* ball = h.Get())
                ball->FlyTo(ball->transform()->position() + back, 0.2f, 0, platform::Ease::OutQuad, false, {});
            // One frame per ball, living or not, so the balls rise one after another: 18 balls
            // take 18 frames.
            co_yield platform::RoutineWait::NextFrame();
        }
    co_yield platform::RoutineWait::Seconds(0.1);
    auto* resources = Dravelin::Common::ResourceManager::Instance();
    // Stays empty without a resource manager; each bucket then counts as not fitting.
    const std::string boxTemplate = resources ? resources->BoxPrefab : std::string();
    DockHandler* dock = nullptr;
    // Looked up here rather than passed in, since frames have gone by since the revive began.
    if (!TryGetDockHandler(dock)) {
        platform::Log::Error("Revive: DockHandler not found");
        co_return;
    }
    int slotsUsed = 0;
    BallHandles notFitting;
    const std::vector<platform::SceneObject*> spots = PlaceFreeSpots();
    for (const auto& bucket : buckets) {
        platform::SceneObject* spot = nullptr;
        // Emptiness is read again for each bucket: the box placed for the one before is now a
        // child of its spot, so the search moves on to the next.
        for (platform::SceneObject* o : spots)
            if (o->transform()->childCount() == 0) {
                spot = o;
                break;
            }
        BallComponent* first = nullptr;
        // The first ball still alive gives the box its colour; the others in the bucket share it.
        for (const auto& h : bucket)
            if ((first = h.Get())) break;
        // Counts only boxes really placed, so a bucket that found no spot does not use up the
        // limit.
        if (TestMaxSlotsLimit && slotsUsed >= TestMaxSlots) {
            platform::Log::Error("[TEST] Max slots limit reached (" + std::to_string(TestMaxSlots) +
                                 ")! Cannot place more boxes.");
            notFitting.insert(notFitting.end(), bucket.begin(), bucket.end());
            continue;
        }
        if (!spot || !first || boxTemplate.empty() || !platform::Templates::Contains(boxTemplate)) {
            // No warning for a bucket whose balls are all gone; its handles are skipped at
            // delivery.
            if (first) platform::Log::Warning("No available BoxReviveSpots left for box!");
            notFitting.insert(notFitting.end(), bucket.begin(), bucket.end());
            continue;
        }
        ++slotsUsed;
        platform::SceneObject* object = platform::Instantiate(boxTemplate, spot->transform(), false);
        object->transform()->SetLocalPosition({});
        object->transform()->SetLocalScale(
            platform::Vector3(ReviveBoxScaleMultiplier, ReviveBoxScaleMultiplier, ReviveBoxScaleMultiplier));
        if (auto* box = object->GetComponent<BoxComponent>()) {
            // Both flags are set before Init, so they already hold while it runs.
            box->OpenAtStart = true;
            box->ReviveBox = true;
            box->Init(first->ItemType, spot->transform()->position(), true, static_cast<int>(bucket.size()), false);
        }
        const platform::Vector3 boxPosition = object->transform()->position();
        for (const auto& h : bucket)
            if (BallComponent* ball = h.Get()) {
                FreezeBall(ball);
                DetachBallFromDock(ball, dock);
                // The box makes its own balls when it is played: from now on the box holds them, and the ball goes
                // when it reaches the box.
                ball->FlyTo(boxPosition, 0.2f, 0, platform::Ease::OutQuad, false, {});
                // The delay equals the flight time, so the ball disappears on arrival. Going
                // through RemoveBall counts it as removed rather than vanished.
                BallManager::RemoveBall(ball, 0.2f);
            }
        co_yield platform::RoutineWait::Seconds(0.1);
    }
    if (!notFitting.empty()) {
        platform::Log::Info("Sending " + std::to_string(notFitting.size()) +
                            " balls directly to customers (no box space)");
        co_yield platform::RoutineWait::Seconds(0.3);
        // Waits for the whole delivery, so the board is updated only after the last ball has been
        // handed on.
        co_yield DeliverToCustomers(std::move(notFitting));
    }
    // The balls taken off the board held cells open for themselves; with them gone the board's reveals are set
    // again.
    Helpers::UpdateGridBoxes();
    co_yield platform::RoutineWait::NextFrame();
}

// The spots stand off the board, in a row under the channel that runs to the dock's entry: a revive box there is
// tapped like any box, its balls are made in the channel above it and roll along the floor home, and no cell of the
// board is taken from the balls and boxes on it. Without a board geometry the spots stay where the scene put them.
std::vector<platform::SceneObject*> ReviveHandler::PlaceFreeSpots() {
    std::vector<platform::SceneObject*> spots;
    BoardCollision* board = BoardCollision::Instance();
    const bool built = board && board->Built();
    // Asks for as many places as there are spots, so that spot i matches place i even when some
    // spots are missing or taken.
    const std::vector<platform::Vector3> places =
        built ? board->OffBoardSpots(static_cast<int>(BoxReviveSpots.size())) : std::vector<platform::Vector3>{};
    for (std::size_t i = 0; i < BoxReviveSpots.size(); ++i) {
        platform::SceneObject* spot = BoxReviveSpots[i].Get();
        if (!spot) continue;
        // A spot that still carries a box is not moved, since the box would move with it; one
        // without a matching place stays put.
        if (spot->transform()->childCount() == 0 && i < places.size()) spot->transform()->SetPosition(places[i]);
        spots.push_back(spot);
    }
    return spots;
}

// Hands the balls on one at a time, a tenth of a second apart. A missing manager is logged once
// here; DeliverOne then finds no customer for any ball.
platform::Routine ReviveHandler::DeliverToCustomers(BallHandles balls) {
    if (!CustomerManager::Instance()) platform::Log::Error("Revive: CustomerManager not found");
    for (const auto& h : balls) {
        BallComponent* ball = h.Get();
        if (!ball) continue;
        DeliverOne(ball);
        co_yield platform::RoutineWait::Seconds(0.1);
    }
}

// A ball of an overflowing bucket goes to the nearest customer of its colour; when that one refuses it, to the next
// one of its colour that takes it; when none takes it now, back to the dock as a loose ball (it must not stay frozen
// off the dock, where it would count as a ball in play for ever). Only a ball whose colour no customer has any more
// is destroyed.
void ReviveHandler::DeliverOne(BallComponent* ball) {
    const std::string colourName = Dravelin::Common::ItemTypeName(ball->ItemType);
    CustomerManager* manager = CustomerManager::Instance();
    // Stays false without a manager, so the ball is then removed like one whose colour nobody
    // wants.
    bool colourWanted = false;
    if (manager) {
        std::vector<CustomerComponent*> candidates;
        for (const auto& [lane, list] : manager->GetSlots())
            for (CustomerComponent* c : list)
                if (c && !c->IsDestroyed() && !c->CompletedFlag && c->ItemType == ball->ItemType && !c->IsFull())
                    candidates.push_back(c);
        colourWanted = !candidates.empty();
        // Distances are measured from this handler's position, not from the ball's.
        const platform::Vector3 from = transform()->position();
        // The nearest customer first, as the manager answers it; then the others of the colour by distance.
        CustomerComponent* nearest = manager->GetNearestCustomer(ball->ItemType, from, false);
        auto it = std::find(candidates.begin(), candidates.end(), nearest);
        // The manager's choice may be null or a customer that the filter above left out; then all
        // candidates are sorted by distance.
        const bool nearestFirst = nearest && it != candidates.end();
        // With candidates A, B, C and C nearest, the order becomes C, A, B; the sort below then
        // starts at A and leaves C in front.
        if (nearestFirst) std::rotate(candidates.begin(), it, it + 1);
        std::stable_sort(candidates.begin() + (nearestFirst ? 1 : 0), candidates.end(),
                         [from](CustomerComponent* a, CustomerComponent* b) {
                             return platform::Vector3::Distance(from, a->transform()->position()) <
                                    platform::Vector3::Distance(from, b->transform()->position());
                         });
        for (CustomerComponent* customer : candidates) {
            customer->PrepareForIncomingBallDelivery(ball, true, true);
            ball->EnableOutline(true);
            // The first customer that accepts ends the search. The ball keeps its HeldByRules hold
            // in that case.
            if (customer->AddBall(ball, 0.5f, true)) return;
        }
    }
    // Tells a ball nobody can use from one that was only refused for now; the first is removed for
    // good, the second goes back to the dock.
    if (!colourWanted) {
        platform::Log::Warning("No customer found for type: " + colourName);
        BallManager::RemoveBall(ball);
        return;
    }
    // Gives back the hold taken in StartPlacing, so other rules may act on the ball again; the
    // test keeps the count from going below zero.
    if (ball->HeldByRules > 0) --ball->HeldByRules;
    if (DockHandler* dock = DockHandler::Instance()) dock->ReturnLooseBall(ball);
}

} // namespace gameplay
