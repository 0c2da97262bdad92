// A box's direction, markers and rotation; the placeholder a removed box names; the level handler's blocker-balls
// condition and condition settings; the helpers' box templates and valid cells.
#include "BoardFixture.h"
#include "foundation/conditions/ConditionsSettingsContainer.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/BlockerBallsController.h"
#include "platform/core/Templates.h"

namespace gameplay_tests {
namespace {

namespace ge = Kettlevane::Essentials::GameEvents;
using BoxMarkers = BoardFixture;

// The message handler is made from a plain function, which cannot capture locals, so what it
// receives is kept here. A test has to reset both values before it binds the handler.
platform::SceneObject* g_opened = nullptr;
int g_openedCount = 0;
void OnBoxOpened(const ge::BoxOpened& m) {
    g_opened = m.Empty;
    ++g_openedCount;
}

TEST_F(BoxMarkers, ADirectionalBoxReadsItsMarkerAndShowsItOnlyWhileClosed) {
    Build(MakeLevel({"1", "2"}));
    BoxComponent* box = BoxAt(0, 1);
    platform::SceneObject* marker = box->DirectionMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeSelf()) << "a box without a direction hides its marker";
    // The builder turns the marker of a box opening to the right by -90 degrees.
    box->HasDirection = true;
    // The direction is read from the marker's rotation when Init runs, so the rotation and
    // HasDirection have to be set before that call. An angle of -90 comes back as 270.
    marker->transform()->SetLocalEulerAngles({0, 0, -90});
    box->Init(box->ItemType, box->transform()->position(), false, 9, false);
    EXPECT_EQ(static_cast<int>(box->Direction), 270);
    EXPECT_TRUE(marker->activeSelf());
    // The last argument is the side the request comes from. With a direction of 270, both 90 and
    // -1 are refused, while the magnet opens the box without regard to its side.
    EXPECT_FALSE(box->TryReveal(0, false, false, 90)) << "asked from the wrong side";
    EXPECT_FALSE(box->TryReveal(0, false, false, -1)) << "an auto-reveal has no side";
    box->OnMagnetEnabled();
    EXPECT_TRUE(box->IsRevealing()) << "the magnet's reveal is forced";
    Seconds(0.2);
    EXPECT_TRUE(box->CanClick);
    EXPECT_FALSE(marker->activeSelf()) << "an open box hides its arrow";
    // Ending the magnet closes the box again, which brings the arrow back and lets the ordinary
    // side check succeed on the last line.
    box->OnMagnetDisabled();
    EXPECT_FALSE(box->CanClick);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(box->TryReveal(0, false, false, 270)) << "asked from its own side";
}

TEST_F(BoxMarkers, ClosingABoxAgainRestoresItsRotation) {
    Build(MakeLevel({"1"}));
    // A tilt of 12 degrees can be told apart from the straight pose, so the test sees both halves:
    // opening turns the box to 0, and closing must bring back 12 instead of leaving it at 0.
    const platform::Quaternion tilted = platform::Quaternion::Euler(0, 0, 12);
    platform::SceneObject* object = platform::Instantiate("Levels/Box", GridKeys::CellCenter(3, 3), tilted);
    BoxComponent* box = object->GetComponent<BoxComponent>();
    box->ItemType = ItemTypesEnum::Color2_LightBlue;
    Frames(1);
    ASSERT_TRUE(box->TryReveal(0, true, false, -1));
    Frames(2);
    ASSERT_TRUE(box->CanClick);
    EXPECT_NEAR(box->transform()->eulerAngles().z, 0, 1e-3f) << "an open box stands straight";
    box->UnRevealBox();
    EXPECT_NEAR(box->transform()->eulerAngles().z, 12, 1e-3f);
}

TEST_F(BoxMarkers, KeysShowWhileNoLockHoldsTheBox) {
    Build(MakeLevel({"1"}));
    BoxComponent* box = BoxAt(0, 0);
    auto* key = platform::SceneObject::Create("Key", box->transform());
    box->KeyAnim = key->GetHandle();
    box->IsLocked = 1;
    // IsLocked is a number, and the key shows when it is 0. The test calls the refresh after each
    // write to bring the key in line with the new value.
    box->RefreshKeyVisibility();
    EXPECT_FALSE(key->activeSelf());
    box->IsLocked = 0;
    box->RefreshKeyVisibility();
    EXPECT_TRUE(key->activeSelf());
}

TEST_F(BoxMarkers, BoxOpenedNamesThePlaceholderTileLeftInTheBoxsCell) {
    Build(MakeLevel({"12"}));
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    const auto handler = Kettlevane::Essentials::MessageHandler<ge::BoxOpened>::Of(&OnBoxOpened);
    // Bound before the tap so that the opening is not missed, and unbound before the first
    // assertion below: a failing ASSERT returns from the test at once and would leave the handler
    // on the shared bus for later tests.
    bus.Bind<ge::BoxOpened>(handler);
    g_opened = nullptr;
    g_openedCount = 0;
    TapCell(0, 0);
    Seconds(0.5);
    bus.UnBind<ge::BoxOpened>(handler);
    ASSERT_EQ(g_openedCount, 1);
    ASSERT_NE(g_opened, nullptr);
    auto* slot = g_opened->GetComponent<EmptyGridSlot>();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsInSamePosition(GridKeys::CellCenter(0, 0)));
    EXPECT_TRUE(slot->OpenAtStart) << "the tile inherits the box's open entry";
    // The emptied cell gives a valid slot key, while the neighbouring cell, still holding its own
    // box, does not.
    EXPECT_TRUE(Helpers::IsValidSlotKey(GridKeys::GetPositionKey(GridKeys::CellCenter(0, 0))));
    EXPECT_FALSE(Helpers::IsValidSlotKey(GridKeys::GetPositionKey(GridKeys::CellCenter(1, 0))));
}

TEST_F(BoxMarkers, TheBlockerBallsConditionIsMadeOnceAndKnowsItsBoxes) {
    Build(MakeLevel({"12", "34"}));
    BoxComponent* a = BoxAt(0, 0);
    BoxComponent* b = BoxAt(1, 0);
    EXPECT_FALSE(Level().BoxHasBlockerBalls(a));
    // The level may already hold conditions of its own, so the check is on growth: two
    // registrations add one condition, which then knows both boxes.
    const std::size_t before = Level().Conditions().size();
    Level().RegisterBlockerBallsCondition(a);
    Level().RegisterBlockerBallsCondition(b);
    ASSERT_NE(Level().CurrentBlockerBallsController(), nullptr);
    EXPECT_EQ(Level().Conditions().size(), before + 1);
    EXPECT_TRUE(Level().BoxHasBlockerBalls(a));
    EXPECT_TRUE(Level().BoxHasBlockerBalls(b));
    // A box that was never registered stays unknown although the condition now exists, so the
    // answer is given per box and not per level.
    EXPECT_FALSE(Level().BoxHasBlockerBalls(BoxAt(0, 1)));
}

// The smallest settings object that can sit in a container. The lookups below name this C++ type
// as their template argument; ConditionType only has to return some valid value.
struct FixtureSettings : Kettlevane::Essentials::IConditionSettings {
    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::ToggleBox;
    }
};

TEST_F(BoxMarkers, ConditionSettingsComeFromTheLoadersContainer) {
    Build(MakeLevel({"1"}));
    levels::LevelLoader* loader = refs_.loader.Get();
    ASSERT_NE(loader, nullptr);
    // A null loader and a loader without a container both give null instead of failing, so callers
    // have to check the result.
    EXPECT_EQ(Helpers::GetConditionSettings<FixtureSettings>(nullptr), nullptr);
    EXPECT_EQ(Helpers::GetConditionSettings<FixtureSettings>(loader), nullptr) << "no container";
    auto container = std::make_shared<Kettlevane::Essentials::ConditionsSettingsContainer>();
    auto settings = std::make_shared<FixtureSettings>();
    container->ConditionSettings.push_back(settings);
    loader->ConditionsSettingsContainer = container;
    // The very object placed in the container comes back, not a copy, since the two shared
    // pointers are compared.
    EXPECT_EQ(Helpers::GetConditionSettings<FixtureSettings>(loader), settings);
    // The level's own lookup goes through its LevelLoader handle, so the handle is pointed at the
    // loader that now has the container.
    Level().LevelLoader = platform::Handle<levels::LevelLoader>(loader);
    EXPECT_EQ(Level().GetConditionSettings<FixtureSettings>(), settings);
}

TEST_F(BoxMarkers, BoxTemplatesByKind) {
    Build(MakeLevel({"1"}));
    const auto* resources = Dravelin::Common::ResourceManager::Instance();
    ASSERT_NE(resources, nullptr);
    using Dravelin::Common::BoxTypeEnum;
    // The results are compared by address: the helper returns a pointer to a field inside the
    // resource manager, so it must not be used after that object is gone. A kind without a
    // template and a null manager both give null.
    EXPECT_EQ(Helpers::GetBoxPrefab(resources, BoxTypeEnum::Normal), &resources->BoxPrefab);
    EXPECT_EQ(Helpers::GetBoxPrefab(resources, BoxTypeEnum::ThreeColorBox), &resources->ThreeColorBoxPrefab);
    EXPECT_EQ(Helpers::GetBoxPrefab(resources, static_cast<BoxTypeEnum>(5)), nullptr);
    EXPECT_EQ(Helpers::GetBoxPrefab(nullptr, BoxTypeEnum::Normal), nullptr);
}

} // namespace
} // namespace gameplay_tests
