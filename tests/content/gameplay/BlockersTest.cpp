// Pins, key locks and the box lock component on the board: the shipped levels that introduce them, built as they
// stand; the opening timelines; boxes under two blockers; the built-in lock path's counts; late chain keys.
#include "BoardFixture.h"
#include "content/gameplay/ShippedLevels.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/blockers/BoxLockComponent.h"
#include "levels/board/BoardComponents.h"
#include "levels/io/LevelRegistry.h"
#include "mechanics/chainkey/ChainKey.h"
#include "mechanics/crate/CrateController.h"
#include "mechanics/elevator/ElevatorComponent.h"
#include "gameplay/grid/Helpers.h"
#include "mechanics/lock/LockController.h"
#include "mechanics/panel/PanelController.h"
#include "mechanics/tunnel/TunnelComponent.h"
#include "content/gameplay/BoardViewsCustomers.h"
#include "mechanics/pin/PinController.h"
#include "platform/core/Templates.h"

#include <algorithm>

namespace gameplay_tests {
namespace {

using Kettlevane::Essentials::ConditionState;
using mechanics::LockController;
using mechanics::PinController;

// Shared helpers for the blocker tests. They return raw pointers to live components, good only
// until the object is removed, so a test that expects a removal takes a Handle first.
class Blockers : public BoardFixture {
protected:
    template <typename T> std::vector<T*> All() { return platform::FindObjectsOfType<T>(); }
    // Handles whose box is gone are dropped, so a size check on the result counts living boxes and
    // not entries in the list.
    std::vector<BoxComponent*> Boxes(const std::vector<platform::Handle<BoxComponent>>& handles) {
        std::vector<BoxComponent*> out;
        for (const auto& h : handles)
            if (BoxComponent* b = h.Get()) out.push_back(b);
        return out;
    }
    // The link is stored on the box, not on the pin, so finding a pin's box means searching every
    // box's BlockingPins. Returns null if none names the pin.
    BoxComponent* PinnedBoxOf(PinController* pin) {
        for (BoxComponent* b : All<BoxComponent>())
            for (const auto& h : b->BlockingPins)
                if (h.Get() == pin) return b;
        return nullptr;
    }
};

TEST_F(Blockers, APinHoldsTheTwoBoxesBehindItsHeadUntilThePinnedBoxIsPlayedThenOpensOnTime) {
    BuildShipped("LP01");
    auto pins = All<PinController>();
    ASSERT_EQ(pins.size(), 2u);
    // Either pin will do, since nothing below depends on which one the search returns first.
    PinController* pin = pins[0];
    auto held = Boxes(pin->Boxes);
    ASSERT_EQ(held.size(), 2u);
    BoxComponent* pinned = PinnedBoxOf(pin);
    ASSERT_NE(pinned, nullptr);
    // Otherwise the pin would wait for the play of a box that it keeps locked itself.
    EXPECT_EQ(std::count(held.begin(), held.end(), pinned), 0) << "the pinned box is not held by its own pin";
    for (BoxComponent* b : held) {
        // IsLocked is a count of holds, not a flag: 1 means that exactly one blocker holds the
        // box, and it can be clicked again only when every hold is gone.
        EXPECT_EQ(b->IsLocked, 1);
        EXPECT_FALSE(b->CanClick);
    }
    // The detector has done its work and is gone.
    EXPECT_EQ(pin->transform()->Find("PinDetector"), nullptr);

    pinned->LaunchBallsFromBox({});
    // No frame has run since the launch, so the pin must begin completing inside that call.
    EXPECT_EQ(pin->ConditionState(), ConditionState::Completing);
    pin->Complete(); // a second completion changes nothing
    // The two waits sit on either side of the opening at 0.72 s: 0.65 s is still before it, and
    // 0.65 + 0.15 = 0.80 s is after.
    Seconds(0.65);
    for (BoxComponent* b : held)
        EXPECT_EQ(b->IsLocked, 1) << "still held before 0.72 s";
    Seconds(0.15);
    EXPECT_EQ(pin->ConditionState(), ConditionState::Completed);
    for (BoxComponent* b : held) {
        EXPECT_EQ(b->IsLocked, 0);
        // Lowering the count is not enough; the pin must also leave the box's list of conditions.
        EXPECT_TRUE(std::find(b->Conditions().begin(), b->Conditions().end(), pin) == b->Conditions().end());
    }
    // Taken while the pin still exists, because the raw pointer cannot be asked afterwards. The
    // waits add up to 1.6 s, just past the removal.
    platform::Handle<PinController> handle(pin);
    Seconds(0.8);
    EXPECT_FALSE(handle.Alive()) << "the pin is removed at 1.5 s";
    EXPECT_EQ(Count("PinDestroyed"), 0); // the sound goes to the sound manager, not the event log
}

TEST_F(Blockers, ABoxUnderTwoBlockersStaysLockedUntilTheLastGoes) {
    BuildShipped("LP01");
    auto pins = All<PinController>();
    ASSERT_EQ(pins.size(), 2u);
    BoxComponent* box = Boxes(pins[0]->Boxes).front();
    // A second pin over the same box.
    pins[1]->Boxes.emplace_back(box);
    // Running it again after the list has grown locks only the newcomer, taking the box from 1 to
    // 2; a further call leaves it at 2.
    pins[1]->Initialize();
    pins[1]->Initialize(); // a box the pin already holds is not locked twice
    EXPECT_EQ(box->IsLocked, 2);
    pins[0]->Complete();
    // Past the opening at 0.72 s, so the first pin has given up its hold and the count falls from
    // 2 to 1. The box still cannot be clicked, as the second pin's hold remains.
    Seconds(0.8);
    EXPECT_EQ(box->IsLocked, 1);
    EXPECT_FALSE(box->CanClick);
    pins[1]->Complete();
    Seconds(0.8);
    EXPECT_EQ(box->IsLocked, 0);
}

TEST_F(Blockers, AKeyBoxSendsItsKeyIntoItsLockWhichFreesTheBoxesUnderIt) {
    BuildShipped("LK01");
    auto locks = All<LockController>();
    ASSERT_EQ(locks.size(), 2u);
    for (LockController* lock : locks) {
        ASSERT_TRUE(lock->Key.Alive()) << "each lock is paired with a key box of its group";
        EXPECT_EQ(Boxes(lock->Boxes).size(), 3u);
    }
    // The loop keeps the last key box it meets. Which one that is does not matter, because the
    // lock is then read from the box.
    BoxComponent* keyBox = nullptr;
    for (BoxComponent* b : All<BoxComponent>())
        if (!b->BoxLockOpener.empty()) {
            EXPECT_EQ(b->BoxLockOpener.size(), 1u);
            keyBox = b;
        }
    ASSERT_NE(keyBox, nullptr);
    // The box refers to its lock through a more general type; the cast gives null if the target is
    // another kind of lock.
    auto* lock = dynamic_cast<LockController*>(keyBox->TargetLockController.Get());
    ASSERT_NE(lock, nullptr);
    platform::SceneObject* key = lock->Key.Get();
    auto held = Boxes(lock->Boxes);
    for (BoxComponent* b : held)
        EXPECT_EQ(b->IsLocked, 1);

    keyBox->LaunchBallsFromBox({});
    // The key keeps flying although its box is removed during the flight.
    Seconds(0.55);
    ASSERT_TRUE(key && !key->IsDestroyed());
    // The key's arrival and the unlocking are separate moments: at 0.55 s the key is already on
    // the lock model, yet the boxes are still held, and they are free by 0.80 s.
    EXPECT_LT((key->transform()->position() - lock->LockModel.Get()->transform()->position()).Magnitude(), 0.05f);
    for (BoxComponent* b : held)
        EXPECT_EQ(b->IsLocked, 1);
    Seconds(0.25);
    for (BoxComponent* b : held)
        EXPECT_EQ(b->IsLocked, 0);
    // As with the pin, the handle is needed because the lock removes itself once its boxes are
    // free.
    platform::Handle<LockController> handle(lock);
    Seconds(0.8);
    EXPECT_FALSE(handle.Alive());
    // The other lock is untouched.
    for (LockController* other : All<LockController>())
        EXPECT_EQ(other->ConditionState(), ConditionState::Active);
}

TEST_F(Blockers, TheBuiltInLockPathCountsItsCustomersAndUnlocksOnlyWhatItLocked) {
    BuildShipped("LP01");
    // A box that a pin already holds is chosen on purpose, so that the lock's own hold can be told
    // apart from someone else's.
    BoxComponent* box = Boxes(All<PinController>()[0]->Boxes).front();
    ASSERT_EQ(box->IsLocked, 1); // held by the pin
    auto* object = platform::SceneObject::Create("built-in lock");
    auto* lock = object->AddComponent<BoxLockComponent>();
    // This lock is made by hand and not by a level, so its settings and box list must be filled in
    // before PostBuildInitialize reads them.
    lock->RequiresCustomers = true;
    lock->CustomerCount = 2;
    lock->Boxes.emplace_back(box);
    lock->PostBuildInitialize();
    lock->PostBuildInitialize(); // locks each box once
    // One hold from the pin and one from this lock; the second call must not add a third.
    EXPECT_EQ(box->IsLocked, 2);
    EXPECT_EQ(lock->CounterTxt, "2");
    namespace ge = Kettlevane::Essentials::GameEvents;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Send(ge::CustomerCompleted{nullptr, ItemTypesEnum::Color1_Red, true});
    EXPECT_EQ(lock->CounterTxt, "1");
    // Another colour than the first, and it counts as well: this lock asks for a number of
    // customers, not for a type.
    bus.Send(ge::CustomerCompleted{nullptr, ItemTypesEnum::Color2_LightBlue, true});
    EXPECT_TRUE(lock->Opened());
    EXPECT_EQ(lock->CounterTxt, "0");
    bus.Send(ge::CustomerCompleted{nullptr, ItemTypesEnum::Color2_LightBlue, true}); // opened: ignored
    EXPECT_EQ(lock->CounterTxt, "0");
    Seconds(0.4);
    EXPECT_EQ(box->IsLocked, 1) << "the pin's hold stays";
    // The lock gives back only holds it took itself. If it lowered the count again, the box would
    // drop to 0 and come free while the pin is still in place.
    lock->RemoveLock(); // again: nothing left that this lock locked
    Seconds(0.4);
    EXPECT_EQ(box->IsLocked, 1);
}

TEST_F(Blockers, AChainKeyArrivingLaterClaimsTheNearestFreeLockOfItsGroup) {
    BuildShipped("LK01");
    // Lists each claim held by a key box. Both shipped locks are claimed at the start, so a key
    // that arrives later can find only the lock added below.
    auto keyed = [&] {
        std::vector<const levels::board::BoxLockComponentBase*> claimed;
        for (BoxComponent* b : All<BoxComponent>())
            for (const auto& h : b->BoxLockOpener)
                claimed.push_back(h.Get());
        return claimed;
    };
    ASSERT_EQ(keyed().size(), 2u);
    // A third lock of group 1, free.
    auto* object = platform::SceneObject::Create("free lock");
    object->transform()->SetPosition({20, 0, 0});
    auto* free = object->AddComponent<BoxLockComponent>();
    // Set before any frame runs, so the lock already asks for a key of group 1 when the first late
    // box looks for one.
    free->RequiresKey = true;
    free->ChainGroupIndex = 1;
    auto spawn = [&](platform::Vector3 at) {
        auto* o = platform::Instantiate("Levels/Box", at, platform::Quaternion::Identity());
        auto* box = o->GetComponent<BoxComponent>();
        auto record = std::make_shared<levels::board::ChainKeyConditionData>();
        record->ChainGroupIndex = 1;
        box->ConditionsData.push_back(record);
        box->ItemType = ItemTypesEnum::Color1_Red;
        // The record and the colour must be on the box before this frame, as it is the only one
        // the box gets to set up its key and claim a lock.
        Frames(1);
        return box;
    };
    BoxComponent* first = spawn({18, 0, 0});
    ASSERT_EQ(first->BoxLockOpener.size(), 1u);
    EXPECT_EQ(first->BoxLockOpener[0].Get(), free);
    EXPECT_TRUE(first->KeyAnim.Alive()) << "the key visual of its group";
    // This box stands 1 unit from the lock and the first one 2 units away, so being nearer does
    // not take over a claim already made. The box still gets its key visual.
    BoxComponent* second = spawn({19, 0, 0});
    EXPECT_TRUE(second->BoxLockOpener.empty()) << "every lock of the group is claimed";
    EXPECT_TRUE(second->KeyAnim.Alive());
}

} // namespace
} // namespace gameplay_tests

namespace gameplay_tests {
namespace {

TEST_F(Blockers, ACrateLosesAPlankPerNeighbouringPlayAndBreaksOnThePlayAfterItsLast) {
    BuildShipped("LC01");
    auto crates = All<mechanics::CrateController>();
    ASSERT_EQ(crates.size(), 1u);
    mechanics::CrateController* crate = crates[0];
    EXPECT_EQ(crate->PlanksCount, 2) << "the level's plank count plays";
    EXPECT_EQ(crate->Planks.size(), 2u);
    auto held = Boxes(crate->Boxes);
    ASSERT_EQ(held.size(), 4u);
    for (BoxComponent* b : held) {
        EXPECT_EQ(b->IsLocked, 1);
        // The looks are switched off and not removed, so breaking the crate can bring them back.
        EXPECT_FALSE(b->VisualsRoot.Get()->activeSelf()) << "boxes under a crate are drawn without their looks";
    }
    // A box next to one box of the crate, and a box next to none.
    auto heldHas = [&](BoxComponent* b) { return std::find(held.begin(), held.end(), b) != held.end(); };
    BoxComponent* neighbour = nullptr;
    BoxComponent* far = nullptr;
    for (BoxComponent* b : All<BoxComponent>()) {
        if (heldHas(b)) continue;
        int touching = 0;
        for (BoxComponent* n : Helpers::GetNeighborBoxes(b->transform()->position()))
            touching += heldHas(n);
        // Exactly one touching box is wanted, so that losing a plank per play cannot be confused
        // with losing one per touching box.
        if (touching == 1 && !neighbour) neighbour = b;
        if (touching == 0 && !far) far = b;
    }
    ASSERT_TRUE(neighbour && far);
    namespace ge = Kettlevane::Essentials::GameEvents;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    // A play that touches no box of the crate must leave the planks alone.
    bus.Send(ge::BoxActivated{far, false, false});
    EXPECT_EQ(crate->PlanksCount, 2);
    bus.Send(ge::BoxActivated{neighbour, false, false});
    bus.Send(ge::BoxActivated{neighbour, false, false});
    // Two plays take the count 2, 1, 0, and the crate still stands without planks. The third play
    // breaks it, so a crate with n planks takes n + 1 neighbouring plays. The same neighbour may
    // count each time.
    EXPECT_EQ(crate->PlanksCount, 0);
    EXPECT_EQ(crate->ConditionState(), ConditionState::Active);
    bus.Send(ge::BoxActivated{neighbour, false, false});
    EXPECT_EQ(crate->ConditionState(), ConditionState::Completing);
    bus.Send(ge::BoxActivated{neighbour, false, false}); // breaking: nothing more
    Seconds(0.3);
    for (BoxComponent* b : held) {
        EXPECT_EQ(b->IsLocked, 0);
        EXPECT_TRUE(b->VisualsRoot.Get()->activeSelf());
    }
}

} // namespace
} // namespace gameplay_tests

namespace gameplay_tests {
namespace {

TEST_F(Blockers, APanelCountsTheKeysThatArriveNotTheCustomersAndBreaksOnTheLast) {
    BuildShipped("LN01");
    auto panels = All<mechanics::PanelController>();
    ASSERT_EQ(panels.size(), 1u);
    mechanics::PanelController* panel = panels[0];
    auto held = Boxes(panel->Boxes);
    // These are the boxes under the panel as the level builds it, each with one hold and its looks
    // switched off.
    ASSERT_EQ(held.size(), 9u);
    for (BoxComponent* b : held) {
        EXPECT_EQ(b->IsLocked, 1);
        EXPECT_FALSE(b->VisualsRoot.Get()->activeSelf());
    }
    EXPECT_EQ(panel->CounterTxt, "3");
    namespace ge = Kettlevane::Essentials::GameEvents;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    for (int i = 0; i < 4; ++i)
        bus.Send(ge::CustomerCompleted{nullptr, ItemTypesEnum::Color1_Red, true});
    // Keys in flight are set against the count when a customer completes: with 3 wanted and 3 on
    // their way there is nothing left for the fourth to send.
    EXPECT_EQ(panel->InFlightKeys(), 3) << "a fourth customer while three keys fly is ignored";
    EXPECT_EQ(panel->CounterTxt, "3") << "the counter drops when a key arrives, not before";
    platform::Handle<mechanics::PanelController> alive(panel);
    // Runs frame by frame until the last key lands, with 300 frames as a bound so that a key that
    // never arrives fails the test instead of hanging it. The handle is tested before the panel is
    // read.
    for (int i = 0; i < 300 && alive.Alive() && panel->CustomerCount > 0; ++i)
        Frames(1);
    ASSERT_TRUE(alive.Alive());
    EXPECT_EQ(panel->InFlightKeys(), 0);
    EXPECT_EQ(panel->CustomerCount, 0);
    // Long enough for the panel to complete and free its boxes, but short of the 1 s at which it
    // is removed, so its state can still be read.
    Seconds(0.3);
    ASSERT_TRUE(alive.Alive()) << "the panel goes 1 s after its last key";
    EXPECT_EQ(panel->ConditionState(), ConditionState::Completed);
    for (BoxComponent* b : held) {
        EXPECT_EQ(b->IsLocked, 0);
        EXPECT_TRUE(b->VisualsRoot.Get()->activeSelf());
    }
}

TEST_F(Blockers, AColouredPanelCountsItsColourOnlyAndStillBreaksWhenItsKeyCannotFly) {
    BuildShipped("LN02");
    auto panels = All<mechanics::ColoredPanelController>();
    ASSERT_EQ(panels.size(), 1u);
    mechanics::ColoredPanelController* panel = panels[0];
    EXPECT_EQ(panel->RequiredType, ItemTypesEnum::Color1_Red);
    namespace ge = Kettlevane::Essentials::GameEvents;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Send(ge::CustomerCompleted{nullptr, ItemTypesEnum::Color2_LightBlue, true});
    // A customer of another colour sends no key at all, so nothing is in flight to be counted
    // later.
    EXPECT_EQ(panel->InFlightKeys(), 0);
    bus.Send(ge::CustomerCompleted{nullptr, ItemTypesEnum::Color1_Red, true});
    EXPECT_EQ(panel->InFlightKeys(), 1);
    // A key template that is not a coloured-panel key: the customer counts at once.
    auto settings = std::make_shared<mechanics::PanelSettings>(*panel->Settings);
    // The change is made on a copy that only this panel is given, so anything else sharing the
    // settings object keeps its own key template.
    settings->KeyPrefab = content::gameplay::customer_templates::FlyingKey;
    panel->Settings = settings;
    bus.Send(ge::CustomerCompleted{nullptr, ItemTypesEnum::Color1_Red, true});
    EXPECT_EQ(panel->InFlightKeys(), 1);
    // The key sent earlier is still flying and has not been counted, so the fall to 1 comes from
    // this customer alone; the count began at 2. When that key lands it reaches 0.
    EXPECT_EQ(panel->CustomerCount, 1);
    platform::Handle<mechanics::ColoredPanelController> alive(panel);
    for (int i = 0; i < 300 && alive.Alive() && panel->CustomerCount > 0; ++i)
        Frames(1);
    ASSERT_TRUE(alive.Alive());
    EXPECT_EQ(panel->CustomerCount, 0);
    // Read in the very frame in which the count reaches 0, so the panel is still breaking and has
    // not yet completed.
    EXPECT_EQ(panel->ConditionState(), ConditionState::Completing);
}

} // namespace
} // namespace gameplay_tests

namespace gameplay_tests {
namespace {

TEST_F(Blockers, ACrateOnAnElevatorIsDrawnLargerAndKeepsItShortUntilItBreaks) {
    BuildShipped("SPELV01");
    auto elevators = All<mechanics::ElevatorComponent>();
    ASSERT_FALSE(elevators.empty());
    mechanics::ElevatorComponent* elevator = elevators[0];
    auto* object =
        platform::Instantiate("Levels/Crate", elevator->transform()->position(), platform::Quaternion::Identity());
    auto* lock = object->GetComponent<BoxLockComponent>();
    auto* crate = object->GetComponent<mechanics::CrateController>();
    ASSERT_TRUE(lock && crate);
    // The settings go onto the lock component before PostBuildInitialize, which sets up the crate
    // on the same object from them. With no planks, the next RemovePlank breaks it at once.
    lock->IsCrate = true;
    lock->PlanksCount = 0;
    lock->PostBuildInitialize();
    // The crate finds its elevator by place: it was created at the elevator's position, and
    // nothing here links the two by hand.
    EXPECT_EQ(crate->ElevatorWithin.Get(), elevator);
    EXPECT_TRUE(elevator->IsShortFromCrate());
    EXPECT_NEAR(crate->ScaleRoot.Get()->localScale().x, 1.2f, 1e-5f);
    crate->RemovePlank(); // no plank left: it breaks
    // No time has passed since RemovePlank, so the elevator must be released as the crate begins
    // to break and not when it is gone.
    EXPECT_FALSE(elevator->IsShortFromCrate());
    // A crate off every elevator keeps its size.
    auto* plain = platform::Instantiate("Levels/Crate", platform::Vector3{30, 30, 0}, platform::Quaternion::Identity());
    auto* plainLock = plain->GetComponent<BoxLockComponent>();
    plainLock->IsCrate = true;
    plainLock->PostBuildInitialize();
    // At {30, 30, 0} the crate finds no elevator, so it has nothing to shorten and keeps a scale
    // of 1 instead of 1.2.
    EXPECT_FALSE(plain->GetComponent<mechanics::CrateController>()->ElevatorWithin.Alive());
    EXPECT_NEAR(plain->GetComponent<mechanics::CrateController>()->ScaleRoot.Get()->localScale().x, 1.0f, 1e-5f);
}

} // namespace
} // namespace gameplay_tests

namespace gameplay_tests {
namespace {

TEST_F(Blockers, ASideTunnelUnderAPanelHoldsItUntilThePanelBreaks) {
    BuildShipped("SPTUN01");
    auto tunnels = All<mechanics::TunnelComponent>();
    ASSERT_FALSE(tunnels.empty());
    mechanics::TunnelComponent* tunnel = tunnels[0];
    auto* object =
        platform::Instantiate("Levels/Panel", tunnel->transform()->position(), platform::Quaternion::Identity());
    auto* panel = object->GetComponent<mechanics::PanelController>();
    ASSERT_NE(panel, nullptr);
    // Set before PostBuildInitialize, because this panel is created by hand and no level gives it
    // a count.
    panel->CustomerCount = 1;
    panel->PostBuildInitialize();
    // The panel was created at the tunnel's position and must pick up that one tunnel as a spawner
    // to hold, as it would hold a box.
    ASSERT_EQ(panel->Spawners().size(), 1u);
    // Looks for the panel among the tunnel's conditions by address alone, without reading the
    // panel, and is called once before and once after the break.
    auto holds = [&] {
        const auto& held = tunnel->Conditions();
        return std::find(held.begin(), held.end(), panel) != held.end();
    };
    EXPECT_TRUE(holds());
    // Completed directly, without customers or keys, so only the release of the tunnel is tested
    // here.
    panel->Complete();
    Seconds(0.3);
    EXPECT_FALSE(holds());
}

} // namespace
} // namespace gameplay_tests
