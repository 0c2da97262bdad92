/*
 * Tells whether a layout-related field changed on an enabled text, layout element, layout group or
 * size fitter since the last check.
 */
#include "platform/ui/detail/LayoutInputs.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace platform::ui::detail {

template <typename T> bool LayoutFieldsWatch::AnyOfChanged() {
    bool changed = false;
    EnabledComponents<T>::ForEach(
        [&changed](T* c) { changed = static_cast<LayoutFieldsWatch*>(c)->LayoutFieldsChanged() || changed; });
    return changed;
}

bool LayoutFieldsWatch::AnyChanged() {
    bool changed = AnyOfChanged<Text>();
    changed = AnyOfChanged<LayoutElement>() || changed;
    changed = AnyOfChanged<LayoutGroup>() || changed;
    return AnyOfChanged<ContentSizeFitter>() || changed;
}

} // namespace platform::ui::detail
