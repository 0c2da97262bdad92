#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/detail/LayoutInterfaces.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

namespace platform::ui {

namespace {
// Pointers taken before running layout code (which may add or remove components, or re-parent children), kept on one
// stack that nested passes share, so that a still layout allocates nothing.
std::vector<void*> snapshotStack;
std::vector<void*>& SnapshotStack() {
    return snapshotStack;
}

template <typename T> class Snapshot {
public:
    Snapshot() : base_(SnapshotStack().size()) {}
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() { SnapshotStack().resize(base_); }
    void Add(T* item) {
        SnapshotStack().push_back(item);
        ++size_;
    }
    std::size_t size() const { return size_; }
    T* operator[](std::size_t i) const { return static_cast<T*>(SnapshotStack()[base_ + i]); }

private:
    std::size_t base_;
    std::size_t size_ = 0;
};

// The enabled, live components of type T on the object, as they are now.
template <typename T> void TakeEnabled(const SceneObject* o, Snapshot<T>& out) {
    for (const auto& m : o->ComponentsOf<T>())
        if (m.component->enabled() && !m.component->IsDestroyed()) out.Add(m.as);
}

template <typename T, typename Fn> void ForEachEnabled(const SceneObject* o, Fn&& fn) {
    Snapshot<T> items;
    TakeEnabled(o, items);
    for (std::size_t i = 0; i < items.size(); ++i)
        fn(items[i]);
}

// Calls into layout code (elements and controllers) so far: the only code a pass runs that could switch objects on or
// off. An object whose parent was found active with no call since is active exactly when its own flag is on.
std::uint64_t layoutCalls = 0;
constexpr std::uint64_t kParentUnchecked = std::numeric_limits<std::uint64_t>::max();

// Whether `o` is active in the hierarchy, knowing its parent was found so when layoutCalls was `parentActiveAt`.
bool ActiveNow(const SceneObject* o, std::uint64_t parentActiveAt) {
    return parentActiveAt == layoutCalls ? o->activeSelf() : o->activeInHierarchy();
}

// A child switched off under a parent found active with no layout code run since: the pass would stop at it.
bool SkipsInactive(const Transform* child, std::uint64_t parentActiveAt) {
    return parentActiveAt == layoutCalls && !child->gameObject()->activeSelf();
}

void CalculatePass(RectTransform* rt, int axis, std::uint64_t parentActiveAt) {
    SceneObject* o = rt->gameObject();
    if (!ActiveNow(o, parentActiveAt)) return;
    const std::uint64_t activeAt = layoutCalls;
    for (Transform* child : o->transform()->children())
        if (!SkipsInactive(child, activeAt))
            if (auto* crt = child->gameObject()->GetComponent<RectTransform>()) CalculatePass(crt, axis, activeAt);
    ForEachEnabled<ILayoutElement>(o, [axis](ILayoutElement* e) {
        ++layoutCalls;
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    });
}

// Whether the component controls its own rectangle (those run before the object's other controllers).
bool IsSelfController(const SceneObject* o, const Component* c) {
    for (const auto& m : o->ComponentsOf<ILayoutSelfController>())
        if (m.component == c) return true;
    return false;
}

void ControlPass(RectTransform* rt, int axis, std::uint64_t parentActiveAt) {
    SceneObject* o = rt->gameObject();
    if (!ActiveNow(o, parentActiveAt)) return;
    const std::uint64_t activeAt = layoutCalls;
    auto run = [axis](ILayoutController* c) {
        ++layoutCalls;
        axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    };
    ForEachEnabled<ILayoutSelfController>(o, run);
    {
        Snapshot<ILayoutController> controllers;
        for (const auto& m : o->ComponentsOf<ILayoutController>())
            if (m.component->enabled() && !m.component->IsDestroyed() && !IsSelfController(o, m.component))
                controllers.Add(m.as);
        for (std::size_t i = 0; i < controllers.size(); ++i)
            run(controllers[i]);
    }
    Snapshot<Transform> children;
    for (Transform* child : o->transform()->children())
        children.Add(child);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!SkipsInactive(children[i], activeAt))
            if (auto* crt = children[i]->gameObject()->GetComponent<RectTransform>()) ControlPass(crt, axis, activeAt);
}

float Query(RectTransform* rt, float fallback, const std::function<float(const ILayoutElement&)>& get) {
    float value = fallback;
    int best = std::numeric_limits<int>::min();
    ForEachEnabled<ILayoutElement>(rt->gameObject(), [&](ILayoutElement* e) {
        float v = get(*e);
        if (v < 0) return;
        if (e->layoutPriority() > best) {
            best = e->layoutPriority();
            value = v;
        } else if (e->layoutPriority() == best) {
            value = std::max(value, v);
        }
    });
    return value;
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    Handle<RectTransform> keep(root);
    CalculatePass(root, 0, kParentUnchecked);
    if (keep.Alive()) ControlPass(root, 0, kParentUnchecked);
    if (keep.Alive()) CalculatePass(root, 1, kParentUnchecked);
    if (keep.Alive()) ControlPass(root, 1, kParentUnchecked);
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
    ForEachEnabled<ILayoutElement>(rt->gameObject(), [&](ILayoutElement* e) {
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
    });
    min = values[0];
    preferred = std::max(values[0], values[1]);
    flexible = values[2];
}

void LayoutChildren(RectTransform* rt, std::vector<RectTransform*>& out) {
    out.clear();
    for (Transform* child : rt->transform()->children()) {
        SceneObject* o = child->gameObject();
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        auto* crt = o->GetComponent<RectTransform>();
        if (!crt) continue;
        bool ignored = false;
        ForEachEnabled<ILayoutIgnorer>(o, [&](ILayoutIgnorer* i) { ignored = ignored || i->ignoreLayout(); });
        if (!ignored) out.push_back(crt);
    }
}

std::vector<RectTransform*> LayoutChildren(RectTransform* rt) {
    std::vector<RectTransform*> out;
    LayoutChildren(rt, out);
    return out;
}

} // namespace LayoutUtility

} // namespace platform::ui
