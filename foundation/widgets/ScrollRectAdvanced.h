// A scroll view with a hard stop at the top and the bottom of vertical scrolling: after the view's own elastic
// motion, a content pulled past either end is put back at the end with no bounce.
#pragma once

#include "foundation/Essentials.h"
#include "platform/ui/ScrollRect.h"

namespace Kettlevane::Essentials {

class ScrollRectAdvanced : public platform::ui::ScrollRect {
public:
    bool clampTop = true;
    bool clampBottom = true;

protected:
    void LateUpdate() override;
};

} // namespace Kettlevane::Essentials
