#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/detail/LayoutInterfaces.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace platform::ui {

namespace {
template <typename T> std::vector<T*> Enabled(SceneObject* o) {
    std::vector<T*> out;
    for (const auto& c : o->components())
        if (c->enabled() && !c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

void CalculatePass(RectTransform* rt, int axis) {
    SceneObject* o = rt->gameObject();
    if (!o->activeInHierarchy()) return;
    for (Transform* child : o->transform()->children())
        if (auto* crt = child->gameObject()->GetComponent<RectTransform>()) CalculatePass(crt, axis);
    for (ILayoutElement* e : Enabled<ILayoutElement>(o))
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

void ControlPass(RectTransform* rt, int axis) {
    SceneObject* o = rt->gameObject();
    if (!o->activeInHierarchy()) return;
    auto run = [axis](ILayoutController* c) { axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical(); };
    for (ILayoutSelfController* c : Enabled<ILayoutSelfController>(o))
        run(c);
    for (ILayoutController* c : Enabled<ILayoutController>(o))
        if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (Transform* child : std::vector<Transform*>(o->transform()->children()))
        if (auto* crt = child->gameObject()->GetComponent<RectTransform>()) ControlPass(crt, axis);
}

float Query(RectTransform* rt, float fallback, const std::function<float(const ILayoutElement&)>& get) {
    float value = fallback;
    int best = std::numeric_limits<int>::min();
    for (ILayoutElement* e : Enabled<ILayoutElement>(rt->gameObject())) {
        float v = get(*e);
        if (v < 0) continue;
        if (e->layoutPriority() > best) {
            best = e->layoutPriority();
            value = v;
        } else if (e->layoutPriority() == best) {
            value = std::max(value, v);
        }
    }
    return value;
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    Handle<RectTransform> keep(root);
    CalculatePass(root, 0);
    if (keep.Alive()) ControlPass(root, 0);
    if (keep.Alive()) CalculatePass(root, 1);
    if (keep.Alive()) ControlPass(root, 1);
}

namespace LayoutUtility {

float GetMinSize(RectTransform* rt, int axis) {
    return Query(rt, 0, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}

float GetPreferredSize(RectTransform* rt, int axis) {
    float pref =
        Query(rt, 0, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); });
    return std::max(GetMinSize(rt, axis), pref);
}

float GetFlexibleSize(RectTransform* rt, int axis) {
    return Query(rt, 0, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); });
}

void GetSizes(RectTransform* rt, int axis, float& min, float& preferred, float& flexible) {
    float values[3] = {0, 0, 0};
    int best[3] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (ILayoutElement* e : Enabled<ILayoutElement>(rt->gameObject())) {
        float v[3] = {axis == 0 ? e->minWidth() : e->minHeight(),
                      axis == 0 ? e->preferredWidth() : e->preferredHeight(),
                      axis == 0 ? e->flexibleWidth() : e->flexibleHeight()};
        int priority = e->layoutPriority();
        for (int k = 0; k < 3; ++k) {
            if (v[k] < 0) continue;
            if (priority > best[k]) {
                best[k] = priority;
                values[k] = v[k];
            } else if (priority == best[k]) {
                values[k] = std::max(values[k], v[k]);
            }
        }
    }
    min = values[0];
    preferred = std::max(values[0], values[1]);
    flexible = values[2];
}

std::vector<RectTransform*> LayoutChildren(RectTransform* rt) {
    std::vector<RectTransform*> out;
    for (Transform* child : rt->transform()->children()) {
        SceneObject* o = child->gameObject();
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        auto* crt = o->GetComponent<RectTransform>();
        if (!crt) continue;
        bool ignored = false;
        for (ILayoutIgnorer* i : Enabled<ILayoutIgnorer>(o))
            ignored = ignored || i->ignoreLayout();
        if (!ignored) out.push_back(crt);
    }
    return out;
}

} // namespace LayoutUtility

} // namespace platform::ui
