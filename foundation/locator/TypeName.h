// Readable type names for reports: the type's own name without its namespace ("IInventoryService").
#pragma once

#include "foundation/Essentials.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Kettlevane::Essentials {

// The demangled, fully qualified name of a type.
std::string QualifiedTypeName(const std::type_info& type);
// The name without namespaces or enclosing classes; template arguments are kept as written.
std::string ShortTypeName(const std::type_info& type);
// Drops every "X::" qualifier outside template brackets from a demangled name.
std::string StripNamespaces(const std::string& qualified);

template <typename T> std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

} // namespace Kettlevane::Essentials
