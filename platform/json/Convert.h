// Conversion of values between JSON and C++: numbers, text, enumerations (as numbers), optionals (null when
// empty), lists (a read list replaces the old one), maps (filled by key; integer keys as decimal text), records
// that list their fields once, dynamic JSON values, and custom converters.
//
// A record lists its members once, in declaration order, for both reading and writing:
//     template <class V> void Fields(V& v) { v("CurrentLevel", CurrentLevel); v("Boosters", Boosters); }
// Reading fills the members present and keeps the constructor values of the others; writing emits every member.
//
// A type with its own form provides, in its namespace (found by argument-dependent lookup):
//     bool FromJson(const platform::json::Json& j, T& out, platform::json::ReadContext& context);
//     platform::json::Json ToJson(const T& value);
// FromJson reports through context.Problem and gives false when it left `out` unchanged.
#pragma once

#include "platform/json/Json.h"
#include "platform/json/ReadContext.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::json {

namespace detail {
struct FieldProbe {
    template <class U> void operator()(std::string_view, U&) {}
};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A> struct IsMap<std::unordered_map<K, V, H, E, A>>
    : std::true_type {};
} // namespace detail

template <class T>
concept Record = requires(T& t, detail::FieldProbe& probe) {
    t.Fields(probe);
};

template <class T>
concept CustomRead = requires(const Json& j, T& out, ReadContext& context) {
    { FromJson(j, out, context) } -> std::same_as<bool>;
};

template <class T>
concept CustomWrite = requires(const T& value) {
    { ToJson(value) } -> std::convertible_to<Json>;
};

template <class T> bool ReadValue(const Json& j, T& out, ReadContext& context);
template <class T> Json WriteValue(const T& value);

// Visitor that fills a record's fields from a JSON object.
class FieldReader {
public:
    FieldReader(const Json& object, ReadContext& context) : object_(object), context_(context) {}

    template <class U> void operator()(std::string_view name, U& field) {
        const Json* member = Find(name);
        if (member == nullptr) return;
        if (context_.Options().ReportUnknownMembers) matched_.push_back(member);
        if (member->is_null() && !detail::IsOptional<U>::value && !std::is_same_v<U, Json> &&
            !std::is_same_v<U, nlohmann::json>)
            return;
        auto scope = context_.Member(name);
        ReadValue(*member, field, context_);
    }

    // With ReportUnknownMembers: reports each member of the object that no listed field matched.
    void ReportUnknown();

private:
    const Json* Find(std::string_view name) const;

    const Json& object_;
    ReadContext& context_;
    std::vector<const Json*> matched_;
};

// Visitor that writes a record's fields, in the order listed, into a JSON object.
class FieldWriter {
public:
    explicit FieldWriter(Json& object) : object_(object) {}

    template <class U> void operator()(std::string_view name, const U& field) {
        object_[std::string(name)] = WriteValue(field);
    }

private:
    Json& object_;
};

namespace detail {

bool Mismatch(ReadContext& context, const char* expected, const Json& found);
bool ReadFloat(const Json& j, double& out, ReadContext& context);
bool ReadFloat(const Json& j, float& out, ReadContext& context);
Json WriteFloat(double value);
Json WriteFloat(float value);

// The integer in JSON, as a 64-bit value; `isUnsigned` tells values above the signed range apart.
bool ReadWideInteger(const Json& j, std::int64_t& value, std::uint64_t& unsignedValue, bool& isUnsigned,
                     ReadContext& context);

template <std::integral T> bool ReadInteger(const Json& j, T& out, ReadContext& context) {
    std::int64_t value = 0;
    std::uint64_t unsignedValue = 0;
    bool isUnsigned = false;
    if (!ReadWideInteger(j, value, unsignedValue, isUnsigned, context)) return false;
    if (isUnsigned ? std::in_range<T>(unsignedValue) : std::in_range<T>(value)) {
        out = isUnsigned ? static_cast<T>(unsignedValue) : static_cast<T>(value);
        return true;
    }
    context.Problem("integer out of range");
    return false;
}

template <class K> bool KeyFromText(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        std::underlying_type_t<K> raw{};
        if (!KeyFromText(text, raw)) return false;
        key = static_cast<K>(raw);
        return true;
    } else {
        static_assert(std::is_integral_v<K>, "map keys are text, integers or enumerations");
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, key);
        return ec == std::errc() && ptr == end && !text.empty();
    }
}

template <class K> std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else
        return std::to_string(key);
}

template <class V> bool ReadVector(const Json& j, V& out, ReadContext& context) {
    if (!j.is_array()) return Mismatch(context, "an array", j);
    V fresh;
    fresh.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto scope = context.Index(i);
        typename V::value_type item{};
        if (ReadValue(j[i], item, context)) fresh.push_back(std::move(item));
    }
    out = std::move(fresh);
    return true;
}

template <class M> bool ReadMap(const Json& j, M& out, ReadContext& context) {
    if (!j.is_object()) return Mismatch(context, "an object", j);
    for (const auto& [name, value] : j.items()) {
        auto scope = context.Member(name);
        typename M::key_type key{};
        if (!KeyFromText(name, key)) {
            context.Problem("key is not a valid map key");
            continue;
        }
        auto found = out.find(key);
        typename M::mapped_type item = found != out.end() ? found->second : typename M::mapped_type{};
        if (ReadValue(value, item, context)) out.insert_or_assign(std::move(key), std::move(item));
    }
    return true;
}

template <class T> bool ReadOptional(const Json& j, std::optional<T>& out, ReadContext& context) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    T item = out.has_value() ? *out : T{};
    if (!ReadValue(j, item, context)) return false;
    out = std::move(item);
    return true;
}

} // namespace detail

template <class T> bool ReadValue(const Json& j, T& out, ReadContext& context) {
    if constexpr (CustomRead<T>) {
        return FromJson(j, out, context);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
        return true;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = nlohmann::json(j);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return detail::Mismatch(context, "a boolean", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadInteger(j, raw, context)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger(j, out, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::ReadFloat(j, out, context);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return detail::Mismatch(context, "a string", j);
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (detail::IsOptional<T>::value) {
        return detail::ReadOptional(j, out, context);
    } else if constexpr (detail::IsVector<T>::value) {
        return detail::ReadVector(j, out, context);
    } else if constexpr (detail::IsMap<T>::value) {
        return detail::ReadMap(j, out, context);
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return detail::Mismatch(context, "an object", j);
        FieldReader reader(j, context);
        out.Fields(reader);
        reader.ReportUnknown();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no JSON reading for this type: add Fields() or FromJson()");
    }
}

template <class T> Json WriteValue(const T& value) {
    if constexpr (CustomWrite<T>) {
        return ToJson(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::WriteFloat(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsOptional<T>::value) {
        return value.has_value() ? WriteValue(*value) : Json(nullptr);
    } else if constexpr (detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value)
            array.push_back(WriteValue(static_cast<const typename T::value_type&>(item)));
        return array;
    } else if constexpr (detail::IsMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : value)
            object[detail::KeyToText(key)] = WriteValue(item);
        return object;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        FieldWriter writer(object);
        // Fields() is shared with reading and so is not const; the writer only reads the fields.
        const_cast<T&>(value).Fields(writer);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "no JSON writing for this type: add Fields() or ToJson()");
    }
}

} // namespace platform::json
