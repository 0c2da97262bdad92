/*
 * Drives the interface by path for tests. Type builds on Tap, which builds on Find, and each gives
 * up with false when the step before it fails.
 */
#include "platform/ui/UiQuery.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

SceneObject* UiQuery::Find(std::string_view path) {
    return SceneObject::Find(path);
}

std::string UiQuery::Text(std::string_view path) {
    // Qualified because inside this class plain Text names this method.
    auto* t = Find<ui::Text>(path);
    return t ? t->GetParsedText() : std::string();
}

bool UiQuery::Tap(std::string_view path) {
    SceneObject* target = Find(path);
    auto* rt = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    Handle<SceneObject> keep(target);
    // The rectangle must come from a current layout before its centre is taken.
    UiSystem::RebuildLayouts();
    Vector2 centre = rt->screenRect().center();
    SceneObject* hit = EventSystem::RaycastTopmost(centre);
    // Decided before the events are sent, since a handler may hide or move the target. The press
    // and release go out even when something else is on top.
    bool reached = hit && (hit == target || hit->transform()->IsChildOf(target->transform()));
    PointerSample s;
    s.pointerId = kTapPointerId;
    s.position = centre;
    s.pressed = true;
    UiSystem::ProcessPointers({s});
    s.pressed = false;
    s.released = true;
    UiSystem::ProcessPointers({s});
    return reached;
}

bool UiQuery::Type(std::string_view path, std::string_view text, bool submit) {
    if (!Tap(path)) return false;
    // Looked up again because the tap's handlers may have changed the hierarchy.
    auto* field = Find<InputField>(path);
    if (!field || !field->isFocused()) return false;
    field->ProcessTextInput(text);
    if (submit) field->ProcessKey(InputField::EditKey::Submit);
    return true;
}

} // namespace platform::ui
