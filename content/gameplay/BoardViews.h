// The procedural look of the board: boxes with their nine balls, balls, customers, and the dock's belt, drawn with
// the renderer's primitive meshes and kept in step with the board's state every frame.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace platform {
class SceneObject;
}
namespace platform::render {
class MeshRenderer;
}

namespace content::gameplay {

// The colour shown for a ball colour (grey for anything that is not one).
platform::Color ItemColor(Dravelin::Common::ItemTypesEnum type);

class BallView : public platform::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Handle<platform::render::MeshRenderer> renderer_;
    int shown_ = -1;
};

class BoxView : public platform::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Handle<platform::render::MeshRenderer> container_;
    std::vector<platform::Handle<platform::SceneObject>> slots_;
    int shown_ = -1;
};

class CustomerView : public platform::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Handle<platform::render::MeshRenderer> tray_;
    int shown_ = -1;
};

// Adds the belt under a dock loop (on the loop's object).
void AddBelt(platform::SceneObject* loopObject);
// The board-full hint: a red badge, hidden until the game screen shows it.
platform::SceneObject* AddBoardFullHint();
// Adds the panel behind the board's cells.
void AddBoardPanel(platform::Vector3 centre, platform::Vector2 size);

} // namespace content::gameplay
