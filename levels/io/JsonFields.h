// Reads typed members of a JSON object without throwing: a missing member keeps the caller's default, a member of
// the wrong kind or out of range keeps it too and adds an error naming the file and the member's path.
#pragma once

#include "platform/json/Json.h"
#include "platform/math/Vector3.h"
#include "platform/math/VectorInt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levels::io {

class JsonFields {
public:
    JsonFields(std::string file, std::vector<std::string>* errors) : file_(std::move(file)), errors_(errors) {}

    void Error(const std::string& path, const std::string& what);

    // Each reads j[name] into out when present; `path` is the member's parent path for messages.
    void Bool(const platform::json::Json& j, const std::string& path, const char* name, bool& out);
    void Int(const platform::json::Json& j, const std::string& path, const char* name, std::int32_t& out);
    void Float(const platform::json::Json& j, const std::string& path, const char* name, float& out);
    void String(const platform::json::Json& j, const std::string& path, const char* name, std::string& out);
    void OptString(const platform::json::Json& j, const std::string& path, const char* name,
                   std::optional<std::string>& out);
    void IntList(const platform::json::Json& j, const std::string& path, const char* name,
                 std::vector<std::int32_t>& out);
    void Position(const platform::json::Json& j, const std::string& path, const char* name, platform::Vector2Int& out);
    void Vector(const platform::json::Json& j, const std::string& path, const char* name, platform::Vector3& out);
    // An enumeration given by member name or number; names[i] is the name of value values[i].
    template <typename E>
    void Enum(const platform::json::Json& j, const std::string& path, const char* name, E& out,
              const char* (*toString)(E), int first, int last);

    // A value as a grid position: [x, y] or {"x": .., "y": ..}.
    bool ToPosition(const platform::json::Json& v, const std::string& path, platform::Vector2Int& out);
    bool ToInt(const platform::json::Json& v, const std::string& path, std::int32_t& out);

    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::vector<std::string>* errors_;
};

template <typename E>
void JsonFields::Enum(const platform::json::Json& j, const std::string& path, const char* name, E& out,
                      const char* (*toString)(E), int first, int last) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    const std::string where = path + "." + name;
    if (it->is_string()) {
        const auto& text = it->template get_ref<const std::string&>();
        for (int v = first; v <= last; ++v)
            if (const char* n = toString(static_cast<E>(v)); n && *n && text == n) {
                out = static_cast<E>(v);
                return;
            }
        Error(where, "unknown name \"" + text + "\"");
        return;
    }
    std::int32_t number = 0;
    if (!ToInt(*it, where, number)) return;
    out = static_cast<E>(number);
}

} // namespace levels::io
