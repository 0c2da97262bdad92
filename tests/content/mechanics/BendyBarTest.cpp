// The bendy bar: its label and bend on the first frame, the bend easing to its target, and one break into pieces.
#include "mechanics/movingparts/BendyBar.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/TextMesh.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using mechanics::movingparts::BendyBar;
using platform::SceneObject;

struct Piece : platform::Component {};

TEST(BendyBar, ItsBendEasesToItsTargetAndItBreaksOnceIntoPiecesAlongItsSpline) {
    platform::EngineHarness harness;
    harness.StepFrames(1);
    platform::Templates::RegisterIfMissing("Test/BarPiece", [](SceneObject& root) { root.AddComponent<Piece>(); });
    auto* object = SceneObject::Create("Bar");
    // The bar stands away from the origin so that the last checks can tell its space from the
    // world's: the spline's start at x = -2 becomes 10 - 2 = 8, while a piece placed without the
    // bar's transform would land at -2.
    object->transform()->SetPosition({10, 0, 0});
    auto* bar = object->AddComponent<BendyBar>();
    bar->Spline = platform::Spline({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    auto* control = SceneObject::Create("Bend", object->transform());
    // The bar itself is at y = 0, so this local height is also the world height read after the
    // easing.
    control->transform()->SetLocalPosition({0, 1, 0});
    bar->BendControl = platform::Handle<platform::Transform>(control->transform());
    auto* label = SceneObject::Create("Label", object->transform())->AddComponent<platform::render::TextMesh>();
    bar->Text = platform::Handle<platform::render::TextMesh>(label);
    bar->UseBreakPieces = true;
    bar->BreakPiecePrefab = "Test/BarPiece";
    bar->BreakPiecesCount = 4;
    harness.StepFrames(1);
    EXPECT_EQ(label->text, "1000");
    EXPECT_FLOAT_EQ(bar->BendTarget(), 1.0f);
    bar->SetBendTarget(0);
    harness.StepFrames(60);
    EXPECT_NEAR(control->transform()->position().y, 0.0f, 0.01f) << "eased towards the wanted height";

    // The handle is taken while the object still exists, because after the break the raw pointers
    // to it and to the bar may no longer be followed.
    platform::Handle<SceneObject> handle(object);
    bar->Break();
    bar->Break();
    harness.StepFrames(1);
    const auto pieces = platform::FindObjectsOfType<Piece>();
    ASSERT_EQ(pieces.size(), 4u) << "one break, however often asked";
    // Starts above the spline's far end, 10 + 2 = 12, so that the first piece replaces it.
    float minX = 100;
    for (Piece* p : pieces)
        minX = std::min(minX, p->transform()->position().x);
    EXPECT_NEAR(minX, 8.0f, 0.01f) << "the first piece at the spline's start, in the bar's space";
    EXPECT_FALSE(handle.Alive());
}

} // namespace
