/*
 * Measures and places the children of row and column groups, one axis at a time. The horizontal
 * calculation gathers the children and stores the group's totals, the horizontal set step then
 * sizes and positions them, and the vertical pair follows with the same child list. The set step
 * along the group's direction reads the stored totals, so the calculation for that axis must have
 * run before it. Across the direction, children are fitted one by one to the space inside the
 * padding.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

namespace platform::ui {

namespace {
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace

bool LayoutGroup::LayoutFieldsChanged() {
    // Both checks must run: if || skipped the second, its remembered value would stay old and
    // report the same change again next time.
    bool changed = Seen(seenPadding_, padding);
    return Seen(seenAlignment_, childAlignment) || changed;
}

bool HorizontalOrVerticalLayoutGroup::LayoutFieldsChanged() {
    bool changed = LayoutGroup::LayoutFieldsChanged();
    return Seen(seen_, CurrentFields()) || changed;
}

void LayoutGroup::Awake() {
    // GetStartOffset and SetChildrenAlongAxis use the RectTransform without a null check.
    EnsureRectTransform(gameObject());
}

RectTransform* LayoutGroup::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    RectTransform* rt = rectTransform();
    if (rt)
        LayoutUtility::LayoutChildren(rt, children_);
    else
        children_.clear();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
}

// `required` excludes padding. With width 200, padding 10 on both sides, 100 required and
// alignment 0.5, the surplus is 80 and the offset 10 + 40 = 50. Content that is too large gives a
// negative surplus.
float LayoutGroup::GetStartOffset(int axis, float required) const {
    float withPadding = required + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Axis(rectTransform()->rect().size(), axis);
    float surplus = available - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Axis(child->rect().size(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // All values are read first and only the given axis is altered, so the child's other axis
    // keeps its settings.
    Vector2 amin = child->anchorMin(), amax = child->anchorMax(), sd = child->sizeDelta(),
            ap = child->anchoredPosition();
    float edge = axis == 0 ? 0.0f : 1.0f; // left or top
    SetAxis(amin, axis, edge);
    SetAxis(amax, axis, edge);
    SetAxis(sd, axis, size);
    Vector2 pivot = child->pivot();
    if (axis == 0)
        ap.x = pos + size * pivot.x;
    else
        ap.y = -pos - size * (1 - pivot.y);
    child->SetAnchors(amin, amax);
    child->SetSizeDelta(sd);
    child->SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                    float& min, float& pref, float& flex) const {
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred.
    if (!control) {
        min = Axis(child->rect().size(), axis);
        pref = min;
        flex = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, min, pref, flex);
    }
    if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True when the axis runs across the group's direction: height in a row, width in a column.
    // Sizes then take the largest child instead of the sum.
    bool alongOther = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, pref, flex;
        GetChildSizes(child, axis, control, expand, min, pref, flex);
        if (alongOther) {
            totalMin = std::max(min + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop added spacing after the last child too. Three children of 50 with spacing 10 and
    // padding 20 give 20 + 180 - 10 = 190.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPref), totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Axis(rectTransform()->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOther = isVertical != (axis == 1);
    // A copy, because reverseArrangement may reverse it and the stored list has to keep its order
    // for later passes.
    std::vector<RectTransform*> children = rectChildren();
    if (alongOther) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, pref, flex;
            GetChildSizes(child, axis, control, expand, min, pref, flex);
            // A flexible child may fill the inner space, others stop at their preferred size: with
            // inner 180 and preferred 100 the result is 180 or 100. The inner std::max keeps the
            // upper bound from falling below min, which std::clamp requires.
            float required = std::clamp(inner, min, flex > 0 ? std::max(min, size) : std::max(min, pref));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offset = (required - Axis(child->rect().size(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offset);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - (axis == 0 ? preferredWidth() : preferredHeight());
    float totalFlex = axis == 0 ? flexibleWidth() : flexibleHeight();
    float totalMin = axis == 0 ? minWidth() : minHeight(), totalPref = axis == 0 ? preferredWidth() : preferredHeight();
    if (surplus > 0) {
        // With no flexible child the whole row or column is shifted by the alignment; otherwise
        // the surplus is shared out in proportion to flex.
        if (totalFlex == 0)
            pos = GetStartOffset(axis, totalPref - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexMultiplier = surplus / totalFlex;
    }
    // Position of the size between the two totals: 150 between 100 and 200 gives 0.5, so children
    // get half the way from minimum to preferred. Equal totals would divide by zero.
    float lerp = totalMin != totalPref ? Mathf::Clamp01((size - totalMin) / (totalPref - totalMin)) : 0.0f;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    for (RectTransform* child : children) {
        float min, pref, flex;
        GetChildSizes(child, axis, control, expand, min, pref, flex);
        float childSize = min + (pref - min) * lerp + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // An uncontrolled child keeps its size and is aligned within the slot it was given.
            float offset = (childSize - Axis(child->rect().size(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offset);
        }
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first, since it fills the child list that CalcAlongAxis reads.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

} // namespace platform::ui
