/*
 * Spends dock lock keys on a board and checks how many locked places come free and when. Locked
 * places sit in the dock as balls of type DockLock, so the tests read the outcome from the dock's
 * ball list and from the lock objects left in the scene. A key is either made loose and activated
 * by hand, or hung under a box that activates it as the box goes. Counts drop in two stages: the
 * dock's list at activation, the scene objects some two seconds later.
 */
#include "BoosterFixture.h"
#include "content/gameplay/BoosterTemplates.h"
#include "gameplay/dock/DockLockKeyComponent.h"
#include "platform/core/Templates.h"

namespace gameplay_tests {
namespace {

using DockLockKey = BoosterFixture;
using content::gameplay::BoosterTemplates;

int Locks(DockHandler& dock) {
    int n = 0;
    for (BallComponent* b : dock.GetBalls())
        if (b->ItemType == ItemTypesEnum::DockLock) ++n;
    return n;
}

// Parents the key to the box's transform, which is how the played box comes to own a key; the box
// itself gets no other setup.
DockLockKeyComponent* KeyIn(BoxComponent* box) {
    auto* key = platform::Instantiate(BoosterTemplates::DockLockKey, box->transform(), false);
    return key->GetComponent<DockLockKeyComponent>();
}

TEST_F(DockLockKey, AKeyFreesTheSixOldestLockedPlacesAndASecondKeyTheRest) {
    Build(MakeLevel({"1"}, 1));
    Dock().SetRunning(false);
    Dock().AddLockedSpots(8);
    ASSERT_EQ(Dock().GetBallsCount(), 8);
    auto* key = platform::Instantiate(BoosterTemplates::DockLockKey)->GetComponent<DockLockKeyComponent>();
    // Counted after the key was made, so the later difference comes from the locks alone: 8 locks,
    // one key takes 6, and the scene ends at this count minus 6 while the dock keeps 2.
    const int objectsBefore = static_cast<int>(platform::FindObjectsOfType<BallComponent>().size());
    key->Activate();
    EXPECT_EQ(Dock().GetBallsCount(), 2) << "the places are free at once";
    EXPECT_EQ(static_cast<int>(platform::FindObjectsOfType<BallComponent>().size()), objectsBefore)
        << "the locks stay until their key arrives";
    Seconds(2.3);
    EXPECT_EQ(static_cast<int>(platform::FindObjectsOfType<BallComponent>().size()), objectsBefore - 6);
    platform::Instantiate(BoosterTemplates::DockLockKey)->GetComponent<DockLockKeyComponent>()->Activate();
    EXPECT_EQ(Locks(Dock()), 0);
}

TEST_F(DockLockKey, ThePlayedBoxActivatesItsKeyWhenItIsRemovedButARevivedBoxDoesNot) {
    Build(MakeLevel({"1", "1"}, 1));
    Dock().AddLockedSpots(8);
    BoxComponent* box = BoxAt(0, 0);
    ASSERT_NE(box, nullptr);
    // A handle instead of a raw pointer, because the key is destroyed along with its use and the
    // test must still be able to ask whether it lives.
    platform::Handle<DockLockKeyComponent> key(KeyIn(box));
    box->LaunchBallsFromBox({});
    Frames(10);
    EXPECT_EQ(Locks(Dock()), 8) << "not before the box has sent its balls and is removed";
    Seconds(1);
    EXPECT_EQ(Locks(Dock()), 2);
    EXPECT_FALSE(key.Alive());

    BoxComponent* revived = BoxAt(0, 1);
    ASSERT_NE(revived, nullptr);
    // Set before the launch. The two locks left by the first key must still be there a second
    // later, which shows that this box spent no key.
    revived->ReviveBox = true;
    platform::Handle<DockLockKeyComponent> kept(KeyIn(revived));
    revived->LaunchBallsFromBox({});
    Seconds(1);
    EXPECT_EQ(Locks(Dock()), 2);
}

TEST_F(DockLockKey, AKeyWithoutLockedPlacesFreesNothingAndGoes) {
    Build(MakeLevel({"1"}, 1));
    auto* object = platform::Instantiate(BoosterTemplates::DockLockKey);
    platform::Handle<platform::SceneObject> handle(object);
    object->GetComponent<DockLockKeyComponent>()->Activate();
    Frames(2);
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(Dock().GetBallsCount(), 0);
}

} // namespace
} // namespace gameplay_tests
