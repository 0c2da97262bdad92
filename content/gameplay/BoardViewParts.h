// The building blocks of the board's procedural looks: flat-coloured primitive parts, world text, and animator
// controllers made of trigger-entered states with keyed tracks (keys at normalised times).
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class SceneObject;
}
namespace platform::render {
class Material;
class MeshRenderer;
class TextMesh;
} // namespace platform::render

namespace content::gameplay::parts {

std::shared_ptr<platform::render::Material> NewMaterial(const std::string& name, platform::Color c);
platform::render::MeshRenderer* AddMesh(platform::SceneObject* o, platform::render::MeshKind kind, platform::Color c,
                                        int order);
platform::SceneObject* Child(platform::SceneObject* parent, const char* name, platform::Vector3 local = {},
                             platform::Vector3 scale = {1, 1, 1});
platform::render::TextMesh* AddText(platform::SceneObject* o, const std::string& text, float height, platform::Color c,
                                    int order, bool bold);
platform::Color Darker(platform::Color c, float f);

platform::render::AnimationKey Key(float t, float x, float y = 0, float z = 0);
platform::render::AnimationTrack Track(std::string path, platform::render::AnimatedProperty property,
                                       std::vector<platform::render::AnimationKey> keys);
platform::render::AnimationTrack Scale(std::string path, std::vector<std::pair<float, float>> keys);
// Active from `from` to `to` at the very end of the state.
platform::render::AnimationTrack Shown(std::string path, float from, float to);
platform::render::AnimatorStateTransition After(std::string state);
platform::render::AnimatorStateTransition On(const std::string& trigger);
platform::render::AnimatorState State(std::string name, float length,
                                      std::vector<platform::render::AnimationTrack> tracks, std::string next);
// Every trigger enters the state of its own name from any state; the first state is the default.
std::shared_ptr<platform::render::AnimatorController> Controller(std::string name,
                                                                 const std::vector<std::string>& triggers,
                                                                 std::vector<platform::render::AnimatorState> states);

} // namespace content::gameplay::parts
