#include "platform/ui/detail/UiTraversal.h"

#include "platform/core/Find.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <optional>

namespace platform::ui {

namespace {
template <typename T> bool HasEnabled(const SceneObject* o) {
    for (auto* c : o->GetComponents<T>())
        if (c->enabled()) return true;
    return false;
}

void Walk(SceneObject* obj, CanvasGroup::State state, std::optional<Rect> clip, std::vector<UiDrawItem>& out) {
    if (!obj->activeSelf() || obj->IsDestroyed()) return;
    if (auto* nested = obj->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    for (auto* g : obj->GetComponents<CanvasGroup>())
        if (g->enabled()) state = g->Apply(state);
    auto* mask = obj->GetComponent<Mask>();
    bool maskOn = mask && mask->enabled();
    bool hideOwn = maskOn && !mask->showMaskGraphic;
    for (Graphic* g : obj->GetComponents<Graphic>()) {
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
    bool masking = (maskOn || HasEnabled<RectMask2D>(obj)) && !children.empty();
    RectTransform* rt = obj->GetComponent<RectTransform>();
    if (masking && rt) {
        Rect r = rt->screenRect();
        clip = clip ? Rect::Intersect(*clip, r) : r;
        UiDrawItem push;
        push.kind = UiDrawItem::Kind::PushClip;
        push.clip = r;
        out.push_back(push);
    }
    for (Transform* child : std::vector<Transform*>(children))
        Walk(child->gameObject(), state, clip, out);
    if (masking && rt) {
        UiDrawItem pop;
        pop.kind = UiDrawItem::Kind::PopClip;
        out.push_back(pop);
    }
}
} // namespace

std::vector<Canvas*> SortedRootCanvases() {
    std::vector<Canvas*> roots;
    EnabledComponents<Canvas>::ForEach([&](Canvas* c) {
        if (!c->IsDestroyed() && c->isRootCanvas()) roots.push_back(c);
    });
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
        return la != lb ? la < lb : a->sortingOrder() < b->sortingOrder();
    });
    return roots;
}

std::vector<UiDrawItem> CollectDrawItems() {
    std::vector<UiDrawItem> items;
    for (Canvas* canvas : SortedRootCanvases())
        Walk(canvas->gameObject(), CanvasGroup::State{}, std::nullopt, items);
    return items;
}

} // namespace platform::ui
