// Sizes its own rectangle to the minimum or preferred size of what is on the object (a layout group or a text),
// per axis.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/detail/LayoutInterfaces.h"

namespace platform::ui {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

} // namespace platform::ui
