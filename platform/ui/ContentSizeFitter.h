// Sizes its own rectangle to the minimum or preferred size of what is on the object (a layout group or a text),
// per axis.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/detail/LayoutInputs.h"
#include "platform/ui/detail/LayoutInterfaces.h"

namespace platform::ui {

class ContentSizeFitter : public Component, public ILayoutSelfController, public detail::LayoutFieldsWatch {
public:
    ContentSizeFitter() { ListWhileEnabled(EnabledComponents<ContentSizeFitter>::List()); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    bool LayoutFieldsChanged() override {
        bool changed = Seen(seenHorizontal_, horizontalFit);
        return Seen(seenVertical_, verticalFit) || changed;
    }

private:
    void Fit(int axis);
    FitMode seenHorizontal_ = FitMode::Unconstrained, seenVertical_ = FitMode::Unconstrained;
};

} // namespace platform::ui
