/*
 * Reads single members out of a JSON object into typed variables and collects complaints instead
 * of throwing. The named readers look the member up, return at once when it is missing, and hand
 * the value to a shared converter or check it themselves. ToInt and ToPosition are the converters:
 * they take a bare value and report through Error when they refuse it. The error list belongs to
 * the caller and is the one piece of state that successive reads add to, so a caller can read a
 * whole record and look at the list afterwards.
 */
#include "levels/io/JsonFields.h"

#include <cmath>
#include <limits>

namespace levels::io {

using platform::json::Json;

// Builds "file: path: what". With a null list the message is dropped, yet the readers still refuse
// the value in the same way.
void JsonFields::Error(const std::string& path, const std::string& what) {
    if (errors_) errors_->push_back(file_ + ": " + path + ": " + what);
}

// Returns false with out untouched, so callers can pass their default straight in. A number
// written as 3.0 is a float to the parser and is refused as not an integer.
bool JsonFields::ToInt(const Json& v, const std::string& path, std::int32_t& out) {
    if (v.is_number_integer()) {
        // Signed and unsigned values are held in different 64-bit types, so both are widened
        // before the range test. Reading a large unsigned value as signed first could turn it
        // negative and let it pass.
        const auto value = v.is_number_unsigned() ? static_cast<long double>(v.get<std::uint64_t>())
                                                  : static_cast<long double>(v.get<std::int64_t>());
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            Error(path, "integer out of range");
            return false;
        }
        // The range test has already passed, so neither cast can lose anything: 2147483647 arrives
        // intact, while 2147483648 was refused above.
        out = static_cast<std::int32_t>(v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>())
                                                               : v.get<std::int64_t>());
        return true;
    }
    Error(path, std::string("expected an integer, found ") + platform::json::KindName(v));
    return false;
}

void JsonFields::Bool(const Json& j, const std::string& path, const char* name, bool& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        Error(path + "." + name, std::string("expected a boolean, found ") + platform::json::KindName(*it));
}

void JsonFields::Int(const Json& j, const std::string& path, const char* name, std::int32_t& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    ToInt(*it, path + "." + name, out);
}

// Integers are accepted as well as fractions, so 2 reads as 2.0.
void JsonFields::Float(const Json& j, const std::string& path, const char* name, float& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_number()) {
        Error(path + "." + name, std::string("expected a number, found ") + platform::json::KindName(*it));
        return;
    }
    const double v = it->get<double>();
    // The limit is checked while the value is still a double, because converting one beyond
    // float's range is undefined. 1e39 is refused, as the largest float is about 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        Error(path + "." + name, "number out of range");
        return;
    }
    out = static_cast<float>(v);
}

void JsonFields::String(const Json& j, const std::string& path, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Error(path + "." + name, std::string("expected a string, found ") + platform::json::KindName(*it));
}

// Unlike String, null has a meaning here: it clears the optional, while a missing member leaves it
// as it was.
void JsonFields::OptString(const Json& j, const std::string& path, const char* name, std::optional<std::string>& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_null())
        out.reset();
    else if (it->is_string())
        out = it->get<std::string>();
    else
        Error(path + "." + name, std::string("expected a string, found ") + platform::json::KindName(*it));
}

// A bad element is reported with its index and left out, and the rest are kept: [1, "a", 3] gives
// 1 and 3 with an error at [1]. The list is replaced as a whole, so an empty array empties it.
void JsonFields::IntList(const Json& j, const std::string& path, const char* name, std::vector<std::int32_t>& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    const std::string where = path + "." + name;
    if (!it->is_array()) {
        Error(where, std::string("expected a list, found ") + platform::json::KindName(*it));
        return;
    }
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i < it->size(); ++i) {
        std::int32_t v = 0;
        if (ToInt((*it)[i], where + "[" + std::to_string(i) + "]", v)) values.push_back(v);
    }
    out = std::move(values);
}

// Both coordinates go into a local first, so a good x followed by a bad y does not leave out half
// changed. A bad x ends the read before y is looked at.
bool JsonFields::ToPosition(const Json& v, const std::string& path, platform::Vector2Int& out) {
    if (v.is_array() && v.size() == 2) {
        platform::Vector2Int p;
        if (!ToInt(v[0], path + "[0]", p.x) || !ToInt(v[1], path + "[1]", p.y)) return false;
        out = p;
        return true;
    }
    if (v.is_object() && v.contains("x") && v.contains("y")) {
        platform::Vector2Int p;
        if (!ToInt(v["x"], path + ".x", p.x) || !ToInt(v["y"], path + ".y", p.y)) return false;
        out = p;
        return true;
    }
    Error(path, "expected a grid position [x, y]");
    return false;
}

void JsonFields::Position(const Json& j, const std::string& path, const char* name, platform::Vector2Int& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    // The result can be ignored: on failure ToPosition has already added the error and left out
    // alone.
    ToPosition(*it, path + "." + name, out);
}

void JsonFields::Vector(const Json& j, const std::string& path, const char* name, platform::Vector3& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    const std::string where = path + "." + name;
    if (!it->is_array() || it->size() != 3) {
        Error(where, "expected a vector [x, y, z]");
        return;
    }
    // The elements are given names so that Float can apply its own kind and range checks. An error
    // in the first element is therefore reported under ".x" rather than "[0]".
    Json wrapped = {{"x", (*it)[0]}, {"y", (*it)[1]}, {"z", (*it)[2]}};
    platform::Vector3 v;
    Float(wrapped, where, "x", v.x);
    Float(wrapped, where, "y", v.y);
    Float(wrapped, where, "z", v.z);
    out = v;
}

} // namespace levels::io
