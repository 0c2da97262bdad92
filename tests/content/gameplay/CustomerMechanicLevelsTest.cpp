// The main-track levels that introduce the customer mechanics, the box mechanics of their own (directional,
// connected, pre-placed balls, colour swaps, multi-colour boxes) and the scenery a level holds (ropes, a bendy bar, a
// route with a junction) build with their mechanic in place. With TESSALOOP_SHOTS=<folder> each
// is also drawn at 540x960 into that folder, to be looked at.
#include "BoardFixture.h"
#include "content/gameplay/ShippedLevels.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "gameplay/registry/GridHelpers.h"
#include "mechanics/movingparts/BendyBar.h"
#include "mechanics/movingparts/SplineRouteSwitcher.h"
#include "mechanics/scenecomponents/DynamicRope.h"
#include "platform/math/SplineFollower.h"
#include "platform/render/TextMesh.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <cstdlib>
#include <string>

namespace gameplay_tests {
namespace {

using Kettlevane::Essentials::ConditionType;
using Kettlevane::Essentials::IConditionCollectionExtensions;

// The parameter is a level's name on the main track. Both parameterized tests below run once for
// each name in the list at the end.
class CustomerMechanicLevels : public BoardFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The render systems and the screen size are static state that a test changes, so they are
    // reset here before the board is taken down; otherwise the next test would start with this
    // one's 540x960.
    void TearDown() override {
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        BoardFixture::TearDown();
    }
    // The live box standing on a grid cell of the level (the level's own columns and rows).
    static BoxComponent* BoxOnCell(int x, int y) {
        // A destroyed box may still be in the registry, so it is filtered out here and in the
        // count below. The registry is walked as a copy. Null means that no live box stands on the
        // cell.
        for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
            if (box->RuntimeColorSlot.Position == platform::Vector2Int{x, y} && !box->IsDestroyed()) return box;
        return nullptr;
    }
    // The test is a plain function pointer, so the lambdas passed here and to the customer count
    // cannot capture anything.
    static int Boxes(bool (*test)(BoxComponent*)) {
        int n = 0;
        for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
            if (!box->IsDestroyed() && test(box)) ++n;
        return n;
    }
    int Customers(bool (*test)(CustomerComponent*)) {
        int n = 0;
        for (CustomerComponent* c : platform::FindObjectsOfType<CustomerComponent>())
            if (test(c)) ++n;
        return n;
    }
    // Does nothing unless the variable is set, so ordinary runs draw no picture. An ASSERT that
    // fails in here leaves only this method; the calling test goes on, marked as failed.
    void Shoot(const std::string& name) {
        const char* folder = std::getenv("TESSALOOP_SHOTS");
        if (!folder) return;
        platform::DrawList frame;
        platform::Color background = platform::render::SceneRenderer::BuildFrame(frame);
        platform::sdl::SoftwareCanvas canvas(540, 960);
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        canvas.Render(frame, background);
        std::string error;
        EXPECT_TRUE(platform::sdl::SavePng(canvas.Read(), std::string(folder) + "/" + name + ".png", error)) << error;
    }
};

TEST_P(CustomerMechanicLevels, TheLevelShowsItsMechanic) {
    const std::string name = GetParam();
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(540, 960);
    const auto track = content::gameplay::LoadShippedMainTrack();
    const content::gameplay::BoardLevel* level = nullptr;
    for (const auto& l : track.Levels)
        if (l.Name == name) level = &l;
    ASSERT_NE(level, nullptr) << name << " is on the main track";
    Build(*level);
    platform::input::Input::SetScreenSize(540, 960);
    // The checks look at a level that has already played for a second, not at the freshly built
    // one; that is why some of the counts below are ranges.
    Seconds(1.0);
    // A name without a branch here is only loaded, built and drawn, so a level added to the list
    // needs its own branch for its mechanic to be checked.
    if (name == "CUST01") {
        // Two customers wait for a key, and the loop after this counts as many boxes carrying one,
        // so no lock is left without its key.
        EXPECT_EQ(Customers([](CustomerComponent* c) { return c->RequiresKeyToUnlock && c->Lock.Alive(); }), 2);
        int keys = 0;
        for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
            if (box->CustomerKey.Alive()) ++keys;
        EXPECT_EQ(keys, 2);
    } else if (name == "CUST02") {
        EXPECT_EQ(Customers([](CustomerComponent* c) {
                      return IConditionCollectionExtensions::HasCondition(c, ConditionType::IceCustomer);
                  }),
                  2);
    } else if (name == "CUST03") {
        // Both parts have to hold: the crate condition is attached and the customer is really
        // locked by it.
        EXPECT_EQ(Customers([](CustomerComponent* c) {
                      return c->IsLocked &&
                             IConditionCollectionExtensions::HasCondition(c, ConditionType::CratedCustomer);
                  }),
                  2);
    } else if (name == "CUST04") {
        // Only one customer of a connected pair holds the rod, so a count of two means two pairs.
        EXPECT_EQ(Customers([](CustomerComponent* c) { return c->Connector() != nullptr; }), 2) << "one rod a pair";
    } else if (name == "CUST05") {
        EXPECT_GE(Customers([](CustomerComponent* c) { return c->IsHidden; }), 4) << "half the waiting customers";
        for (int lane = 0; lane < Lanes().LaneCount(); ++lane) {
            const auto customers = Lanes().GetCustomersInLane(lane);
            ASSERT_FALSE(customers.empty());
            EXPECT_FALSE(customers.front()->IsHidden) << "the front customer of lane " << lane << " shows its colour";
        }
    } else if (name == "DIRECTIONAL01") {
        // HasDirection is tested first, so the marker is read only on boxes that have a direction.
        // An open box hides its marker, so the seven counted here are all still closed.
        EXPECT_EQ(Boxes([](BoxComponent* b) { return b->HasDirection && b->DirectionMarker()->activeSelf(); }), 7);
        BoxComponent* right = BoxOnCell(1, 5);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(static_cast<int>(right->Direction), 270) << "its arrow points to its right-hand neighbour";
        EXPECT_FALSE(right->CanClick) << "its lower neighbour's opening does not open it";
    } else if (name == "CONNECTED01") {
        EXPECT_EQ(Boxes([](BoxComponent* b) { return b->ConnectedTo.Alive(); }), 3);
        BoxComponent* left = BoxOnCell(1, 6);
        ASSERT_NE(left, nullptr);
        // Partner() is compared with the box found on the neighbouring cell, so the link is
        // checked by place and not merely for being set.
        EXPECT_EQ(left->Partner(), BoxOnCell(2, 6));
        EXPECT_TRUE(left->ConnectionVisual() && left->ConnectionVisual()->activeSelf()) << "the link is drawn";
    } else if (name == "PREPLACED01") {
        int preplaced = 0;
        // rfind with position 0 can only match at the start, which makes this a prefix test; its
        // true or false adds 1 or 0.
        for (BallComponent* ball : platform::FindObjectsOfType<BallComponent>())
            preplaced += ball->gameObject()->name().rfind("preball_", 0) == 0;
        // A box brings nine balls. The range allows the front customers to have taken up to three
        // of them during the second already played.
        EXPECT_GE(preplaced, 6) << "one box's balls start on the dock (the front customers take a few at once)";
        EXPECT_LE(preplaced, 9);
        EXPECT_EQ(Level().GetBoxesCount(), 16 * 3) << "their colours stay in the level's list";
        EXPECT_EQ(BoxOnCell(3, 3), nullptr) << "their box is gone";
    } else if (name == "COLORSWAP01") {
        ASSERT_NE(BoxOnCell(3, 4), nullptr);
        EXPECT_EQ(BoxOnCell(3, 4)->ItemType, BoxOnCell(3, 5)->ItemType) << "the box took its neighbour's colour";
    } else if (name == "MULTICOLOR01") {
        EXPECT_EQ(Boxes([](BoxComponent* b) { return b->IsMultiColorBox(); }), 6);
        BoxComponent* box = BoxOnCell(2, 4);
        ASSERT_NE(box, nullptr);
        const auto entries = box->GetItemTypesSnapshot();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_TRUE(Dravelin::Common::IsColor(entries[0]) && Dravelin::Common::IsColor(entries[1]));
        EXPECT_NE(entries[0], entries[1]) << "two colours drawn from the level's";
        // Slots are coloured by rows of three: slot 4 is in row 1 and takes the second entry. Slot
        // 8 is in row 2, past the two entries, and falls back to the first. The three customer
        // slots follow the same rule with one entry per slot, giving first, second, first.
        EXPECT_EQ(box->GetItemTypeForSlotIndex(4), entries[1]);
        EXPECT_EQ(box->GetItemTypeForSlotIndex(8), entries[0]) << "the rows past the entries take the first colour";
        EXPECT_EQ(box->GetItemTypesForCustomerSlots(3),
                  (std::vector<Dravelin::Common::ItemTypesEnum>{entries[0], entries[1], entries[0]}));
    } else if (name == "ROPE01") {
        EXPECT_EQ(platform::FindObjectsOfType<mechanics::scenecomponents::DynamicRope>().size(), 3u);
        BoxComponent* end = BoxOnCell(1, 2);
        ASSERT_NE(end, nullptr);
        EXPECT_NE(end->transform()->Find("SceneAnchor"), nullptr) << "the rope hangs from the box on its end cell";
        // Destroys one of the boxes a rope hangs from, then steps two frames before counting,
        // which leaves time for both the box and its rope to be removed.
        platform::Object::Destroy(end->gameObject());
        Frames(2);
        EXPECT_EQ(platform::FindObjectsOfType<mechanics::scenecomponents::DynamicRope>().size(), 2u)
            << "a rope goes with its box";
    } else if (name == "BENDYBAR01") {
        const auto bars = platform::FindObjectsOfType<mechanics::movingparts::BendyBar>();
        ASSERT_EQ(bars.size(), 1u);
        ASSERT_TRUE(bars[0]->Text.Alive());
        EXPECT_EQ(bars[0]->Text->text, "1000");
        EXPECT_FALSE(bars[0]->Broken());
    } else if (name == "ROUTE01") {
        const auto riders = platform::FindObjectsOfType<mechanics::movingparts::SplineRouteSwitcher>();
        ASSERT_EQ(riders.size(), 1u);
        platform::SplineFollower* rider = riders[0]->Follower();
        ASSERT_NE(rider, nullptr);
        // The spline the rider starts on is kept as a pointer. After six more seconds a different
        // pointer shows that the rider has changed splines, not merely moved along the first one.
        const platform::SplineComputer* road = rider->spline();
        Frames(60 * 6);
        EXPECT_NE(rider->spline(), road) << "the rider left the road at the junction for the branch";
    }
    // Drawn after the checks, so the picture shows what they left behind: ROPE01 has two ropes,
    // and ROUTE01 is six seconds further on. A failed ASSERT above returns early, and then no
    // picture is made.
    Shoot(name);
}

// With TESSALOOP_SHOTS set: the level played by its recorded taps, drawn every two seconds of play.
TEST_P(CustomerMechanicLevels, PlayedByItsRecordedTaps) {
    // Without the variable there would be nothing to look at, so the minute of play is skipped
    // before anything is loaded.
    if (!std::getenv("TESSALOOP_SHOTS")) GTEST_SKIP() << "only for looking at the mechanics in play";
    const std::string name = GetParam();
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(540, 960);
    const auto track = content::gameplay::LoadShippedMainTrack();
    const content::gameplay::BoardLevel* level = nullptr;
    for (const auto& l : track.Levels)
        if (l.Name == name) level = &l;
    ASSERT_NE(level, nullptr);
    const auto taps = content::gameplay::LoadRecordedTaps(name);
    ASSERT_TRUE(taps);
    Build(*level);
    platform::input::Input::SetScreenSize(540, 960);
    std::size_t next = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // At most one tap is played per pass. The <= matters because a tap moves the counter on by
        // two: with taps at frames 10 and 11, the first leaves the counter at 12, and the second
        // is then played at 12 instead of being lost.
        if (next < taps->Taps.size() && taps->Taps[next].Frame <= frame) {
            TapCell(taps->Taps[next].Column, taps->Taps[next].Row);
            ++next;
            ++frame;
        } else {
            Frames(1);
        }
        // The number in the file name is the second of play, so frame 240 is saved with the ending
        // _t4.
        if (frame % 120 == 0) Shoot(name + "_t" + std::to_string(frame / 60));
    }
}

// The last argument names each case after its level instead of by index, so a single level can be
// picked with a test filter. GoogleTest needs these names to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(MainTrack, CustomerMechanicLevels,
                         ::testing::Values("CUST01", "CUST02", "CUST03", "CUST04", "CUST05", "DIRECTIONAL01",
                                           "CONNECTED01", "PREPLACED01", "COLORSWAP01", "MULTICOLOR01", "ROPE01",
                                           "BENDYBAR01", "ROUTE01"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace gameplay_tests
