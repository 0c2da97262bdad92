// The text form of a session service in progress lines: its type's own name.
#pragma once

#include "foundation/locator/TypeName.h"

#include <string>
#include <typeinfo>

namespace Kettlevane::Essentials {

template <typename T> std::string TextForm(const T& system) {
    return ShortTypeName(typeid(system));
}

} // namespace Kettlevane::Essentials
