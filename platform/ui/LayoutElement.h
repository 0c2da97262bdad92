// Per-object overrides of the sizes a layout group sees (negative: no override), or leave the object out of
// layout altogether.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/detail/LayoutInputs.h"
#include "platform/ui/detail/LayoutInterfaces.h"

#include <tuple>

namespace platform::ui {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer, public detail::LayoutFieldsWatch {
public:
    // Puts the element on the list that LayoutFieldsWatch walks when it looks for changed fields.
    LayoutElement() { ListWhileEnabled(EnabledComponents<LayoutElement>::List()); }
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Outranks the 0 of a layout group on the same object, so a minWidth_ of 50 here wins over the
    // group's own minimum, even a larger one.
    int layoutPriority_ = 1;

    bool ignoreLayout() const override { return ignoreLayout_; }
    // Nothing to compute: the sizes are plain fields, read directly by the getters.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

protected:
    bool LayoutFieldsChanged() override { return Seen(seen_, CurrentFields()); }

private:
    using Fields = std::tuple<bool, float, float, float, float, float, float, int>;
    // A new field that affects layout must be added here and to Fields, or changes to it go
    // unnoticed.
    Fields CurrentFields() const {
        return {ignoreLayout_,    minWidth_,      minHeight_,      preferredWidth_,
                preferredHeight_, flexibleWidth_, flexibleHeight_, layoutPriority_};
    }
    // Starts at zeros, unlike the defaults of -1 above, so the first check reports a change.
    Fields seen_{};
};

} // namespace platform::ui
