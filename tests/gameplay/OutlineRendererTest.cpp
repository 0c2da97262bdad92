/*
 * Takes one outline component with a single shell mesh through showing, hiding, a material change
 * and deactivation. The shell's enabled flag has to follow the outline's state, and a new material
 * reaches the shell only on the next show.
 */
#include "gameplay/render/OutlineRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {
using namespace gameplay;
using platform::render::Material;
using platform::render::MeshRenderer;

TEST(OutlineRenderer, ShellsFollowTheStateAndTakeTheMaterialWhenShown) {
    platform::EngineHarness harness;
    harness.StepFrames(1);
    auto* object = platform::SceneObject::Create("box");
    auto* outline = object->AddComponent<OutlineRenderer>();
    auto original = std::make_shared<Material>("Standard", "shell");
    auto* shell = platform::SceneObject::Create("shell", object->transform())->AddComponent<MeshRenderer>(original);
    outline->renderers.emplace_back(shell);

    outline->SetEnabled(true);
    EXPECT_TRUE(shell->enabled());
    EXPECT_EQ(shell->sharedMaterial(), original) << "no outline material yet";
    // Asking for the state it already has must do no work, so the refresh count stays at 1.
    outline->SetEnabled(true);
    EXPECT_EQ(outline->Refreshes(), 1);

    outline->SetEnabled(false);
    auto red = std::make_shared<Material>("Standard", "red");
    // Setting a material while hidden only stores it; the shell keeps its original until
    // SetEnabled(true) applies the red one.
    outline->SetMaterial(red);
    EXPECT_EQ(shell->sharedMaterial(), original) << "applied only when shown";
    outline->SetEnabled(true);
    EXPECT_EQ(shell->sharedMaterial(), red);

    outline->SetEnabled(false);
    EXPECT_FALSE(shell->enabled());
    // These quick toggles end in the shown state, so the deactivation that follows has a visible
    // outline to switch off.
    outline->SetEnabled(true);
    outline->SetEnabled(false);
    outline->SetEnabled(true);
    outline->SetEnabled(true);
    object->SetActive(false);
    EXPECT_FALSE(outline->IsShowing()) << "disabling the component switches the outline off";
    EXPECT_FALSE(shell->enabled());
}

} // namespace
