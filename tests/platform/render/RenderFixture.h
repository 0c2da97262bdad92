// A headless engine with the render systems installed and a main camera looking at the board (orthographic,
// size 5, at z = -10) on the 540x960 headless screen.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystems.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace rendertest {

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        platform::render::RenderSystems::Reset();
        platform::render::RenderSystems::Install(harness.engine());
    }
    ~RenderFixture() override {
        platform::render::RenderSystems::Uninstall(harness.engine());
        platform::render::RenderSystems::Reset();
    }

    platform::render::Camera* MakeCamera(bool orthographic = true, const char* name = "Main Camera") {
        auto* o = platform::SceneObject::Create(name);
        o->SetTag(platform::render::Camera::kMainCameraTag);
        o->transform()->SetPosition({0, 0, -10});
        auto* cam = o->AddComponent<platform::render::Camera>();
        cam->orthographic = orthographic;
        return cam;
    }

    platform::EngineHarness harness;
};

} // namespace rendertest
