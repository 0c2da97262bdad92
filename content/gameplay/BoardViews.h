// The procedural look of the board: boxes with their nine balls, balls, customers, and the dock's belt, drawn with
// the renderer's primitive meshes and kept in step with the board's state every frame.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace platform {
class SceneObject;
}
namespace platform::render {
class Material;
class MeshRenderer;
} // namespace platform::render

namespace content::gameplay {

// The colour shown for a ball colour (grey for anything that is not one).
platform::Color ItemColor(Dravelin::Common::ItemTypesEnum type);
// The colour a colour is shown in: its ball material's colour from the scene's resource manager, else ItemColor.
platform::Color ShownColor(Dravelin::Common::ItemTypesEnum type);

// The views build their meshes when created, so that the ball's and the box's set-up can give them the resource
// manager's materials; a view paints only the materials it made itself (the look of a board without resources).
class BallView : public platform::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    platform::Handle<platform::render::MeshRenderer> renderer_;
    std::shared_ptr<platform::render::Material> own_;
    int shown_ = -1;
};

class BoxView : public platform::Component {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    platform::Handle<platform::render::MeshRenderer> container_;
    std::vector<platform::Handle<platform::SceneObject>> slots_;
    std::vector<std::shared_ptr<platform::render::Material>> own_;
    // Per slot: the material the box gave it, shown while the box is open.
    std::vector<std::shared_ptr<platform::render::Material>> supplied_;
    int shown_ = -1;
};

class CustomerView : public platform::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Handle<platform::render::MeshRenderer> tray_;
    std::shared_ptr<platform::render::Material> own_;
    int shown_ = -1;
};

// Adds the belt under a dock loop (on the loop's object).
void AddBelt(platform::SceneObject* loopObject);
// The look of one dock place: a flat tile under the balls riding the belt.
void AddDockSpotLook(platform::SceneObject& spot);
// The board-full hint: a red badge, hidden until the game screen shows it.
platform::SceneObject* AddBoardFullHint();
// One part of a procedural look: a child of `parent` showing a primitive mesh in a flat colour.
platform::SceneObject* AddLookPart(platform::SceneObject* parent, const char* name, int meshKind, platform::Color colour,
                                   platform::Vector3 local, platform::Vector3 scale, int order);
// The look of a lock ball on a locked dock place.
void AddDockLockLook(platform::SceneObject& lock);
// Adds the panel behind the board's cells.
void AddBoardPanel(platform::Vector3 centre, platform::Vector2 size);

} // namespace content::gameplay
