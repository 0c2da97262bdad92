// Handler interfaces components implement to receive pointer and selection events from the event system, and the
// helpers that find and call them along the hierarchy.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/ui/detail/PointerEventData.h"

namespace platform::ui {

// clang-format off
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };
// clang-format on

namespace ExecuteEvents {

// Whether `object` has an active, enabled component implementing I.
template <typename I> bool CanHandle(const SceneObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    for (const auto& c : object->components())
        if (c->enabled() && !c->IsDestroyed() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The first object from `start` up the hierarchy that can handle I.
template <typename I> SceneObject* GetEventHandler(SceneObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (CanHandle<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls `fn(I&)` on each handler component of `object`; true when there was one. Handlers are gathered first, so
// one that changes the object's components does not disturb the rest.
template <typename I, typename F> bool Execute(SceneObject* object, F&& fn) {
    if (!object || !object->activeInHierarchy()) return false;
    Handle<SceneObject> keep(object);
    std::vector<Handle<Component>> targets;
    for (const auto& c : object->components())
        if (c->enabled() && !c->IsDestroyed() && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
    return !targets.empty();
}

template <typename I, typename F> SceneObject* ExecuteHierarchy(SceneObject* start, F&& fn) {
    SceneObject* handler = GetEventHandler<I>(start);
    if (handler) Execute<I>(handler, fn);
    return handler;
}

} // namespace ExecuteEvents

} // namespace platform::ui
