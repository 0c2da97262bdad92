/*
 * Runs a level from set-up to loss. Awake claims the single instance and the box event source,
 * Initialize takes over the loader's values, and Start fixes the seed, colours the boxes, deals
 * the customers and fills the dock, in an order where each step reads what the one before wrote.
 * After that Update runs the loss test every frame. The failed_ flag links this to the message
 * bus: a failure sets it and halts the test, and a revive message clears it.
 */
#include "gameplay/level/LevelHandler.h"

#include "foundation/events/EventsBridge.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/BlockerBallsController.h"
#include "gameplay/level/IBoosterState.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/registry/ToggleBoxLock.h"
#include "gameplay/revive/ReviveHandler.h"
#include "levels/builder/LevelBuilder.h"
#include "levels/loader/LevelLoader.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <set>
#include <string>

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;

LevelHandler::LevelHandler() {
    // A handler set up by hand (tests, tools) plays five colours from seed 100, as a level file's defaults do.
    Colors = 5;
    ColorsForLoop = 10;
    Seed = 100;
    EvenDistribution = false;
    DockId = 0;
}

LevelHandler::~LevelHandler() = default;

void LevelHandler::Awake() {
    // A duplicate returns before it becomes the event source or resets the grid, so it leaves the
    // first handler's level untouched. isSource_ is set only further down, which keeps the
    // duplicate's OnDestroy from clearing a source it never set.
    if (Instance() && Instance() != this) {
        LoggerUtils::LogWarning("[LevelHandler] a second level handler destroys itself");
        platform::Object::Destroy(gameObject());
        return;
    }
    Current::BecomeInstance(this);
    LevelHandlerBase::Awake();
    EventsBridge::SetSource<IBoxEventSource>(this);
    isSource_ = true;
    EmptyTiles.clear();
    // Reservations and spawn counters of the previous level must not refuse cells of this one.
    GridSlotManager::ResetAll();
    SavedLevel = persistence::Progression::Load()->CurrentLevel;
    LifeAmount = persistence::InventoryServiceExtensions::GetLifeAmount();
    auto revive = persistence::RemoteConfigsExtensions::GetData<persistence::ReviveData, persistence::ReviveConfig>();
    ApplyFreeBallMaxCount(revive ? revive->FreeBallMaxCount : DefaultFreeBallMaxCount);
}

// Undoes only what this object did: each part is guarded by its own test, because a duplicate or a
// handler destroyed before Start has done only some of it. The unbound messages must match those
// bound in Start.
void LevelHandler::OnDestroy() {
    if (Current::Holds(this)) {
        Current::LeaveInstance(this);
        LevelHandlerBase::OnDestroy();
    }
    if (isSource_) EventsBridge::ClearSource(this);
    if (messagesBound_) {
        auto& bus = MessageBusStatic::Bus();
        bus.UnBind<ge::Revive>(this, &LevelHandler::OnRevive);
        bus.UnBind<ge::Failed>(this, &LevelHandler::OnFailed);
        bus.UnBind<ge::PowerUpPurchased>(this, &LevelHandler::OnPowerUpPurchased);
        bus.UnBind<ge::PowerUpUsed>(this, &LevelHandler::OnPowerUpUsed);
    }
}

// An out-of-range value is replaced by the default and not clamped: 0 and 1001 both give
// DefaultFreeBallMaxCount. The test is made on the wide type, before narrowing to int could turn a
// huge value into a plausible one.
void LevelHandler::ApplyFreeBallMaxCount(long long value) {
    if (value < 1 || value > 1000) {
        platform::Log::Warning("[LevelHandler] FreeBallMaxCount " + std::to_string(value) + " is out of range; using " +
                               std::to_string(DefaultFreeBallMaxCount));
        MaxBalls = DefaultFreeBallMaxCount;
        return;
    }
    MaxBalls = static_cast<int>(value);
}

platform::Vector3 LevelHandler::BallSpawnOffset() const {
    const levels::LevelLoader* loader = LevelLoader.Get();
    return loader && loader->GameplaySettings ? loader->GameplaySettings->BallSpawnOffset : platform::Vector3{};
}

// A value outside 0 to INT32_MAX also drops an override accepted earlier. The seed is read in
// ResolveSeed at Start, so a later call does not recolour the running level.
void LevelHandler::ApplySeedOverride(long long seed, bool disableColorsOnLoop) {
    if (seed < 0 || seed > INT32_MAX) {
        platform::Log::Warning("[LevelHandler] seed override " + std::to_string(seed) +
                               " is out of range; keeping the level's seed");
        appliedSeedOverride_.reset();
        return;
    }
    appliedSeedOverride_ =
        Kettlevane::Tessaloop::SeedSystem::SeedOverrideEntry{static_cast<int>(seed), disableColorsOnLoop};
}

void LevelHandler::RegisterListener(IListener* listener) {
    // Listeners of other kinds are ignored. The two subscriptions capture the raw pointer, so a
    // box listener must unregister before it is destroyed. Registering it twice would deliver each
    // event twice.
    auto* l = dynamic_cast<IBoxListener*>(listener);
    if (!l) return;
    ListenerBinding b{listener, 0, 0};
    b.interacted = onBoxInteracted_.Subscribe([l](BoxComponent* box) { l->OnBoxInteracted(box); });
    b.finished = onBoxFinishedSending_.Subscribe([l](BoxComponent* box) { l->OnBoxFinishedSending(box); });
    listeners_.push_back(b);
}

// Goes through the whole list, so every binding of this listener goes. Both event tokens are
// released before the record holding them is erased, and erase returns the next position.
void LevelHandler::UnregisterListener(IListener* listener) {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if (it->listener != listener) {
            ++it;
            continue;
        }
        onBoxInteracted_.Unsubscribe(it->interacted);
        onBoxFinishedSending_.Unsubscribe(it->finished);
        it = listeners_.erase(it);
    }
}

void LevelHandler::Initialize() {
    // The level layer's half: the loader, its remote seed override, the colour raise of looping levels, the
    // colour map.
    LevelHandlerBase::Initialize();
    // The builder placed the cells; the board's column and row arithmetic counts from its bottom-left cell.
    GridKeys::SetBoardOrigin(levels::LevelBuilder::CellToWorld({0, 6}));
    if (levels::LevelLoader* loader = LevelLoader.Get()) {
        Looping = loader->Looping;
        LevelName = loader->CurrentLevelName;
    } else {
        // Without a loader (a board set up by hand) the stand-in fields decide.
        RaiseColorsForLoop(Looping, appliedSeedOverride_ && appliedSeedOverride_->DisableColorsOnLoop);
    }
    // Comes after any colour raise, so the raised value is limited too. At least one colour is
    // left for the palette.
    Colors = std::clamp(Colors, 1, 18);
}

void LevelHandler::ResolveSeed() {
    if (LevelLoader.Alive())
        // The built seed, the seed strategy, an active redirect and the remote seed override, in that order.
        Seed = ResolveStartSeed(SavedLevel);
    else
        Seed = StrategySeed(SeedStrategy, Seed, SavedLevel, Looping);
    // Comes last, so an accepted override replaces the seed from either branch.
    if (appliedSeedOverride_) Seed = appliedSeedOverride_->Seed;
}

// Sets the level up once. Messages are bound before the first one is sent, and the seed is
// resolved before any colour is drawn from it.
void LevelHandler::Start() {
    // Stops a second handler, which Awake has already marked for destruction, from binding
    // messages and colouring the board again.
    if (Instance() != this) return;
    ResolveSeed();
    dock_ = platform::Handle<DockHandler>(platform::FindObjectOfType<DockHandler>());
    custMan_ = platform::Handle<CustomerManager>(platform::FindObjectOfType<CustomerManager>());
    // Boosters are kept through component handles, so one destroyed during the level reads as null
    // later and does not leave a dangling pointer.
    for (IBoosterState* booster : platform::FindObjectsOfType<IBoosterState>())
        boosters_.emplace_back(dynamic_cast<platform::Component*>(booster));
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Revive>(this, &LevelHandler::OnRevive);
    bus.Bind<ge::Failed>(this, &LevelHandler::OnFailed);
    bus.Bind<ge::PowerUpPurchased>(this, &LevelHandler::OnPowerUpPurchased);
    bus.Bind<ge::PowerUpUsed>(this, &LevelHandler::OnPowerUpUsed);
    messagesBound_ = true;
    SetUpRandomBoxes();
    SnapshotCustomerSlotTypesBeforeSwaps();
    ApplyColorSwaps();
    // Sent once the box colours are final but before the lanes are dealt, so a receiver cannot
    // count on customers yet. It goes out even if the dock or customer manager turns out to be
    // missing.
    bus.Send(ge::LevelInitialized{});
    if (!custMan_.Alive() || !dock_.Alive()) {
        platform::Log::Error("[LevelHandler] the scene has no dock or no customer manager");
        firstFrameDone_ = true;
        return;
    }
    SetUpLanes();
    // Open-at-start boxes opened themselves when set up; the pass opens what the flood from the open entries
    // reaches beyond them (a board without any entry gets the pass's warning and stays closed).
    Helpers::UpdateGridBoxes();
    // Must follow SetUpLanes, because it destroys the boxes it empties and the lanes need to read
    // their colours first. The dock starts running only after these balls and the locked spots are
    // in.
    if (HandlePrePlacedBallBoxes()) dock_->ReOrderList(false);
    dock_->AddLockedSpots(LockedSpots);
    dock_->SetRunning(true);
    // The start is reported only while lives remain, with the final colour count and seed and not
    // the level file's.
    if (LifeAmount > 0)
        bus.Send(ge::StartAnalytics{SavedLevel, custMan_->GetCustomerCount(), HardLevel, VeryHardLevel, Colors, Seed});
    firstFrameDone_ = true;
}

void LevelHandler::OnRevive(const ge::Revive&) {
    failed_ = false;
}
void LevelHandler::OnFailed(const ge::Failed&) {
    failed_ = true;
}
void LevelHandler::OnPowerUpPurchased(const ge::PowerUpPurchased& m) {
    int type = static_cast<int>(m.PowerUpType);
    // Only the power-up types numbered 0 to 2 add their cost to the level's spending.
    if (type >= 0 && type <= 2) SoftCurrencyUsed += m.Cost;
}
// The counter numbers do not follow the order of the cases: Magnet is counted in Booster1Used,
// Shuffle in Booster2Used and Cannon in Booster3Used.
void LevelHandler::OnPowerUpUsed(const ge::PowerUpUsed& m) {
    switch (m.PowerUpType) {
    case ge::PowerUpTypeEnum::Shuffle:
        ++Booster2Used;
        break;
    case ge::PowerUpTypeEnum::Magnet:
        ++Booster1Used;
        break;
    case ge::PowerUpTypeEnum::Cannon:
        ++Booster3Used;
        break;
    }
}

// SetUpLanes adds colours to boxes_ through this method and RemoveBox takes them out through it,
// so both see the same list even after a swap. A box that is not in the snapshot falls back to its
// current colours.
std::vector<ItemTypesEnum> LevelHandler::CustomerColoursOf(const BoxComponent* box) const {
    if (preSwapCustomerSlotTypes_)
        if (auto it = preSwapCustomerSlotTypes_->find(box); it != preSwapCustomerSlotTypes_->end()) return it->second;
    return box->GetItemTypesForCustomerSlots(BoxHasBlockerBalls(box) ? 2 : 3);
}

// The controller is created with the first blocker box and shared by later ones. conditions_ gets
// a plain pointer to it, while blockerBalls_ keeps ownership.
void LevelHandler::RegisterBlockerBallsCondition(BoxComponent* blockerBallsBox, int ballsAmount) {
    if (!blockerBalls_) {
        blockerBalls_ = std::make_unique<BlockerBallsController>(this);
        conditions_.push_back(blockerBalls_.get());
    }
    blockerBalls_->RegisterBox(blockerBallsBox, ballsAmount);
}

bool LevelHandler::BoxHasBlockerBalls(const BoxComponent* box) const {
    if (!box) return false;
    if (blockerBalls_ && blockerBalls_->HasBox(box)) return true;
    // A box's condition is built on its own first frame, after the lanes are dealt: until then its level record
    // tells that it carries blocker balls.
    return std::any_of(box->ConditionsData.begin(), box->ConditionsData.end(), [](const auto& data) {
        return data && data->ConditionType() == Kettlevane::Essentials::ConditionType::BlockerBalls;
    });
}

// Takes out one matching entry per colour and multiplier and leaves equal colours of other boxes:
// {1, 1, 2} minus a box of {1, 2} leaves {1}. Colours no longer in the list are skipped.
void LevelHandler::RemoveBox(BoxComponent* box) {
    if (!box) return;
    const auto colours = CustomerColoursOf(box);
    for (int m = 0; m < box->BoxMultiplier; ++m)
        for (ItemTypesEnum c : colours)
            if (auto it = std::find(boxes_.begin(), boxes_.end(), c); it != boxes_.end()) boxes_.erase(it);
}

std::vector<BoxComponent*> LevelHandler::GetActualBoxes() const {
    std::vector<BoxComponent*> out;
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        if (!b->IsDestroyed() && b->CountsAsActualBox()) out.push_back(b);
    return out;
}

std::vector<BallComponent*> LevelHandler::GetBalls() const {
    std::vector<BallComponent*> out;
    for (BallComponent* b : platform::FindObjectsOfType<BallComponent>())
        if (!b->IsDestroyed() && !b->InCustomer) out.push_back(b);
    return out;
}

// Balls on the dock are included, and only those with a customer are left out. BoardIsStill
// compares this number with MaxBalls.
int LevelHandler::GetBallsInPlay() const {
    // Counted from the ball registry where there is one (every ball joins it when it wakes), not by a scene search.
    const BallManager* registry = BallManager::Instance();
    if (!registry) return static_cast<int>(GetBalls().size());
    int count = 0;
    registry->ForEachBall([&count](const BallComponent* b) {
        if (!b->IsDestroyed() && !b->InCustomer && b->gameObject()->activeInHierarchy()) ++count;
    });
    return count;
}

bool LevelHandler::HandlePrePlacedBallBoxes() {
    std::vector<BoxComponent*> boxes;
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        if (b->PrePlacedBalls && !b->IsDestroyed()) boxes.push_back(b);
    if (boxes.empty()) return false;
    // Places are filled from the highest index down, nine per box. Two boxes start at 17: the
    // first takes 17 to 9, the second 8 to 0.
    int index = 9 * static_cast<int>(boxes.size()) - 1;
    const int capacity = dock_->MaxBallsInDock;
    for (BoxComponent* box : boxes) {
        for (int slot = 0; slot < 9; ++slot, --index) {
            // Skipping a slot still lowers the index, so the overflow is cut from the high end.
            // With 18 balls and room for 12, indices 17 to 12 are left out and 11 to 0 are placed.
            if (index >= capacity) {
                platform::Log::Error("[LevelHandler] level " + LevelName +
                                     ": more pre-placed balls than the dock holds; ball " + std::to_string(index) +
                                     " is left out");
                continue;
            }
            BallComponent* ball = BallFactory::CreateBall(dock_->transform()->position());
            ball->gameObject()->SetName("preball_" + std::to_string(index));
            ball->Init(box->GetItemTypeForSlotIndex(slot));
            // Off while it is put in place, so that it pushes nothing; back on once it rides the loop, or the lane
            // triggers would never hand it to a customer and the dock's place test would not see it.
            ball->SetColliderEnabled(false);
            dock_->AddPrePlacedBallToDock(ball, index);
            ball->SetColliderEnabled(true);
        }
        platform::Object::Destroy(box->gameObject());
    }
    return true;
}

void LevelHandler::Update() {
    if (!firstFrameDone_) return;
    LossTest();
}

// Tells whether a front customer could still change a full or motionless dock. It is not a pure
// query: it may hand a waiting key to a locked customer. A customer being unlocked counts as a
// match whatever its colour, and a missing dock or manager counts as none.
bool LevelHandler::DockMatchesFrontCustomers() {
    DockHandler* dock = dock_.Get();
    CustomerManager* manager = custMan_.Get();
    if (!dock || !manager) return false;
    std::set<ItemTypesEnum> dockColours;
    for (BallComponent* b : dock->GetBalls())
        dockColours.insert(b->ItemType);
    auto front = manager->GetFirstCustomers();
    for (CustomerComponent* c : front)
        if (c->IsUnlocking) return true;
    // A padlocked front customer with keys waiting gets one; the dock counts as matched meanwhile.
    if (manager->WaitingLockKeysCount() > 0)
        for (CustomerComponent* c : front)
            if (c->IsLocked && !c->IsUnlocking && c->RequiresKeyToUnlock) {
                manager->TryUnlockKeyLockedCustomers();
                return true;
            }
    for (CustomerComponent* c : front)
        if (c->IsCustomerAvailable() && dockColours.count(c->ItemType)) return true;
    return false;
}

// What may still change the board without a tap: a box launching or arriving, a spawner, a revive, a booster, a
// mechanic holding the controls, balls flying or rolling, balls waiting at the dock's entry, a dock ball a front
// customer takes; and a tap: a box that can launch now. A number made of what the board shows (moves, balls made
// and served, boxes, dock, customers and where they stand) stands for the rest: while it changes, the board moves.
bool LevelHandler::BoardIsStill() {
    std::uint64_t signature = 1469598103934665603ull;
    // Each value is xored in and the result multiplied, so the order of the values matters as well
    // as the values. Overflow is harmless, since unsigned arithmetic wraps.
    auto mix = [&signature](std::uint64_t v) { signature = (signature ^ v) * 1099511628211ull; };
    mix(static_cast<std::uint64_t>(MovesUsed));
    BallManager* registry = BallManager::Instance();
    if (registry) {
        const BallManager::Ledger& ledger = registry->Counts();
        mix(static_cast<std::uint64_t>(ledger.Made));
        mix(static_cast<std::uint64_t>(ledger.Served));
        mix(static_cast<std::uint64_t>(ledger.Removed));
    }
    const std::vector<BoxComponent*> boxes = GridHelpers::CopyAllRegisteredBoxesToNewArray();
    mix(boxes.size());
    DockHandler* dock = dock_.Get();
    if (dock) mix(static_cast<std::uint64_t>(dock->GetBallsCount()));
    CustomerManager* manager = custMan_.Get();
    if (manager)
        manager->ForEachSlot([&mix](CustomerComponent* c) {
            // The address goes in as well, so a slot whose customer was replaced or has left
            // changes the number even if everything else is equal. An empty slot adds zero.
            mix(reinterpret_cast<std::uintptr_t>(c));
            if (!c) return;
            const platform::Vector3 p = c->transform()->position();
            // Positions count in hundredths: x = 1.234 gives 123. The step through a signed
            // integer is needed because converting a negative float straight to an unsigned type
            // is undefined.
            mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(p.x * 100)));
            mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(p.y * 100)));
            mix(static_cast<std::uint64_t>(c->currentCapacity()));
        });
    // The new number is stored before the return, so each call compares with the call just before
    // it. After any change, at least one more call is needed before the board can count as still.
    const bool unchanged = signature == stillSignature_;
    stillSignature_ = signature;
    if (!unchanged) return false;

    if (GridSlotManager::IsAnySpawnerActive()) return false;
    if (ReviveHandler* revive = ReviveHandler::Instance(); revive && revive->Running()) return false;
    if (!controls_.Alive())
        if (auto* controls = platform::FindObjectOfType<Controls>()) controls_ = platform::Handle<Controls>(controls);
    if (const Controls* controls = controls_.Get(); controls && controls->ControlsDisabled()) return false;
    for (const auto& h : boosters_)
        if (auto* booster = dynamic_cast<IBoosterState*>(h.Get()); booster && booster->PowerUpInUse()) return false;
    if (dock && !dock->GetPendingBalls().empty()) return false;
    if (registry)
        for (BallComponent* ball : registry->AllBalls()) {
            if (ball->Flying() || ball->ComingFromMagnet || ball->HeldByRules > 0) return false;
            // Dock balls ride the loop, so their speed must not count, or a board with balls on
            // the dock would never be still. Other balls slower than StillBallSpeed count as
            // resting.
            if (ball->InCustomer || ball->InDock) continue;
            if (const platform::Rigidbody2D* body = ball->RB(); body && body->velocity().Magnitude() >= StillBallSpeed)
                return false;
        }
    // At the ball limit no box counts as launchable, so a board can be still while boxes could
    // otherwise be tapped.
    const bool roomForBalls = GetBallsInPlay() < MaxBalls;
    for (BoxComponent* box : boxes) {
        if (box->Launching || box->IsSpawning) return false;
        if (roomForBalls && box->CanClick && box->BallCount > 0 && !IToggleBoxLock::IsLocked(box) &&
            (Dravelin::Common::IsColor(box->ItemType) || box->IsMultiColorBox()))
            return false;
    }
    // Asked last, because the call may use up a key, and that should happen only once everything
    // else is at rest.
    return !DockMatchesFrontCustomers();
}

// Called when a loss is due. The first running booster, in the order Magnet, Shuffle, Cannon,
// holds the loss back through PowerupInUse, and the caller sends the failure only on false.
bool LevelHandler::WaitForBooster() {
    for (const char* name : {"Magnet", "Shuffle", "Cannon"})
        for (const auto& h : boosters_)
            if (auto* booster = dynamic_cast<IBoosterState*>(h.Get());
                booster && booster->BoosterName() == name && booster->PowerUpInUse()) {
                PowerupInUse(name);
                return true;
            }
    return false;
}

// The timers are cleared so that a revived level gets its full delay again. failed_ is set before
// the message goes out, so receivers already find the level failed, and LossTest stays off until a
// revive or PowerupInUse clears it.
void LevelHandler::SendFailed() {
    failTimer_ = 0;
    stillTimer_ = 0;
    failed_ = true;
    MessageBusStatic::Bus().Send(ge::Failed{SavedLevel, MovesUsed, RevivesUsed});
}

// There are two ways to lose: a full dock that no front customer matches for FailDelaySeconds, or
// a dock with room on a board that stays still for StillDelaySeconds. Each path clears the other's
// timer, so time gathered in one state never counts towards the other. A completed level leaves
// before either is tested.
void LevelHandler::LossTest() {
    if (failed_) return;
    DockHandler* dock = dock_.Get();
    if (const CustomerManager* manager = custMan_.Get(); manager && manager->LevelCompleted()) return;
    if (!dock || dock->GetBallsCount() < dock->MaxBallsInDock) {
        failTimer_ = 0;
        // With room on the dock, a board on which nothing can move any more is lost as well.
        if (!dock || !BoardIsStill()) {
            stillTimer_ = 0;
            return;
        }
        stillTimer_ += platform::Time::deltaTime();
        if (stillTimer_ < StillDelaySeconds) return;
        // Cleared here because PowerupInUse resets only the full-dock timer. With a booster
        // running, the still time has to build up again from zero.
        stillTimer_ = 0;
        if (!WaitForBooster()) SendFailed();
        return;
    }
    stillTimer_ = 0;
    bool matched = false;
    // An exception is logged and matched stays false, so the fail timer goes on counting as if no
    // customer matched.
    try {
        matched = DockMatchesFrontCustomers();
    } catch (const std::exception& e) {
        platform::Log::Error("LevelHandler.Update, Level: " + std::to_string(SavedLevel + 1) + ", : " + e.what());
    }
    if (matched) {
        failTimer_ = 0;
        return;
    }
    // Adds up frame times only while the dock is full and unmatched. A single matching frame
    // starts the delay over.
    failTimer_ += platform::Time::deltaTime();
    if (failTimer_ < FailDelaySeconds) return;
    if (!WaitForBooster()) SendFailed();
}

void LevelHandler::PowerupInUse(const std::string& powerupName) {
    LoggerUtils::Log("[LevelHandler] booster in use: " + powerupName);
    failTimer_ = 0;
    failed_ = false;
}

// The message comes first, so OnRevive has cleared failed_ before the handler starts, and
// receivers still see the old RevivesUsed. The revive is counted even when no handler is found.
// The cost is not used here.
void LevelHandler::Revive(int /*cost*/) {
    MessageBusStatic::Bus().Send(ge::Revive{});
    ++RevivesUsed;
    ReviveHandler* handler = ReviveHandler::Instance();
    if (!handler) handler = platform::FindObjectOfType<ReviveHandler>();
    if (!handler) {
        LoggerUtils::Log("[LevelHandler] no revive handler in the scene");
        return;
    }
    handler->Revive();
}

} // namespace gameplay
