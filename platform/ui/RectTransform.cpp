/*
 * Turns anchors, pivot, anchored position and size delta into local rectangles and screen pixels
 * by walking up the chain of parent rectangles. The walk ends at an object with no rectangle above
 * it, where a canvas, if present, supplies the size, scale and pivot. Results are computed on
 * demand from the current fields, so nothing has to be refreshed after a change; only the parent
 * found last is remembered.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace platform::ui {

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// A canvas at the top of an interface tree owns the whole screen (or its own size in world space).
const Canvas* RootCanvasOf(const RectTransform& rt) {
    // A canvas nested below another rectangle gives null here, so it is measured like an ordinary
    // child.
    if (rt.parentRect()) return nullptr;
    return rt.gameObject()->GetComponent<Canvas>();
}
} // namespace

void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({});
    SetSizeDelta({});
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

// Moves the minimum corner and leaves the maximum corner where it is. With size 100, pivot 0.5 and
// position 0 the corners are -50 and 50; setting -30 gives an offset of 20, so the size becomes 80
// and the position 10, which puts the corners at -30 and 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, Vector2::One() - pivot_));
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, pivot_));
}

Rect RectTransform::rect() const {
    Vector2 size;
    const Canvas* root = RootCanvasOf(*this);
    // A screen-space root takes its size from the screen and ignores its own anchors and size
    // delta: 1920 pixels at scale factor 2 give 960 units.
    if (root && root->renderMode() != RenderMode::WorldSpace)
        size = Canvas::ScreenSize() / root->scaleFactor();
    else
        size = Vector2::Scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Solves the size formula of rect() for the size delta. With a parent 400 wide and anchors 0 and
// 0.5, a size of 250 stores a delta of 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parent = parentSize();
    if (axis == Axis::Horizontal)
        detail::LayoutInputs::Assign(sizeDelta_.x, size - parent.x * (anchorMax_.x - anchorMin_.x));
    else
        detail::LayoutInputs::Assign(sizeDelta_.y, size - parent.y * (anchorMax_.y - anchorMin_.y));
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    if (!parent) return nullptr;
    // The comparison with the direct parent makes the cache fail after a reparent. A rectangle
    // found further up, past objects without one, does not pass it either and is searched for
    // again.
    if (RectTransform* cached = parentCache_.Get(); cached && cached->transform() == parent) return cached;
    for (Transform* t = parent; t; t = t->parent()) {
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
            parentCache_ = rt;
            return rt;
        }
    }
    return nullptr;
}

Vector2 RectTransform::parentSize() const {
    if (RectTransform* parent = parentRect()) return parent->rect().size();
    return {};
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Keeps overwriting the result on the way up, so the topmost canvas wins.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 RectTransform::worldScale() const {
    Vector3 local = transform()->localScale();
    Vector2 own{local.x, local.y};
    if (RectTransform* parent = parentRect()) return Vector2::Scale(parent->worldScale(), own);
    const Canvas* root = RootCanvasOf(*this);
    if (!root) return own;
    // The scale factor replaces the root's own local scale here; the local scales of objects below
    // still multiply onto it.
    if (root->renderMode() != RenderMode::WorldSpace) return Vector2::One() * root->scaleFactor();
    float ppu = root->worldCamera() ? root->worldCamera()->PixelsPerWorldUnit(transform()->position()) : 1.0f;
    Vector3 lossy = transform()->lossyScale();
    return Vector2{lossy.x, lossy.y} * ppu;
}

Vector2 RectTransform::worldPivot() const {
    if (RectTransform* parent = parentRect()) {
        Rect pr = parent->rect();
        // The reference point lies between the two anchors at the pivot's fraction. In a parent
        // 200 wide with its pivot at 0.5, anchors 0 and 1 and pivot 0.5 give -100 + 0.5 * 200 = 0,
        // to which the anchored position is added.
        Vector2 anchorRef{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
        Vector2 local = pr.min() + Vector2::Scale(anchorRef, pr.size()) + anchoredPosition_;
        return parent->worldPivot() + Vector2::Scale(local, parent->worldScale());
    }
    const Canvas* root = RootCanvasOf(*this);
    if (!root) return anchoredPosition_;
    if (root->renderMode() != RenderMode::WorldSpace) return Vector2::Scale(pivot_, Canvas::ScreenSize());
    Vector3 p = transform()->position();
    return root->worldCamera() ? root->worldCamera()->WorldToScreenPoint(p) : Vector2{p.x, p.y};
}

// Recurses once per ancestor. A change to the formulas in rect(), worldScale() or worldPivot()
// must be repeated here, or screenRect() will disagree with them.
void RectTransform::ScreenPlacement(Rect& r, Vector2& pivot, Vector2& scale) const {
    RectTransform* parent = parentRect();
    if (!parent) {
        r = rect();
        pivot = worldPivot();
        scale = worldScale();
        return;
    }
    // The same arithmetic as rect(), worldScale() and worldPivot() below a parent rectangle, on the parent's values.
    Rect pr;
    Vector2 parentPivot, parentScale;
    parent->ScreenPlacement(pr, parentPivot, parentScale);
    Vector2 size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    r = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Vector3 local = transform()->localScale();
    scale = Vector2::Scale(parentScale, Vector2{local.x, local.y});
    Vector2 anchorRef{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    Vector2 offset = pr.min() + Vector2::Scale(anchorRef, pr.size()) + anchoredPosition_;
    pivot = parentPivot + Vector2::Scale(offset, parentScale);
}

Rect RectTransform::screenRect() const {
    Rect r;
    Vector2 pivot, scale;
    ScreenPlacement(r, pivot, scale);
    Vector2 a = pivot + Vector2::Scale(r.min(), scale), b = pivot + Vector2::Scale(r.max(), scale);
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = screenRect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

// Inverse of the pivot and scale mapping; an axis with zero scale has no inverse and yields 0.
Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
    Vector2 scale = worldScale(), d = screenPoint - worldPivot();
    return {scale.x != 0 ? d.x / scale.x : 0.0f, scale.y != 0 ? d.y / scale.y : 0.0f};
}

RectTransform* EnsureRectTransform(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

SceneObject* CreateUiObject(const std::string& name, SceneObject* parent) {
    SceneObject* object = SceneObject::Create(name, parent ? parent->transform() : nullptr);
    object->AddComponent<RectTransform>();
    return object;
}

} // namespace platform::ui
