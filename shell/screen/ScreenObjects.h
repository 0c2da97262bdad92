// Small helpers of the screens over their authored, optional parts: a part that is not set is skipped.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace shell {

using ObjectHandle = platform::Handle<platform::SceneObject>;
using TextHandle = platform::Handle<platform::ui::Text>;

inline void SetActive(const ObjectHandle& object, bool active) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(active);
}
inline void SetText(const TextHandle& text, const std::string& value) {
    if (platform::ui::Text* t = text.Get()) t->SetText(value);
}
inline bool IsActiveSelf(const ObjectHandle& object) {
    const platform::SceneObject* o = object.Get();
    return o && o->activeSelf();
}

} // namespace shell
