/*
 * Creates coloured mesh and text parts on scene objects, and assembles animator data from small
 * pieces. Key and Track feed Scale and Shown, State bundles tracks with an optional timed exit
 * built by After, and Controller joins the states into one layer with an On transition for each
 * trigger. The functions keep no state of their own.
 */
#include "content/gameplay/BoardViewParts.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace content::gameplay::parts {

using platform::Color;
using platform::SceneObject;
using platform::Vector3;
using platform::Vector4;
using namespace platform::render;

std::shared_ptr<Material> NewMaterial(const std::string& name, Color c) {
    auto m = std::make_shared<Material>("Standard", name);
    m->SetColor(c);
    return m;
}

// Each call makes a new material named after the object, so recolouring one part leaves the others
// alone. The renderer is returned for further set-up, such as its mesh's corner radius.
MeshRenderer* AddMesh(SceneObject* o, MeshKind kind, Color c, int order) {
    o->AddComponent<MeshFilter>(Mesh::Primitive(kind));
    auto* r = o->AddComponent<MeshRenderer>(NewMaterial(o->name(), c));
    r->sortingOrder = order;
    return r;
}

// A null parent is allowed and creates the object without one.
SceneObject* Child(SceneObject* parent, const char* name, Vector3 local, Vector3 scale) {
    auto* o = SceneObject::Create(name, parent ? parent->transform() : nullptr);
    o->transform()->SetLocalPosition(local);
    o->transform()->SetLocalScale(scale);
    return o;
}

TextMesh* AddText(SceneObject* o, const std::string& text, float height, Color c, int order, bool bold) {
    auto* t = o->AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = 10;
    t->characterSize = height;
    t->color = c;
    t->bold = bold;
    t->sortingOrder = order;
    return t;
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Animation data helpers: keys at normalised times.
AnimationKey Key(float t, float x, float y, float z) {
    return {t, Vector4{x, y, z, 0}};
}
AnimationTrack Track(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys) {
    return {std::move(path), property, std::move(keys)};
}
// Each pair is a time and a factor for x and y; z stays at 1.
AnimationTrack Scale(std::string path, std::vector<std::pair<float, float>> keys) {
    std::vector<AnimationKey> k;
    for (auto [t, s] : keys)
        k.push_back(Key(t, s, s, 1));
    return Track(std::move(path), AnimatedProperty::LocalScale, std::move(k));
}
// The second key repeats `from` at 0.999, so the change falls in the last thousandth of the state
// instead of spreading over its whole length.
AnimationTrack Shown(std::string path, float from, float to) {
    return Track(std::move(path), AnimatedProperty::Active, {Key(0, from), Key(0.999f, from), Key(1, to)});
}
AnimatorStateTransition After(std::string state) {
    AnimatorStateTransition t;
    t.destinationState = std::move(state);
    t.hasExitTime = true;
    t.exitTime = 1;
    return t;
}
// The trigger's name doubles as the target state's name, so the two must be renamed together.
AnimatorStateTransition On(const std::string& trigger) {
    AnimatorStateTransition t;
    t.destinationState = trigger;
    t.conditions.push_back({AnimatorConditionMode::If, trigger, 0});
    return t;
}
// An empty `next` adds no timed exit, so the state is left only through a trigger.
AnimatorState State(std::string name, float length, std::vector<AnimationTrack> tracks, std::string next) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.tracks = std::move(tracks);
    if (!next.empty()) s.transitions.push_back(After(std::move(next)));
    return s;
}
std::shared_ptr<AnimatorController> Controller(std::string name, const std::vector<std::string>& triggers,
                                               std::vector<AnimatorState> states) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    for (const std::string& t : triggers) {
        c->parameters.push_back({t, AnimatorControllerParameterType::Trigger});
    }
    AnimatorControllerLayer layer;
    layer.states = std::move(states);
    // There must be at least one state. The name is read from layer.states because the parameter
    // has just been moved from.
    layer.defaultState = layer.states.front().name;
    for (const std::string& t : triggers)
        layer.anyStateTransitions.push_back(On(t));
    c->layers.push_back(std::move(layer));
    return c;
}
} // namespace content::gameplay::parts
