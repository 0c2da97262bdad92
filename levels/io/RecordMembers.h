// Reading and writing the level layer's records through the platform's record layer from one member table per
// record: a table `(visitor, record)` names each member once, and serves reading, the check that refuses members the
// table does not name, and writing. Problems go to the read context with their member paths; nothing here throws.
#pragma once

#include "platform/json/Convert.h"
#include "platform/json/Record.h"

#include <concepts>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levels::io {

using platform::json::Json;
using platform::json::ReadContext;

// The member names a table lists.
class MemberNames {
public:
    template <class U> void operator()(std::string_view name, U&) { names_.push_back(name); }
    bool Contains(std::string_view name) const;

private:
    std::vector<std::string_view> names_;
};

// False (with a problem) when `j` is not an object.
bool ExpectObject(const Json& j, ReadContext& context);
// Each member of `object` that neither the table nor `alsoKnown` names is a problem at its own path.
void ReportUnknownMembers(const Json& object, const MemberNames& known,
                          std::initializer_list<std::string_view> alsoKnown, ReadContext& context);

// A record of the level layer's own files: derive from it and list the members in Fields(v); reading it refuses
// members the list does not name.
struct StrictRecord {};

template <class T, class Table> bool ReadMembers(const Json& j, T& out, ReadContext& context, const Table& table,
                                                 std::initializer_list<std::string_view> alsoKnown = {}) {
    if (!ExpectObject(j, context)) return false;
    platform::json::FieldReader reader(j, context);
    table(reader, out);
    MemberNames names;
    table(names, out);
    ReportUnknownMembers(j, names, alsoKnown, context);
    return true;
}

template <class T>
requires std::derived_from<T, StrictRecord>
bool FromJson(const Json& j, T& out, ReadContext& context) {
    return ReadMembers(j, out, context, [](auto& v, T& record) { record.Fields(v); });
}

// An asset file's document, and its report: the text that cannot be read or is not JSON is the report's
// ParseError, which names the file.
std::optional<Json> ReadAssetJson(const std::string& file, platform::json::ReadReport& report);
// An asset file read as a strict record into `out`: the report names the file in each line, and is not Usable()
// when the file cannot be read or is not an object (`out` then keeps its values).
template <class T> platform::json::ReadReport ReadAssetRecord(const std::string& file, T& out) {
    platform::json::ReadReport report;
    std::optional<Json> json = ReadAssetJson(file, report);
    if (!json) return report;
    ReadContext context;
    if (!platform::json::ReadValue(*json, out, context)) {
        report.WrongTopLevel = true;
        report.Problems.push_back(file + ": expected an object");
        return report;
    }
    for (const auto& p : context.Problems())
        report.Problems.push_back(file + ": " + p);
    return report;
}
// Adds a report's lines (its parse error, then its problems) to a list of a loader's errors.
void AppendReport(const platform::json::ReadReport& report, std::vector<std::string>& errors);

// Every member in table order; with `compact`, those equal to a fresh record's are left out, except `keep`.
template <class T, class Table> Json WriteMembers(const T& value, const Table& table, bool compact = false,
                                                  std::initializer_list<std::string_view> keep = {}) {
    Json out = Json::object();
    platform::json::FieldWriter writer(out);
    // The table is shared with reading and so takes the record by reference; the writer only reads it.
    table(writer, const_cast<T&>(value));
    if (!compact) return out;
    T fresh{};
    Json defaults = Json::object();
    platform::json::FieldWriter defaultWriter(defaults);
    table(defaultWriter, fresh);
    Json kept = Json::object();
    for (auto& [name, member] : out.items()) {
        bool always = false;
        for (auto k : keep)
            always = always || k == name;
        if (always || member != defaults[name]) kept[name] = member;
    }
    return kept;
}

// An enumeration written by name and read by its exact name or its number; values outside the table are refused.
template <class E> using EnumNames = std::span<const std::pair<E, std::string_view>>;

bool ReadEnumValue(const Json& j, std::int32_t& raw, ReadContext& context,
                   std::span<const std::pair<std::int32_t, std::string_view>> names);

template <class E> bool ReadNamedEnum(const Json& j, E& out, ReadContext& context, EnumNames<E> names) {
    std::vector<std::pair<std::int32_t, std::string_view>> raw;
    raw.reserve(names.size());
    for (const auto& [value, name] : names)
        raw.emplace_back(static_cast<std::int32_t>(value), name);
    std::int32_t value = 0;
    if (!ReadEnumValue(j, value, context, raw)) return false;
    out = static_cast<E>(value);
    return true;
}

template <class E> Json WriteNamedEnum(E value, EnumNames<E> names) {
    for (const auto& [entry, name] : names)
        if (entry == value) return Json(std::string(name));
    return Json(static_cast<std::int32_t>(value));
}

} // namespace levels::io
