/*
 * Drives interface events from a map that keeps one PointerEventData per pointer id between
 * frames. Process first retires pointers missing from the samples, then hands one sample per
 * remaining pointer to ProcessPointer, which raycasts and runs enter and exit, press, drag,
 * release and scroll in that order. Handlers run in the middle of these steps and may destroy
 * objects or change the press, so targets are held in handles and read again after calls. A
 * file-local slot holds the current event system, and OnEnable and OnDisable keep it up to date.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/detail/UiTraversal.h"

#include <cmath>
#include <cstddef>

namespace platform::ui {

namespace {
// A function-local static, built on first use. It holds a handle rather than a pointer, so the
// slot does not keep a bare pointer to a destroyed system.
Handle<EventSystem>& CurrentSlot() {
    static Handle<EventSystem> slot;
    return slot;
}

// Measured between presses in unscaled time, so a changed time scale does not affect double
// clicks.
constexpr double kDoubleClickSeconds = 0.3;

// The kind is checked before item.graphic is read, and the virtual Raycast comes last, after the
// cheaper flag and clip tests. A point inside the graphic but outside its clip is no hit.
bool Hits(const UiDrawItem& item, Vector2 p) {
    if (item.kind != UiDrawItem::Kind::Graphic || !item.blocksRaycasts) return false;
    const Graphic* g = item.graphic;
    if (!g->raycastTarget || !g->isActiveAndEnabled()) return false;
    if (item.clipped && !item.clip.Contains(p)) return false;
    return g->Raycast(p);
}

// The root itself counts as within. A null on either side gives false, so a pointer with no
// pressed object never matches.
bool Within(SceneObject* object, SceneObject* root) {
    return object && root && (object == root || object->transform()->IsChildOf(root->transform()));
}
} // namespace

EventSystem* EventSystem::current() {
    return CurrentSlot().Get();
}

void EventSystem::ResetCurrent() {
    CurrentSlot().Reset();
}

EventSystem* EventSystem::GetOrCreate() {
    if (EventSystem* es = current()) return es;
    // If the system found is disabled it is passed over, and a new one is created below.
    if (auto* found = FindObjectOfType<EventSystem>(); found && found->isActiveAndEnabled()) {
        CurrentSlot() = found;
        return found;
    }
    return SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    CurrentSlot() = this;
}

void EventSystem::OnDisable() {
    // Disabling a system that is not current must leave the slot alone.
    if (CurrentSlot().Get() != this) return;
    CurrentSlot().Reset();
    // There is no break, so with several enabled systems the last one listed becomes current. With
    // none, the slot stays empty.
    for (EventSystem* other : FindObjectsOfType<EventSystem>())
        if (other != this && other->isActiveAndEnabled()) CurrentSlot() = other;
}

SceneObject* EventSystem::RaycastTopmost(Vector2 p) {
    ReusedVector<UiDrawItem, 0> reused;
    std::vector<UiDrawItem>& items = reused.get();
    CollectDrawItems(items);
    // Items come in draw order, so walking backwards makes the first hit the one drawn on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Hits(*it, p)) return it->graphic->gameObject();
    return nullptr;
}

std::vector<SceneObject*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<SceneObject*> out;
    std::vector<UiDrawItem> items = CollectDrawItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Hits(*it, p)) out.push_back(it->graphic->gameObject());
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && RaycastTopmost(it->second.position) != nullptr;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process(const std::vector<PointerSample>& samples) {
    // Handlers called below may destroy this component; the handle lets the loop notice.
    Handle<EventSystem> self(this);
    // A frame has a handful of samples: looking through them needs no set.
    auto sampledBefore = [&samples](int pointerId, std::size_t end) {
        for (std::size_t i = 0; i < end; ++i)
            if (samples[i].pointerId == pointerId) return true;
        return false;
    };
    // Pointers that went away first, so that their exits never undo the enters of this frame's pointers.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (sampledBefore(it->first, samples.size())) {
            ++it;
            continue;
        }
        // A vanished pointer is released as canceled with no hit: the pressed object hears up and
        // a running drag hears its end, but there is no click and no drop.
        if (it->second.held) Release(it->second, nullptr, true);
        EnterExit(it->second, nullptr);
        it = pointers_.erase(it);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        PointerSample s = samples[i];
        if (sampledBefore(s.pointerId, i)) continue; // one sample per pointer: the first
        bool finite = std::isfinite(s.position.x) && std::isfinite(s.position.y);
        // A bad scroll reading counts as no scroll, while the rest of the sample is still used.
        if (!std::isfinite(s.scrollDelta.x) || !std::isfinite(s.scrollDelta.y)) s.scrollDelta = {};
        if (!finite && !pointers_.count(s.pointerId)) continue; // nothing to go on
        auto [it, isNew] = pointers_.try_emplace(s.pointerId);
        if (!finite) s.position = it->second.position; // a bad reading keeps the last good one
        // A new pointer starts at the sampled position, so its first delta is zero rather than a
        // jump from the default position.
        if (isNew) {
            it->second.pointerId = s.pointerId;
            it->second.position = s.position;
        }
        ProcessPointer(it->second, s);
        // If a handler destroyed the system, pointers_ must not be touched again.
        if (!self.Alive()) return;
    }
    // A lifted finger leaves the interface; the mouse stays where it is.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first != kMousePointerId && !it->second.held) {
            EnterExit(it->second, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

// The order matters: the target hears enter before down, and a sample with both pressed and
// released set goes through Press and Release in one call, so a quick tap still clicks.
void EventSystem::ProcessPointer(PointerEventData& d, const PointerSample& s) {
    d.used_ = false;
    // Must be taken before position is overwritten on the next line.
    d.delta = s.position - d.position;
    d.position = s.position;
    d.scrollDelta = s.scrollDelta;
    SceneObject* hit = RaycastTopmost(s.position);
    d.current_ = hit;
    EnterExit(d, hit);
    // Read through the handle instead of using hit, since an enter or exit handler may have
    // destroyed the object.
    if (s.pressed) Press(d, d.current_.Get());
    if (d.held) Drag(d);
    if (s.released && d.held) Release(d, d.current_.Get(), false);
    if (s.scrollDelta.SqrMagnitude() > 0)
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.current_.Get(), [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::Press(PointerEventData& d, SceneObject* hit) {
    d.held = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    // The move that led up to the press is not part of a drag, so Drag sends no OnDrag for it.
    d.delta = {};
    // Pressing inside the selected object keeps the selection; pressing elsewhere, or on nothing,
    // clears it. The new object is not selected here.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    SceneObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not down still becomes the pressed one, which Release
    // needs to match the click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    double now = Time::unscaledTime();
    // The time runs from the previous press on the same object: presses at 1.0, 1.2 and 1.6
    // seconds give counts 1, 2 and 1.
    bool repeat = pressed && pressed == d.lastPress_.Get() && now - d.clickTime < kDoubleClickSeconds;
    d.clickCount = repeat ? d.clickCount + 1 : 1;
    d.clickTime = now;
    d.lastPress_ = pressed;
    d.pointerPress_ = pressed;
    d.rawPointerPress_ = hit;
    // Searched separately from the pressed object, so a child can take the press while an ancestor
    // takes the drag.
    d.pointerDrag_ = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Sent after useDragThreshold was set to true above, so a handler can clear it to let the drag
    // begin without the threshold.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.pointerDrag(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerEventData& d) {
    if (!d.pointerDrag()) return;
    float threshold = pixelDragThreshold;
    // Squared lengths avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
    // and just starts the drag.
    if (!d.dragging &&
        (!d.useDragThreshold || (d.position - d.pressPosition).SqrMagnitude() >= threshold * threshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    // A pointer held still sends no OnDrag, even when the drag has just begun.
    if (!d.dragging || d.delta.SqrMagnitude() <= 0) return;
    // When another object takes over the drag, the pressed one gets its up now and loses the
    // click. Resetting the press keeps Release from sending a second up. An object handling both
    // keeps its press and can still be clicked.
    if (SceneObject* press = d.pointerPress(); press && press != d.pointerDrag()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress_.Reset();
        d.rawPointerPress_.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, SceneObject* hit, bool canceled) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Read after the up handlers, because one of them may have called CancelPress or destroyed the
    // object.
    SceneObject* press = d.pointerPress();
    // A click needs the release to resolve to the object that was pressed. Click and drop exclude
    // each other, and the click wins.
    if (!canceled && press && press == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    else if (!canceled && d.dragging && d.pointerDrag())
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    d.eligibleForClick = false;
    d.pointerPress_.Reset();
    d.rawPointerPress_.Reset();
    d.held = false;
    // End drag follows the drop and still sees dragging as true, though held is already false.
    if (d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag_.Reset();
}

void EventSystem::EnterExit(PointerEventData& d, SceneObject* target) {
    SceneObject* old = d.pointerEnter();
    if (old == target) return;
    // Objects above both keep the pointer; only the branches that differ hear exit and enter.
    Transform* common = nullptr;
    // Finds the nearest ancestor shared by both, the old object included. Going from C in A/B/C to
    // D in A/D gives A, so C and B hear exit and D hears enter. With a null target nothing is
    // shared and the whole old chain exits.
    for (Transform* t = old ? old->transform() : nullptr; t && target; t = t->parent())
        if (target->transform() == t || target->transform()->IsChildOf(t)) {
            common = t;
            break;
        }
    for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Changed between the two loops, so exit handlers still see the old object and enter handlers
    // see the new one.
    d.pointerEnter_ = target;
    for (Transform* t = target ? target->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    // Calls made from inside a select or deselect handler are ignored, which prevents endless
    // recursion.
    if (selecting_ || object == selected_.Get()) return;
    selecting_ = true;
    // Clears the flag on the way out, even if a handler throws.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{selecting_};
    SceneObject* old = selected_.Get();
    // Stored before the handlers run, so they already read the new selection.
    selected_ = object;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// held stays set, so Release still runs later, but with no pressed object it sends neither up nor
// click.
void EventSystem::CancelPress(SceneObject* object) {
    for (auto& [id, d] : pointers_) {
        if (!Within(d.pointerPress(), object)) continue;
        d.pointerPress_.Reset();
        d.rawPointerPress_.Reset();
        d.eligibleForClick = false;
    }
}

} // namespace platform::ui
