// Short type names for messages: the type's own name without its namespace ("IInventoryService"), read from the
// compiler's signature of a function template, so no registration is needed.
#pragma once

#include <string>
#include <string_view>

namespace platform::di {

namespace detail {
// "a::b::C<d::E>" -> "C<d::E>": drops the qualifiers outside template arguments.
std::string StripNamespace(std::string_view qualified);
// Pulls the "T = ..." part out of a __PRETTY_FUNCTION__ text.
std::string_view TypeFromSignature(std::string_view signature);

template <typename T> std::string_view RawTypeName() {
    return TypeFromSignature(__PRETTY_FUNCTION__);
}
} // namespace detail

template <typename T> const std::string& TypeName() {
    static const std::string name = detail::StripNamespace(detail::RawTypeName<T>());
    return name;
}

} // namespace platform::di
