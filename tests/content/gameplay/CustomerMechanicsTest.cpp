// Held customers (ice, crate), padlocked customers and their keys, connected customers and the flying key, on the
// headless board.
#include "BoardFixture.h"
#include "content/gameplay/BoardViewsCustomers.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "gameplay/customers/CustomerLockKeyComponent.h"
#include "mechanics/customers/CustomerConnector.h"
#include "mechanics/customers/CustomerKeyCondition.h"
#include "mechanics/customers/CustomerObstacles.h"
#include "mechanics/flying/FlyingFeedback.h"
#include "mechanics/flying/FlyingKeyController.h"
#include "platform/core/Templates.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"

#include <map>

namespace gameplay_tests {
namespace {

namespace mc = ::mechanics::customers;
namespace mf = ::mechanics::flying;
using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::ConditionType;
using Kettlevane::Essentials::IConditionCollectionExtensions;

constexpr ItemTypesEnum Red = ItemTypesEnum::Color1_Red, Blue = ItemTypesEnum::Color2_LightBlue;

class CustomerMechanics : public BoardFixture {
protected:
    // The old customers are destroyed immediately rather than at some later point, so that none of
    // them is still in the scene when the new lists are dealt. The map's keys are lane numbers.
    void SetLanes(const std::map<int, std::vector<ItemTypesEnum>>& lanes) {
        for (CustomerComponent* c : platform::FindObjectsOfType<CustomerComponent>())
            platform::Object::DestroyImmediate(c->gameObject());
        Lanes().InitCustomersFromList(lanes);
    }
    // The board with `lanes` lanes and the customers given.
    void Board(int lanes, const std::map<int, std::vector<ItemTypesEnum>>& customers) {
        // The level has to be built first, because building deals customers of its own; SetLanes
        // then replaces those with the ones the test asked for.
        Build(MakeLevel({"1"}, lanes));
        SetLanes(customers);
    }
    // Asks for ice first and then for a crate, and gives null when the customer has neither. A
    // finished obstacle leaves its customer, so tests that need it after the break keep the
    // pointer's facts from before or expect null here.
    static mc::CustomerHealthNeighbourCondition* Held(CustomerComponent* c) {
        Kettlevane::Essentials::ICondition* found = nullptr;
        for (ConditionType kind : {ConditionType::IceCustomer, ConditionType::CratedCustomer})
            if (IConditionCollectionExtensions::HasCondition(c, kind, found, true, false))
                return dynamic_cast<mc::CustomerHealthNeighbourCondition*>(found);
        return nullptr;
    }
    // Fills a customer with balls of its colour; the manager finishes it.
    static void Serve(CustomerComponent* c) {
        // A refused ball ends the loop through ASSERT_TRUE; without that the customer would never
        // fill and the loop would not end. The failed assertion returns from this helper only, so
        // the calling test goes on.
        while (!c->IsFull()) {
            auto* ball = platform::SceneObject::Create("ball")->AddComponent<BallComponent>();
            ball->Init(c->ItemType);
            ball->StopMotion();
            ASSERT_TRUE(c->AddBall(ball, 0.25f, true));
        }
    }
    // Bursts (root particle systems) whose object's name holds `part`.
    static int Named(const std::string& part) {
        // The name is matched as a substring, so text added before or after the template's name
        // does not hide a burst.
        int n = 0;
        for (auto* p : platform::FindObjectsOfType<platform::render::ParticleSystem>())
            if (p->gameObject()->name().find(part) != std::string::npos) ++n;
        return n;
    }
    // The key is only created here. Tests call Move() themselves, because what the key then does
    // depends on which customers are padlocked at that moment.
    CustomerLockKeyComponent* NewKey(platform::Vector3 at = {}) {
        auto* key =
            platform::Instantiate(content::gameplay::customer_templates::LockKey, at, platform::Quaternion::Identity());
        return key->GetComponent<CustomerLockKeyComponent>();
    }
};

TEST_F(CustomerMechanics, IceLosesOneHealthPerAdjacentFrontServiceAndOpensWhenBroken) {
    // Lane 1 will hold the ice, lanes 0 and 2 are its neighbours and lane 3 is out of reach. Each
    // lane is two deep, so a served front customer has a successor.
    Board(4, {{0, {Red, Red}}, {1, {Blue, Red}}, {2, {Red, Red}}, {3, {Red, Red}}});
    CustomerComponent* iced = Lanes().GetCustomer(1);
    // Remembered now, because after lane 0 is served this customer must be the one found at the
    // front.
    CustomerComponent* deep = Lanes().GetSlot(0, 1);
    ASSERT_TRUE(mc::BuildCustomerObstacle(iced, ConditionType::IceCustomer));
    // This one stands behind the front of lane 2, next to lane 3. Serving lane 3 therefore shows
    // that a neighbour's service does not count for ice that has not reached the front.
    ASSERT_TRUE(mc::BuildCustomerObstacle(Lanes().GetSlot(2, 1), ConditionType::IceCustomer));
    auto* ice = Held(iced);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->Health(), 2);
    EXPECT_FALSE(iced->LidOpen);
    EXPECT_FALSE(iced->IsCustomerAvailable());
    Serve(Lanes().GetCustomer(3));
    // Long enough for the served customer to finish and for its lane to advance. The ice's health
    // goes 2, 2, 1, 0 over the services in lanes 3, 0 and 2.
    Seconds(0.6);
    EXPECT_EQ(ice->Health(), 2) << "lane 3 is not next to lane 1";
    EXPECT_EQ(Held(Lanes().GetSlot(2, 1))->Health(), 2) << "an iced customer behind the front loses nothing";
    Serve(Lanes().GetCustomer(0));
    Seconds(0.6);
    EXPECT_EQ(ice->Health(), 1);
    EXPECT_EQ(Lanes().GetCustomer(0), deep);
    Serve(Lanes().GetCustomer(2));
    // Stops inside the break: the last hit has landed, but the ice has not gone yet. The further
    // 0.7 seconds below carry the test past the end of the break.
    Seconds(0.5);
    EXPECT_EQ(ice->Health(), 0);
    EXPECT_EQ(ice->ConditionState(), ConditionState::Completing);
    EXPECT_FALSE(iced->LidOpen) << "the ice still holds while it breaks";
    Seconds(0.7);
    EXPECT_TRUE(iced->LidOpen);
    EXPECT_TRUE(iced->IsCustomerAvailable());
    EXPECT_EQ(Held(iced), nullptr) << "the finished condition left the customer";
}

TEST_F(CustomerMechanics, AnObstacleThatCanNoLongerBeWornDownBreaksAtOnce) {
    // Links the front of lane 0 with the second customer of lane 1, in both directions. Connected
    // customers take balls only when both are at the front, so lane 0 waits for lane 1 to advance,
    // while lane 1's held front waits for a neighbour to be served.
    auto join = [](CustomerManager& m) {
        m.GetCustomer(0)->ConnectedCustomer = platform::Handle<CustomerComponent>(m.GetSlot(1, 1));
        m.GetSlot(1, 1)->ConnectedCustomer = platform::Handle<CustomerComponent>(m.GetCustomer(0));
    };
    struct Case {
        const char* name;
        std::map<int, std::vector<ItemTypesEnum>> customers;
        // Runs after the ice is on lane 1's front customer, so it can hold or link the others
        // around an obstacle that already exists.
        std::function<void(CustomerManager&)> arrange;
        bool impossible;
    } cases[] = {
        {"no adjacent customers", {{0, {}}, {1, {Blue, Red}}, {2, {}}}, [](CustomerManager&) {}, true},
        {"a plain neighbour", {{0, {Red}}, {1, {Blue, Red}}, {2, {}}}, [](CustomerManager&) {}, false},
        {"every front customer held",
         {{0, {Red}}, {1, {Blue, Red}}, {2, {}}},
         [](CustomerManager& m) { mc::BuildCustomerObstacle(m.GetCustomer(0), ConditionType::CratedCustomer); },
         true},
        {"left front joined behind this lane, right side empty", {{0, {Red}}, {1, {Blue, Red}}, {2, {}}}, join, true},
        {"left front joined behind this lane, right front free",
         {{0, {Red}}, {1, {Blue, Red}}, {2, {Red}}},
         join,
         false},
    };
    // One board serves all the cases; SetLanes gives each case fresh customers, so holds and links
    // from the case before are gone.
    Build(MakeLevel({"1"}, 3));
    for (const auto& c : cases) {
        SetLanes(c.customers);
        CustomerComponent* held = Lanes().GetCustomer(1);
        ASSERT_TRUE(mc::BuildCustomerObstacle(held, ConditionType::IceCustomer)) << c.name;
        c.arrange(Lanes());
        // Asking does not change the obstacle. The state moves on only when the lanes are pushed
        // forward: with both neighbours empty the ice goes to Completing, while one plain red
        // neighbour keeps it Active.
        EXPECT_EQ(Held(held)->IsImpossibleToFinish(), c.impossible) << c.name;
        Lanes().PushCustomersForward();
        EXPECT_EQ(Held(held)->ConditionState(), c.impossible ? ConditionState::Completing : ConditionState::Active)
            << c.name << ": checked when the customer reaches the front";
    }
}

TEST_F(CustomerMechanics, ACrateWithTwoPlanksTakesThreeHitsThenUnlocksItsCustomer) {
    // Lane 1 holds one customer more than the three hits need, so it is not empty when the crate
    // breaks.
    Board(2, {{0, {Red}}, {1, {Blue, Blue, Blue, Blue}}});
    CustomerComponent* crated = Lanes().GetCustomer(0);
    ASSERT_TRUE(mc::BuildCustomerObstacle(crated, ConditionType::CratedCustomer));
    auto* crate = Held(crated);
    EXPECT_EQ(crate->MaxHealth(), 3) << "two planks and the crate itself";
    EXPECT_TRUE(crated->IsLocked);
    // The front of lane 1 is looked up again on each pass, because the customer served before has
    // left. The wait lets the next one step up, and health falls from 3 to 0.
    for (int hit = 0; hit < 3; ++hit) {
        Serve(Lanes().GetCustomer(1));
        Seconds(0.6);
    }
    EXPECT_EQ(crate->Health(), 0);
    EXPECT_TRUE(crated->IsLocked) << "still shut while the crate breaks";
    Seconds(0.7);
    EXPECT_FALSE(crated->IsLocked);
    EXPECT_TRUE(crated->LidOpen);
    EXPECT_EQ(Named("CustomerCrateBurst"), 1);
}

TEST_F(CustomerMechanics, AForcedOpeningBreaksTheObstacleAndAGoneCustomerEndsItQuietly) {
    Board(2, {{0, {Red}}, {1, {Blue, Blue}}});
    CustomerComponent* crated = Lanes().GetCustomer(0);
    CustomerComponent* iced = Lanes().GetCustomer(1);
    mc::BuildCustomerObstacle(crated, ConditionType::CratedCustomer);
    mc::BuildCustomerObstacle(iced, ConditionType::IceCustomer);
    // When a crate is worn down by hits its customer stays locked until the break ends. Opening
    // with true drops the lock first and leaves the break to run on behind it.
    crated->OpenCustomer(true);
    EXPECT_FALSE(crated->IsLocked) << "a crate's customer is unlocked at once";
    EXPECT_EQ(Held(crated)->ConditionState(), ConditionState::Completing);
    EXPECT_EQ(Held(iced)->ConditionState(), ConditionState::Active);
    // The crate's customer goes while its crate breaks: the pending end is abandoned.
    platform::Object::Destroy(crated->gameObject());
    // Longer than a crate needs to break, so an end still pending for the destroyed customer would
    // have run by now.
    Seconds(1.5);
    // Three customers were dealt and one was destroyed. The ice beside it stays Active, since
    // losing a neighbour this way does not finish it.
    EXPECT_EQ(Lanes().GetCustomerCount(), 2);
    EXPECT_EQ(Held(iced)->ConditionState(), ConditionState::Active);
}

TEST_F(CustomerMechanics, WaitingKeysGoToTheirRowAndTheMostRecentFreeKeyIsHandedOut) {
    Board(2, {{0, {Red, Red}}, {1, {Blue, Blue}}});
    std::vector<CustomerLockKeyComponent*> keys;
    for (int i = 0; i < 5; ++i) {
        keys.push_back(NewKey());
        // The place is asked for before the key moves, when i keys are already waiting. For i = 3
        // it is the row's start plus three offsets; for i = 4 it is four offsets plus a further
        // 1.5 along x.
        EXPECT_EQ(Lanes().GetWaitingLockKeyPosition(),
                  Lanes().CustomerLockKeysPosition->position() + Lanes().KeysWaitingOffset * static_cast<float>(i) +
                      (i >= 4 ? platform::Vector3(1.5f, 0, 0) : platform::Vector3{}));
        keys.back()->Move();
    }
    EXPECT_EQ(Lanes().WaitingLockKeysCount(), 5) << "no padlocked front customer: every key waits";
    EXPECT_TRUE(keys[4]->IsMoving());
    // Lets the keys come to rest in the row. A key that is still moving is passed over when keys
    // are handed out.
    Seconds(0.4);
    CustomerComponent* first = Lanes().GetCustomer(0);
    CustomerComponent* second = Lanes().GetCustomer(1);
    // The padlocks go on only after the keys have settled; had they been there earlier, the keys
    // would have flown to them instead of to the row.
    first->SetLocked();
    second->SetLocked();
    platform::Object::Destroy(keys[4]->gameObject());
    // Lets the destruction take effect while the key's entry may still be listed. Handing out runs
    // from the newest back: 4 is gone, 3 goes to lane 0, 2 goes to lane 1 and 1 stays.
    Frames(1);
    Lanes().TryUnlockKeyLockedCustomers();
    EXPECT_TRUE(keys[3]->IsMoving()) << "the last listed key that still exists and stands still";
    EXPECT_TRUE(keys[2]->IsMoving()) << "the next lane gets the next key";
    EXPECT_FALSE(keys[1]->IsMoving());
    EXPECT_TRUE(first->IsUnlocking);
    // By 0.8 seconds the key has docked, and the further half second below covers the opening of
    // the padlock.
    Seconds(0.2 + 0.5 + 0.1);
    // The key docks on the padlock's first child, so this check depends on the order of the
    // children in the padlock's template.
    EXPECT_EQ(keys[3]->transform()->parent(), first->Lock->transform()->GetChild(0)) << "the key docks on the padlock";
    Seconds(0.5);
    EXPECT_FALSE(first->IsLocked);
    EXPECT_FALSE(second->IsLocked);
    EXPECT_TRUE(first->LidOpen);
}

TEST_F(CustomerMechanics, AKeyReleasedFliesStraightToTheLowerLanesPadlock) {
    Board(2, {{0, {Red, Red}}, {1, {Blue, Blue}}});
    CustomerComponent* first = Lanes().GetCustomer(0);
    CustomerComponent* second = Lanes().GetCustomer(1);
    first->SetLocked();
    second->SetLocked();
    CustomerLockKeyComponent* key = NewKey({0, 6, 0});
    // Both padlocks are already in place, so the key picks its customer at once and never enters
    // the row. On a choice between two, lane 0 comes before lane 1.
    key->Move();
    EXPECT_EQ(Lanes().WaitingLockKeysCount(), 0);
    EXPECT_TRUE(first->IsUnlocking);
    EXPECT_FALSE(second->IsUnlocking) << "the other keeps waiting";
    // The two waits bracket the opening: the padlock must still be shut after 0.55 seconds and
    // open after 1.1.
    Seconds(0.55);
    EXPECT_TRUE(first->IsLocked) << "the padlock opens half a second after the key arrives";
    Seconds(0.55);
    EXPECT_FALSE(first->IsLocked);
    EXPECT_TRUE(second->IsLocked);
}

TEST_F(CustomerMechanics, AKeyWhoseCustomerLeavesReturnsToTheRowAndHandsOutOnLanding) {
    Board(2, {{0, {Red, Red}}, {1, {Blue, Blue}}});
    CustomerComponent* first = Lanes().GetCustomer(0);
    first->SetLocked();
    CustomerLockKeyComponent* key = NewKey({0, 6, 0});
    key->Move();
    // Destroyed before a frame has passed since Move(), so the key loses its target while flying.
    platform::Object::Destroy(first->gameObject());
    Seconds(0.6);
    EXPECT_EQ(Lanes().WaitingLockKeysCount(), 1) << "back in the row";
    // Time for the key to land in the row. Lane 1's customer has no padlock, so nobody needs the
    // key and it comes to rest.
    Seconds(0.3);
    EXPECT_FALSE(key->IsMoving());
}

TEST_F(CustomerMechanics, ABoxKeyIsPutOnOnceAndOnlyWithTheLevelSetsSettings) {
    Build(MakeLevel({"11"}, 2));
    BoxComponent* box = BoxAt(0, 0);
    ASSERT_NE(box, nullptr);
    mc::AttachCustomerKey(box);
    // The repeated call must find the key already on the box, so the count below stays at 1
    // instead of reaching 2.
    mc::AttachCustomerKey(box);
    EXPECT_EQ(box->gameObject()->GetComponentsInChildren<CustomerLockKeyComponent>(true).size(), 1u);
    BoxComponent* other = BoxAt(1, 0);
    // Taken away only after the first box has its key. The settings are looked up at each call, so
    // the second box goes without.
    refs_.loader->ConditionsSettingsContainer = nullptr;
    mc::AttachCustomerKey(other);
    EXPECT_FALSE(other->CustomerKey.Alive()) << "no settings: a plain box";
    levels::board::CustomerKeyConditionData data;
    EXPECT_EQ(data.Clone()->ConditionType(), ConditionType::CustomerKey);
}

TEST_F(CustomerMechanics, ConnectedCustomersOpenTogetherAndTheirLinkIsTakenDownOnce) {
    Board(2, {{0, {Red, Red}}, {1, {Blue, Blue}}});
    CustomerComponent* left = Lanes().GetCustomer(0);
    CustomerComponent* right = Lanes().GetCustomer(1);
    // Both lids are shut first, so that an open lid later on can only come from the shared
    // opening.
    left->CloseLid();
    right->CloseLid();
    mc::BuildCustomerObstacle(right, ConditionType::IceCustomer);
    // Called on the left customer alone, with the partner's lane and slot. It gives both customers
    // an ornament, and the left one holds the rod.
    left->SetConnected(1, 0);
    ASSERT_NE(left->Connector(), nullptr);
    Frames(2);
    // The rod's y scale is half the distance between the ornaments, so ornaments 3 units apart
    // give 1.5. The two frames before let the rod stretch.
    EXPECT_NEAR(
        left->Connector()->transform()->localScale().y,
        (right->ConnectedLock->transform()->position() - left->ConnectedLock->transform()->position()).Magnitude() *
            0.5f,
        1e-3f);
    // Starts the ice's break without any service. At 0.3 seconds it is still breaking; at 0.7 it
    // has ended and both lids open.
    Held(right)->CompleteEarly();
    Seconds(0.3);
    EXPECT_FALSE(left->LidOpen || right->LidOpen) << "both wait while the ice breaks";
    Seconds(0.4);
    EXPECT_TRUE(left->LidOpen);
    EXPECT_TRUE(right->LidOpen);
    EXPECT_EQ(left->Connector(), nullptr);
    Seconds(0.5);
    // Two customers opened, but a single burst shows that the shared link was taken down by one of
    // them only.
    EXPECT_EQ(Named("CustomerConnectorBurst"), 1);
    EXPECT_EQ(platform::SceneObject::Find("ConnectedLock"), nullptr) << "both ornaments are gone";
}

TEST_F(CustomerMechanics, TheConnectionAnimationTakesTheLeftOrnamentOnEqualXAndBurstsAtTheMidpoint) {
    Board(1, {{0, {Red}}});
    auto* rodObject = platform::Instantiate(content::gameplay::customer_templates::Connector);
    auto* rod = rodObject->GetComponent<mc::CustomerConnector>();
    auto* from = platform::SceneObject::Create("from");
    auto* to = platform::SceneObject::Create("to");
    // Both ornaments have x = 2, so position alone does not say which is left. The test pins how
    // the tie is settled.
    from->transform()->SetPosition({2, 0, 0});
    to->transform()->SetPosition({2, 1, 0});
    const platform::Handle<platform::SceneObject> fromHandle(from);
    rod->PlayConnectionAnimation(from, to, rodObject);
    // `to` counts as the left one: it spreads to the left, `from` to the right, both lifted by their up vectors.
    EXPECT_EQ(rod->LastCenterPoint(), platform::Vector3(2, 1.5f, 0));
    Seconds(0.3);
    EXPECT_LT(to->transform()->position().x, 1.5f);
    EXPECT_GT(from->transform()->position().x, 2.5f);
    Seconds(0.2);
    // Held from before: a handle made now would read the freed object.
    EXPECT_FALSE(fromHandle.Alive());
    EXPECT_EQ(Named("CustomerConnectorBurst"), 1);
}

TEST_F(CustomerMechanics, ACrateComponentBreaksOnTheHitAfterItsLastPlank) {
    Board(1, {{0, {Red}}});
    auto* crate = platform::SceneObject::Create("crate")->AddComponent<mc::CustomerCrateComponent>();
    for (int i = 0; i < 2; ++i)
        crate->Planks.emplace_back(platform::SceneObject::Create("plank", crate->transform()));
    // With two planks the first two hits each take one and return false. The third finds none
    // left, breaks the crate and returns true; the fourth meets a broken crate and returns false
    // again.
    EXPECT_FALSE(crate->RemovePlank());
    EXPECT_FALSE(crate->RemovePlank());
    EXPECT_TRUE(crate->RemovePlank());
    EXPECT_FALSE(crate->RemovePlank());
    auto* bare = platform::SceneObject::Create("bare")->AddComponent<mc::CustomerCrateComponent>();
    bare->ForceOpen();
    EXPECT_TRUE(bare->Destroyed());
}

// A lock that counts its openings.
class CountingLock : public platform::Component, public Kettlevane::Essentials::ILock {
public:
    // A count rather than a flag, so that a second use shows up as 2.
    int unlocked = 0;
    bool IsLocked() override { return unlocked == 0; }
    void Unlock() override { ++unlocked; }
};

TEST_F(CustomerMechanics, AFlyingKeyUsesItselfExactlyOnceAndNeverOnAGoneLock) {
    Board(1, {{0, {Red}}});
    auto launch = [](CountingLock* lock, platform::Transform* target) {
        auto* key = platform::Instantiate(content::gameplay::customer_templates::FlyingKey, platform::Vector3{},
                                          platform::Quaternion::Identity());
        key->GetComponent<mf::FlyingKeyController>()->Initialize(lock, target);
        return key;
    };
    auto* arrived = platform::SceneObject::Create("lockA")->AddComponent<CountingLock>();
    launch(arrived, arrived->transform());
    Seconds(0.6);
    EXPECT_EQ(arrived->unlocked, 1);
    // Time for the key to be removed. Removal also uses a key that has not arrived, as the next
    // part shows, so a key that forgot its arrival would bring the count to 2.
    Seconds(0.5);
    EXPECT_EQ(arrived->unlocked, 1) << "removed after arriving: not used again";

    auto* cut = platform::SceneObject::Create("lockB")->AddComponent<CountingLock>();
    platform::SceneObject* key = launch(cut, cut->transform());
    Seconds(0.2);
    platform::Object::Destroy(key);
    Frames(2);
    EXPECT_EQ(cut->unlocked, 1) << "destroyed on the way: used once";

    auto* gone = platform::SceneObject::Create("lockC")->AddComponent<CountingLock>();
    // Made while the lock still exists, because the raw pointer must not be used once the lock is
    // destroyed.
    platform::Handle<CountingLock> goneHandle(gone);
    key = launch(gone, gone->transform());
    platform::Object::Destroy(gone->gameObject());
    // The lock has to be really gone before the key is destroyed, since the key's own end is what
    // would call it.
    Frames(1);
    platform::Object::Destroy(key);
    Frames(2);
    EXPECT_FALSE(goneHandle.Alive()) << "no call reached the destroyed lock (it would have crashed under ASan)";
}

TEST_F(CustomerMechanics, ArcFlightsDrawOnceFollowTheirTargetAndStraightFlightsDoNot) {
    Board(1, {{0, {Red}}});
    // Where each flight arrived.
    auto fly = [](std::vector<mf::ArcDirection> sides, platform::Transform* target,
                  std::shared_ptr<platform::Vector3> landed) {
        auto* object = platform::SceneObject::Create("flyer");
        auto* feedback = object->AddComponent<mf::FlyingFeedback>();
        auto settings = std::make_shared<mf::FlyingFeedbackSettings>();
        settings->AllowedArcDirections = std::move(sides);
        mf::FlyArgs args;
        args.TargetTransform = platform::Handle<platform::Transform>(target);
        args.Settings = settings;
        platform::Handle<platform::SceneObject> self(object);
        // The position is read at the moment of arrival, because the flyer is removed afterwards
        // and its handle is then dead.
        args.OnReached.push_back([self, landed]() { *landed = self->transform()->position(); });
        feedback->Fly(std::move(args));
        return self;
    };
    auto* targetA = platform::SceneObject::Create("a")->transform();
    auto* targetB = platform::SceneObject::Create("b")->transform();
    targetA->SetPosition({4, 0, 0});
    targetB->SetPosition({4, 0, 0});
    platform::Random::InitState(5);
    // Draws once from seed 5 to learn the generator's state after exactly one draw. The same seed
    // is set again below, so the flights start from the same point.
    platform::Random::Range(0, 1);
    const auto afterOneDraw = platform::Random::state();
    platform::Random::InitState(5);
    auto arcLanded = std::make_shared<platform::Vector3>(), straightLanded = std::make_shared<platform::Vector3>();
    auto arc = fly({mf::ArcDirection::Up}, targetA, arcLanded);
    EXPECT_EQ(platform::Random::state(), afterOneDraw) << "one draw even with a single side";
    fly({}, targetB, straightLanded);
    EXPECT_EQ(platform::Random::state(), afterOneDraw) << "no draw for a straight flight";
    // Midway, with both targets still at y = 0, only the arc can have lifted the flyer. The
    // targets move after this, so the landing points tell which flight follows.
    Seconds(0.25);
    EXPECT_GT(arc->transform()->position().y, 0.3f) << "the arc bulges to its side";
    targetA->SetPosition({4, 3, 0});
    targetB->SetPosition({4, 3, 0});
    Seconds(0.4);
    EXPECT_FALSE(arc.Alive()) << "removed on arrival";
    EXPECT_NEAR(arcLanded->y, 3, 0.01f) << "the arc ends on the moved target";
    EXPECT_NEAR(straightLanded->y, 0, 0.01f) << "the straight flight ends where it aimed";
    // Start and end coincide, so there is no direction to step aside from, and the control point
    // must be that same point.
    EXPECT_EQ(mf::FlyingFeedback::ComputeControlPoint({1, 1, 0}, {1, 1, 0}, mf::ArcDirection::Left, 1),
              platform::Vector3(1, 1, 0));
}

TEST_F(CustomerMechanics, AnUnscaledFlightKeepsItsLengthWhenTheGameSpeedsUp) {
    Board(1, {{0, {Red}}});
    platform::Time::SetTimeScale(2);
    auto launch = [](bool unscaled, std::shared_ptr<bool> arrived) {
        auto* feedback = platform::SceneObject::Create("flyer")->AddComponent<mf::FlyingFeedback>();
        auto settings = std::make_shared<mf::FlyingFeedbackSettings>();
        settings->UseUnscaledTime = unscaled;
        mf::FlyArgs args;
        args.TargetPosition = {3, 0, 0};
        args.Settings = settings;
        args.OnReached.push_back([arrived]() { *arrived = true; });
        feedback->Fly(std::move(args));
    };
    auto unscaled = std::make_shared<bool>(false), scaled = std::make_shared<bool>(false);
    launch(true, unscaled);
    launch(false, scaled);
    // At double speed 0.35 real seconds are 0.7 of game time, enough for the scaled flight only.
    // The unscaled one needs real time and arrives by 0.6 seconds.
    Seconds(0.35);
    EXPECT_TRUE(*scaled) << "half a second of game time has passed";
    EXPECT_FALSE(*unscaled);
    Seconds(0.25);
    EXPECT_TRUE(*unscaled);
    // The scale is shared by the whole process, so tests that run later would be sped up if it
    // were left at 2.
    platform::Time::SetTimeScale(1);
}

} // namespace
} // namespace gameplay_tests
