// The main-track levels that introduce the customer mechanics build with their mechanic in place. With
// TESSALOOP_SHOTS=<folder> each is also drawn at 540x960 into that folder, to be looked at.
#include "BoardFixture.h"
#include "content/gameplay/ShippedLevels.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "gameplay/registry/GridHelpers.h"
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

class CustomerMechanicLevels : public BoardFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        BoardFixture::TearDown();
    }
    int Customers(bool (*test)(CustomerComponent*)) {
        int n = 0;
        for (CustomerComponent* c : platform::FindObjectsOfType<CustomerComponent>())
            if (test(c)) ++n;
        return n;
    }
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
    Seconds(1.0);
    if (name == "CUST01") {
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
        EXPECT_EQ(Customers([](CustomerComponent* c) {
                      return c->IsLocked && IConditionCollectionExtensions::HasCondition(c, ConditionType::CratedCustomer);
                  }),
                  2);
    } else if (name == "CUST04") {
        EXPECT_EQ(Customers([](CustomerComponent* c) { return c->Connector() != nullptr; }), 2) << "one rod a pair";
    }
    Shoot(name);
}

// With TESSALOOP_SHOTS set: the level played by its recorded taps, drawn every two seconds of play.
TEST_P(CustomerMechanicLevels, PlayedByItsRecordedTaps) {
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
    for (int frame = 0; frame < 60 * 40; ++frame) {
        if (next < taps->Taps.size() && taps->Taps[next].Frame <= frame) {
            TapCell(taps->Taps[next].Column, taps->Taps[next].Row);
            ++next;
            ++frame;
        } else {
            Frames(1);
        }
        if (frame % 120 == 0) Shoot(name + "_t" + std::to_string(frame / 60));
    }
}

INSTANTIATE_TEST_SUITE_P(MainTrack, CustomerMechanicLevels, ::testing::Values("CUST01", "CUST02", "CUST03", "CUST04"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace gameplay_tests
