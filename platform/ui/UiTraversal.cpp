/*
 * Flattens the canvas hierarchy into one list of graphics and clip marks in drawing order.
 * CollectDrawItems sorts the root canvases, then Walk goes depth first through each, handing group
 * state and clip down by value so that siblings do not affect each other. A parent's graphics come
 * before its children's, so children are drawn on top.
 */
#include "platform/ui/detail/UiTraversal.h"

#include "platform/core/Find.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace platform::ui {

namespace {
template <typename T> bool HasEnabled(const SceneObject* o) {
    for (const auto& m : o->ComponentsOf<T>())
        if (m.as->enabled()) return true;
    return false;
}

// Runs no code from outside the toolkit, so it reads the children and component lists in place.
void Walk(SceneObject* obj, CanvasGroup::State state, std::optional<Rect> clip, std::vector<UiDrawItem>& out) {
    if (!obj->activeSelf() || obj->IsDestroyed()) return;
    // A disabled nested canvas hides its whole subtree, not just its own graphics.
    if (auto* nested = obj->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    for (const auto& m : obj->ComponentsOf<CanvasGroup>())
        if (m.as->enabled()) state = m.as->Apply(state);
    auto* mask = obj->GetComponent<Mask>();
    bool maskOn = mask && mask->enabled();
    // The mask's own graphic stays in the list, marked not visible, while the children are still
    // clipped.
    bool hideOwn = maskOn && !mask->showMaskGraphic;
    for (const auto& m : obj->ComponentsOf<Graphic>()) {
        Graphic* g = m.as;
        if (!g->enabled() || g->IsDestroyed()) continue;
        UiDrawItem item;
        item.graphic = g;
        item.clipped = clip.has_value();
        if (clip) item.clip = *clip;
        item.alpha = state.alpha;
        item.blocksRaycasts = state.blocksRaycasts;
        item.visible = !hideOwn;
        out.push_back(item);
    }
    const auto& children = obj->transform()->children();
    // A mask without children has nothing to clip, so it adds no push or pop.
    bool masking = (maskOn || HasEnabled<RectMask2D>(obj)) && !children.empty();
    RectTransform* rt = masking ? obj->GetComponent<RectTransform>() : nullptr;
    if (masking && rt) {
        Rect r = rt->screenRect();
        // Items carry the intersection of all masks above them, while the push carries only this
        // mask's rectangle. With an outer mask spanning x 0 to 100 and an inner one 50 to 150, the
        // inner children get 50 to 100 and the push 50 to 150. The object's own graphics were
        // added earlier, so its own mask does not clip them.
        clip = clip ? Rect::Intersect(*clip, r) : r;
        UiDrawItem push;
        push.kind = UiDrawItem::Kind::PushClip;
        push.clip = r;
        out.push_back(push);
    }
    for (Transform* child : children)
        Walk(child->gameObject(), state, clip, out);
    // The same condition as for the push, so that pushes and pops stay paired.
    if (masking && rt) {
        UiDrawItem pop;
        pop.kind = UiDrawItem::Kind::PopClip;
        out.push_back(pop);
    }
}
} // namespace

void SortedRootCanvases(std::vector<Canvas*>& roots) {
    roots.clear();
    EnabledComponents<Canvas>::ForEach([&](Canvas* c) {
        if (!c->IsDestroyed() && c->isRootCanvas()) roots.push_back(c);
    });
    // A stable insertion sort: there are a handful of root canvases. Each one's layer and order are read once (the
    // layer is found by name), not at every comparison.
    struct Keyed {
        int layer, order;
        Canvas* canvas;
    };
    ReusedVector<Keyed, 0> keyed;
    for (Canvas* c : roots)
        keyed.get().push_back({c->sortingLayerIndex(), c->sortingOrder(), c});
    auto& keys = keyed.get();
    auto before = [](const Keyed& a, const Keyed& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    };
    // Swaps only when strictly before, so equal keys keep the order they were found in: within one
    // layer, A with order 5, B with 1 and C with 5 become B, A, C.
    for (std::size_t i = 1; i < keys.size(); ++i)
        for (std::size_t j = i; j > 0 && before(keys[j], keys[j - 1]); --j)
            std::swap(keys[j], keys[j - 1]);
    for (std::size_t i = 0; i < keys.size(); ++i)
        roots[i] = keys[i].canvas;
}

std::vector<Canvas*> SortedRootCanvases() {
    std::vector<Canvas*> roots;
    SortedRootCanvases(roots);
    return roots;
}

void CollectDrawItems(std::vector<UiDrawItem>& items) {
    items.clear();
    ReusedVector<Canvas*, 0> roots;
    SortedRootCanvases(roots.get());
    for (Canvas* canvas : roots.get())
        Walk(canvas->gameObject(), CanvasGroup::State{}, std::nullopt, items);
}

std::vector<UiDrawItem> CollectDrawItems() {
    std::vector<UiDrawItem> items;
    CollectDrawItems(items);
    return items;
}

} // namespace platform::ui
