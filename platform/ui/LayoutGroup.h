// Layout groups place their laid-out children inside their rectangle less padding. The base keeps the sizes the
// group offers its own parent and the helpers that pin a child to the group's top-left along one axis.
// Horizontal and vertical groups lay children in a row or a column; child sizes go from minimum to preferred as
// space allows, and extra space goes to flexible children (or to all with force-expand).
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/detail/LayoutInputs.h"
#include "platform/ui/detail/LayoutInterfaces.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

#include <tuple>
#include <vector>

namespace platform::ui {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public detail::LayoutFieldsWatch {
public:
    LayoutGroup() { ListWhileEnabled(EnabledComponents<LayoutGroup>::List()); }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

protected:
    void Awake() override;
    // Whether the padding or the alignment changed since last asked; derived groups add their own fields.
    bool LayoutFieldsChanged() override;
    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Offset from the group's start edge for content of the given size, by alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Pins the child's edge at `pos` from the group's left or top edge, with or without setting its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    RectOffset seenPadding_;
    TextAnchor seenAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    bool LayoutFieldsChanged() override;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    using Fields = std::tuple<float, bool, bool, bool, bool, bool>;
    Fields CurrentFields() const {
        return {spacing,           childForceExpandWidth, childForceExpandHeight,
                childControlWidth, childControlHeight,    reverseArrangement};
    }
    Fields seen_{};
    void GetChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& pref,
                       float& flex) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace platform::ui
