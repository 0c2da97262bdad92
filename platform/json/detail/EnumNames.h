// Enumerations by name, for documents that carry them as text. Records keep enumerations as numbers unless the
// type provides FromJson/ToJson built on these helpers:
//     inline constexpr std::pair<SegmentType, std::string_view> SegmentNames[] = {{SegmentType::Blended, "Blended"}};
//     bool FromJson(const Json& j, SegmentType& out, ReadContext& c) { return ReadEnumNameOrNumber(j, out, c,
//     SegmentNames); } Json ToJson(SegmentType value) { return EnumName(value, SegmentNames); }
#pragma once

#include "platform/json/Convert.h"

#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform::json {

template <class E> using EnumTable = std::span<const std::pair<E, std::string_view>>;

namespace detail {
bool NamesMatchIgnoringCase(std::string_view a, std::string_view b);
}

// A name from the table (ignoring case) or a number; anything else is a problem and leaves `out` unchanged.
template <class E> bool ReadEnumNameOrNumber(const Json& j, E& out, ReadContext& context, EnumTable<E> table) {
    if (!j.is_string()) {
        std::underlying_type_t<E> raw{};
        if (!j.is_number()) return detail::Mismatch(context, "a name or a number", j);
        if (!detail::ReadInteger(j, raw, context)) return false;
        out = static_cast<E>(raw);
        return true;
    }
    const std::string& text = j.get_ref<const std::string&>();
    for (const auto& [value, name] : table) {
        if (detail::NamesMatchIgnoringCase(name, text)) {
            out = value;
            return true;
        }
    }
    context.Problem("unknown name \"" + text + "\"");
    return false;
}

// The value's name, or its number when the table has no name for it.
template <class E> Json EnumName(E value, EnumTable<E> table) {
    for (const auto& [entry, name] : table) {
        if (entry == value) return Json(std::string(name));
    }
    return Json(static_cast<std::underlying_type_t<E>>(value));
}

} // namespace platform::json
